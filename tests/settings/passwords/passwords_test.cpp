// passwords_test.cpp: tests of typed password texts, their Argon2id stored form and the "Password" entry of
// "CONTROL.INI".
#include "settings/passwords/passwords.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <filesystem>
#include <string>

#include "platform/profile_file.h"
#include "tests/support/temporary_settings_directory.h"
#include "tests/support/sample_password_hash.h"

namespace quillora {
namespace {

// Files a test makes can be changed by the user alone, whatever umask the tests run under; a test
// that wants others' rights sets them itself.
class PasswordsTest : public TemporarySettingsDirectory {
 protected:
  void SetUp() override {
    TemporarySettingsDirectory::SetUp();
    userMask_ = umask(022);
  }
  void TearDown() override {
    umask(userMask_);
    TemporarySettingsDirectory::TearDown();
  }

 private:
  mode_t userMask_ = 0;
};

std::string BytesOf(const PasswordText& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

uid_t OwnerOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_uid;
}

// A user id that is not this process's: the file it owns is someone else's.
constexpr uid_t kSomeoneElse = 65534;

TEST(PasswordText, IsTheUpperCasedUtf8OfTheFirstTwentyCharacters) {
  struct Case {
    const char16_t* typed;
    const char* bytes;
  };
  const Case cases[] = {
      {u"", ""},
      {u"quill", "QUILL"},
      {u"QuIlL 7=[]", "QUILL 7=[]"},
      {u"\u00e9t\u00e9", "\u00c9T\u00c9"},  // letters beyond a to z too
      {u"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRST"},
      {u"\U0001D400x", "\U0001D400X"},  // a character outside the 16-bit range, whole
  };
  for (const Case& c : cases) {
    const QString typed = QString::fromUtf16(c.typed);
    SCOPED_TRACE(typed.toStdString());
    const PasswordText text(typed);
    EXPECT_EQ(BytesOf(text), c.bytes);
    EXPECT_EQ(text.empty(), std::string(c.bytes).empty());
    EXPECT_EQ(typed, QString::fromUtf16(c.typed));  // the typed text itself stays as it was
  }
}

TEST(PasswordText, EqualWhateverTheLetterCase) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"quill", "QUILL", true},
      {"quill", "QuIlL", true},
      {"", "", true},
      {"quill", "quilt", false},
      {"quill", "quill ", false},
      {"quill", "", false},
      {"abcdefghijklmnopqrstu", "ABCDEFGHIJKLMNOPQRSTX", true},  // only twenty characters count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(PasswordText(QString::fromUtf8(c.a)) == PasswordText(QString::fromUtf8(c.b)), c.equal);
  }
}

TEST(EncodePassword, EmptyMeansNoPasswordAndMatchesOnlyEmpty) {
  std::string encoded = "left over";
  ASSERT_TRUE(EncodePassword(PasswordText(QString()), encoded));
  EXPECT_EQ(encoded, "");
  EXPECT_TRUE(PasswordMatches(PasswordText(QString()), ""));
  EXPECT_FALSE(PasswordMatches(PasswordText(QStringLiteral("x")), ""));
}

TEST(EncodePassword, IsASaltedArgon2idHashThatVerifiesInAnyCase) {
  std::string first, second;
  ASSERT_TRUE(EncodePassword(PasswordText(QStringLiteral("quill")), first));
  ASSERT_TRUE(EncodePassword(PasswordText(QStringLiteral("QUILL")), second));
  // Argon2id at libsodium's interactive limits: 64 MiB, two passes, one lane.
  EXPECT_EQ(first.rfind("$argon2id$v=19$m=65536,t=2,p=1$", 0), 0u) << first;
  EXPECT_NE(first, second);  // a fresh salt each time
  for (const std::string& stored : {first, second}) {
    EXPECT_EQ(QString::fromStdString(stored).indexOf(QStringLiteral("quil"), 0, Qt::CaseInsensitive), -1);
    EXPECT_TRUE(PasswordMatches(PasswordText(QStringLiteral("QuIlL")), stored));
  }
  EXPECT_FALSE(PasswordMatches(PasswordText(QStringLiteral("quilt")), first));
  EXPECT_FALSE(PasswordMatches(PasswordText(QString()), first));
}

TEST(PasswordMatches, AStoredValueThatIsNoHashMatchesNothing) {
  const char* stored[] = {"QUILL", "quill", "$argon2id$", "$argon2id$v=19$m=65536,t=2,p=1$junk$junk",
                          "$argon2i$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaA"};
  for (const char* value : stored) {
    SCOPED_TRACE(value);
    EXPECT_FALSE(PasswordMatches(PasswordText(QStringLiteral("quill")), value));
  }
  EXPECT_FALSE(PasswordMatches(PasswordText(QStringLiteral("quill")), std::string(300, 'A')));
}

TEST_F(PasswordsTest, NoFileOrNoKeyReadsAsNoPassword) {
  EXPECT_EQ(ReadStoredPassword(), "");
  WriteFile("CONTROL.INI", "[ScreenSaver]\nOther=1\n");
  EXPECT_EQ(ReadStoredPassword(), "");
}

TEST_F(PasswordsTest, WritingMakesAnOwnerOnlyFileAndKeepsTheOtherKeys) {
  const std::string hash = testing::kQuillPasswordHash;  // '=', '+', '/' and '$' are kept whole
  ASSERT_TRUE(WriteStoredPassword(hash));
  EXPECT_EQ(ReadFile("CONTROL.INI"), "[ScreenSaver]\nPassword=" + hash + "\n");
  EXPECT_EQ(ModeOf(PathOf("CONTROL.INI")), 0600u);
  EXPECT_EQ(ReadStoredPassword(), hash);

  // A file that others could read loses their rights before the hash goes in.
  WriteFile("CONTROL.INI", "[Patterns]\nBoxes=1\r\n[ScreenSaver]\r\nPassword=old\r\n");
  ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), 0664), 0);
  ASSERT_TRUE(WriteStoredPassword(hash));
  EXPECT_EQ(ReadFile("CONTROL.INI"), "[Patterns]\nBoxes=1\r\n[ScreenSaver]\r\nPassword=" + hash + "\r\n");
  EXPECT_EQ(ModeOf(PathOf("CONTROL.INI")), 0600u);

  // Also when the value does not change, and for an empty value (no password).
  ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), 0644), 0);
  ASSERT_TRUE(WriteStoredPassword(hash));
  EXPECT_EQ(ModeOf(PathOf("CONTROL.INI")), 0600u);
  ASSERT_TRUE(WriteStoredPassword(""));
  EXPECT_EQ(ReadStoredPassword(), "");
  EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Password", "missing", 20, "CONTROL.INI"), "");
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

TEST_F(PasswordsTest, AStoredValueThatIsNoUsableHashCountsAsNoPasswordWithAWarning) {
  const std::string hash = testing::kQuillPasswordHash;
  const std::string unusable[] = {
      "   ",                                       // blanks only
      "set",                                       // a hand edit
      hash.substr(0, hash.size() - 5),             // a line cut short
      "$argon2id$v=19$m=65536,t=2,p=1$junk$junk",  // the shape, not the content
      hash + "AAAA",                               // too long for any hash
  };
  for (const std::string& value : unusable) {
    SCOPED_TRACE(value);
    WriteFile("CONTROL.INI", "[ScreenSaver]\nPassword=" + value + "\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadStoredPassword(), "");
    const std::string warning = ::testing::internal::GetCapturedStderr();
    // Blanks are no value at all, so nothing is wrong with them.
    if (value != "   ") {
      EXPECT_NE(warning.find("not a usable hash"), std::string::npos) << warning;
    }
  }
  WriteFile("CONTROL.INI", "[ScreenSaver]\nPassword= " + hash + " \n");
  EXPECT_EQ(ReadStoredPassword(), hash);
  EXPECT_TRUE(PasswordMatches(PasswordText(QStringLiteral("Quill")), ReadStoredPassword()));
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

TEST_F(PasswordsTest, AControlFileOthersCanChangeIsNotTrustedAndItsPasswordCountsAsNone) {
  struct Case {
    const char* name;
    mode_t mode;
    bool trusted;
  };
  const Case cases[] = {
      {"owner only", 0600, true},
      {"read-only", 0400, true},
      {"readable by others, who cannot change it", 0644, true},
      {"group-writable", 0620, false},
      {"world-writable", 0602, false},
      {"writable by all", 0666, false},
  };
  const std::string hash = testing::kQuillPasswordHash;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("CONTROL.INI", "[ScreenSaver]\nPassword=" + hash + "\n");
    ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), c.mode), 0);
    ::testing::internal::CaptureStderr();
    const std::string stored = ReadStoredPassword();
    const std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(stored, c.trusted ? hash : "");
    EXPECT_EQ(LookUpStoredPassword().fault, c.trusted ? StoredPasswordFault::kNone : StoredPasswordFault::kUntrusted);
    if (c.trusted) {
      EXPECT_EQ(warning, "");
    } else {
      EXPECT_NE(warning.find("can be changed by other users"), std::string::npos) << warning;
      EXPECT_NE(warning.find(PathOf("CONTROL.INI")), std::string::npos) << warning;
      EXPECT_EQ(warning.find(hash), std::string::npos) << warning;  // the stored value is never shown
    }
  }

  // The file a link names is the one that counts.
  std::filesystem::remove(PathOf("CONTROL.INI"));
  WriteFile("shared.ini", "[ScreenSaver]\nPassword=" + hash + "\n");
  ASSERT_EQ(chmod(PathOf("shared.ini").c_str(), 0666), 0);
  std::filesystem::create_symlink("shared.ini", PathOf("CONTROL.INI"));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadStoredPassword(), "");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("can be changed by other users"), std::string::npos);

  // With no password in it, there is nothing to distrust.
  WriteFile("shared.ini", "[ScreenSaver]\nPassword=\n");
  EXPECT_EQ(LookUpStoredPassword().fault, StoredPasswordFault::kNone);
}

TEST_F(PasswordsTest, AControlFileThatIsNotTheUsersOwnIsNotTrusted) {
  WriteFile("CONTROL.INI", std::string("[ScreenSaver]\nPassword=") + testing::kQuillPasswordHash + "\n");
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs the rights of root";
  ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), 0600), 0);
  ASSERT_EQ(chown(PathOf("CONTROL.INI").c_str(), kSomeoneElse, static_cast<gid_t>(-1)), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadStoredPassword(), "");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("can be changed by other users"), std::string::npos);
  EXPECT_EQ(LookUpStoredPassword().fault, StoredPasswordFault::kUntrusted);
}

TEST_F(PasswordsTest, AnUnusableValueIsReportedAsSuch) {
  WriteFile("CONTROL.INI", "[ScreenSaver]\nPassword=set\n");
  const StoredPassword stored = LookUpStoredPassword();
  EXPECT_EQ(stored.encoded, "");
  EXPECT_EQ(stored.fault, StoredPasswordFault::kUnusable);
  // A file others can change is the first thing wrong, whatever its value.
  ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), 0666), 0);
  EXPECT_EQ(LookUpStoredPassword().fault, StoredPasswordFault::kUntrusted);
}

TEST_F(PasswordsTest, WritingMakesAnUntrustedFileTheUsersOwnOwnerOnlyFile) {
  struct Case {
    const char* name;
    mode_t mode;
    bool someoneElses;
  };
  const Case cases[] = {
      {"writable by all", 0666, false},
      {"group-writable", 0660, false},
      {"someone else's", 0644, true},
      {"someone else's, writable by all", 0666, true},
  };
  const std::string hash = testing::kQuillPasswordHash;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(PathOf("CONTROL.INI"));
    WriteFile("CONTROL.INI", "[Patterns]\nBoxes=1\n[ScreenSaver]\nPassword=planted\n");
    if (c.someoneElses && geteuid() != 0) continue;  // giving a file away needs the rights of root
    ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), c.mode), 0);
    if (c.someoneElses) {
      ASSERT_EQ(chown(PathOf("CONTROL.INI").c_str(), kSomeoneElse, static_cast<gid_t>(-1)), 0);
    }
    ASSERT_TRUE(WriteStoredPassword(hash));
    EXPECT_EQ(ReadFile("CONTROL.INI"), "[Patterns]\nBoxes=1\n[ScreenSaver]\nPassword=" + hash + "\n");
    EXPECT_EQ(ModeOf(PathOf("CONTROL.INI")), 0600u);
    EXPECT_EQ(OwnerOf(PathOf("CONTROL.INI")), geteuid());
    const StoredPassword stored = LookUpStoredPassword();
    EXPECT_EQ(stored.fault, StoredPasswordFault::kNone);
    EXPECT_EQ(stored.encoded, hash);
  }
}

TEST_F(PasswordsTest, AFailedWriteNeverLeavesAValueOthersSetLookingTrusted) {
  WriteFile("CONTROL.INI", std::string("[ScreenSaver]\nPassword=") + testing::kQuillPasswordHash + "\n");
  ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), 0666), 0);
  EXPECT_FALSE(WriteStoredPassword("two\nlines"));  // a value no profile line can hold
  EXPECT_EQ(LookUpStoredPassword().encoded, "");
}

}  // namespace
}  // namespace quillora
