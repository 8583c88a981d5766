// scrawlet_function_set_test.cpp: the drawing vocabulary's 53 primitives: names, groups, arities, weights, and lookup.
#include "drawing/scrawlet_function_set.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace quillora {
namespace {

// Compares a newly built ScrawletFunctionSet with a hand-written table of the primitives it should
// register. A row's position in that table is the primitive's index, and the same number is used
// as the argument of At, the subscript of Arities, the id in the chooser and the result of
// FindByName. Inserting or moving a primitive therefore shifts the expected indexes of the lookup
// cases as well as the rows. Chooser values are worked out again from the rows' weights and
// arities, with four literal values beside them to check the formula itself.
struct Row {
  const char* name;
  PrimitiveGroup group;
  int arity;
  int constantRange;
  int weight;
};

// The group cannot be told from the arity: the T rows all take no arguments, but so do Get and
// CALLSUB, which are in group B.
constexpr PrimitiveGroup B = PrimitiveGroup::kBase, D = PrimitiveGroup::kDrawing, S = PrimitiveGroup::kShape,
                         T = PrimitiveGroup::kTerminal;

// The primitives in registration order, written out independently of the table they come from.
constexpr std::array<Row, 53> kExpectedTable = {{
    {"NUMBER", T, 0, 256, 300},   {"ADD", B, 2, 0, 100},         {"SUB", B, 2, 0, 100},
    {"MUL", B, 2, 0, 100},        {"DIV", B, 2, 0, 100},         {"Forward", D, 1, 0, 130},
    {"Turn", D, 1, 0, 100},       {"PROG4", B, 4, 0, 130},       {"MoveTo", D, 2, 0, 100},
    {"Rectangle", S, 2, 0, 100},  {"RectangleBig", S, 2, 0, 10}, {"Ellipse", S, 2, 0, 100},
    {"EllipseBig", S, 2, 0, 10},  {"SetColor", D, 1, 0, 10},     {"SetColor2", D, 1, 0, 90},
    {"SetColorRGB", D, 3, 0, 30}, {"LOOP", B, 2, 0, 100},        {"ArcTo", D, 2, 0, 100},
    {"SavePen", D, 1, 0, 100},    {"Xpos", T, 0, 0, 30},         {"Ypos", T, 0, 0, 30},
    {"CenterPos", T, 0, 0, 30},   {"IF", B, 3, 0, 100},          {"RAND", T, 0, 0, 0},
    {"SetPenSize", D, 1, 0, 10},  {"SetScale", D, 1, 0, 30},     {"SetScale2", D, 1, 0, 30},
    {"Distance", T, 0, 0, 30},    {"SetVariable", B, 1, 0, 50},  {"Variable", T, 0, 0, 25},
    {"Get", B, 0, 8, 40},         {"Set", B, 1, 8, 100},         {"Sine", B, 1, 0, 40},
    {"Abs", B, 1, 0, 30},         {"Int", B, 1, 0, 20},          {"SquareRt", B, 1, 0, 30},
    {"LoopCount", T, 0, 0, 30},   {"Square", S, 1, 0, 100},      {"SquareBig", S, 1, 0, 10},
    {"Circle", S, 1, 0, 100},     {"CircleBig", S, 1, 0, 10},    {"DEFSUB", B, 1, 0, 50},
    {"CALLSUB", B, 0, 0, 100},    {"TurnTo", D, 1, 0, 30},       {"Go", D, 2, 0, 70},
    {"GoToXY", D, 2, 0, 30},      {"MoveFor", D, 1, 0, 100},     {"Move", D, 2, 0, 40},
    {"CurveFor", S, 2, 0, 100},   {"Curve", S, 3, 0, 40},        {"CurveTo", S, 3, 0, 20},
    {"Flip", D, 1, 0, 50},        {"Flop", D, 1, 0, 50},
}};

TEST(DrawingVocabulary, RegistersTheFiftyThreePrimitivesInOrder) {
  ScrawletFunctionSet functions;
  // A wrong count has to end the test here, because the loop indexes both the set and the 53 rows
  // with the same number.
  ASSERT_EQ(functions.Count(), 53);
  for (int i = 0; i < 53; ++i) {
    const Primitive& primitive = functions.At(i);
    const Row& row = kExpectedTable[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(primitive.name, row.name);
    EXPECT_EQ(primitive.group, row.group);
    EXPECT_EQ(primitive.arity, row.arity);
    EXPECT_EQ(primitive.constantRange, row.constantRange);
    EXPECT_EQ(primitive.weight, row.weight);
    // Arities is a second view of the same facts, read by the same index, so it must agree with
    // the arity held in the primitive.
    EXPECT_EQ(functions.Arities()[i], row.arity);
  }
}

TEST(DrawingVocabulary, GroupSizes) {
  ScrawletFunctionSet functions;
  std::array<int, 4> sizes{};
  for (int i = 0; i < functions.Count(); ++i) ++sizes[static_cast<int>(functions.At(i).group)];
  // The subscript is the enumerator's numeric value, so this also fixes the order base, drawing,
  // shape, terminal. The sizes add up to the whole set: 16 + 18 + 11 + 8 = 53.
  EXPECT_EQ(sizes, (std::array<int, 4>{16, 18, 11, 8}));
}

TEST(DrawingVocabulary, ChooserValueIsWeightOverArityPlusTwoTruncated) {
  ScrawletFunctionSet functions;
  PrimitiveChooser& chooser = functions.RebuildChooser();
  ASSERT_EQ(chooser.Count(), 53);
  for (int i = 0; i < 53; ++i) {
    const Row& row = kExpectedTable[i];
    // A primitive of value 0, such as RAND, still has its entry, which is why ids and positions
    // stay equal along the whole chooser.
    EXPECT_EQ(chooser.IdAt(i), i);
    // The division is done on integers and the cast comes after it, so the fraction is dropped:
    // SetColor gives 10 / 3 = 3, not 3.33.
    EXPECT_EQ(chooser.ValueAt(i), static_cast<float>(row.weight / (row.arity + 2))) << row.name;
  }
  EXPECT_EQ(chooser.ValueAt(0), 150.0f);  // NUMBER
  EXPECT_EQ(chooser.ValueAt(1), 25.0f);   // ADD
  EXPECT_EQ(chooser.ValueAt(7), 21.0f);   // PROG4: 130 / 6
  EXPECT_EQ(chooser.ValueAt(23), 0.0f);   // RAND
}

// ---- Lookup by name among the 53 names, several of which share a length and first letter ----

struct NameCase {
  const char* text;
  int index;
};
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside
// NameCase for a failing case to show its text.
void PrintTo(const NameCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class FindByNameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(FindByNameCases, MatchesIgnoringCase) {
  // Static, so one set is built and shared by the parameterised cases; they do nothing but look
  // names up in it.
  static ScrawletFunctionSet functions;
  EXPECT_EQ(functions.FindByName(GetParam().text), GetParam().index) << GetParam().text;
}

// The misses show that the whole name must match: a trailing space, a missing or extra last letter
// and a slot suffix as in Get_3 each give -1.
INSTANTIATE_TEST_SUITE_P(DrawingVocabulary, FindByNameCases,
                         ::testing::Values(NameCase{"NUMBER", 0}, NameCase{"number", 0}, NameCase{"nUmBeR", 0},
                                           NameCase{"add", 1}, NameCase{"PROG4", 7}, NameCase{"prog4", 7},
                                           NameCase{"setcolorrgb", 15}, NameCase{"SETCOLOR2", 14}, NameCase{"Get", 30},
                                           NameCase{"GET", 30}, NameCase{"set", 31}, NameCase{"squarert", 35},
                                           NameCase{"square", 37}, NameCase{"move", 47}, NameCase{"moveto", 8},
                                           NameCase{"movefor", 46}, NameCase{"Flop", 52}, NameCase{"FOO", -1},
                                           NameCase{"", -1}, NameCase{"ADD ", -1}, NameCase{"Get_3", -1},
                                           NameCase{"Forwar", -1}, NameCase{"Forwardd", -1}, NameCase{"PROG", -1}));

}  // namespace
}  // namespace quillora
