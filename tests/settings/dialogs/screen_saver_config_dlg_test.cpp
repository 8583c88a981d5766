// screen_saver_config_dlg_test.cpp: the configuration dialog driven by clicks and keys: its set-up, its enabling rules
// and what OK stores.
#include "settings/dialogs/screen_saver_config_dlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/passwords/password_change.h"
#include "settings/records/an_params.h"
#include "tests/settings/dialog_test.h"
#include "tests/support/sample_password_hash.h"

namespace quillora {
namespace {

using Messages = std::vector<std::string>;

class ConfigDlgTest : public DialogTest {
 protected:
  // Files a test makes can be changed by the user alone, whatever umask the tests run under.
  void SetUp() override {
    DialogTest::SetUp();
    userMask_ = umask(022);
  }
  void TearDown() override {
    EXPECT_EQ(TakeMessages(), Messages{});  // the dialog itself never shows a message
    umask(userMask_);
    DialogTest::TearDown();
  }

  void MakeScreenFiles(const std::vector<std::string>& names) const {
    for (const std::string& name : names) WriteFile(name, "");
  }
  static QStringList Listed(const ScreenSaverConfigDlg& dialog) {
    QStringList texts;
    for (int i = 0; i < dialog.ScreenList()->count(); ++i) texts << dialog.ScreenList()->item(i)->text();
    return texts;
  }
  static QString Selected(const ScreenSaverConfigDlg& dialog) {
    const auto items = dialog.ScreenList()->selectedItems();
    return items.isEmpty() ? QString() : items.front()->text();
  }
  static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static bool Closed(const QDialog& dialog, int result) { return !dialog.isVisible() && dialog.result() == result; }

 private:
  mode_t userMask_ = 0;
};

TEST_F(ConfigDlgTest, OkStoresTheControlsByItsRules) {
  struct Case {
    const char* name;
    int16_t display, crossover, hideParents;  // the record's values before
    const char* delayText;                    // typed into the emptied delay edit
    int16_t delay, storedDisplay, storedCrossover;
  };
  const Case cases[] = {
      {"only three characters of the delay are read", 0, 1, 1, "1000", 100, 0, 1},
      {"a negative delay stores 0", 0, 1, 1, "-5", 0, 0, 1},
      {"an empty delay stores 0", 0, 1, 1, "", 0, 0, 1},
      {"text after the number is left", 0, 1, 1, "7 s", 7, 0, 1},
      {"no number stores 0", 0, 1, 1, "abc", 0, 0, 1},
      {"the largest delay", 0, 1, 1, "999", 999, 0, 1},
      {"leading blanks are skipped", 0, 1, 1, " 12", 12, 0, 1},
      {"Display above 3 checks nothing and stores 3", 7, 1, 1, "3", 3, 3, 1},
      {"Display below 0 stores 3", -1, 1, 1, "3", 3, 3, 1},
      {"Crossover above 3 stores 3", 0, 9, 1, "3", 3, 0, 3},
      {"Crossover below 0 stores 3", 0, -2, 1, "3", 3, 0, 3},
      {"Graffiti and No Cross are kept", 3, 3, 1, "3", 3, 3, 3},
      {"a disabled Display group keeps its button", 2, 0, 0, "3", 3, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnParams params(true);
    params.Display = c.display;
    params.Crossover = c.crossover;
    params.HideParents = c.hideParents;
    ScreenSaverConfigDlg dialog(&params);
    dialog.show();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(dialog.DisplayButton(i)->isChecked(), i == c.display) << i;
      EXPECT_EQ(dialog.CrossoverButton(i)->isChecked(), i == c.crossover) << i;
    }
    dialog.DelayEdit()->clear();
    QTest::keyClicks(dialog.DelayEdit(), QString::fromLatin1(c.delayText));
    Click(dialog.OkButton());
    EXPECT_TRUE(Closed(dialog, QDialog::Accepted));
    EXPECT_EQ(params.Delay, c.delay);
    EXPECT_EQ(params.Display, c.storedDisplay);
    EXPECT_EQ(params.Crossover, c.storedCrossover);
    EXPECT_EQ(params.HideParents, c.hideParents);
  }
}

TEST_F(ConfigDlgTest, ControlsShowTheRecordAndOkReadsThemBack) {
  AnParams params(true);
  params.ReverseVideo = 0;
  params.RandomOrder = 1;
  params.HideParents = 1;
  params.Delay = 42;
  params.Display = 0;
  params.Crossover = 1;
  ScreenSaverConfigDlg dialog(&params);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Quillora Screen Saver Configuration");
  EXPECT_TRUE(dialog.isWindow());  // usable as the only window
  EXPECT_EQ(dialog.DelayEdit()->text(), "42");
  EXPECT_FALSE(dialog.ReverseVideoBox()->isChecked());
  EXPECT_TRUE(dialog.RandomOrderBox()->isChecked());
  EXPECT_TRUE(dialog.HideParentsBox()->isChecked());
  EXPECT_TRUE(dialog.OkButton()->isDefault());

  Click(dialog.ReverseVideoBox());
  Click(dialog.RandomOrderBox());
  Click(dialog.DisplayButton(2));    // Solo
  Click(dialog.CrossoverButton(3));  // No Cross
  EXPECT_FALSE(dialog.DisplayButton(0)->isChecked());
  EXPECT_FALSE(dialog.CrossoverButton(1)->isChecked());
  QTest::keyClick(dialog.DelayEdit(), Qt::Key_Return);  // OK is the default button
  EXPECT_TRUE(Closed(dialog, QDialog::Accepted));
  EXPECT_EQ(params.ReverseVideo, 1);
  EXPECT_EQ(params.RandomOrder, 0);
  EXPECT_EQ(params.HideParents, 1);
  EXPECT_EQ(params.Display, 2);
  EXPECT_EQ(params.Crossover, 3);
  EXPECT_EQ(params.Delay, 42);
}

// The idle watcher's delay: shown as the watcher would use it (a stored value it cannot use shows as
// the default), typed within 1..999 only, kept by OK; the garden's record has no such field.
TEST_F(ConfigDlgTest, IdleMinutesShowWhatTheWatcherUsesAndOkKeepsTheNewValue) {
  AnParams params(true);
  params.IdleMinutes = 0;
  ScreenSaverConfigDlg dialog(&params);
  dialog.show();
  EXPECT_EQ(dialog.IdleMinutesBox()->value(), 10);
  dialog.IdleMinutesBox()->selectAll();
  QTest::keyClicks(dialog.IdleMinutesBox(), QStringLiteral("5000"));
  EXPECT_EQ(dialog.IdleMinutesBox()->value(), 500);  // the fourth digit does not fit
  dialog.IdleMinutesBox()->setValue(25);
  Click(dialog.OkButton());
  EXPECT_TRUE(Closed(dialog, QDialog::Accepted));
  EXPECT_EQ(params.IdleMinutes, 25);

  AnParams garden(false);
  garden.IdleMinutes = 7;
  ScreenSaverConfigDlg gardenDialog(&garden);
  gardenDialog.show();
  EXPECT_FALSE(gardenDialog.IdleMinutesBox()->isVisible());
  Click(gardenDialog.OkButton());
  EXPECT_EQ(garden.IdleMinutes, 7);
}

TEST_F(ConfigDlgTest, CancelLeavesTheRecordAsItWas) {
  MakeScreenFiles({"BIRDS.scn", "STARS.scn"});
  AnParams params(true);
  ScreenSaverConfigDlg dialog(&params);
  dialog.show();
  dialog.ScreenList()->setCurrentRow(0);
  Click(dialog.HideParentsBox());
  Click(dialog.PasswordProtectedBox());
  Click(dialog.DisplayButton(3));
  dialog.DelayEdit()->setText(QStringLiteral("9"));
  Click(dialog.CancelButton());
  EXPECT_TRUE(Closed(dialog, QDialog::Rejected));
  EXPECT_EQ(params.Screen, "STARS");
  EXPECT_EQ(params.HideParents, 1);
  EXPECT_EQ(params.PasswordProtected, 0);
  EXPECT_EQ(params.Display, 0);
  EXPECT_EQ(params.Delay, 3);
}

TEST_F(ConfigDlgTest, DisplayGroupIsEnabledOnlyWithHideParents) {
  for (int16_t hideParents : {0, 1}) {
    SCOPED_TRACE(hideParents);
    AnParams params(true);
    params.HideParents = hideParents;
    ScreenSaverConfigDlg dialog(&params);
    dialog.show();
    for (int click = 0; click < 3; ++click) {
      const bool checked = dialog.HideParentsBox()->isChecked();
      EXPECT_EQ(checked, (hideParents + click) % 2 == 1) << click;
      EXPECT_EQ(dialog.DisplayGroup()->isEnabled(), checked) << click;
      for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.DisplayButton(i)->isEnabled(), checked) << click << " " << i;
      Click(dialog.HideParentsBox());
    }
  }
}

TEST_F(ConfigDlgTest, SetPasswordIsEnabledByAStoredPasswordThenByEveryClickOnPasswordProtected) {
  struct Case {
    const char* name;
    bool saver;
    const char* controlFile;  // nullptr: none
    int16_t passwordProtected;
    bool enabled;  // at the start
  };
  const std::string stored = std::string("[ScreenSaver]\nPassword=") + testing::kQuillPasswordHash + "\n";
  const Case cases[] = {
      {"no password, protected", true, nullptr, 1, false},
      {"a value that is no hash is offered for replacing", true, "[ScreenSaver]\nPassword=$argon2id$x\n", 1, true},
      {"an empty password, protected", true, "[ScreenSaver]\nPassword=\n", 1, false},
      {"a password, not protected", true, stored.c_str(), 0, true},
      {"a password, protected", true, stored.c_str(), 1, true},
      {"the garden's record: the password is not looked at", false, nullptr, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(PathOf("CONTROL.INI"));
    if (c.controlFile) WriteFile("CONTROL.INI", c.controlFile);
    AnParams params(c.saver);
    params.PasswordProtected = c.passwordProtected;
    ScreenSaverConfigDlg dialog(&params);
    dialog.show();
    EXPECT_EQ(dialog.PasswordProtectedBox()->isChecked(), c.saver && c.passwordProtected != 0);
    EXPECT_EQ(dialog.SetPasswordButton()->isEnabled(), c.enabled);
    for (int click = 0; click < 2; ++click) {
      Click(dialog.PasswordProtectedBox());
      EXPECT_EQ(dialog.SetPasswordButton()->isEnabled(), dialog.PasswordProtectedBox()->isChecked()) << click;
    }
  }
}

TEST_F(ConfigDlgTest, AStoredPasswordThatCountsAsNoneIsShownWithSetPasswordOffered) {
  struct Case {
    const char* name;
    bool saver;
    const char* password;  // the stored value; nullptr: no "CONTROL.INI"
    mode_t mode;           // of "CONTROL.INI"
    const char* line;      // what the dialog says of it; nullptr: nothing
  };
  const Case cases[] = {
      {"no password", true, nullptr, 0600, nullptr},
      {"an empty password", true, "", 0666, nullptr},
      {"a usable password", true, testing::kQuillPasswordHash, 0600, nullptr},
      {"a hand edit", true, "set", 0600, "The stored password cannot be used"},
      {"a line cut short", true, "$argon2id$v=19$m=65536,t=2,p=1$sBPvOT1HJn", 0644,
       "The stored password cannot be used"},
      {"a world-writable file", true, testing::kQuillPasswordHash, 0666, "Other users can change CONTROL.INI"},
      {"a group-writable file", true, testing::kQuillPasswordHash, 0620, "Other users can change CONTROL.INI"},
      {"the garden's record: the password is not looked at", false, "set", 0666, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(PathOf("CONTROL.INI"));
    if (c.password) {
      WriteFile("CONTROL.INI", std::string("[ScreenSaver]\nPassword=") + c.password + "\n");
      ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), c.mode), 0);
    }
    AnParams params(c.saver);
    params.PasswordProtected = 1;
    ::testing::internal::CaptureStderr();
    ScreenSaverConfigDlg dialog(&params);
    const std::string warning = ::testing::internal::GetCapturedStderr();
    dialog.show();
    QLabel* line = dialog.PasswordWarning();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->isVisibleTo(&dialog), c.line != nullptr);
    EXPECT_EQ(warning.empty(), c.line == nullptr) << warning;
    if (c.line) {
      EXPECT_TRUE(line->text().startsWith(QString::fromLatin1(c.line))) << line->text().toStdString();
      EXPECT_TRUE(line->text().contains(QStringLiteral("Set Password"))) << line->text().toStdString();
      EXPECT_TRUE(dialog.SetPasswordButton()->isEnabled());  // offered whatever protection shows
    }
  }
}

TEST_F(ConfigDlgTest, SettingAPasswordOverAnUntrustedOneClearsTheLine) {
  WriteFile("CONTROL.INI", std::string("[ScreenSaver]\nPassword=") + testing::kQuillPasswordHash + "\n");
  ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), 0666), 0);
  AnParams params(true);
  ::testing::internal::CaptureStderr();
  ScreenSaverConfigDlg dialog(&params);
  dialog.show();
  ASSERT_TRUE(dialog.PasswordWarning()->isVisibleTo(&dialog));
  QTimer::singleShot(0, [] {
    auto* change = dynamic_cast<PasswordChange*>(QApplication::activeModalWidget());
    ASSERT_NE(change, nullptr);
    EXPECT_FALSE(change->OldPasswordEdit()->isEnabled());  // the untrusted password is not asked for
    QTest::keyClicks(change->NewPasswordEdit(), QStringLiteral("nib"));
    QTest::keyClicks(change->RetypePasswordEdit(), QStringLiteral("nib"));
    change->OkButton()->click();
  });
  Click(dialog.SetPasswordButton());
  ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(dialog.PasswordWarning()->isVisibleTo(&dialog));
  struct stat status {};
  ASSERT_EQ(stat(PathOf("CONTROL.INI").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(ConfigDlgTest, ScreenListHoldsTheScreenFilesSorted) {
  MakeScreenFiles({"STARS.scn", "birds.scn", "Aurora.scn", "notes.txt", "UPPER.SCN", ".hidden.scn", "SCRAWLET.SCN",
                   "old.scn.bak", "SixteenCharsLong.scn", "FifteenCharLong.scn"});
  std::filesystem::create_directory(PathOf("folder.scn"));
  std::filesystem::create_symlink(PathOf("birds.scn"), PathOf("linked.scn"));
  AnParams params(true);
  ScreenSaverConfigDlg dialog(&params);
  // The extension in any letter case, as screen names ignore case; the garden's automatic
  // screen is left out.
  EXPECT_EQ(Listed(dialog),
            QStringList({"Aurora.scn", "birds.scn", "FifteenCharLong.scn", "linked.scn", "STARS.scn", "UPPER.SCN"}));
}

TEST_F(ConfigDlgTest, TheBaseScreenIsSelectedByItsNameInAnyCaseElseTheFirstFile) {
  struct Case {
    const char* screen;    // "Screen" before
    const char* selected;  // the item selected at the start
    const char* chosen;    // the item the user then clicks, or nullptr
    const char* stored;    // "Screen" after OK
  };
  const Case cases[] = {
      {"STARS", "STARS.scn", nullptr, "STARS"},    {"birds", "birds.scn", nullptr, "birds"},
      {"Birds", "birds.scn", nullptr, "birds"},  // the file the saver loads for "Birds"
      {"stars", "STARS.scn", nullptr, "STARS"},    {"aurora", "Aurora.scn", "STARS.scn", "STARS"},
      {"NOSUCH", "Aurora.scn", nullptr, "Aurora"}, {"STARS", "STARS.scn", "birds.scn", "birds"},
  };
  MakeScreenFiles({"STARS.scn", "birds.scn", "Aurora.scn"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    AnParams params(true);
    params.Screen = c.screen;
    ScreenSaverConfigDlg dialog(&params);
    dialog.show();
    EXPECT_EQ(Selected(dialog), c.selected);
    if (c.chosen) {
      QListWidget* list = dialog.ScreenList();
      QListWidgetItem* item = list->findItems(QString::fromLatin1(c.chosen), Qt::MatchExactly).front();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    Click(dialog.OkButton());
    EXPECT_TRUE(Closed(dialog, QDialog::Accepted));
    EXPECT_EQ(params.Screen, c.stored);
  }
}

TEST_F(ConfigDlgTest, WithoutScreenFilesOkLeavesTheScreenAlone) {
  AnParams params(true);
  params.Screen = "MINE";
  ScreenSaverConfigDlg dialog(&params);
  dialog.show();
  EXPECT_EQ(dialog.ScreenList()->count(), 0);
  Click(dialog.OkButton());
  EXPECT_TRUE(Closed(dialog, QDialog::Accepted));
  EXPECT_EQ(params.Screen, "MINE");
}

TEST_F(ConfigDlgTest, DoubleClickOnAScreenFileSelectsItAndConfirmsTheDialog) {
  MakeScreenFiles({"STARS.scn", "birds.scn", "Aurora.scn"});
  AnParams params(true);
  ScreenSaverConfigDlg dialog(&params);
  dialog.show();
  Click(dialog.PasswordProtectedBox());
  QListWidget* list = dialog.ScreenList();
  const QPoint birds = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, birds);  // a double click's first click
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, birds);
  EXPECT_TRUE(Closed(dialog, QDialog::Accepted));
  EXPECT_EQ(params.Screen, "birds");
  EXPECT_EQ(params.PasswordProtected, 1);  // the whole dialog is confirmed
}

TEST_F(ConfigDlgTest, TheGardensRecordLeavesScreenAndPasswordProtectedAlone) {
  MakeScreenFiles({"STARS.scn", "birds.scn"});
  AnParams params(false);
  params.Screen = "KEEP";
  params.PasswordProtected = 0;
  params.Delay = 5;
  ScreenSaverConfigDlg dialog(&params);
  dialog.show();
  EXPECT_EQ(dialog.ScreenList()->count(), 0);
  EXPECT_FALSE(dialog.PasswordProtectedBox()->isChecked());
  Click(dialog.PasswordProtectedBox());
  dialog.DelayEdit()->setText(QStringLiteral("8"));
  Click(dialog.OkButton());
  EXPECT_TRUE(Closed(dialog, QDialog::Accepted));
  EXPECT_EQ(params.Screen, "KEEP");
  EXPECT_EQ(params.PasswordProtected, 0);
  EXPECT_EQ(params.Delay, 8);  // the rest is stored
}

TEST_F(ConfigDlgTest, OnlyTheSaversRecordShowsTheBaseScreensAndThePassword) {
  MakeScreenFiles({"STARS.scn"});
  for (const bool saver : {true, false}) {
    SCOPED_TRACE(saver);
    AnParams params(saver);
    ScreenSaverConfigDlg dialog(&params);
    dialog.show();
    EXPECT_EQ(dialog.ScreenSaverGroup()->isVisible(), saver);
    EXPECT_EQ(dialog.ScreenList()->isVisible(), saver);
    EXPECT_EQ(dialog.PasswordProtectedBox()->isVisible(), saver);
  }
}

TEST_F(ConfigDlgTest, SetPasswordAndAboutOpenTheirDialogsModally) {
  const std::string stored = std::string("[ScreenSaver]\nPassword=") + testing::kQuillPasswordHash + "\n";
  WriteFile("CONTROL.INI", stored);
  AnParams params(true);
  ScreenSaverConfigDlg dialog(&params);
  dialog.show();
  for (QPushButton* button : {dialog.SetPasswordButton(), dialog.AboutButton()}) {
    QString opened;
    // Runs inside the modal dialog's own event loop: note it and close it.
    QTimer::singleShot(0, [&opened] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened = modal->windowTitle();
        static_cast<QDialog*>(modal)->reject();
      }
    });
    Click(button);
    EXPECT_EQ(opened, button == dialog.AboutButton() ? "About Quillora" : "Change Password");
  }
  EXPECT_TRUE(dialog.isVisible());  // nothing on this dialog changes
  EXPECT_EQ(ReadFile("CONTROL.INI"), stored);
}

TEST_F(ConfigDlgTest, TabGoesDownTheDialogAsItIsLaidOut) {
  AnParams params(true);
  ScreenSaverConfigDlg dialog(&params);
  std::vector<QWidget*> expected = {dialog.DelayEdit(), dialog.ReverseVideoBox(), dialog.RandomOrderBox(),
                                    dialog.HideParentsBox()};
  for (int display = 0; display < 4; ++display) expected.push_back(dialog.DisplayButton(display));
  for (int crossover = 0; crossover < 4; ++crossover) expected.push_back(dialog.CrossoverButton(crossover));
  expected.insert(expected.end(),
                  {dialog.ScreenList(), dialog.PasswordProtectedBox(), dialog.SetPasswordButton(),
                   dialog.IdleMinutesBox(), dialog.OkButton(), dialog.CancelButton(), dialog.AboutButton()});
  EXPECT_EQ(TabStops(dialog), expected);
  EXPECT_EQ(FocusWhenShown(dialog), dialog.DelayEdit());
}

}  // namespace
}  // namespace quillora
