// disp_params_dlg.h: "Display Parameters", the dialog that edits the nine display settings.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quillora {

class DispParams;

// Rows, Columns and Scale in number edits, the six switches in check boxes. "&Defaults" loads
// the built-in values into the controls only. OK stores the controls into the record, a Rows or
// Columns of 0 or less becoming 1; a number field whose text is not a number is refused with a
// message, and the dialog stays open with the focus on it. Cancel leaves the record as it was.
class DispParamsDlg : public QDialog {
 public:
  static constexpr int kEditCount = 3;
  static constexpr int kSwitchCount = 6;

  DispParamsDlg(DispParams* params, QWidget* parent = nullptr);

  QLineEdit* Edit(int field) const { return edits_[field]; }                    // 101 + field, fields 0 to 2
  QCheckBox* Switch(int field) const { return switches_[field - kEditCount]; }  // 101 + field, fields 3 to 8
  QPushButton* OkButton() const { return okButton_; }                           // 1
  QPushButton* CancelButton() const { return cancelButton_; }                   // 2
  QPushButton* DefaultsButton() const { return defaults_; }                     // 111

  // OK: the controls into the record, and the dialog closed with OK (unless a field is refused).
  void Ok();

 private:
  // From the record, or from the default values.
  void FillFrom(bool defaults);

  DispParams* params_;
  std::array<QLineEdit*, kEditCount> edits_{};
  std::array<QCheckBox*, kSwitchCount> switches_{};
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* defaults_ = nullptr;
};

// The record's edit operation: runs the dialog on it, modal over parent; true after OK.
bool RunDispParamsDlg(DispParams& params, QWidget* parent);

}  // namespace quillora
