// breed_params_dlg_test.cpp: the breeding parameters dialog: its controls, the two default sets and the limits of OK.
#include "settings/dialogs/breed_params_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "engine/breed_params.h"
#include "tests/settings/dialog_test.h"

namespace quillora {
namespace {

class BreedParamsDlgTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ResetRecord();
  }
  // Values no preset holds, so every change shows.
  void ResetRecord() {
    for (int i = 0; i < kBreedParamCount; ++i) params_.SetValue(i, static_cast<int16_t>(40 + i));
  }
  static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }

  BreedParams params_;
};

TEST_F(BreedParamsDlgTest, ControlsShowTheRecord) {
  params_.SetValue(kCrossWithSelf, 1);
  BreedParamsDlg dialog(&params_);
  EXPECT_EQ(dialog.windowTitle(), "Breeding Parameters");
  for (int i = 0; i <= kShrinkMuteWeight; ++i) {
    ASSERT_NE(dialog.Edit(i), nullptr) << i;
    EXPECT_EQ(dialog.Edit(i)->text(), QString::number(40 + i)) << i;
  }
  ASSERT_NE(dialog.CheckBox(kCrossWithSelf), nullptr);
  EXPECT_TRUE(dialog.CheckBox(kCrossWithSelf)->isChecked());
  for (int i : {kSpliceCrossWeight, kAnyCrossPoint}) {
    QScrollBar* bar = dialog.ScrollBar(i);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 40 + i);
    EXPECT_EQ(bar->singleStep(), 1);
    EXPECT_EQ(bar->pageStep(), 10);
  }
  EXPECT_EQ(dialog.Edit(kCrossWithSelf), nullptr);
  EXPECT_EQ(dialog.Edit(16), nullptr);
}

TEST_F(BreedParamsDlgTest, OkAppliesTheLimitsInTheirOrder) {
  struct Case {
    const char* name;
    const char* nodes;
    const char* depth;
    const char* loops;
    int16_t storedNodes, storedDepth, storedLoops;
  };
  const Case cases[] = {
      {"too many nodes, too shallow", "1001", "2", "100", 1000, 3, 100},
      {"too few nodes, deeper than the nodes", "2", "9", "100", 3, 3, 100},
      {"depth bounded by the nodes", "50", "80", "100", 50, 50, 100},
      {"too many loops", "200", "6", "400", 200, 6, 300},
      {"beyond 16 bits saturates", "99999", "-99999", "70000", 1000, 3, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BreedParamsDlg dialog(&params_);
    Type(dialog.Edit(kMaximumExprSize), QString::fromLatin1(c.nodes));
    Type(dialog.Edit(kInitialExprDepth), QString::fromLatin1(c.depth));
    Type(dialog.Edit(kMaximumLoops), QString::fromLatin1(c.loops));
    Click(dialog.OkButton());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(params_.Value(kMaximumExprSize), c.storedNodes);
    EXPECT_EQ(params_.Value(kInitialExprDepth), c.storedDepth);
    EXPECT_EQ(params_.Value(kMaximumLoops), c.storedLoops);
  }
}

// A number field that holds no number is refused with its name, the dialog stays open with the
// focus on it, and nothing is stored; the first such field is the one named.
TEST_F(BreedParamsDlgTest, ANumberFieldThatHoldsNoNumberIsRefusedAndTheDialogStaysOpen) {
  struct Case {
    int parameter;
    const char* text;
    const char* message;
  };
  for (const Case& c :
       {Case{kMaximumExprSize, "lots", "Maximum # Nodes must be a whole number; \"lots\" is not one."},
        Case{kInitialExprDepth, "6x", "Initial Expression Depth must be a whole number; \"6x\" is not one."},
        Case{kMaximumLoops, "", "Maximum Loops must be a whole number; it is empty."},
        Case{kShrinkMuteWeight, "1,5", "The relative weight Shrink must be a whole number; \"1,5\" is not one."}}) {
    SCOPED_TRACE(c.text);
    BreedParamsDlg dialog(&params_);
    FocusWhenShown(dialog);
    Type(dialog.Edit(c.parameter), QString::fromLatin1(c.text));
    if (c.parameter != kShrinkMuteWeight) Type(dialog.Edit(kShrinkMuteWeight), "x");  // a later field, named later
    Type(dialog.Edit(kDrawTimeout), "9");
    Click(dialog.OkButton());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{std::string("Breeding Parameters: ") + c.message});
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edit(c.parameter));
    for (int i = 0; i < kBreedParamCount; ++i) EXPECT_EQ(params_.Value(i), 40 + i) << i;
  }
}

TEST_F(BreedParamsDlgTest, OkStoresEveryControlAndNothingElse) {
  BreedParamsDlg dialog(&params_);
  Type(dialog.Edit(kRecursionDepth), "-5");
  Type(dialog.Edit(kInjectDepth), "-12");
  Type(dialog.Edit(kShrinkMuteWeight), " 7 ");
  dialog.CheckBox(kCrossWithSelf)->setChecked(true);
  dialog.ScrollBar(kSpliceCrossWeight)->triggerAction(QScrollBar::SliderPageStepAdd);  // 54 + 10
  dialog.ScrollBar(kAnyCrossPoint)->triggerAction(QScrollBar::SliderSingleStepSub);    // 55 - 1
  Click(dialog.OkButton());
  EXPECT_EQ(params_.Value(kRecursionDepth), -5);  // negative depths are kept
  EXPECT_EQ(params_.Value(kInjectDepth), -12);
  EXPECT_EQ(params_.Value(kShrinkMuteWeight), 7);
  EXPECT_EQ(params_.Value(kCrossWithSelf), 1);
  EXPECT_EQ(params_.Value(kSpliceCrossWeight), 64);
  EXPECT_EQ(params_.Value(kAnyCrossPoint), 54);
  for (int i = 16; i < kBreedParamCount; ++i) EXPECT_EQ(params_.Value(i), 40 + i) << i;
}

TEST_F(BreedParamsDlgTest, PresetsFillTheControlsAndOnlyOkStoresThem) {
  struct Case {
    const char* name;
    BreedPreset preset;
    bool ok;
  };
  for (const Case& c :
       {Case{"Create then Cancel", BreedPreset::kCreate, false},
        Case{"Fine Tune then Cancel", BreedPreset::kFineTune, false},
        Case{"Create then OK", BreedPreset::kCreate, true}, Case{"Fine Tune then OK", BreedPreset::kFineTune, true}}) {
    SCOPED_TRACE(c.name);
    ResetRecord();
    BreedParamsDlg dialog(&params_);
    Click(c.preset == BreedPreset::kCreate ? dialog.CreateButton() : dialog.FineTuneButton());
    for (int i = 0; i <= kShrinkMuteWeight; ++i)
      EXPECT_EQ(dialog.Edit(i)->text(), QString::number(BreedParams::PresetValue(c.preset, i))) << i;
    EXPECT_EQ(dialog.CheckBox(kCrossWithSelf)->isChecked(), BreedParams::PresetValue(c.preset, kCrossWithSelf) != 0);
    EXPECT_EQ(dialog.ScrollBar(kSpliceCrossWeight)->value(), BreedParams::PresetValue(c.preset, kSpliceCrossWeight));
    for (int i = 0; i < kBreedParamCount; ++i) EXPECT_EQ(params_.Value(i), 40 + i) << "changed before OK: " << i;

    Click(c.ok ? dialog.OkButton() : dialog.CancelButton());
    for (int i = 0; i < kBreedParamCount; ++i) {
      const int16_t expected = c.ok && i < BreedParamsDlg::kControlledCount ? BreedParams::PresetValue(c.preset, i)
                                                                            : static_cast<int16_t>(40 + i);
      EXPECT_EQ(params_.Value(i), expected) << i;
    }
  }
}

TEST_F(BreedParamsDlgTest, TabGoesThroughTheFieldsColumnByColumnThenTheButtons) {
  BreedParamsDlg dialog(&params_);
  std::vector<QWidget*> expected;
  for (int i = 0; i <= kShrinkMuteWeight; ++i) expected.push_back(dialog.Edit(i));
  expected.insert(expected.end(), {dialog.CheckBox(kCrossWithSelf), dialog.CreateButton(), dialog.FineTuneButton(),
                                   dialog.OkButton(), dialog.CancelButton()});
  EXPECT_EQ(TabStops(dialog), expected);
  EXPECT_EQ(FocusWhenShown(dialog), dialog.Edit(kDrawTimeout));
}

}  // namespace
}  // namespace quillora
