// autograph_test.cpp: the autograph record: fields read from what a file holds, and the file written back whole or not
// at all.
#include "settings/records/autograph.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

using namespace std::string_literals;

AutographFields Fields(std::vector<std::string> texts) {
  AutographFields fields;
  for (std::size_t i = 0; i < texts.size(); ++i) fields[i] = texts[i];
  return fields;
}

class AutographRecord : public TemporarySettingsDirectory {
 protected:
  std::string Source() const { return PathOf("tree.src"); }
};

struct ReadCase {
  const char* label;
  std::string contents;
  AutographFields fields;
};
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.label; }

class AutographReads : public AutographRecord, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(AutographReads, TakeTheFieldsAfterTheFirstBar) {
  WriteFile("tree.src", GetParam().contents);
  const auto fields = ReadAutograph(Source());
  ASSERT_TRUE(fields.has_value());
  for (int i = 0; i < kAutographFieldCount; ++i) EXPECT_EQ((*fields)[i], GetParam().fields[i]) << "field " << i;
}

const std::string kLongName(3000, 'n');
const std::string kLongProgram = " PROG4" + std::string(5000, ' ') + "1 2 3 4";

INSTANTIATE_TEST_SUITE_P(
    Autograph, AutographReads,
    ::testing::Values(
        ReadCase{"no bar", " ADD 1 2", {}}, ReadCase{"an empty file", "", {}},
        ReadCase{"a whole record", " ADD 1 2 |Ann|1 Elm St|Flat 2|Leeds|WY|LS1||1 May|two\r\nlines|",
                 Fields({"Ann", "1 Elm St", "Flat 2", "Leeds", "WY", "LS1", "", "1 May", "two\r\nlines"})},
        ReadCase{"the reserved field kept", " 1 |a|b|c|d|e|f|kept|g|h|",
                 Fields({"a", "b", "c", "d", "e", "f", "kept", "g", "h"})},
        ReadCase{"fields short of nine", " 1 |Ann|Elm|", Fields({"Ann", "Elm"})},
        ReadCase{"text after the last bar", " 1 |Ann|Elm", Fields({"Ann"})},
        ReadCase{"a tenth field ignored", " 1 |1|2|3|4|5|6|7|8|9|10|",
                 Fields({"1", "2", "3", "4", "5", "6", "7", "8", "9"})},
        ReadCase{"the first bar counts", "| x |y|", Fields({" x ", "y"})},
        ReadCase{"NUL bytes", " 1 |a\0b|\0|"s, Fields({"a\0b"s, "\0"s})},
        ReadCase{"invalid UTF-8 as bytes", " 1 |\xff\xfe|caf\xc3\xa9|", Fields({"\xff\xfe", "caf\xc3\xa9"})},
        ReadCase{"a record past one block", " 1 |" + kLongName + "|zip|", Fields({kLongName, "zip"})},
        ReadCase{"the bar in a later block", kLongProgram + " |Ann|", Fields({"Ann"})},
        // The record is read no further than its bound: the second field ends beyond it.
        ReadCase{"a record past its bound", " 1 |a|" + std::string(kMaxAutographRecordBytes, 'x') + "|b|",
                 Fields({"a"})}));

TEST_F(AutographRecord, FilesThatCannotBeReadGiveNothingAndNeverBlock) {
  EXPECT_FALSE(ReadAutograph(PathOf("missing.src")).has_value());
  std::filesystem::create_directory(PathOf("folder.src"));
  EXPECT_FALSE(ReadAutograph(PathOf("folder.src")).has_value());
  ASSERT_EQ(mkfifo(PathOf("pipe.src").c_str(), 0600), 0);
  EXPECT_FALSE(ReadAutograph(PathOf("pipe.src")).has_value());
  EXPECT_FALSE(WriteAutograph(PathOf("pipe.src"), Fields({"Ann"})));
  EXPECT_FALSE(WriteAutograph(PathOf("folder.src"), Fields({"Ann"})));
  EXPECT_FALSE(WriteAutograph(PathOf("missing.src"), Fields({"Ann"})));
  EXPECT_FALSE(std::filesystem::exists(PathOf("missing.src")));
  // Each failure says why.
  const AutographWrite missing = WriteAutograph(PathOf("missing.src"), Fields({"Ann"}));
  EXPECT_EQ(missing.outcome, AutographWrite::kUnreadable);
  EXPECT_EQ(missing.cause, "No such file or directory");
  EXPECT_EQ(WriteAutograph(PathOf("folder.src"), Fields({"Ann"})).cause, "it is not a regular file");
}

struct WriteCase {
  const char* label;
  std::string before;
  std::string after;
};
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.label; }

class AutographWrites : public AutographRecord, public ::testing::WithParamInterface<WriteCase> {};

// The program text before the first "|" stays byte for byte, and the "|" with it; the fields
// after it are replaced.
TEST_P(AutographWrites, KeepTheProgramTextAndReplaceTheFields) {
  WriteFile("tree.src", GetParam().before);
  ASSERT_TRUE(WriteAutograph(Source(), Fields({"Ann", "", "", "Leeds", "", "", "r", "1 May", "a\nb"})));
  EXPECT_EQ(ReadFile("tree.src"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Autograph, AutographWrites,
    ::testing::Values(WriteCase{"no record yet", " ADD 1 2", " ADD 1 2 |Ann|||Leeds|||r|1 May|a\nb|"},
                      WriteCase{"an empty file", "", " |Ann|||Leeds|||r|1 May|a\nb|"},
                      WriteCase{"an old record", " ADD 1 2 |Bob|x|y|z|1|2|3|4|5|",
                                " ADD 1 2 |Ann|||Leeds|||r|1 May|a\nb|"},
                      WriteCase{"a record without the blank", " ADD 1 2|Bob|", " ADD 1 2|Ann|||Leeds|||r|1 May|a\nb|"},
                      WriteCase{"layout text with line ends", "\r\n(ADD\r\n : 1\r\n : 2)\r\n",
                                "\r\n(ADD\r\n : 1\r\n : 2)\r\n |Ann|||Leeds|||r|1 May|a\nb|"},
                      WriteCase{"bytes of any kind", " 1\0\xff"s, " 1\0\xff |Ann|||Leeds|||r|1 May|a\nb|"s},
                      WriteCase{"a program text past one block", kLongProgram + " |old|",
                                kLongProgram + " |Ann|||Leeds|||r|1 May|a\nb|"},
                      // What follows the ninth "|", or the last "|" of a shorter record, is no field: it stays.
                      WriteCase{"text after the ninth bar", " 1 |1|2|3|4|5|6|7|8|9|tenth|\nmore",
                                " 1 |Ann|||Leeds|||r|1 May|a\nb|tenth|\nmore"},
                      WriteCase{"text after the last bar", " 1 |Bob|El", " 1 |Ann|||Leeds|||r|1 May|a\nb|El"}));

// Saved again and again with the same fields, a file stays byte for byte what it was.
TEST_F(AutographRecord, SavingTheSameFieldsAgainLeavesTheFileAsItWas) {
  const AutographFields fields = Fields({"Ann", "1 Elm St", "", "Leeds", "", "", "", "1 May", "two\nlines"});
  WriteFile("tree.src", " PROG4 Forward 10 Turn 5 Forward 20 Turn -5");
  ASSERT_TRUE(WriteAutograph(Source(), fields));
  const std::string once = ReadFile("tree.src");
  for (int save = 0; save < 3; ++save) ASSERT_TRUE(WriteAutograph(Source(), fields));
  EXPECT_EQ(ReadFile("tree.src"), once);
  // Written back as read, a record is left as it was, whatever it holds.
  const std::string odd = "(Circle 5)\r\n\t|Ann|\xff|||||kept|d|n\r\nm|\0after"s;
  WriteFile("odd.src", odd);
  ASSERT_TRUE(WriteAutograph(PathOf("odd.src"), *ReadAutograph(PathOf("odd.src"))));
  EXPECT_EQ(ReadFile("odd.src"), odd);
}

// A record longer than the reader reaches keeps the fields it never showed: they are given empty,
// as it showed them. New text for such a field is refused, and the file stays as it was.
TEST_F(AutographRecord, FieldsPastTheReadersReachKeepTheirBytes) {
  const std::string longAddress(5 << 20, 'a');
  const std::string before = " Circle 20 |Ann|" + longAddress + "|Flat 2|Leeds|WY|LS1||1 May|note|after";
  WriteFile("tree.src", before);
  const auto shown = ReadAutograph(Source());
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(*shown, Fields({"Ann"}));
  AutographFields edited = *shown;
  edited[kAutographName] = "Bob";
  ASSERT_TRUE(WriteAutograph(Source(), edited));
  EXPECT_TRUE(ReadFile("tree.src") == " Circle 20 |Bob|" + longAddress + "|Flat 2|Leeds|WY|LS1||1 May|note|after");

  edited[kAutographCity] = "York";
  const AutographWrite refused = WriteAutograph(Source(), edited);
  EXPECT_EQ(refused.outcome, AutographWrite::kUnseenField);
  EXPECT_TRUE(ReadFile("tree.src") == " Circle 20 |Bob|" + longAddress + "|Flat 2|Leeds|WY|LS1||1 May|note|after");
}

TEST_F(AutographRecord, WhatIsWrittenReadsBackFieldByField) {
  WriteFile("tree.src", " PROG4 1 2 3 4");
  const AutographFields written = Fields({"Ann Lee", "1 Elm St", "Flat 2", "Leeds", "WY", "LS1 4AB", "", "1 May 2026",
                                          "with a line\nand caf\xc3\xa9 " + std::string(2000, 'z')});
  ASSERT_TRUE(WriteAutograph(Source(), written));
  const auto read = ReadAutograph(Source());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, written);
}

TEST_F(AutographRecord, AFieldWithABarIsRefusedAndTheFileStays) {
  WriteFile("tree.src", " 1 |a|");
  EXPECT_EQ(WriteAutograph(Source(), Fields({"Ann", "x|y"})).outcome, AutographWrite::kBarInField);
  EXPECT_EQ(ReadFile("tree.src"), " 1 |a|");
}

TEST_F(AutographRecord, TheFileKeepsItsPermissions) {
  WriteFile("tree.src", " 1");
  ASSERT_EQ(chmod(Source().c_str(), 0640), 0);
  ASSERT_TRUE(WriteAutograph(Source(), Fields({"Ann"})));
  struct stat status {};
  ASSERT_EQ(stat(Source().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A failed write leaves the old file whole and no temporary file behind.
TEST_F(AutographRecord, AFailedWriteKeepsTheOldFile) {
  // A name so long that no temporary name beside it fits the file system's limit.
  const std::string name = std::string(250, 'l') + ".src";
  WriteFile(name, " 1 |old|");
  const AutographWrite written = WriteAutograph(PathOf(name), Fields({"Ann"}));
  EXPECT_EQ(written.outcome, AutographWrite::kNotReplaced);
  EXPECT_EQ(written.cause, "File name too long");
  EXPECT_EQ(ReadFile(name), " 1 |old|");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_), {}), 1);
}

TEST_F(AutographRecord, AReadOnlyFileOrDirectoryIsNotRewritten) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  WriteFile("tree.src", " 1 |old|");
  ASSERT_EQ(chmod(Source().c_str(), 0444), 0);
  EXPECT_FALSE(WriteAutograph(Source(), Fields({"Ann"})));
  EXPECT_EQ(ReadFile("tree.src"), " 1 |old|");
  ASSERT_EQ(chmod(Source().c_str(), 0644), 0);
  ASSERT_EQ(chmod(directory_.c_str(), 0555), 0);
  EXPECT_FALSE(WriteAutograph(Source(), Fields({"Ann"})));
  ASSERT_EQ(chmod(directory_.c_str(), 0755), 0);
  EXPECT_EQ(ReadFile("tree.src"), " 1 |old|");
}

}  // namespace
}  // namespace quillora
