// breed_params_dlg.h: "Breeding Parameters", the dialog that edits the sixteen breeding parameters that have controls.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace quillora {

class BreedParams;

// Parameters 0 to 12 are number edits, 13 a check box, 14 and 15 scroll bars from 0 ("Insert",
// "Internal") to 100 ("Splice", "Any Point"); 16 to 44 have no control and are never touched.
// "Crea&te" and "&Fine Tune" load their sets into the controls only. OK stores the controls
// into the record and bounds Maximum Expr Size, Initial Expr Depth and Maximum Loops; a number
// field whose text is not a number is refused with a message and the dialog stays open with the
// focus on it. Cancel leaves the record as it was.
class BreedParamsDlg : public QDialog {
 public:
  static constexpr int kControlledCount = 16;

  BreedParamsDlg(BreedParams* params, QWidget* parent = nullptr);

  // The control of parameter i (id 303 + i); null for the kinds it is not.
  QLineEdit* Edit(int parameter) const;
  QCheckBox* CheckBox(int parameter) const;
  QScrollBar* ScrollBar(int parameter) const;
  QPushButton* CreateButton() const { return create_; }        // 302
  QPushButton* FineTuneButton() const { return fineTune_; }    // 301
  QPushButton* OkButton() const { return okButton_; }          // 1
  QPushButton* CancelButton() const { return cancelButton_; }  // 2

  // OK: the controls into the record, bounded, and the dialog closed with OK.
  void Ok();

 private:
  // Which set the controls show: 0 the record's values, 1 Create, 2 Fine Tune.
  void FillFrom(int set);

  BreedParams* params_;
  std::array<QWidget*, kControlledCount> controls_{};
  QPushButton* create_ = nullptr;
  QPushButton* fineTune_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

// The record's edit operation: runs the dialog on it, modal over parent; true after OK.
bool RunBreedParamsDlg(BreedParams& params, QWidget* parent);

}  // namespace quillora
