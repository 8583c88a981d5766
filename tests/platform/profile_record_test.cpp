// profile_record_test.cpp: a record's table read by each kind's rule, its section written whole or not at all, and
// StoreSettings' one report.
#include "platform/profile_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/failure_report.h"
#include "platform/settings_directory.h"
#include "tests/support/profile_record_checks.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

// A record with every kind of field: a number member, two numbers in numbered slots (in the
// other order than their slots) and two texts, one short.
struct Sample {
  int16_t count = 0;
  std::string name;
  std::array<int16_t, 2> slots = {};
  std::string note;
  std::string_view file = "SAMPLE.INI";

  int16_t Value(int index) const { return slots[index]; }
  void SetValue(int index, int16_t value) { slots[index] = value; }
  ProfileLayout<Sample> Layout() const;
};

constexpr std::array<ProfileField<Sample>, 5> kSampleFields = {{
    NumberField("Count", &Sample::count, 7),
    TextField("Name", &Sample::name, "none", 5),
    IndexedNumberField<Sample>("Slot A", 1, -3),
    IndexedNumberField<Sample>("Slot B", 0, 12),
    TextField("Note", &Sample::note, "", 100),
}};

ProfileLayout<Sample> Sample::Layout() const { return {file, "Sample", kSampleFields}; }

class ProfileRecordTest : public TemporarySettingsDirectory {
 protected:
  void SetUp() override {
    TemporarySettingsDirectory::SetUp();
    SetFailureSink(
        [this](const std::string& title, const std::string& text, FailureKind) { reports_.emplace_back(title, text); });
  }
  void TearDown() override {
    SetFailureSink({});
    chmod(directory_.c_str(), 0700);  // a case takes the directory's rights away
    TemporarySettingsDirectory::TearDown();
  }

  std::vector<std::pair<std::string, std::string>> reports_;
};

TEST_F(ProfileRecordTest, LoadReadsEachFieldByTheRuleOfItsKind) {
  struct Case {
    const char* label;
    const char* file;  // nullptr: no file
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"no file: the defaults", nullptr, {"7", "none", "-3", "12", ""}},
      {"numbers by their leading digits, saturated; a text trimmed and cut to its length",
       "[sample]\ncount=  -12abc\nNAME=  abcdefgh  \nslot b=99999\n",
       {"-12", "abcde", "-3", "32767", ""}},
      {"keys present but empty are no defaults",
       "[Sample]\nCount=\nName=\nSlot A=-40000\nNote= a b \n",
       {"0", "", "-32768", "12", "a b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove(PathOf("SAMPLE.INI"));
    if (c.file) WriteFile("SAMPLE.INI", c.file);
    Sample sample;
    SetDistinctValues(sample);  // every field is read, none keeps what it held
    LoadProfileRecord(sample);
    EXPECT_EQ(FieldTexts(sample), c.texts);
  }
}

TEST_F(ProfileRecordTest, StoreWritesEveryFieldInTableOrderKeepingTheRestOfTheFile) {
  WriteFile("SAMPLE.INI", "; mine\r\n[Other]\r\nCount=1\r\n\r\n[sample]\r\nnote=old\r\n");
  Sample sample;
  sample.count = 5;
  sample.name = "ab";
  sample.slots = {2, -1};
  sample.note = "new";
  const StoreResult result = StoreProfileRecord(sample);
  EXPECT_TRUE(result.stored);
  EXPECT_EQ(result.path, PathOf("SAMPLE.INI"));
  EXPECT_EQ(
      ReadFile("SAMPLE.INI"),
      "; mine\r\n[Other]\r\nCount=1\r\n\r\n[sample]\r\nnote=new\r\nCount=5\r\nName=ab\r\nSlot A=-1\r\nSlot B=2\r\n");

  Sample again;
  LoadProfileRecord(again);
  EXPECT_EQ(FieldTexts(again), FieldTexts(sample));
  EXPECT_TRUE(reports_.empty());
}

// Each way a store can fail leaves the file as it was and is told once, with the file and why.
TEST_F(ProfileRecordTest, AFailedStoreIsToldOnceWithTheFileAndItsCause) {
  struct Case {
    const char* label;
    std::function<void(Sample&)> arrange;
    const char* path;  // the file named, in the test's directory
    std::string cause;
    bool bindsTheSuperuser = true;
  };
  const Case cases[] = {
      {"a value that is no single line", [](Sample& sample) { sample.note = "two\nlines"; }, "SAMPLE.INI",
       "the value of \"Note\" cannot be written on one line"},
      {"a settings directory under a plain file",
       [this](Sample&) {
         WriteFile("plain", "x");
         SetSettingsDirectory(PathOf("plain/quillora"));
       },
       "plain/quillora/SAMPLE.INI", "Not a directory"},
      {"a directory in the file's place",
       [this](Sample&) {
         std::filesystem::remove(PathOf("SAMPLE.INI"));
         std::filesystem::create_directory(PathOf("SAMPLE.INI"));
       },
       "SAMPLE.INI", "it is not a regular file"},
      {"a read-only file", [this](Sample&) { chmod(PathOf("SAMPLE.INI").c_str(), 0444); }, "SAMPLE.INI",
       "Permission denied", false},
      {"a read-only directory", [this](Sample&) { chmod(directory_.c_str(), 0500); }, "SAMPLE.INI", "Permission denied",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (!c.bindsTheSuperuser && geteuid() == 0) continue;  // permissions do not bind the superuser
    SetSettingsDirectory(directory_);
    chmod(directory_.c_str(), 0700);
    std::filesystem::remove_all(PathOf("SAMPLE.INI"));
    WriteFile("SAMPLE.INI", "[Sample]\nCount=1\n");
    Sample sample;
    c.arrange(sample);
    const std::string before = std::filesystem::is_regular_file(PathOf("SAMPLE.INI")) ? ReadFile("SAMPLE.INI") : "";
    reports_.clear();

    EXPECT_FALSE(StoreSettings(sample));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].first, "Settings Save Error");
    EXPECT_EQ(reports_[0].second, "The settings could not be saved in " + PathOf(c.path) + ": " + c.cause);
    if (std::filesystem::is_regular_file(PathOf("SAMPLE.INI"))) {
      EXPECT_EQ(ReadFile("SAMPLE.INI"), before);
    }
  }
}

// A settings file of more than a megabyte is read and written like any other.
TEST_F(ProfileRecordTest, ALargeFileIsReadOnceAndStoredWithEveryOtherByte) {
  std::string notes;
  while (notes.size() < (std::size_t{3} << 20)) notes += "; a note kept in the settings file\n";
  WriteFile("SAMPLE.INI", notes + "[Sample]\nCount=3\nName=ann\n");
  Sample sample;
  LoadProfileRecord(sample);
  EXPECT_EQ(FieldTexts(sample), (std::vector<std::string>{"3", "ann", "-3", "12", ""}));
  sample.count = 4;
  EXPECT_TRUE(StoreSettings(sample));
  EXPECT_TRUE(ReadFile("SAMPLE.INI") == notes + "[Sample]\nCount=4\nName=ann\nSlot A=-3\nSlot B=12\nNote=\n");
  EXPECT_TRUE(reports_.empty());
}

// A file too large for settings is said so when it is read, and kept beside itself before the
// store writes a new one.
TEST_F(ProfileRecordTest, AFileTooLargeToReadIsToldAndKeptAsideBeforeANewOneIsWritten) {
  WriteFile("HUGE.INI", "[Sample]\nCount=1\n");
  ASSERT_EQ(truncate(PathOf("HUGE.INI").c_str(), static_cast<off_t>(kMaxProfileFileBytes) + 1), 0);
  Sample sample;
  sample.file = "HUGE.INI";
  LoadProfileRecord(sample);
  LoadProfileRecord(sample);
  EXPECT_EQ(FieldTexts(sample), DefaultTexts(sample));
  ASSERT_EQ(reports_.size(), 1u);  // once, however many records read it
  EXPECT_EQ(reports_[0].first, "Settings Load Error");
  EXPECT_EQ(reports_[0].second, PathOf("HUGE.INI") +
                                    " is larger than a settings file can be (64 MiB): its settings are not read and "
                                    "the defaults are used. It is kept aside when the settings are saved.");
  reports_.clear();

  sample.count = 2;
  EXPECT_TRUE(StoreSettings(sample));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].second, PathOf("HUGE.INI") +
                                    " is larger than a settings file can be (64 MiB), so its settings could not be "
                                    "read. It is kept as " +
                                    PathOf("HUGE.INI.too-large") + ", and the settings are saved in a new file.");
  EXPECT_EQ(ReadFile("HUGE.INI"), "[Sample]\nCount=2\nName=none\nSlot A=-3\nSlot B=12\nNote=\n");
  EXPECT_EQ(std::filesystem::file_size(PathOf("HUGE.INI.too-large")), kMaxProfileFileBytes + 1);
}

TEST_F(ProfileRecordTest, StoreSettingsStoresEveryRecordAndTellsTheFirstFailureOnly) {
  Sample first, broken, alsoBroken, last;
  first.file = "A.INI";
  broken.file = "B.INI";
  broken.name = "x\ry";
  alsoBroken.file = "C.INI";
  std::filesystem::create_directory(PathOf("C.INI"));
  last.file = "D.INI";
  last.count = 4;

  EXPECT_FALSE(StoreSettings({&first, &broken, &alsoBroken, &last}));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].second, "The settings could not be saved in " + PathOf("B.INI") +
                                    ": the value of \"Name\" cannot be written on one line");
  EXPECT_TRUE(std::filesystem::exists(PathOf("A.INI")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("B.INI")));
  EXPECT_EQ(ReadFile("D.INI"), "[Sample]\nCount=4\nName=\nSlot A=0\nSlot B=0\nNote=\n");

  reports_.clear();
  EXPECT_TRUE(StoreSettings({&first, &last}));
  EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace quillora
