// program_text_test.cpp: reading and writing program text and the numeric node form, load errors and their messages,
// program files.
#include <gtest/gtest.h>

#include <ostream>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/load_result.h"
#include "engine/scrawlet.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/stream_file_writer.h"

namespace quillora {
namespace {

using testing::IsSoundProgram;
using testing::Program;
using testing::ProgramOf;
using testing::ReadText;
using testing::Vocabulary;
using testing::Written;

// ---- Reading text ----

struct ReadCase {
  const char* input;
  int code;
  const char* result;  // the program written flat on success, the message otherwise
};
void PrintTo(const ReadCase& c, std::ostream* out) { *out << "\"" << c.input << "\""; }

class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, GivesTheProgramOrTheLoadError) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("Xpos");
  const LoadResult read = ReadText(*program, GetParam().input);
  EXPECT_EQ(read.code, GetParam().code) << GetParam().input;
  if (read.Ok())
    EXPECT_EQ(Written(*program), GetParam().result) << GetParam().input;
  else
    EXPECT_EQ(read.message, GetParam().result) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    ProgramText, Reading,
    ::testing::Values(
        ReadCase{"ADD 1 2", 0, " ADD 1 2"}, ReadCase{"(ADD 1 2)", 0, " ADD 1 2"}, ReadCase{"ADD:1:2", 0, " ADD 1 2"},
        ReadCase{"ADD (1)(2)", 0, " ADD 1 2"}, ReadCase{"((ADD ((1)) (2)))", 0, " ADD 1 2"},
        ReadCase{" \t\r\n\v\f::ADD\t1\n:2", 0, " ADD 1 2"}, ReadCase{"add 1 2", 0, " ADD 1 2"},
        ReadCase{"Forward(1)", 0, " Forward 1"}, ReadCase{"( ADD 1 2 )", 0, " ADD 1 2"},
        ReadCase{"\r\n(IF\r\n : Get_3\r\n : (Forward\r\n :  : 10)\r\n : -5)", 0, " IF Get_3 Forward 10 -5"},
        ReadCase{"-", 0, " 0"}, ReadCase{"12abc", 0, " 12"}, ReadCase{"-5x", 0, " -5"}, ReadCase{"-128", 0, " -128"},
        ReadCase{"127", 0, " 127"}, ReadCase{"007", 0, " 7"}, ReadCase{"Get_3", 0, " Get_3"},
        ReadCase{"Get_", 0, " Get_0"}, ReadCase{"get_03", 0, " Get_3"}, ReadCase{"Get_256", 0, " Get_0"},
        ReadCase{"Get_255", 0, " Get_255"}, ReadCase{"Set_7 1", 0, " Set_7 1"},
        ReadCase{"Forward_2 5", 0, " Forward 5"}, ReadCase{"number 5", 0, " -128"}, ReadCase{"NUMBER_200", 0, " 72"},
        ReadCase{"ADD 1 2 SUB", 0, " ADD 1 2"},
        ReadCase{"PROG4 Forward 10 Turn 5 Forward 20 Turn -5", 0, " PROG4 Forward 10 Turn 5 Forward 20 Turn -5"},
        ReadCase{"ADD 1", 3, "Not Enough Arguments: "}, ReadCase{"ADD 1 )", 3, "Not Enough Arguments: "},
        ReadCase{"(ADD) 1 2", 3, "Not Enough Arguments: "}, ReadCase{"", 3, "Not Enough Arguments: "},
        ReadCase{" : \n", 3, "Not Enough Arguments: "}, ReadCase{")", 3, "Not Enough Arguments: "},
        ReadCase{"()", 3, "Not Enough Arguments: "}, ReadCase{"PROG4 1 2 3", 3, "Not Enough Arguments: "},
        ReadCase{"(ADD 1 2", 4, "Un-closed Parenthesis"}, ReadCase{"(ADD 1 2 3)", 4, "Un-closed Parenthesis"},
        ReadCase{"((1)", 4, "Un-closed Parenthesis"}, ReadCase{"FOO", 2, "Invalid Function Name: FOO"},
        ReadCase{"ADD FOO 2", 2, "Invalid Function Name: FOO"},
        ReadCase{"Get_300", 2, "Invalid Function Name: Get_300"}, ReadCase{"Get_x", 2, "Invalid Function Name: Get_x"},
        ReadCase{"Get_-1", 2, "Invalid Function Name: Get_-1"}, ReadCase{"Foo_3", 2, "Invalid Function Name: Foo"},
        ReadCase{"Get_3_4", 2, "Invalid Function Name: Get_3"}, ReadCase{"+5", 2, "Invalid Function Name: +5"},
        ReadCase{"200", 5, "Number Out of Bounds: 200"}, ReadCase{"128", 5, "Number Out of Bounds: 128"},
        ReadCase{"-129", 5, "Number Out of Bounds: -129"}, ReadCase{"ADD -1000x 2", 5, "Number Out of Bounds: -1000x"},
        ReadCase{"99999999999999999999", 5, "Number Out of Bounds: 99999999999999999999"},
        ReadCase{"65536", 5, "Number Out of Bounds: 65536"},
        ReadCase{"4294967297", 5, "Number Out of Bounds: 4294967297"}));

TEST(ProgramText, ReadingStopsAfterOneExpressionAndLeavesTheRest) {
  struct Case {
    const char* input;
    const char* program;
    const char* rest;
  };
  for (const Case& c : {Case{"number 5", " -128", " 5"}, Case{"(ADD 1 2)xyz", " ADD 1 2", "xyz"},
                        Case{"Forward 1 (Turn 2)", " Forward 1", " (Turn 2)"}, Case{"7)", " 7", ")"}}) {
    Vocabulary vocabulary;
    auto program = vocabulary.Read("1");
    std::istringstream in(c.input);
    ASSERT_EQ(program->Read(in, true).code, 0) << c.input;
    EXPECT_EQ(Written(*program), c.program);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.rest) << c.input;
  }
}

TEST(ProgramText, ReadsProgramsOneAfterAnotherFromOneStream) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("1");
  std::istringstream in("ADD 1 2 SUB 3 4\r\n(MUL 5 6) Forward:1  ");
  std::vector<std::string> read;
  while (program->Read(in, true).Ok()) read.push_back(Written(*program));
  EXPECT_EQ(read, (std::vector<std::string>{" ADD 1 2", " SUB 3 4", " MUL 5 6", " Forward 1"}));
}

TEST(ProgramText, ALongWordIsSplitAfterSeventyNineCharacters) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("1");
  EXPECT_EQ(ReadText(*program, "ADD " + std::string(79, '0') + "7").code, 0);
  EXPECT_EQ(Written(*program), " ADD 0 7");
  const std::string name(100, 'x');
  const LoadResult read = ReadText(*program, name);
  EXPECT_EQ(read.code, kInvalidFunctionName);
  EXPECT_EQ(read.token, std::string(79, 'x'));
  EXPECT_EQ(read.message, "Invalid Function Name: " + std::string(79, 'x'));
}

TEST(ProgramText, AProgramOfExactlyTheCapacityReadsAndOneMoreNodeIsTooLong) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("1", 5);
  EXPECT_EQ(ReadText(*program, "PROG4 1 2 3 4").code, 0);
  const LoadResult read = ReadText(*program, "PROG4 1 2 3 ADD 4 5");
  EXPECT_EQ(read.code, kExpressionTooLong);
  EXPECT_EQ(read.message, "Expression Too Long for given Stack Size");
  EXPECT_EQ(ReadText(*program, "ADD 1 ADD 2 ADD 3 4").code, kExpressionTooLong);
  EXPECT_EQ(Written(*program), " PROG4 1 2 3 4");
  // The end of the input is seen before the capacity is.
  auto two = vocabulary.Read("1", 2);
  EXPECT_EQ(ReadText(*two, "ADD 1").code, kNotEnoughArguments);
  EXPECT_EQ(ReadText(*two, "ADD 1 2").code, kExpressionTooLong);
}

TEST(ProgramText, AThousandNodeChainReadsAtTheLargestCapacity) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("1", 1000);
  std::string chain;
  for (int i = 0; i < 999; ++i) chain += "(Forward ";
  chain += "1" + std::string(999, ')');
  ASSERT_EQ(ReadText(*program, chain).code, 0);
  EXPECT_EQ(program->Length(), 1000);
  EXPECT_EQ(ReadText(*program, "Turn " + chain).code, kExpressionTooLong);
}

TEST(ProgramText, DeeplyNestedParenthesesAreTooLongRatherThanOverflowing) {
  Vocabulary vocabulary;
  for (int capacity : {200, 1000}) {
    auto program = vocabulary.Read("Xpos", capacity);
    EXPECT_EQ(ReadText(*program, std::string(100000, '(')).code, kExpressionTooLong);
    EXPECT_EQ(ReadText(*program, std::string(100000, '(') + "1" + std::string(100000, ')')).code, kExpressionTooLong);
    EXPECT_EQ(ReadText(*program, "ADD " + std::string(100000, '(') + "1").code, kExpressionTooLong);
    EXPECT_EQ(Written(*program), " Xpos");
  }
  // Redundant parentheses of modest depth are fine.
  auto program = vocabulary.Read("1");
  EXPECT_EQ(ReadText(*program, std::string(50, '(') + "ADD 1 2" + std::string(50, ')')).code, 0);
  EXPECT_EQ(Written(*program), " ADD 1 2");
}

TEST(ProgramText, RedundantParenthesesReadAtTheSmallestCapacities) {
  // Parentheses store no node: a few extra pairs around a short program are still that program.
  Vocabulary vocabulary;
  auto three = vocabulary.Read("1", 3);
  EXPECT_EQ(ReadText(*three, "((((((ADD 1 2))))))").code, 0);
  EXPECT_EQ(Written(*three), " ADD 1 2");
  auto one = vocabulary.Read("1", 1);
  EXPECT_EQ(ReadText(*one, "((((-7))))").code, 0);
  EXPECT_EQ(Written(*one), " -7");
}

TEST(ProgramText, AFailedReadKeepsTheWholeOldArray) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("SUB 3 4", 20);
  for (int i = 3; i < 20; ++i) program->Nodes()[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3)};
  const Program before(program->Nodes(), program->Nodes() + 20);
  for (const char* input : {"FOO", "ADD 1", "(ADD 1 2", "ADD 1 500",
                            "PROG4 PROG4 1 2 3 4 PROG4 1 2 3 4 PROG4 1 2 3 4 "
                            "PROG4 1 2 3 4 5"}) {
    EXPECT_NE(ReadText(*program, input).code, 0) << input;
    EXPECT_EQ(Program(program->Nodes(), program->Nodes() + 20), before) << input;
  }
}

TEST(ProgramText, NamesAreLookedUpAmongTheProgramsPrimitivesOnly) {
  Vocabulary vocabulary;
  const int centerPos = vocabulary.Index("CenterPos");
  ASSERT_LT(vocabulary.Index("Forward"), centerPos);
  ASSERT_LT(vocabulary.Index("Ypos"), centerPos);
  vocabulary.params.primitiveCount = static_cast<int16_t>(centerPos);  // the primitives before CenterPos
  auto program = vocabulary.Read("Ypos");
  EXPECT_EQ(ReadText(*program, "Forward Xpos").code, 0);
  const LoadResult read = ReadText(*program, "Forward CenterPos");
  EXPECT_EQ(read.code, kInvalidFunctionName);
  EXPECT_EQ(read.token, "CenterPos");
  EXPECT_EQ(Written(*program), " Forward Xpos");
  std::istringstream pairs(std::to_string(vocabulary.Index("Forward")) + " 0\n" + std::to_string(centerPos) + " 0\n");
  EXPECT_EQ(program->Read(pairs, false).code, kInvalidFunctionName);
  EXPECT_EQ(Written(*program), " Forward Xpos");
}

TEST(ProgramText, ParseAppendsAtWalkPos) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("1");
  std::vector<Node> target(program->Capacity());
  std::istringstream in("ADD Get_2 -1");
  program->walkPos = 4;
  EXPECT_EQ(program->Parse(in, target.data()).code, 0);
  EXPECT_EQ(program->walkPos, 7);
  const auto get = static_cast<uint8_t>(vocabulary.Index("Get"));
  EXPECT_EQ(Program(target.begin() + 4, target.begin() + 7), (Program{{1, 0}, {get, 2}, {0, 127}}));
  EXPECT_EQ(target[3], (Node{0, 0}));
}

// ---- Load error messages ----

TEST(LoadErrors, MessagesCarryTheirToken) {
  EXPECT_EQ(LoadErrorMessage(kCannotOpenFile, ""), "Could Not Open File");
  EXPECT_EQ(LoadErrorMessage(kInvalidFunctionName, "FOO"), "Invalid Function Name: FOO");
  EXPECT_EQ(LoadErrorMessage(kNotEnoughArguments, ""), "Not Enough Arguments: ");
  EXPECT_EQ(LoadErrorMessage(kUnclosedParenthesis, ""), "Un-closed Parenthesis");
  EXPECT_EQ(LoadErrorMessage(kNumberOutOfBounds, "200"), "Number Out of Bounds: 200");
  EXPECT_EQ(LoadErrorMessage(kExpressionTooLong, ""), "Expression Too Long for given Stack Size");
  EXPECT_EQ(kLoadErrorTitle, "Load Error");
}

TEST(ReadMessages, EachFailedReadGivesItsCodeAndTheTokenForItsMessage) {
  Vocabulary vocabulary;
  vocabulary.SetParam(kMaximumExprSize, 3);
  Scrawlet scrawlet(vocabulary.params, vocabulary.functions);
  std::vector<std::string> messages;
  for (const char* input : {"ADD 1 2", "FOO", "ADD 1", "(ADD 1 2", "300", "ADD ADD 1 2 3", "Get_7"})
    if (const LoadResult read = ReadText(scrawlet, input); !read.Ok()) messages.push_back(read.message);
  EXPECT_EQ(messages,
            (std::vector<std::string>{"Invalid Function Name: FOO", "Not Enough Arguments: ", "Un-closed Parenthesis",
                                      "Number Out of Bounds: 300", "Expression Too Long for given Stack Size"}));
  EXPECT_EQ(Written(scrawlet), " Get_7");
}

// ---- Writing text ----

struct WriteCase {
  const char* program;
  // 0 writes a single line with a blank before each node, 1 a line per node with parentheses
  // around a function and its arguments, 2 the same lines without parentheses.
  int layout;
  const char* text;
};
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.program << " in layout " << c.layout; }

class Writing : public ::testing::TestWithParam<WriteCase> {};

TEST_P(Writing, LaysOutEachNode) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read(GetParam().program);
  EXPECT_EQ(Written(*program, GetParam().layout), GetParam().text);
  EXPECT_EQ(Written(*program, GetParam().layout), GetParam().text);  // nothing carries over
}

INSTANTIATE_TEST_SUITE_P(
    ProgramText, Writing,
    ::testing::Values(
        WriteCase{"PROG4 Forward 10 Turn 5 Forward 20 Turn -5", 0, " PROG4 Forward 10 Turn 5 Forward 20 Turn -5"},
        WriteCase{"IF Get_3 (Forward 10) -5", 1, "\r\n(IF\r\n : Get_3\r\n : (Forward\r\n :  : 10)\r\n : -5)"},
        WriteCase{"IF Get_3 (Forward 10) -5", 2, "\r\nIF\r\n : Get_3\r\n : Forward\r\n :  : 10\r\n : -5"},
        WriteCase{"Forward Turn 1", 1, "\r\n(Forward\r\n : (Turn\r\n :  : 1))"}, WriteCase{"7", 0, " 7"},
        WriteCase{"7", 1, "\r\n7"}, WriteCase{"7", 2, "\r\n7"}, WriteCase{"CALLSUB", 1, "\r\nCALLSUB"},
        WriteCase{"ADD -128 0", 0, " ADD -128 0"}, WriteCase{"Set_0 RAND", 1, "\r\n(Set_0\r\n : RAND)"},
        WriteCase{"setcolorrgb sub 1 2 -3 xpos", 0, " SetColorRGB SUB 1 2 -3 Xpos"}));

TEST(ProgramText, EveryLayoutReadsBackToTheSameNodes) {
  Vocabulary vocabulary;
  vocabulary.SetParam(kMaximumExprSize, 1000);
  vocabulary.SetParam(kInitialExprDepth, 12);
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    SeedRandom(seed);
    auto original = vocabulary.NewProgram();
    auto copy = vocabulary.NewProgram();
    for (int layout : {0, 1, 2}) {
      ASSERT_EQ(ReadText(*copy, Written(*original, layout)).code, 0) << "seed " << seed << " layout " << layout;
      ASSERT_EQ(ProgramOf(*copy), ProgramOf(*original)) << "seed " << seed << " layout " << layout;
    }
  }
}

// ---- Program files ----

class ProgramFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    directory =
        std::filesystem::temp_directory_path() / ("quillora-program-files-" + std::to_string(::getpid()) + "-" + test);
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
  }
  void TearDown() override { std::filesystem::remove_all(directory); }
  std::string PathOf(const std::string& name) const { return (directory / name).string(); }
  void Put(const std::string& name, const std::string& contents) const {
    std::ofstream(PathOf(name), std::ios::binary) << contents;
  }
  std::string Contents(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::filesystem::path directory;
  Vocabulary vocabulary;
  testing::StreamFileWriter writer;
};

TEST_F(ProgramFiles, TextFileHoldsTheWrittenLayout) {
  auto program = vocabulary.Read("IF Get_3 (Forward 10) -5");
  for (int layout : {0, 1, 2}) {
    ASSERT_TRUE(program->WriteFile(PathOf("tree.src"), layout, writer));
    EXPECT_EQ(Contents("tree.src"), Written(*program, layout));
    auto loaded = vocabulary.Read("1");
    EXPECT_EQ(loaded->LoadFile(PathOf("tree.src")).code, 0);
    EXPECT_EQ(Written(*loaded), " IF Get_3 Forward 10 -5");
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"tree.src"}));
}

TEST_F(ProgramFiles, NumericFileHoldsEveryNodeOfTheArray) {
  auto program = vocabulary.Read("ADD 1 -2", 5);
  const int prog4 = vocabulary.Index("PROG4");
  const int last = vocabulary.functions.Count() - 1;
  program->Nodes()[3] = {static_cast<uint8_t>(prog4), 9};
  program->Nodes()[4] = {static_cast<uint8_t>(last), 255};
  ASSERT_TRUE(program->WriteFile(PathOf("tree.chr"), 0, writer));
  EXPECT_EQ(Contents("tree.chr"),
            "1 0\n0 129\n0 126\n" + std::to_string(prog4) + " 9\n" + std::to_string(last) + " 255\n");
  auto loaded = vocabulary.Read("Xpos", 5);
  ASSERT_EQ(loaded->LoadFile(PathOf("tree.chr")).code, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(loaded->NodeAt(i), program->NodeAt(i)) << i;
}

TEST_F(ProgramFiles, NumericFormIsChosenByDotChrInTheUpperCasedName) {
  struct Case {
    const char* name;
    bool numeric;
  };
  for (const Case& c : {Case{"a.chr", true}, Case{"A.CHR", true}, Case{"b.Chr.txt", true}, Case{"c.chrome", true},
                        Case{"d.src", false}, Case{"chr", false}, Case{"e_chr", false}, Case{"f.ch", false}}) {
    // As pairs this is ADD 1 2; as text it is the number 1.
    Put(c.name, "1 0\n0 129\n0 130\n");
    auto program = vocabulary.Read("Xpos", 3);
    ASSERT_EQ(program->LoadFile(PathOf(c.name)).code, 0) << c.name;
    EXPECT_EQ(Written(*program), c.numeric ? " ADD 1 2" : " 1") << c.name;
    ASSERT_TRUE(program->WriteFile(PathOf(c.name), 0, writer));
    EXPECT_EQ(Contents(c.name), c.numeric ? std::string("1 0\n0 129\n0 130\n") : Written(*program)) << c.name;
  }
}

// The first function index that names no primitive of the test vocabulary, as file text.
const std::string kUnregistered = std::to_string(testing::kTestPrimitiveCount);
const auto kUnregisteredIndex = static_cast<uint8_t>(testing::kTestPrimitiveCount);

struct NumericCase {
  std::string contents;
  int capacity;
  Program nodes;  // the whole array after the read
  const char* text;
};
void PrintTo(const NumericCase& c, std::ostream* out) { *out << "\"" << c.contents << "\""; }

class NumericFile : public ProgramFiles, public ::testing::WithParamInterface<NumericCase> {};

// Pairs are read for the whole array and each number keeps its low 8 bits; only the nodes that
// form the program must name primitives, the stale tail after it is kept as read.
TEST_P(NumericFile, ReadsTheLowEightBitsOfEveryPair) {
  Put("a.chr", GetParam().contents);
  auto program = vocabulary.Read("Xpos", GetParam().capacity);
  ASSERT_EQ(program->LoadFile(PathOf("a.chr")).code, 0);
  EXPECT_EQ(Program(program->Nodes(), program->Nodes() + GetParam().capacity), GetParam().nodes);
  EXPECT_EQ(Written(*program), GetParam().text);
  EXPECT_TRUE(IsSoundProgram(*program));
}

// In the first file the pairs are 1 0, 0 300 and 0 -1, whatever blanks and line breaks lie between
// them. 300 keeps 300 - 256 = 44, the value 44 - 128 = -84, and -1 becomes 255, the value 127. 257
// and -255 both reduce to index 1, ADD. A file with fewer pairs than places leaves {0, 0} in the
// rest.
INSTANTIATE_TEST_SUITE_P(
    ProgramFiles, NumericFile,
    ::testing::Values(NumericCase{"  1\t0\r\n0   300 0\n-1\n", 3, {{1, 0}, {0, 44}, {0, 255}}, " ADD -84 127"},
                      NumericCase{"257 0\n0 129\n0 130\n", 3, {{1, 0}, {0, 129}, {0, 130}}, " ADD 1 2"},
                      NumericCase{"-255 0\n0 129\n0 130\n", 3, {{1, 0}, {0, 129}, {0, 130}}, " ADD 1 2"},
                      NumericCase{"1 0\n0 129\n0 130\n60 0\n", 4, {{1, 0}, {0, 129}, {0, 130}, {60, 0}}, " ADD 1 2"},
                      NumericCase{"1 0\n0 1\n0 2\n" + kUnregistered + " 0\n0 0\n0 0\n",
                                  6,
                                  {{1, 0}, {0, 1}, {0, 2}, {kUnregisteredIndex, 0}, {0, 0}, {0, 0}},
                                  " ADD -127 -126"},
                      NumericCase{"1 0\n0 1\n0 2\n255 9\n",
                                  6,
                                  {{1, 0}, {0, 1}, {0, 2}, {255, 9}, {0, 0}, {0, 0}},
                                  " ADD -127 -126"}));

struct DamagedCase {
  std::string contents;
  int code;
  std::string message;
};
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << "\"" << c.contents << "\""; }

class DamagedNumericFile : public ProgramFiles, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedNumericFile, IsRefusedAndTheOldProgramStays) {
  Put("bad.chr", GetParam().contents);
  auto program = vocabulary.Read("SUB 3 4", 6);
  for (int i = 3; i < 6; ++i) program->Nodes()[i] = {5, 5};
  const Program before(program->Nodes(), program->Nodes() + 6);
  const LoadResult read = program->LoadFile(PathOf("bad.chr"));
  EXPECT_EQ(read.code, GetParam().code);
  EXPECT_EQ(read.message, GetParam().message);
  EXPECT_EQ(Program(program->Nodes(), program->Nodes() + 6), before);
  EXPECT_TRUE(IsSoundProgram(*program));
}

// A wrong index is reported as the file gives it, not as its low 8 bits: -1 and not 255. Places
// that no pair filled do not count as arguments, so 1 0 and 0 5 are an ADD with one argument
// missing. The last file holds the nine nodes its program needs, but an array of six takes the
// first six pairs, which gives missing arguments and not an expression that is too long.
INSTANTIATE_TEST_SUITE_P(
    ProgramFiles, DamagedNumericFile,
    ::testing::Values(DamagedCase{"99 0\n", 2, "Invalid Function Name: 99"},
                      DamagedCase{"1 0\n0 1\n" + kUnregistered + " 0\n0 0\n", 2,
                                  "Invalid Function Name: " + kUnregistered},
                      // its low eight bits name the first index past the vocabulary
                      DamagedCase{"1 0\n0 1\n" + std::to_string(256 + testing::kTestPrimitiveCount) + " 0\n0 0\n", 2,
                                  "Invalid Function Name: " + std::to_string(256 + testing::kTestPrimitiveCount)},
                      DamagedCase{"1 0\n-1 0\n0 0\n", 2, "Invalid Function Name: -1"},
                      DamagedCase{"1 0\n0 5\n", 3, "Not Enough Arguments: "},
                      DamagedCase{"", 3, "Not Enough Arguments: "},
                      DamagedCase{"ADD 1 2\n", 3, "Not Enough Arguments: "},
                      // PROG4 needs five nodes: six pairs would do, but the first of them do not close it
                      DamagedCase{"5 0\n5 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n", 3, "Not Enough Arguments: "}));

TEST_F(ProgramFiles, AMissingFileCannotBeOpened) {
  auto program = vocabulary.Read("Forward 2");
  EXPECT_EQ(program->LoadFile(PathOf("missing.src")).code, kCannotOpenFile);
  EXPECT_EQ(program->LoadFile(PathOf("missing.chr")).code, kCannotOpenFile);
  EXPECT_EQ(Written(*program), " Forward 2");
}

TEST_F(ProgramFiles, ADirectoryCannotBeOpenedAsAProgramFile) {
  for (const char* name : {"folder.chr", "folder.src"}) {
    std::filesystem::create_directory(PathOf(name));
    auto program = vocabulary.Read("Forward 2");
    LoadResult read;
    EXPECT_NO_THROW(read = program->LoadFile(PathOf(name))) << name;
    EXPECT_EQ(read.code, kCannotOpenFile) << name;
    EXPECT_EQ(Written(*program), " Forward 2") << name;
  }
}

TEST_F(ProgramFiles, ALoadGivesItsCallerTheCodeAndTokenOfEachFailure) {
  Put("bad.src", "ADD 1 Forwad 2");
  Put("bad.chr", "1 0\n0 0\n");
  Put("good.src", "Turn 1");
  Scrawlet scrawlet(vocabulary.params, vocabulary.functions);
  std::vector<std::string> messages;
  for (const char* name : {"bad.src", "missing.src", "bad.chr", "good.src"})
    if (const LoadResult read = scrawlet.LoadFile(PathOf(name)); !read.Ok()) messages.push_back(read.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"Invalid Function Name: Forwad", "Could Not Open File",
                                                "Not Enough Arguments: "}));
  EXPECT_EQ(Written(scrawlet), " Turn 1");
}

TEST_F(ProgramFiles, WritingReplacesAnExistingFile) {
  Put("tree.src", std::string(5000, 'x'));
  auto program = vocabulary.Read("Turn 5");
  ASSERT_TRUE(program->WriteFile(PathOf("tree.src"), 0, writer));
  EXPECT_EQ(Contents("tree.src"), " Turn 5");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"tree.src"}));
}

// A write can fail because the folder is missing or because a directory has the target's name.
// Neither may leave a partial or temporary file, create the folder or touch what is in the
// directory. The write to taken.chr then succeeds, so the list at the end shows just that file and
// the directory.
TEST_F(ProgramFiles, AFailedWriteReportsFailureAndLeavesNothingBehind) {
  auto program = vocabulary.Read("Turn 5");
  EXPECT_FALSE(program->WriteFile(PathOf("no-such-folder/tree.src"), 0, writer));
  EXPECT_FALSE(program->WriteFile(PathOf("no-such-folder/tree.chr"), 0, writer));
  std::filesystem::create_directory(PathOf("taken.src"));
  Put("taken.src/keep", "kept");
  EXPECT_FALSE(program->WriteFile(PathOf("taken.src"), 0, writer));
  EXPECT_TRUE(program->WriteFile(PathOf("taken.chr"), 0, writer));
  EXPECT_EQ(Contents("taken.src/keep"), "kept");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"taken.chr", "taken.src"}));
}

}  // namespace
}  // namespace quillora
