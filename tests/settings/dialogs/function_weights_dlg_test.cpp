// function_weights_dlg_test.cpp: the weights dialog's groups and columns, storing on each switch, OK and Cancel.
#include "settings/dialogs/function_weights_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "engine/function_set.h"
#include "tests/settings/dialog_test.h"

namespace quillora {
namespace {

// A function set of four groups of the given sizes, registered interleaved so that the walk
// must skip the other groups' primitives; primitive k weighs 10 + k.
class GroupedSet : public FunctionSet {
 public:
  explicit GroupedSet(const std::array<int, 4>& sizes) {
    std::array<int, 4> left = sizes;
    for (int k = 0; left[0] + left[1] + left[2] + left[3] > 0; ++k) {
      const int g = k % 4;
      if (left[g] == 0) continue;
      const int number = sizes[g] - left[g]--;
      const std::string name = "G" + std::to_string(g) + "_" + std::to_string(number);
      Add(std::make_unique<Primitive>(static_cast<PrimitiveGroup>(g), name, g == 3 ? 0 : 1, 0,
                                      static_cast<int16_t>(10 + Count()), nullptr));
    }
  }
};

class FunctionWeightsDlgTest : public DialogTest {
 protected:
  static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  // The names shown in each column, top to bottom.
  static std::vector<std::string> Column(const FunctionWeightsDlg& dialog, int column) {
    std::vector<std::string> names;
    for (int row = 0; row < FunctionWeightsDlg::kRowsPerColumn; ++row) {
      const int slot = column * FunctionWeightsDlg::kRowsPerColumn + row;
      if (!dialog.NameLabel(slot)->isHidden()) names.push_back(dialog.NameLabel(slot)->text().toStdString());
    }
    return names;
  }
  static std::vector<std::string> Names(int group, int from, int to) {
    std::vector<std::string> names;
    for (int n = from; n < to; ++n) names.push_back("G" + std::to_string(group) + "_" + std::to_string(n));
    return names;
  }
};

TEST_F(FunctionWeightsDlgTest, EachGroupIsSplitIntoTwoColumns) {
  GroupedSet functions({16, 18, 11, 8});
  FunctionWeightsDlg dialog(&functions);
  EXPECT_EQ(dialog.windowTitle(), "Function Weights");
  EXPECT_TRUE(dialog.GroupButton(0)->isChecked());
  struct Case {
    int group, first;  // the first column holds the first `first` of the group
    int size;
  };
  for (const Case& c : {Case{0, 8, 16}, Case{1, 9, 18}, Case{2, 6, 11}, Case{3, 4, 8}}) {
    SCOPED_TRACE(c.group);
    if (c.group != 0) Click(dialog.GroupButton(c.group));
    EXPECT_EQ(dialog.GroupShown(), c.group);
    EXPECT_EQ(Column(dialog, 0), Names(c.group, 0, c.first));
    EXPECT_EQ(Column(dialog, 1), Names(c.group, c.first, c.size));
  }
}

TEST_F(FunctionWeightsDlgTest, WeightsShownAreThePrimitivesWeights) {
  GroupedSet functions({2, 2, 2, 2});
  FunctionWeightsDlg dialog(&functions);
  // Group 0 is primitives 0 and 4: the first in each column.
  EXPECT_EQ(dialog.WeightEdit(0)->text(), "10");
  EXPECT_EQ(dialog.WeightEdit(9)->text(), "14");
}

TEST_F(FunctionWeightsDlgTest, OkStoresTheWeightsTypedInEveryGroupAndRebuildsTheChooser) {
  GroupedSet functions({2, 2, 2, 2});
  functions.RebuildChooser();
  FunctionWeightsDlg dialog(&functions);
  Type(dialog.WeightEdit(0), "500");  // G0_0, primitive 0
  Click(dialog.GroupButton(3));
  EXPECT_EQ(functions.At(0).weight, 500);  // stored on the switch
  Type(dialog.WeightEdit(0), "0");         // G3_0, primitive 3
  Type(dialog.WeightEdit(9), "99999");     // G3_1, primitive 7
  Click(dialog.OkButton());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(functions.At(3).weight, 0);
  EXPECT_EQ(functions.At(7).weight, 32767);
  EXPECT_EQ(functions.At(1).weight, 11);
  // The chooser follows: primitive 7 (arity 0) now takes 32767 / 2 of the total.
  EXPECT_EQ(functions.Chooser().ValueAt(7), static_cast<float>(32767 / 2));
}

// A weight that is not a number is refused, on a switch of group as on OK: the group stays on
// show with the focus on that weight, and none of its weights is stored.
TEST_F(FunctionWeightsDlgTest, AWeightThatIsNotANumberIsRefusedAndItsGroupStaysOnShow) {
  GroupedSet functions({2, 2, 2, 2});
  functions.RebuildChooser();
  FunctionWeightsDlg dialog(&functions);
  FocusWhenShown(dialog);
  Type(dialog.WeightEdit(0), "7");      // G0_0, primitive 0
  Type(dialog.WeightEdit(9), "heavy");  // G0_1, primitive 4
  for (QAbstractButton* button :
       {static_cast<QAbstractButton*>(dialog.GroupButton(2)), static_cast<QAbstractButton*>(dialog.OkButton())}) {
    SCOPED_TRACE(button->text().toStdString());
    Click(button);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(
        TakeMessages(),
        std::vector<std::string>{"Function Weights: The weight of G0_1 must be a whole number; \"heavy\" is not one."});
    EXPECT_EQ(dialog.GroupShown(), 0);
    EXPECT_TRUE(dialog.GroupButton(0)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), dialog.WeightEdit(9));
    EXPECT_EQ(functions.At(0).weight, 10);
    EXPECT_EQ(functions.At(4).weight, 14);
  }
  Type(dialog.WeightEdit(9), "8");
  Click(dialog.OkButton());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(functions.At(0).weight, 7);
  EXPECT_EQ(functions.At(4).weight, 8);
}

TEST_F(FunctionWeightsDlgTest, CancelGivesEveryWeightBack) {
  GroupedSet functions({16, 18, 11, 8});
  std::vector<int16_t> before;
  for (int i = 0; i < functions.Count(); ++i) before.push_back(functions.At(i).weight);
  FunctionWeightsDlg dialog(&functions);
  Type(dialog.WeightEdit(0), "1");
  Click(dialog.GroupButton(1));
  Type(dialog.WeightEdit(3), "2");
  Click(dialog.GroupButton(2));
  Type(dialog.WeightEdit(10), "3");
  Click(dialog.CancelButton());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  for (int i = 0; i < functions.Count(); ++i) EXPECT_EQ(functions.At(i).weight, before[i]) << i;
}

TEST_F(FunctionWeightsDlgTest, TabGoesThroughTheGroupsAndTheShownWeightsThenTheButtons) {
  GroupedSet functions({11, 18, 3, 2});  // 11: six weights in the first column, five in the second
  FunctionWeightsDlg dialog(&functions);
  std::vector<QWidget*> expected;
  for (int group = 0; group < 4; ++group) expected.push_back(dialog.GroupButton(group));
  for (int slot = 0; slot < FunctionWeightsDlg::kSlots; ++slot)
    if (dialog.WeightEdit(slot)->isVisibleTo(&dialog)) expected.push_back(dialog.WeightEdit(slot));
  expected.insert(expected.end(), {dialog.OkButton(), dialog.CancelButton()});
  EXPECT_EQ(TabStops(dialog), expected);
  EXPECT_EQ(FocusWhenShown(dialog), dialog.GroupButton(0));
}

}  // namespace
}  // namespace quillora
