// password_dialogs_test.cpp: "Change Password" and "Password" driven by typed keys: their messages and what
// "CONTROL.INI" holds after them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/help_window.h"
#include "settings/passwords/password_change.h"
#include "settings/passwords/password_check.h"
#include "settings/passwords/passwords.h"
#include "tests/settings/dialog_test.h"
#include "tests/support/sample_password_hash.h"

namespace quillora {
namespace {

using Messages = std::vector<std::string>;

class PasswordDialogTest : public DialogTest {
 protected:
  // Files a test makes can be changed by the user alone, whatever umask the tests run under.
  void SetUp() override {
    DialogTest::SetUp();
    userMask_ = umask(022);
  }
  void TearDown() override {
    umask(userMask_);
    DialogTest::TearDown();
  }

  // Stores the hash of this password as "CONTROL.INI" would hold it.
  void StorePassword(const QString& password) {
    std::string encoded;
    ASSERT_TRUE(EncodePassword(PasswordText(password), encoded));
    ASSERT_TRUE(WriteStoredPassword(encoded));
  }
  bool StoredPasswordIs(const QString& password) {
    return PasswordMatches(PasswordText(password), ReadStoredPassword());
  }
  bool ControlFileExists() const { return std::filesystem::exists(PathOf("CONTROL.INI")); }
  // "CONTROL.INI" never shows the password, in any letter case.
  void ExpectNotReadableIn(const QString& password) {
    EXPECT_EQ(QString::fromStdString(ReadFile("CONTROL.INI")).indexOf(password, 0, Qt::CaseInsensitive), -1);
  }

  static void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  // Fills the dialog's edits as a user would and clicks OK.
  static void Change(PasswordChange& dialog, const QString& old, const QString& typed, const QString& retyped) {
    if (dialog.OldPasswordEdit()->isEnabled()) Type(dialog.OldPasswordEdit(), old);
    Type(dialog.NewPasswordEdit(), typed);
    Type(dialog.RetypePasswordEdit(), retyped);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  }
  static bool StillOpen(const QDialog& dialog) { return dialog.isVisible() && dialog.result() == 0; }

 private:
  mode_t userMask_ = 0;
};

TEST_F(PasswordDialogTest, ChangePasswordHasItsControlsAndAsksNoOldPasswordWhenNoneIsSet) {
  PasswordChange dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Change Password");
  EXPECT_EQ(dialog.OldPasswordLabel()->text(), "&Old Password:");
  EXPECT_FALSE(dialog.OldPasswordLabel()->isEnabled());
  EXPECT_FALSE(dialog.OldPasswordEdit()->isEnabled());
  EXPECT_EQ(dialog.OkButton()->text(), "&OK");
  EXPECT_TRUE(dialog.OkButton()->isDefault());
  EXPECT_EQ(dialog.HelpButton()->text(), "&Help");
  EXPECT_EQ(dialog.CancelButton()->text(), "&Cancel");
  for (QLineEdit* edit : {dialog.OldPasswordEdit(), dialog.NewPasswordEdit(), dialog.RetypePasswordEdit()})
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  for (const char* text : {"&New Password:", "&Retype New Password:"}) {
    bool found = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) found = found || label->text() == text;
    EXPECT_TRUE(found) << text;
  }
}

TEST_F(PasswordDialogTest, HelpShowsThePasswordPageWhileTheDialogStaysOpen) {
  PasswordChange dialog;
  dialog.show();
  QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
  HelpWindow* help = HelpWindowOf(&dialog);  // owned by the dialog, so a modal dialog leaves it usable
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->CurrentPage(), "saver.html");
  EXPECT_TRUE(help->Browser()->toPlainText().contains("Retype New Password"));
  EXPECT_TRUE(StillOpen(dialog));
}

TEST_F(PasswordDialogTest, ATwentyFirstCharacterCannotBeTypedIntoAnyPasswordEdit) {
  WriteFile("CONTROL.INI", std::string("[ScreenSaver]\nPassword=") + testing::kQuillPasswordHash +
                               "\n");  // enables the old-password edit
  PasswordChange change;
  PasswordCheck check;
  change.show();
  check.show();
  for (QLineEdit* edit :
       {change.OldPasswordEdit(), change.NewPasswordEdit(), change.RetypePasswordEdit(), check.PasswordEdit()}) {
    ASSERT_TRUE(edit->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(edit->text(), "abcdefghijklmnopqrst");
  }
}

TEST_F(PasswordDialogTest, NewPasswordIsStoredAsAHashAndRetypeMayDifferInCase) {
  PasswordChange dialog;
  dialog.show();
  Change(dialog, {}, QStringLiteral("quill"), QStringLiteral("QUILL"));
  EXPECT_EQ(TakeMessages(), Messages{});
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(StoredPasswordIs(QStringLiteral("Quill")));
  ExpectNotReadableIn(QStringLiteral("quill"));
  EXPECT_EQ(dialog.NewPasswordEdit()->text(), "");  // nothing typed stays in the closed dialog
  EXPECT_EQ(dialog.RetypePasswordEdit()->text(), "");
}

TEST_F(PasswordDialogTest, RetypedPasswordThatDiffersEmptiesBothEditsAndWritesNothing) {
  PasswordChange dialog;
  dialog.show();
  Change(dialog, {}, QStringLiteral("quill"), QStringLiteral("quilt"));
  EXPECT_EQ(TakeMessages(), Messages{"Change Password: Re-entered password was incorrect."});
  EXPECT_TRUE(StillOpen(dialog));
  EXPECT_EQ(dialog.NewPasswordEdit()->text(), "");
  EXPECT_EQ(dialog.RetypePasswordEdit()->text(), "");
  EXPECT_EQ(dialog.focusWidget(), dialog.NewPasswordEdit());
  EXPECT_FALSE(ControlFileExists());
}

TEST_F(PasswordDialogTest, OldPasswordMustMatchInAnyCaseBeforeANewOneIsStored) {
  StorePassword(QStringLiteral("quill"));
  const std::string before = ReadFile("CONTROL.INI");
  PasswordChange dialog;
  dialog.show();
  ASSERT_TRUE(dialog.OldPasswordLabel()->isEnabled());
  ASSERT_TRUE(dialog.OldPasswordEdit()->isEnabled());
  EXPECT_EQ(dialog.focusWidget(), dialog.OldPasswordEdit());

  Change(dialog, QStringLiteral("quilt"), QStringLiteral("nib"), QStringLiteral("nib"));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(TakeMessages(), Messages{"Change Password: Incorrect Password."});
  EXPECT_TRUE(StillOpen(dialog));
  EXPECT_EQ(dialog.OldPasswordEdit()->text(), "");
  EXPECT_EQ(dialog.focusWidget(), dialog.OldPasswordEdit());
  EXPECT_EQ(ReadFile("CONTROL.INI"), before);

  Change(dialog, QStringLiteral("QUILL"), QStringLiteral("nib"), QStringLiteral("NIB"));
  EXPECT_EQ(TakeMessages(), Messages{});
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(StoredPasswordIs(QStringLiteral("Nib")));
  EXPECT_FALSE(StoredPasswordIs(QStringLiteral("quill")));
  ExpectNotReadableIn(QStringLiteral("nib"));
}

TEST_F(PasswordDialogTest, AnEmptyNewPasswordRemovesThePassword) {
  StorePassword(QStringLiteral("quill"));
  PasswordChange dialog;
  dialog.show();
  Change(dialog, QStringLiteral("quill"), {}, {});
  EXPECT_EQ(TakeMessages(), Messages{});
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ReadFile("CONTROL.INI"), "[ScreenSaver]\nPassword=\n");

  PasswordChange next;  // no old password asked for any more
  EXPECT_FALSE(next.OldPasswordEdit()->isEnabled());
}

TEST_F(PasswordDialogTest, CancelWritesNothing) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no "CONTROL.INI"
  };
  const Case cases[] = {{"no file", nullptr}, {"a password set", "[ScreenSaver]\r\nPassword=set\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.file) WriteFile("CONTROL.INI", c.file);
    for (bool escape : {false, true}) {
      PasswordChange dialog;
      dialog.show();
      if (dialog.OldPasswordEdit()->isEnabled()) Type(dialog.OldPasswordEdit(), QStringLiteral("set"));
      Type(dialog.NewPasswordEdit(), QStringLiteral("nib"));
      Type(dialog.RetypePasswordEdit(), QStringLiteral("nib"));
      if (escape)
        QTest::keyClick(dialog.RetypePasswordEdit(), Qt::Key_Escape);
      else
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
      EXPECT_EQ(ControlFileExists(), c.file != nullptr);
      if (c.file) {
        EXPECT_EQ(ReadFile("CONTROL.INI"), c.file);
      }
    }
  }
  EXPECT_EQ(TakeMessages(), Messages{});
}

TEST_F(PasswordDialogTest, CheckStandsTopmostWithItsTexts) {
  PasswordCheck dialog;
  EXPECT_EQ(dialog.windowTitle(), "Password");
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(dialog.OkButton()->isDefault());
  EXPECT_EQ(dialog.OkButton()->text(), "&OK");
  EXPECT_EQ(dialog.CancelButton()->text(), "&Cancel");
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(
      texts.contains("Quillora Screen Saver is password protected.  Type the correct password to deactivate it."));
  EXPECT_TRUE(texts.contains("Password:"));
}

TEST_F(PasswordDialogTest, CheckAcceptsThePasswordInAnyCaseAndAnswersAWrongOne) {
  struct Case {
    const char* typed;
    bool accepted;
  };
  // Set in lower case through the dialog, as a user sets it.
  {
    PasswordChange change;
    change.show();
    Change(change, {}, QStringLiteral("quill"), QStringLiteral("quill"));
    ASSERT_EQ(change.result(), QDialog::Accepted);
  }
  const Case cases[] = {{"QUILL", true}, {"QuIlL", true}, {"quil", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PasswordCheck dialog;
    dialog.show();
    QTest::keyClicks(dialog.PasswordEdit(), QString::fromLatin1(c.typed));
    QTest::keyClick(dialog.PasswordEdit(), Qt::Key_Return);  // the default button
    if (c.accepted) {
      EXPECT_EQ(TakeMessages(), Messages{});
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    } else {
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_EQ(messages_[0].style, MB_OK | MB_ICONEXCLAMATION);
      EXPECT_EQ(TakeMessages(), Messages{"Invalid Password: Incorrect Password."});
      EXPECT_TRUE(StillOpen(dialog));
      EXPECT_EQ(dialog.PasswordEdit()->text(), "");
    }
  }
}

TEST_F(PasswordDialogTest, CheckWithNoPasswordSetAcceptsOnlyAnEmptyEntry) {
  for (const char* file : {static_cast<const char*>(nullptr), "[ScreenSaver]\nPassword=\n"}) {
    SCOPED_TRACE(file ? file : "no file");
    if (file) WriteFile("CONTROL.INI", file);
    PasswordCheck dialog;
    dialog.show();
    QTest::keyClicks(dialog.PasswordEdit(), QStringLiteral("x"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), Messages{"Invalid Password: Incorrect Password."});
    EXPECT_TRUE(StillOpen(dialog));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), Messages{});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

TEST_F(PasswordDialogTest, CheckSaysWhenTheStoredPasswordCountsAsNoneAndThenAcceptsOnlyAnEmptyEntry) {
  struct Case {
    const char* name;
    const char* password;  // the stored value
    mode_t mode;           // of "CONTROL.INI"
    const char* line;      // what the dialog says of it; nullptr: nothing
  };
  const Case cases[] = {
      {"a usable password", testing::kQuillPasswordHash, 0600, nullptr},
      {"a hand edit", "quill", 0600, "The stored password cannot be used"},
      {"a world-writable file", testing::kQuillPasswordHash, 0666, "Other users can change CONTROL.INI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("CONTROL.INI", std::string("[ScreenSaver]\nPassword=") + c.password + "\n");
    ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), c.mode), 0);
    ::testing::internal::CaptureStderr();
    PasswordCheck dialog;
    const std::string warning = ::testing::internal::GetCapturedStderr();
    dialog.show();
    EXPECT_EQ(warning.empty(), c.line == nullptr) << warning;
    EXPECT_EQ(dialog.Warning()->isVisibleTo(&dialog), c.line != nullptr);
    if (!c.line) continue;
    EXPECT_TRUE(dialog.Warning()->text().startsWith(QString::fromLatin1(c.line)))
        << dialog.Warning()->text().toStdString();
    EXPECT_TRUE(dialog.Warning()->text().contains(QStringLiteral("Leave the entry empty")));

    // The value counts as none: the password it held is refused, and an empty entry ends the check.
    QTest::keyClicks(dialog.PasswordEdit(), QStringLiteral("quill"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), Messages{"Invalid Password: Incorrect Password."});
    EXPECT_TRUE(StillOpen(dialog));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), Messages{});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

TEST_F(PasswordDialogTest, ChangeOverAnUntrustedPasswordAsksNoOldOneAndLeavesTheFileOwnerOnly) {
  WriteFile("CONTROL.INI", std::string("[ScreenSaver]\nPassword=") + testing::kQuillPasswordHash + "\n");
  ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), 0666), 0);
  ::testing::internal::CaptureStderr();
  PasswordChange dialog;
  dialog.show();
  EXPECT_FALSE(dialog.OldPasswordEdit()->isEnabled());
  Change(dialog, {}, QStringLiteral("nib"), QStringLiteral("nib"));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(TakeMessages(), Messages{});
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  struct stat status {};
  ASSERT_EQ(stat(PathOf("CONTROL.INI").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_TRUE(StoredPasswordIs(QStringLiteral("NIB")));
}

TEST_F(PasswordDialogTest, CheckCancelledKeepsTheSaverRunning) {
  StorePassword(QStringLiteral("quill"));
  PasswordCheck dialog;
  dialog.show();
  QTest::keyClicks(dialog.PasswordEdit(), QStringLiteral("qu"));
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.PasswordEdit()->text(), "");
  EXPECT_EQ(TakeMessages(), Messages{});
}

}  // namespace
}  // namespace quillora
