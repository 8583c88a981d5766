// function_set_test.cpp: the primitive table, lookup by name, node texts, the selector and the chooser.
#include "engine/function_set.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/selector.h"
#include "tests/engine/engine_test_support.h"

namespace quillora {
namespace {

using testing::Model;
using testing::Vocabulary;

// A vocabulary that does nothing but hold primitives.
class PlainSet : public FunctionSet {
 public:
  float Evaluate(Chrome&) override { return 0.0f; }
};

std::unique_ptr<Primitive> Leaf(std::string_view name, int weight = 10) {
  return std::make_unique<Primitive>(PrimitiveGroup::kTerminal, name, 0, 0, weight, nullptr);
}

// ---- The drawing language's primitives, in registration order ----

struct Row {
  const char* name;
  PrimitiveGroup group;
  int arity;
  int constantRange;
  int weight;
};

constexpr PrimitiveGroup B = PrimitiveGroup::kBase, D = PrimitiveGroup::kDrawing, S = PrimitiveGroup::kShape,
                         T = PrimitiveGroup::kTerminal;

constexpr std::array<Row, 53> kExpectedTable = {{
    {"NUMBER", T, 0, 256, 300}, {"ADD", B, 2, 0, 100},         {"SUB", B, 2, 0, 100},
    {"MUL", B, 2, 0, 100},      {"DIV", B, 2, 0, 100},         {"Forward", D, 1, 0, 130},
    {"Turn", D, 1, 0, 100},     {"PROG4", B, 4, 0, 130},       {"MoveTo", D, 2, 0, 100},
    {"Rectangle", S, 2, 0, 100}, {"RectangleBig", S, 2, 0, 10}, {"Ellipse", S, 2, 0, 100},
    {"EllipseBig", S, 2, 0, 10}, {"SetColor", D, 1, 0, 10},     {"SetColor2", D, 1, 0, 90},
    {"SetColorRGB", D, 3, 0, 30}, {"LOOP", B, 2, 0, 100},       {"ArcTo", D, 2, 0, 100},
    {"SavePen", D, 1, 0, 100},  {"Xpos", T, 0, 0, 30},         {"Ypos", T, 0, 0, 30},
    {"CenterPos", T, 0, 0, 30}, {"IF", B, 3, 0, 100},          {"RAND", T, 0, 0, 0},
    {"SetPenSize", D, 1, 0, 10}, {"SetScale", D, 1, 0, 30},    {"SetScale2", D, 1, 0, 30},
    {"Distance", T, 0, 0, 30},  {"SetVariable", B, 1, 0, 50},  {"Variable", T, 0, 0, 25},
    {"Get", B, 0, 8, 40},       {"Set", B, 1, 8, 100},         {"Sine", B, 1, 0, 40},
    {"Abs", B, 1, 0, 30},       {"Int", B, 1, 0, 20},          {"SquareRt", B, 1, 0, 30},
    {"LoopCount", T, 0, 0, 30}, {"Square", S, 1, 0, 100},      {"SquareBig", S, 1, 0, 10},
    {"Circle", S, 1, 0, 100},   {"CircleBig", S, 1, 0, 10},    {"DEFSUB", B, 1, 0, 50},
    {"CALLSUB", B, 0, 0, 100},  {"TurnTo", D, 1, 0, 30},       {"Go", D, 2, 0, 70},
    {"GoToXY", D, 2, 0, 30},    {"MoveFor", D, 1, 0, 100},     {"Move", D, 2, 0, 40},
    {"CurveFor", S, 2, 0, 100}, {"Curve", S, 3, 0, 40},        {"CurveTo", S, 3, 0, 20},
    {"Flip", D, 1, 0, 50},      {"Flop", D, 1, 0, 50},
}};

TEST(DrawingVocabulary, RegistersTheFiftyThreePrimitivesInOrder) {
  Vocabulary vocabulary;
  ASSERT_EQ(vocabulary.functions.Count(), 53);
  for (int i = 0; i < 53; ++i) {
    const Primitive& primitive = vocabulary.functions.At(i);
    const Row& row = kExpectedTable[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(primitive.name, row.name);
    EXPECT_EQ(primitive.group, row.group);
    EXPECT_EQ(primitive.arity, row.arity);
    EXPECT_EQ(primitive.constantRange, row.constantRange);
    EXPECT_EQ(primitive.weight, row.weight);
    EXPECT_EQ(vocabulary.functions.Arities()[i], row.arity);
  }
}

TEST(DrawingVocabulary, GroupSizes) {
  Vocabulary vocabulary;
  std::array<int, 4> sizes{};
  for (int i = 0; i < vocabulary.functions.Count(); ++i)
    ++sizes[static_cast<int>(vocabulary.functions.At(i).group)];
  EXPECT_EQ(sizes, (std::array<int, 4>{16, 18, 11, 8}));
}

TEST(DrawingVocabulary, ConstantTableHoldsMinus128To127) {
  Vocabulary vocabulary;
  for (int i = 0; i < 256; ++i) EXPECT_EQ(vocabulary.functions.ConstantTable()[i], static_cast<float>(i - 128));
}

TEST(DrawingVocabulary, ScrawletsAreScoredMinusOneHundredWithoutRunning) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("Forward 10");
  program->fitness = 3.0f;
  EXPECT_EQ(vocabulary.functions.Evaluate(*program), -100.0f);
  EXPECT_EQ(program->fitness, -100.0f);
}

// ---- Lookup by name ----

struct NameCase {
  const char* text;
  int index;
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class FindByNameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(FindByNameCases, MatchesIgnoringCase) {
  static Vocabulary vocabulary;
  EXPECT_EQ(vocabulary.functions.FindByName(GetParam().text), GetParam().index) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    DrawingVocabulary, FindByNameCases,
    ::testing::Values(NameCase{"NUMBER", 0}, NameCase{"number", 0}, NameCase{"nUmBeR", 0}, NameCase{"add", 1},
                      NameCase{"PROG4", 7}, NameCase{"prog4", 7}, NameCase{"setcolorrgb", 15},
                      NameCase{"SETCOLOR2", 14}, NameCase{"Get", 30}, NameCase{"GET", 30}, NameCase{"set", 31},
                      NameCase{"squarert", 35}, NameCase{"square", 37}, NameCase{"move", 47},
                      NameCase{"moveto", 8}, NameCase{"movefor", 46}, NameCase{"Flop", 52},
                      NameCase{"FOO", -1}, NameCase{"", -1}, NameCase{"ADD ", -1}, NameCase{"Get_3", -1},
                      NameCase{"Forwar", -1}, NameCase{"Forwardd", -1}, NameCase{"PROG", -1}));

TEST(FindByName, ReturnsTheFirstOfEqualNames) {
  PlainSet set;
  set.Add(Leaf("Alpha"));
  set.Add(Leaf("ALPHA"));
  set.Add(Leaf("alpha"));
  EXPECT_EQ(set.FindByName("aLpHa"), 0);
  EXPECT_EQ(set.FindByName("ALPHA"), 0);
}

TEST(FindByName, FoldsOnlyAsciiLetters) {
  PlainSet set;
  set.Add(Leaf("a_1"));
  set.Add(Leaf("\xE9t\xE9"));
  EXPECT_EQ(set.FindByName("A_1"), 0);
  EXPECT_EQ(set.FindByName("\xE9T\xE9"), 1);
  EXPECT_EQ(set.FindByName("\xC9T\xC9"), -1);
}

TEST(FunctionSet, NamesKeepTwentyNineCharacters) {
  PlainSet set;
  set.Add(Leaf(std::string(40, 'q')));
  EXPECT_EQ(set.At(0).name, std::string(29, 'q'));
  EXPECT_EQ(set.FindByName(std::string(29, 'Q')), 0);
  EXPECT_EQ(set.FindByName(std::string(40, 'q')), -1);
}

TEST(FunctionSet, TableHoldsOneHundredPrimitives) {
  PlainSet set;
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(set.Add(Leaf(std::string("P").append(std::to_string(i)))));
  EXPECT_FALSE(set.Add(Leaf("P100")));
  EXPECT_EQ(set.Count(), 100);
  EXPECT_EQ(set.FindByName("p99"), 99);
  EXPECT_EQ(set.FindByName("P100"), -1);
}

// ---- Node texts ----

struct NodeTextCase {
  const char* name;
  int constant;
  const char* text;
};
void PrintTo(const NodeTextCase& c, std::ostream* out) { *out << c.name << " " << c.constant; }

class NodeTexts : public ::testing::TestWithParam<NodeTextCase> {};

TEST_P(NodeTexts, AreWrittenAsNamed) {
  static Vocabulary vocabulary;
  auto program = vocabulary.Read("1");
  const NodeTextCase& c = GetParam();
  const int index = vocabulary.Index(c.name);
  program->Nodes()[3] = {static_cast<uint8_t>(index), static_cast<uint8_t>(c.constant)};
  program->walkPos = 3;
  EXPECT_EQ(std::string(vocabulary.functions.At(index).NodeText(*program)), c.text);
}

INSTANTIATE_TEST_SUITE_P(DrawingVocabulary, NodeTexts,
                         ::testing::Values(NodeTextCase{"NUMBER", 0, "-128"}, NodeTextCase{"NUMBER", 255, "127"},
                                           NodeTextCase{"NUMBER", 128, "0"}, NodeTextCase{"NUMBER", 91, "-37"},
                                           NodeTextCase{"NUMBER", 127, "-1"}, NodeTextCase{"Get", 3, "Get_3"},
                                           NodeTextCase{"Get", 0, "Get_0"}, NodeTextCase{"Set", 7, "Set_7"},
                                           NodeTextCase{"Set", 5, "Set_5"}, NodeTextCase{"Get", 200, "Get_200"},
                                           NodeTextCase{"ADD", 0, "ADD"}, NodeTextCase{"ADD", 9, "ADD"},
                                           NodeTextCase{"SetColorRGB", 0, "SetColorRGB"},
                                           NodeTextCase{"CALLSUB", 0, "CALLSUB"}));

// ---- Selector ----

TEST(Selector, TracksLowestHighestAndAverage) {
  Selector selector;
  EXPECT_EQ(selector.Average(), 0.0f);
  selector.Add(5.0f, 10);
  selector.Add(2.0f, 11);
  selector.Add(9.0f, 12);
  selector.Add(2.0f, 13);  // a tie moves the lowest mark to the newest entry
  selector.Add(9.0f, 14);  // and the highest mark
  EXPECT_EQ(selector.Count(), 5);
  EXPECT_EQ(selector.Lowest(), 2.0f);
  EXPECT_EQ(selector.Highest(), 9.0f);
  EXPECT_FLOAT_EQ(selector.Average(), 27.0f / 5.0f);
  selector.Clear();
  EXPECT_EQ(selector.Count(), 0);
  EXPECT_EQ(selector.Average(), 0.0f);
  selector.Add(-3.0f, 1);
  EXPECT_EQ(selector.Lowest(), -3.0f);
  EXPECT_EQ(selector.Highest(), -3.0f);
}

TEST(Selector, HoldsTwoHundredEntries) {
  Selector selector;
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(selector.Add(1.0f, static_cast<int16_t>(i)));
  EXPECT_FALSE(selector.Add(1.0f, 200));
  EXPECT_EQ(selector.Count(), 200);
}

struct DrawCase {
  std::vector<float> values;
  int r;
  int entry;
};
void PrintTo(const DrawCase& c, std::ostream* out) { *out << "draw " << c.r << " over " << c.values.size() << " values"; }

class SelectorDraws : public ::testing::TestWithParam<DrawCase> {};

// A draw r has target r * total / 32767; the choice is the first entry whose running sum of
// weights reaches it.
TEST_P(SelectorDraws, ChooseTheFirstEntryWhoseRunningSumReachesTheTarget) {
  Selector selector;
  for (size_t i = 0; i < GetParam().values.size(); ++i) selector.Add(GetParam().values[i], static_cast<int16_t>(100 + i));
  EXPECT_EQ(selector.EntryForDraw(GetParam().r), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(
    Selector, SelectorDraws,
    ::testing::Values(DrawCase{{1, 1}, 0, 0}, DrawCase{{1, 1}, 16383, 0},   // target 0.99997
                      DrawCase{{1, 1}, 16384, 1}, DrawCase{{1, 1}, 32767, 1},
                      DrawCase{{10, 0, 30}, 8191, 0}, DrawCase{{10, 0, 30}, 8192, 2},
                      // NUMBER 150 against ADD 25: 28086 * 175 / 32767 is exactly 150
                      DrawCase{{150, 25}, 28086, 0}, DrawCase{{150, 25}, 28087, 1},
                      // a target of 0 is reached by entry 0 whatever its weight
                      DrawCase{{0, 5, 0, 5}, 0, 0}, DrawCase{{0, 5, 0, 5}, 1, 1}, DrawCase{{0, 5, 0, 5}, 32767, 3},
                      // values of 0 or less weigh nothing
                      DrawCase{{-5, 10}, 0, 0}, DrawCase{{-5, 10}, 1, 1}, DrawCase{{3, -50, 3}, 16384, 2},
                      DrawCase{{0, 0, 0}, 20000, 0},
                      // 32767 * 513 rounds up in single precision; the target must still not pass the total
                      DrawCase{{513, 0}, 32767, 0}, DrawCase{{513, 0}, 32766, 0}));

TEST(Selector, SelectTakesOneDrawAndReturnsTheEntryId) {
  Selector selector;
  selector.Add(10.0f, 7);
  selector.Add(0.0f, 8);
  selector.Add(30.0f, 9);
  // Seed 1 draws 16838, 5758, 10113, 17515, 31051, 5627; entry 0 takes draws up to 8191.
  SeedRandom(1);
  const int expected[] = {9, 7, 9, 9, 9, 7};
  for (int id : expected) EXPECT_EQ(selector.Select(), id);
  EXPECT_EQ(Random().Next(), 23010);
}

// ---- The chooser ----

TEST(Chooser, ValueIsWeightOverArityPlusTwoTruncated) {
  Vocabulary vocabulary;
  PrimitiveChooser& chooser = vocabulary.functions.RebuildChooser();
  ASSERT_EQ(chooser.Count(), 53);
  for (int i = 0; i < 53; ++i) {
    const Row& row = kExpectedTable[i];
    EXPECT_EQ(chooser.IdAt(i), i);
    EXPECT_EQ(chooser.ValueAt(i), static_cast<float>(row.weight / (row.arity + 2))) << row.name;
  }
  EXPECT_EQ(chooser.ValueAt(0), 150.0f);  // NUMBER
  EXPECT_EQ(chooser.ValueAt(1), 25.0f);   // ADD
  EXPECT_EQ(chooser.ValueAt(7), 21.0f);   // PROG4: 130 / 6
  EXPECT_EQ(chooser.ValueAt(23), 0.0f);   // RAND
}

TEST(Chooser, DrawsMatchTheWeightedWalkOverManyDraws) {
  Vocabulary vocabulary;
  vocabulary.SetWeight("Forward", 1000);
  vocabulary.SetWeight("ADD", 3);
  vocabulary.SetWeight("Get", 1);
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    vocabulary.functions.RebuildChooser();
    Model model(vocabulary, 4242);
    SeedRandom(4242);
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(vocabulary.functions.Chooser().Select(), model.Select()) << "draw " << i;
    EXPECT_EQ(Random().State(), model.random.State());
    vocabulary.SetAllWeights(1);  // every value 0: the draw always lands on entry 0
    vocabulary.SetWeight("Flop", 7);
  }
}

TEST(Chooser, WithOneWeightedPrimitiveOnlyADrawOfZeroChoosesAnother) {
  Vocabulary vocabulary;
  vocabulary.SetAllWeights(0);
  vocabulary.SetWeight("Forward", 130);
  PrimitiveChooser& chooser = vocabulary.functions.RebuildChooser();
  EXPECT_EQ(chooser.IdAt(chooser.EntryForDraw(0)), 0);
  for (int r = 1; r <= 32767; ++r) ASSERT_EQ(chooser.IdAt(chooser.EntryForDraw(r)), 5) << r;
}

struct WeightSet {
  const char* label;
  std::vector<std::pair<const char*, int>> weights;  // changed from the default weights
};
void PrintTo(const WeightSet& c, std::ostream* out) { *out << c.label; }

class ChooserWeights : public ::testing::TestWithParam<WeightSet> {};

// A primitive whose weight is below arity + 2 has value 0: no draw chooses it, save that a draw
// of 0 (target 0) lands on entry 0, NUMBER, whatever its weight.
TEST_P(ChooserWeights, NoDrawChoosesAPrimitiveOfValueZero) {
  Vocabulary vocabulary;
  for (const auto& [name, weight] : GetParam().weights) vocabulary.SetWeight(name, weight);
  PrimitiveChooser& chooser = vocabulary.functions.RebuildChooser();
  for (int r = 1; r <= 32767; ++r) {
    const int entry = chooser.EntryForDraw(r);
    ASSERT_GT(chooser.ValueAt(entry), 0.0f) << "draw " << r << " chose " << vocabulary.functions.At(chooser.IdAt(entry)).name;
  }
  EXPECT_EQ(chooser.EntryForDraw(0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Chooser, ChooserWeights,
    ::testing::Values(WeightSet{"the default weights", {}}, WeightSet{"DEFSUB 10", {{"DEFSUB", 10}}},
                      // Flop, the last primitive, weighs nothing: a draw of 32767 once fell through to it
                      WeightSet{"Flop 0 and DEFSUB 10", {{"Flop", 0}, {"DEFSUB", 10}}},
                      WeightSet{"ADD 3, PROG4 5, Xpos 1", {{"ADD", 3}, {"PROG4", 5}, {"Xpos", 1}}}));

TEST(Chooser, AnEditedWeightCountsOnlyAfterARebuild) {
  Vocabulary vocabulary;
  auto drawsFrom = [&](uint32_t seed) {
    SeedRandom(seed);
    std::vector<int> draws;
    for (int i = 0; i < 200; ++i) draws.push_back(vocabulary.functions.Chooser().Select());
    return draws;
  };
  const auto before = drawsFrom(5);
  vocabulary.SetAllWeights(0);
  vocabulary.SetWeight("Circle", 100);
  EXPECT_EQ(drawsFrom(5), before);
  vocabulary.functions.RebuildChooser();
  const auto after = drawsFrom(5);
  EXPECT_NE(after, before);
  for (int id : after) EXPECT_TRUE(id == 39 || id == 0);
}

}  // namespace
}  // namespace quillora
