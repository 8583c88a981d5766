// function_weights_dlg.h: "Function Weights", the dialog that edits the selection weight of every primitive, one group
// at a time.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillora {

class FunctionSet;

// Shows one group of primitives (Base, Drawing, Shape, Terminals) at a time in two columns of at
// most nine name and weight pairs: the first column the first half of the group (the larger half
// of an odd count), the second the rest. The weights typed into a group reach the primitives
// when another group is chosen or a button is clicked; a weight that is not a number is refused
// with a message, and the group stays on show with the focus on that weight. OK rebuilds the
// function set's chooser; Cancel gives every primitive back the weight it had when the dialog
// opened.
class FunctionWeightsDlg : public QDialog {
 public:
  static constexpr int kSlots = 18;
  static constexpr int kRowsPerColumn = 9;

  FunctionWeightsDlg(FunctionSet* functions, QWidget* parent = nullptr);

  QRadioButton* GroupButton(int group) const { return groups_[group]; }  // 101 + group
  QLabel* NameLabel(int slot) const { return names_[slot]; }             // 300 + slot
  QLineEdit* WeightEdit(int slot) const { return weights_[slot]; }       // 200 + slot
  QPushButton* OkButton() const { return okButton_; }                    // 1
  QPushButton* CancelButton() const { return cancelButton_; }            // 2
  int GroupShown() const { return groupShown_; }

  // OK: the group on show stored, the chooser rebuilt, the dialog closed with OK (unless a weight
  // is refused).
  void Ok();
  void reject() override;

 private:
  // Walks the primitives of the group on show with the slot rule; visit(primitive, slot).
  template <typename Visit>
  void WalkGroup(Visit visit);
  void ShowGroup();
  // False, with the user told why, when a weight of the group is not a number; nothing is stored.
  bool StoreGroup();
  void GroupClicked(int group);

  FunctionSet* functions_;
  std::vector<int16_t> openingWeights_;  // by function index
  int groupShown_ = 0;
  std::array<QRadioButton*, 4> groups_{};
  std::array<QLabel*, kSlots> names_{};
  std::array<QLineEdit*, kSlots> weights_{};
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace quillora
