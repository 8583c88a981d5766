// load_result_test.cpp: the code, token and message every read gives back, over program text, program files and screen
// files.
#include "engine/load_result.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/screen_file.h"
#include "engine/screen_population.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/fake_pane.h"

namespace quillora {
namespace {

enum class Reader { kText, kProgramFile, kScreenFile };
// What stands at the path a file read is given.
enum class Path { kFile, kMissing, kDirectory };

struct LoadCase {
  const char* name;
  Reader reader;
  const char* fileName;  // for the file readers
  Path path;
  std::string contents;
  LoadError code;
  std::string token;
  std::string message;
};
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

// Programs hold at most 20 nodes here, so that every code can be reached.
constexpr int kCapacity = 20;
// 21 nodes: PROG4 with four PROG4 of four numbers each.
const std::string kTooLong = "PROG4 PROG4 1 2 3 4 PROG4 1 2 3 4 PROG4 1 2 3 4 PROG4 1 2 3 4 5";

class LoadResults : public ::testing::TestWithParam<LoadCase> {
 protected:
  void SetUp() override {
    vocabulary.SetParam(kMaximumExprSize, kCapacity);
    std::string pattern = (std::filesystem::temp_directory_path() / "load_result_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  // The path of the case's file, made as the case says.
  std::string MakePath(const LoadCase& c) const {
    const std::string path = (directory / c.fileName).string();
    if (c.path == Path::kFile) std::ofstream(path, std::ios::binary) << c.contents;
    if (c.path == Path::kDirectory) std::filesystem::create_directory(path);
    return path;
  }

  testing::Vocabulary vocabulary;
  testing::FakePaneFactory panes;
  std::filesystem::path directory;
};

TEST_P(LoadResults, GiveTheCodeTheTokenAndTheMessage) {
  const LoadCase& c = GetParam();
  LoadResult result;
  switch (c.reader) {
    case Reader::kText: {
      auto program = vocabulary.NewProgram();
      result = testing::ReadText(*program, c.contents);
      break;
    }
    case Reader::kProgramFile: {
      auto program = vocabulary.NewProgram();
      result = program->LoadFile(MakePath(c));
      break;
    }
    case Reader::kScreenFile: {
      ScreenPopulation screen(vocabulary.functions, vocabulary.params, 3, panes);
      result = ReadScreen(screen, MakePath(c));
      break;
    }
  }
  EXPECT_EQ(result.code, c.code);
  EXPECT_EQ(result.token, c.token);
  EXPECT_EQ(result.message, c.message);
  EXPECT_EQ(result.Ok(), c.code == kLoadOk);
}

const std::string kNotEnough = "Not Enough Arguments: ";
const std::string kTooLongMessage = "Expression Too Long for given Stack Size";

INSTANTIATE_TEST_SUITE_P(
    Reads, LoadResults,
    ::testing::Values(
        // Program text.
        LoadCase{"text_whole", Reader::kText, "", Path::kFile, "ADD 1 2", kLoadOk, "", ""},
        LoadCase{"text_unknown_name", Reader::kText, "", Path::kFile, "ADD 1 Forwad", kInvalidFunctionName, "Forwad",
                 "Invalid Function Name: Forwad"},
        LoadCase{"text_name_without_its_suffix", Reader::kText, "", Path::kFile, "Foo_3", kInvalidFunctionName, "Foo",
                 "Invalid Function Name: Foo"},
        LoadCase{"text_missing_argument", Reader::kText, "", Path::kFile, "ADD 1", kNotEnoughArguments, "", kNotEnough},
        LoadCase{"text_unclosed", Reader::kText, "", Path::kFile, "(ADD 1 2", kUnclosedParenthesis, "",
                 "Un-closed Parenthesis"},
        LoadCase{"text_number_out_of_bounds", Reader::kText, "", Path::kFile, "ADD -129x 2", kNumberOutOfBounds,
                 "-129x", "Number Out of Bounds: -129x"},
        LoadCase{"text_too_long", Reader::kText, "", Path::kFile, kTooLong, kExpressionTooLong, "", kTooLongMessage},
        // Program source files.
        LoadCase{"source_whole", Reader::kProgramFile, "a.src", Path::kFile, "Turn 5", kLoadOk, "", ""},
        LoadCase{"source_missing", Reader::kProgramFile, "a.src", Path::kMissing, "", kCannotOpenFile, "",
                 "Could Not Open File"},
        LoadCase{"source_directory", Reader::kProgramFile, "a.src", Path::kDirectory, "", kCannotOpenFile, "",
                 "Could Not Open File"},
        LoadCase{"source_damaged", Reader::kProgramFile, "a.src", Path::kFile, "Get_300", kInvalidFunctionName,
                 "Get_300", "Invalid Function Name: Get_300"},
        LoadCase{"source_too_long", Reader::kProgramFile, "a.src", Path::kFile, kTooLong, kExpressionTooLong, "",
                 kTooLongMessage},
        // The numeric node form.
        LoadCase{"chr_whole", Reader::kProgramFile, "a.chr", Path::kFile, "1 0\n0 129\n0 130\n", kLoadOk, "", ""},
        LoadCase{"chr_unknown_function", Reader::kProgramFile, "a.chr", Path::kFile, "1 0\n99 0\n0 0\n",
                 kInvalidFunctionName, "99", "Invalid Function Name: 99"},
        LoadCase{"chr_incomplete", Reader::kProgramFile, "A.CHR", Path::kFile, "1 0\n0 5\n", kNotEnoughArguments, "",
                 kNotEnough},
        LoadCase{"chr_missing", Reader::kProgramFile, "a.chr", Path::kMissing, "", kCannotOpenFile, "",
                 "Could Not Open File"},
        // Screen files: a damaged program gives that program's result; what keeps the screen from
        // being read at all, or is no entry, has no program message.
        LoadCase{"screen_whole", Reader::kScreenFile, "a.scn", Path::kFile, "* 1 3 0 Xpos 1 ADD 1 2 0 Ypos", kLoadOk,
                 "", ""},
        LoadCase{"screen_with_fewer_entries", Reader::kScreenFile, "a.scn", Path::kFile, "1 Xpos", kLoadOk, "", ""},
        LoadCase{"screen_empty", Reader::kScreenFile, "a.scn", Path::kFile, "", kLoadOk, "", ""},
        LoadCase{"screen_unknown_name", Reader::kScreenFile, "a.scn", Path::kFile, "* 1 3 0 Xpos 1 FOO 0 Ypos",
                 kInvalidFunctionName, "FOO", "Invalid Function Name: FOO"},
        LoadCase{"screen_missing_argument", Reader::kScreenFile, "a.scn", Path::kFile, "0 Xpos 0 ADD 1",
                 kNotEnoughArguments, "", kNotEnough},
        LoadCase{"screen_unclosed", Reader::kScreenFile, "a.scn", Path::kFile, "0 (ADD 1 2 0 Xpos",
                 kUnclosedParenthesis, "", "Un-closed Parenthesis"},
        LoadCase{"screen_number_out_of_bounds", Reader::kScreenFile, "a.scn", Path::kFile, "0 ADD 1 300",
                 kNumberOutOfBounds, "300", "Number Out of Bounds: 300"},
        LoadCase{"screen_too_long", Reader::kScreenFile, "a.scn", Path::kFile, "0 " + kTooLong, kExpressionTooLong, "",
                 kTooLongMessage},
        LoadCase{"screen_no_entry", Reader::kScreenFile, "a.scn", Path::kFile, "not a screen at all",
                 kInvalidFunctionName, "", ""},
        LoadCase{"screen_junk_after_an_entry", Reader::kScreenFile, "a.scn", Path::kFile, "* 4 4 1 Xpos )",
                 kInvalidFunctionName, "", ""},
        LoadCase{"screen_missing", Reader::kScreenFile, "a.scn", Path::kMissing, "", kCannotOpenFile, "", ""},
        LoadCase{"screen_directory", Reader::kScreenFile, "a.scn", Path::kDirectory, "", kCannotOpenFile, "", ""}),
    [](const ::testing::TestParamInfo<LoadCase>& test) { return std::string(test.param.name); });

TEST(LoadResults, AScreenFromAStreamGivesTheSameResults) {
  testing::Vocabulary vocabulary;
  testing::FakePaneFactory panes;
  ScreenPopulation screen(vocabulary.functions, vocabulary.params, 2, panes);
  std::istringstream damaged("1 Xpos 0 SUB 5 Get_x");
  const LoadResult read = ReadScreen(screen, damaged);
  EXPECT_EQ(read.code, kInvalidFunctionName);
  EXPECT_EQ(read.message, "Invalid Function Name: Get_x");
  std::istringstream closed;
  closed.setstate(std::ios::failbit);
  const LoadResult unreadable = ReadScreen(screen, closed);
  EXPECT_EQ(unreadable.code, kCannotOpenFile);
  EXPECT_EQ(unreadable.message, "");
}

}  // namespace
}  // namespace quillora
