// disp_params_dlg_test.cpp: the display parameters dialog: filling, Defaults, and what OK and Cancel store.
#include "settings/dialogs/disp_params_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settings/dialogs/dialog_number.h"
#include "settings/records/disp_params.h"
#include "tests/settings/dialog_test.h"

namespace quillora {
namespace {

class DispParamsDlgTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    params_ = std::make_unique<DispParams>();
    const std::array<int16_t, 9> values = {7, 8, 900, 0, 0, 1, 0, 1, 1};  // every field off its default
    for (int i = 0; i < DispParams::kFieldCount; ++i) params_->Field(i) = values[i];
  }
  void TearDown() override {
    params_.reset();
    DialogTest::TearDown();
  }
  static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  std::array<int16_t, 9> Record() const {
    std::array<int16_t, 9> fields{};
    for (int i = 0; i < DispParams::kFieldCount; ++i) fields[i] = params_->Field(i);
    return fields;
  }

  std::unique_ptr<DispParams> params_;
};

TEST_F(DispParamsDlgTest, ControlsShowTheRecordAndDefaultsFillThemOnly) {
  DispParamsDlg dialog(params_.get());
  EXPECT_EQ(dialog.windowTitle(), "Display Parameters");
  EXPECT_EQ(dialog.Edit(0)->text(), "7");
  EXPECT_EQ(dialog.Edit(2)->text(), "900");
  EXPECT_FALSE(dialog.Switch(3)->isChecked());
  EXPECT_TRUE(dialog.Switch(8)->isChecked());
  EXPECT_EQ(dialog.Switch(3)->text(), "&Warp to Window");

  const auto before = Record();
  Click(dialog.DefaultsButton());
  EXPECT_EQ(dialog.Edit(0)->text(), "4");
  EXPECT_EQ(dialog.Edit(1)->text(), "4");
  EXPECT_EQ(dialog.Edit(2)->text(), "400");
  const bool defaults[] = {true, true, false, true, false, false};
  for (int i = 3; i < 9; ++i) EXPECT_EQ(dialog.Switch(i)->isChecked(), defaults[i - 3]) << i;
  EXPECT_EQ(Record(), before);
  Click(dialog.CancelButton());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(Record(), before);
}

TEST_F(DispParamsDlgTest, OkStoresTheControlsWithRowsAndColumnsAtLeastOne) {
  struct Case {
    const char* name;
    const char* rows;
    const char* columns;
    const char* scale;
    int16_t storedRows, storedColumns, storedScale;
  };
  const Case cases[] = {
      {"typed as is", "3", "6", "250", 3, 6, 250},
      {"zero and negative become 1", "0", "-3", "400", 1, 1, 400},
      {"scale as typed", "60", "70", "-5", 60, 70, -5},
      {"beyond 16 bits saturates", "99999", "-99999", "123456", 32767, 1, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispParamsDlg dialog(params_.get());
    Type(dialog.Edit(0), QString::fromLatin1(c.rows));
    Type(dialog.Edit(1), QString::fromLatin1(c.columns));
    Type(dialog.Edit(2), QString::fromLatin1(c.scale));
    Click(dialog.OkButton());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(params_->Rows, c.storedRows);
    EXPECT_EQ(params_->Columns, c.storedColumns);
    EXPECT_EQ(params_->Scale, c.storedScale);
  }
}

TEST_F(DispParamsDlgTest, OkStoresTheSwitches) {
  DispParamsDlg dialog(params_.get());
  for (int i = 3; i < 9; ++i) Click(dialog.Switch(i));  // every one flipped
  Click(dialog.OkButton());
  const std::array<int16_t, 9> expected = {7, 8, 900, 1, 1, 0, 1, 0, 0};
  EXPECT_EQ(Record(), expected);
}

TEST(DialogNumberTest, OnlyAWholeNumberCountsAndItSaturatesToSixteenBits) {
  struct Case {
    const char* text;
    std::optional<int16_t> value;
  };
  for (const Case& c :
       {Case{"12", 12}, Case{" -7 ", -7}, Case{"+5", 5}, Case{"32767", 32767}, Case{"32768", 32767},
        Case{"-32769", -32768}, Case{"99999999999999999999", 32767}, Case{"", std::nullopt}, Case{"-", std::nullopt},
        Case{"12ab", std::nullopt}, Case{"abc", std::nullopt}, Case{"1 2", std::nullopt}, Case{"400v", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DialogNumber(QString::fromLatin1(c.text)), c.value);
  }
}

// A number field that holds no number is refused: the user is told which and why, the dialog stays
// open with the field's text selected for the correction, and nothing is stored.
TEST_F(DispParamsDlgTest, ANumberFieldThatHoldsNoNumberIsRefusedAndTheDialogStaysOpen) {
  struct Case {
    int field;
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{2, "400v", "Scale must be a whole number; \"400v\" is not one."},
                        Case{0, "many", "Rows must be a whole number; \"many\" is not one."},
                        Case{1, "", "Columns must be a whole number; it is empty."},
                        Case{2, " - ", "Scale must be a whole number; \"-\" is not one."}}) {
    SCOPED_TRACE(c.text);
    DispParamsDlg dialog(params_.get());
    FocusWhenShown(dialog);
    const auto before = Record();
    Type(dialog.Edit(c.field), QString::fromLatin1(c.text));
    Click(dialog.Switch(8));
    Click(dialog.OkButton());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{std::string("Display Parameters: ") + c.message});
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edit(c.field));
    EXPECT_EQ(dialog.Edit(c.field)->selectedText(), QString::fromLatin1(c.text));
    // Corrected, it goes through.
    Type(dialog.Edit(c.field), QStringLiteral("3"));
    Click(dialog.OkButton());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(params_->Field(c.field), 3);
    EXPECT_TRUE(TakeMessages().empty());
  }
}

// Every control with a text has an access key of its own, Reverse Video too; Alt with it works the
// control from any field and types nothing there.
TEST_F(DispParamsDlgTest, EveryControlHasAnAccessKeyOfItsOwnAndAltTypesNothing) {
  DispParamsDlg dialog(params_.get());
  std::map<QChar, QString> keys;
  for (QWidget* control : dialog.findChildren<QWidget*>()) {
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
    const qsizetype mark = text.indexOf(u'&');
    if (mark < 0) continue;
    const QChar key = text[mark + 1].toUpper();
    EXPECT_FALSE(keys.contains(key)) << text.toStdString() << " and " << keys[key].toStdString();
    keys[key] = text;
  }
  EXPECT_EQ(dialog.Switch(8)->text(), "Re&verse Video");
  EXPECT_EQ(keys.size(), 11u);

  // The access key presses the check box at once (its click follows as a button's animated click).
  ASSERT_EQ(FocusWhenShown(dialog), dialog.Edit(0));
  QTest::keyClick(dialog.Edit(0), Qt::Key_V, Qt::AltModifier);
  EXPECT_TRUE(dialog.Switch(8)->isDown());
  EXPECT_EQ(QApplication::focusWidget(), dialog.Switch(8));
  EXPECT_EQ(dialog.Edit(0)->text(), "7");
}

TEST_F(DispParamsDlgTest, TabGoesThroughTheFieldsThenTheButtons) {
  DispParamsDlg dialog(params_.get());
  std::vector<QWidget*> expected;
  for (int field = 0; field < DispParams::kFieldCount; ++field)
    expected.push_back(field < 3 ? static_cast<QWidget*>(dialog.Edit(field)) : dialog.Switch(field));
  expected.insert(expected.end(), {dialog.OkButton(), dialog.CancelButton(), dialog.DefaultsButton()});
  EXPECT_EQ(TabStops(dialog), expected);
  EXPECT_EQ(FocusWhenShown(dialog), dialog.Edit(0));
}

}  // namespace
}  // namespace quillora
