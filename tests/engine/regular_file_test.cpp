// regular_file_test.cpp: the whole-file reader takes regular files only, within its bound, and tells a missing file
// from one it could not read.
#include "engine/regular_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace quillora {
namespace {

// What a case puts at its path.
enum class Made { kFile, kNothing, kDirectory, kFifo, kDanglingLink, kUnderAFile };

struct ReadCase {
  const char* name;
  Made made;
  std::string contents;  // of the file made
  std::size_t maxBytes;
  FileRead::Outcome outcome;
  int error;  // the errno the result carries
};
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class RegularFile : public ::testing::TestWithParam<ReadCase> {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "regular_file_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  std::string Make(const ReadCase& c) const {
    const std::string path = (directory / "file").string();
    switch (c.made) {
      case Made::kFile: std::ofstream(path, std::ios::binary) << c.contents; break;
      case Made::kNothing: break;
      case Made::kDirectory: std::filesystem::create_directory(path); break;
      // No writer ever comes: an open that waited for one would never return.
      case Made::kFifo: EXPECT_EQ(mkfifo(path.c_str(), 0600), 0); break;
      case Made::kDanglingLink: std::filesystem::create_symlink(directory / "gone", path); break;
      case Made::kUnderAFile: std::ofstream(path, std::ios::binary) << c.contents; return path + "/inside";
    }
    return path;
  }

  std::filesystem::path directory;
};

TEST_P(RegularFile, ReadsOnlyAWholeRegularFileWithinTheBound) {
  const ReadCase& c = GetParam();
  const std::string path = Make(c);
  std::string contents = "left from before";
  const FileRead read = ReadRegularFile(path, contents, c.maxBytes);
  EXPECT_EQ(read.outcome, c.outcome);
  EXPECT_EQ(read.error, c.error);
  EXPECT_EQ(contents, read.Ok() ? c.contents : "");
  EXPECT_EQ(read.Failed(), c.outcome != FileRead::kRead && c.outcome != FileRead::kMissing);

  // Opening alone refuses the same paths, and hands over a descriptor only for a regular file.
  FileRead opened;
  const int fd = OpenRegularFile(path, opened);
  const bool regular = c.outcome == FileRead::kRead || c.outcome == FileRead::kTooLarge;
  EXPECT_EQ(fd >= 0, regular);
  EXPECT_EQ(opened.outcome, regular ? FileRead::kRead : c.outcome);
  if (fd >= 0) close(fd);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RegularFile,
    ::testing::Values(ReadCase{"file", Made::kFile, "* 1 1 0 Xpos", 100, FileRead::kRead, 0},
                      ReadCase{"empty_file", Made::kFile, "", 100, FileRead::kRead, 0},
                      ReadCase{"file_of_exactly_the_bound", Made::kFile, "12345", 5, FileRead::kRead, 0},
                      ReadCase{"file_over_the_bound", Made::kFile, "123456", 5, FileRead::kTooLarge, 0},
                      ReadCase{"nothing", Made::kNothing, "", 100, FileRead::kMissing, ENOENT},
                      ReadCase{"dangling_link", Made::kDanglingLink, "", 100, FileRead::kMissing, ENOENT},
                      ReadCase{"directory", Made::kDirectory, "", 100, FileRead::kNotRegular, 0},
                      ReadCase{"fifo_without_writer", Made::kFifo, "", 100, FileRead::kNotRegular, 0},
                      ReadCase{"path_through_a_file", Made::kUnderAFile, "x", 100, FileRead::kUnreadable, ENOTDIR}),
    [](const ::testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.name); });

TEST(RegularFileRead, AFileThatGrowsPastTheBoundWhileReadIsTooLarge) {
  // A file of the process table: a regular file whose size reads as 0 until its text is read.
  std::string contents;
  const FileRead read = ReadRegularFile("/proc/self/status", contents, 16);
  EXPECT_EQ(read.outcome, FileRead::kTooLarge);
  EXPECT_EQ(contents, "");
  EXPECT_TRUE(read.Failed());
}

TEST(RegularFileRead, ADeviceIsNoRegularFile) {
  std::string contents;
  EXPECT_EQ(ReadRegularFile("/dev/null", contents).outcome, FileRead::kNotRegular);
}

}  // namespace
}  // namespace quillora
