// function_set_test.cpp: the primitive table, lookup by name, node texts, the selector and the chooser.
#include "engine/function_set.h"

#include <gtest/gtest.h>

#include <ostream>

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
class PlainSet : public FunctionSet {};

// A primitive with no arguments and no constant, for tests that look only at names and places in
// the table.
std::unique_ptr<Primitive> Leaf(std::string_view name, int weight = 10) {
  return std::make_unique<Primitive>(PrimitiveGroup::kTerminal, name, 0, 0, weight, nullptr);
}

// ---- Registration, with the test vocabulary ----

using testing::TestFunctionSet;

TEST(FunctionSet, RegistersPrimitivesInOrderWithTheirArities) {
  Vocabulary vocabulary;
  const auto& rows = TestFunctionSet::Rows();
  ASSERT_EQ(vocabulary.functions.Count(), static_cast<int>(rows.size()));
  for (int i = 0; i < vocabulary.functions.Count(); ++i) {
    const Primitive& primitive = vocabulary.functions.At(i);
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(primitive.name, rows[i].name);
    EXPECT_EQ(primitive.group, rows[i].group);
    EXPECT_EQ(primitive.arity, rows[i].arity);
    EXPECT_EQ(primitive.constantRange, rows[i].constantRange);
    EXPECT_EQ(primitive.weight, rows[i].weight);
    EXPECT_EQ(vocabulary.functions.Arities()[i], rows[i].arity);
  }
  // Past the registered primitives the arities read 0.
  EXPECT_EQ(vocabulary.functions.Arities()[vocabulary.functions.Count()], 0);
}

TEST(FunctionSet, ConstantTableHoldsMinus128To127) {
  Vocabulary vocabulary;
  // Byte 0 maps to -128 and byte 255 to 127. These are small whole numbers, exact in float, so the
  // comparison needs no tolerance.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(vocabulary.functions.ConstantTable()[i], static_cast<float>(i - 128));
}

// ---- Lookup by name ----

struct NameCase {
  const char* text;
  // The expected place in the table, or -1 when no name matches the whole text.
  int index;
};
// The quotes make the empty text and the trailing space of "ADD " visible in the output.
void PrintTo(const NameCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class FindByNameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(FindByNameCases, MatchesIgnoringCase) {
  static Vocabulary vocabulary;
  EXPECT_EQ(vocabulary.functions.FindByName(GetParam().text), GetParam().index) << GetParam().text;
}

// Indices in the test vocabulary. SUB and Set, CALLSUB and CurveTo share a length and first letter.
INSTANTIATE_TEST_SUITE_P(TestVocabulary, FindByNameCases,
                         ::testing::Values(NameCase{"NUMBER", 0}, NameCase{"number", 0}, NameCase{"nUmBeR", 0},
                                           NameCase{"add", 1}, NameCase{"PROG4", 5}, NameCase{"prog4", 5},
                                           NameCase{"setcolorrgb", 15}, NameCase{"Get", 8}, NameCase{"GET", 8},
                                           NameCase{"set", 9}, NameCase{"sub", 2}, NameCase{"callsub", 11},
                                           NameCase{"CURVETO", 22}, NameCase{"curve", 21}, NameCase{"Flop", 23},
                                           NameCase{"FOO", -1}, NameCase{"", -1}, NameCase{"ADD ", -1},
                                           NameCase{"Get_3", -1}, NameCase{"Forwar", -1}, NameCase{"Forwardd", -1},
                                           NameCase{"PROG", -1}, NameCase{"MoveTo", -1}));

TEST(FindByName, ReturnsTheFirstOfEqualNames) {
  PlainSet set;
  set.Add(Leaf("Alpha"));
  set.Add(Leaf("ALPHA"));
  set.Add(Leaf("alpha"));
  EXPECT_EQ(set.FindByName("aLpHa"), 0);
  // The second entry is spelled exactly like this, yet the first still wins: order decides, not
  // the closer spelling.
  EXPECT_EQ(set.FindByName("ALPHA"), 0);
}

TEST(FindByName, FoldsOnlyAsciiLetters) {
  PlainSet set;
  set.Add(Leaf("a_1"));
  set.Add(Leaf("\xE9t\xE9"));
  EXPECT_EQ(set.FindByName("A_1"), 0);
  EXPECT_EQ(set.FindByName("\xE9T\xE9"), 1);
  // The T would fold to t, but the bytes C9 and E9 lie outside ASCII and are compared as they are,
  // although they are two cases of one letter in Latin-1.
  EXPECT_EQ(set.FindByName("\xC9T\xC9"), -1);
}

TEST(FunctionSet, NamesKeepTwentyNineCharacters) {
  PlainSet set;
  set.Add(Leaf(std::string(40, 'q')));
  EXPECT_EQ(set.At(0).name, std::string(29, 'q'));
  EXPECT_EQ(set.FindByName(std::string(29, 'Q')), 0);
  // The stored name is cut but the searched text is not, so the very name that was registered
  // doesn't find its entry.
  EXPECT_EQ(set.FindByName(std::string(40, 'q')), -1);
}

TEST(FunctionSet, TableHoldsOneHundredPrimitives) {
  PlainSet set;
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(set.Add(Leaf(std::string("P").append(std::to_string(i)))));
  // A full table refuses the primitive through the return value and keeps its count. The last
  // place, 99, can still be found by name.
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
  const NodeTextCase& c = GetParam();
  const int index = vocabulary.Index(c.name);
  const Node node{static_cast<uint8_t>(index), static_cast<uint8_t>(c.constant)};
  EXPECT_EQ(std::string(vocabulary.functions.At(index).NodeText(node, vocabulary.functions.ConstantTable())), c.text);
}

// For NUMBER the text is constant - 128, so 91 gives -37. Get and Set append the byte to the name,
// while ADD leaves it out: a constant of 9 still gives plain ADD.
INSTANTIATE_TEST_SUITE_P(TestVocabulary, NodeTexts,
                         ::testing::Values(NodeTextCase{"NUMBER", 0, "-128"}, NodeTextCase{"NUMBER", 255, "127"},
                                           NodeTextCase{"NUMBER", 128, "0"}, NodeTextCase{"NUMBER", 91, "-37"},
                                           NodeTextCase{"NUMBER", 127, "-1"}, NodeTextCase{"Get", 3, "Get_3"},
                                           NodeTextCase{"Get", 0, "Get_0"}, NodeTextCase{"Set", 7, "Set_7"},
                                           NodeTextCase{"Set", 5, "Set_5"}, NodeTextCase{"Get", 200, "Get_200"},
                                           NodeTextCase{"ADD", 0, "ADD"}, NodeTextCase{"ADD", 9, "ADD"},
                                           NodeTextCase{"SetColorRGB", 0, "SetColorRGB"},
                                           NodeTextCase{"CALLSUB", 0, "CALLSUB"}));

// ---- Selector ----

TEST(Selector, ClearStartsAFreshTable) {
  Selector selector;
  selector.Add(5.0f, 10);
  selector.Add(2.0f, 11);
  EXPECT_EQ(selector.Count(), 2);
  EXPECT_EQ(selector.IdAt(1), 11);
  EXPECT_EQ(selector.ValueAt(1), 2.0f);
  // The target is 1 * 7 / 32767, about 0.0002, well within the first weight of 5. Asking before
  // Clear lets the check at the end show that nothing worked out for the old entries is kept.
  EXPECT_EQ(selector.EntryForDraw(1), 0);
  selector.Clear();
  EXPECT_EQ(selector.Count(), 0);
  // The draws are worked out again for the new entries.
  selector.Add(0.0f, 20);
  selector.Add(4.0f, 21);
  EXPECT_EQ(selector.IdAt(0), 20);
  // The first weight is 0 and can't reach the target of 4 / 32767, so the same draw that gave
  // entry 0 above now gives entry 1.
  EXPECT_EQ(selector.EntryForDraw(1), 1);
}

TEST(Selector, HoldsTwoHundredEntries) {
  Selector selector;
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(selector.Add(1.0f, static_cast<int16_t>(i)));
  // The table is full, so Add reports false and the count stays at 200.
  EXPECT_FALSE(selector.Add(1.0f, 200));
  EXPECT_EQ(selector.Count(), 200);
}

struct DrawCase {
  std::vector<float> values;
  int r;
  int entry;
};
void PrintTo(const DrawCase& c, std::ostream* out) {
  *out << "draw " << c.r << " over " << c.values.size() << " values";
}

class SelectorDraws : public ::testing::TestWithParam<DrawCase> {};

// A draw r has target r * total / 32767; the choice is the first entry whose running sum of
// weights reaches it.
TEST_P(SelectorDraws, ChooseTheFirstEntryWhoseRunningSumReachesTheTarget) {
  Selector selector;
  for (size_t i = 0; i < GetParam().values.size(); ++i)
    selector.Add(GetParam().values[i], static_cast<int16_t>(100 + i));
  EXPECT_EQ(selector.EntryForDraw(GetParam().r), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(
    Selector, SelectorDraws,
    ::testing::Values(DrawCase{{1, 1}, 0, 0}, DrawCase{{1, 1}, 16383, 0},  // target 0.99997
                      DrawCase{{1, 1}, 16384, 1}, DrawCase{{1, 1}, 32767, 1}, DrawCase{{10, 0, 30}, 8191, 0},
                      DrawCase{{10, 0, 30}, 8192, 2},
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
  // The weights sum to 40 and a quarter of the range goes to id 7: draws 5758 and 5627 fall there,
  // the other four go to id 9. Id 8 weighs nothing and isn't chosen.
  const int expected[] = {9, 7, 9, 9, 9, 7};
  for (int id : expected) EXPECT_EQ(selector.Select(), id);
  // The seventh number of the sequence comes next, so the six selections used exactly six draws.
  EXPECT_EQ(Random().Next(), 23010);
}

// ---- The chooser ----

TEST(Chooser, ValueIsWeightOverArityPlusTwoTruncated) {
  Vocabulary vocabulary;
  PrimitiveChooser& chooser = vocabulary.functions.RebuildChooser();
  const auto& rows = TestFunctionSet::Rows();
  ASSERT_EQ(chooser.Count(), static_cast<int>(rows.size()));
  for (int i = 0; i < chooser.Count(); ++i) {
    // Primitives of value 0 keep their entry, as RAND does below, so the entry number and the id
    // both equal the primitive's index.
    EXPECT_EQ(chooser.IdAt(i), i);
    EXPECT_EQ(chooser.ValueAt(i), static_cast<float>(rows[i].weight / (rows[i].arity + 2))) << rows[i].name;
  }
  EXPECT_EQ(chooser.ValueAt(0), 120.0f);  // NUMBER: 240 / 2
  EXPECT_EQ(chooser.ValueAt(1), 30.0f);   // ADD: 120 / 4
  EXPECT_EQ(chooser.ValueAt(5), 25.0f);   // PROG4: 150 / 6
  EXPECT_EQ(chooser.ValueAt(22), 3.0f);   // CurveTo: 15 / 5 truncated
  EXPECT_EQ(chooser.ValueAt(19), 0.0f);   // RAND
}

TEST(Chooser, DrawsMatchTheWeightedWalkOverManyDraws) {
  Vocabulary vocabulary;
  vocabulary.SetWeight("Forward", 1000);
  // 3 / 4 truncates to 0, and so does Get's weight of 1 below, so the walk has entries of no
  // weight to pass over.
  vocabulary.SetWeight("ADD", 3);
  vocabulary.SetWeight("Get", 1);
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    vocabulary.functions.RebuildChooser();
    // Made inside the loop, after the weights are set, because the model takes its values when it
    // is built. Both sides then start from the same seed.
    Model model(vocabulary, 4242);
    SeedRandom(4242);
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(vocabulary.functions.Chooser().Select(), model.Select()) << "draw " << i;
    // Equal states at the end show that both sides took the same number of draws, not just that
    // they chose alike.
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
  const int forward = vocabulary.Index("Forward");
  // EntryForDraw takes the number directly, so the whole range is tested without the generator.
  // From 1 up the target is above 0, and the running sum first leaves 0 at Forward.
  for (int r = 1; r <= 32767; ++r) ASSERT_EQ(chooser.IdAt(chooser.EntryForDraw(r)), forward) << r;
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
    ASSERT_GT(chooser.ValueAt(entry), 0.0f)
        << "draw " << r << " chose " << vocabulary.functions.At(chooser.IdAt(entry)).name;
  }
  EXPECT_EQ(chooser.EntryForDraw(0), 0);
}

// The weights in the last set lie below their divisors: ADD 3 / 4 and PROG4 5 / 6 truncate to 0,
// and so does Xpos 1, as the smallest divisor is 2.
INSTANTIATE_TEST_SUITE_P(
    Chooser, ChooserWeights,
    ::testing::Values(WeightSet{"the default weights", {}}, WeightSet{"DEFSUB 10", {{"DEFSUB", 10}}},
                      // Flop, the last primitive, weighs nothing: a draw of 32767 once fell through to it
                      WeightSet{"Flop 0 and DEFSUB 10", {{"Flop", 0}, {"DEFSUB", 10}}},
                      WeightSet{"ADD 3, PROG4 5, Xpos 1", {{"ADD", 3}, {"PROG4", 5}, {"Xpos", 1}}}));

TEST(Chooser, AnEditedWeightCountsOnlyAfterARebuild) {
  Vocabulary vocabulary;
  auto drawsFrom = [&](uint32_t seed) {
    // Seeding again on each call gives the runs the same raw draws, so a difference between the
    // ids comes from the chooser.
    SeedRandom(seed);
    std::vector<int> draws;
    for (int i = 0; i < 200; ++i) draws.push_back(vocabulary.functions.Chooser().Select());
    return draws;
  };
  const auto before = drawsFrom(5);
  vocabulary.SetAllWeights(0);
  vocabulary.SetWeight("Circle", 100);
  // The chooser still holds the values from before the edit, so the sequence is the same although
  // the weights are now 0 except for Circle.
  EXPECT_EQ(drawsFrom(5), before);
  vocabulary.functions.RebuildChooser();
  const auto after = drawsFrom(5);
  EXPECT_NE(after, before);
  const int circle = vocabulary.Index("Circle");
  // Id 0 is allowed beside Circle because a draw of 0 lands on entry 0 even when that weighs
  // nothing.
  for (int id : after) EXPECT_TRUE(id == circle || id == 0);
}

}  // namespace
}  // namespace quillora
