// chrome_test.cpp: programs: the open-slot walk, making a random program, copying, and scrawlets.
#include "engine/chrome.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

#include "engine/scrawlet.h"
#include "tests/engine/engine_test_support.h"

namespace quillora {
namespace {

using testing::Model;
using testing::Program;
using testing::ProgramOf;
using testing::Vocabulary;

// ---- The walk ----

struct WalkCase {
  const char* text;
  int length;
  // An index into the nodes in prefix order, where a function is followed directly by its
  // arguments.
  int position;
  int subtreeLength;
};
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.text << " at " << c.position; }

class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, MeasuresProgramAndSubtreeWithoutMovingTheCursor) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read(GetParam().text);
  // A position other than 0 shows both a cursor that is moved on and one that is reset. For the
  // one-node program it even lies beyond the end, which must not matter to the measuring.
  program->walkPos = 3;
  EXPECT_EQ(program->Length(), GetParam().length);
  EXPECT_EQ(program->SubtreeLength(GetParam().position), GetParam().subtreeLength);
  // EndOf gives the index just past the subtree, so a subtree is the half-open range from its
  // position to its end.
  EXPECT_EQ(program->EndOf(GetParam().position), GetParam().position + GetParam().subtreeLength);
  EXPECT_EQ(program->walkPos, 3);
}

// A subtree ends when no argument is left open. For ADD MUL 1 2 3 from position 1, one slot is
// open; MUL fills it and opens two, then 1 and 2 close those, which makes three nodes. A function
// without arguments, such as Get or CALLSUB, ends a branch just as a number does.
INSTANTIATE_TEST_SUITE_P(Chrome, Walk,
                         ::testing::Values(WalkCase{"7", 1, 0, 1}, WalkCase{"PROG4 1 2 3 4", 5, 1, 1},
                                           WalkCase{"PROG4 1 2 3 4", 5, 0, 5}, WalkCase{"ADD MUL 1 2 3", 5, 1, 3},
                                           WalkCase{"ADD MUL 1 2 3", 5, 4, 1},
                                           WalkCase{"IF Get_3 Forward 10 -5", 5, 2, 2},
                                           WalkCase{"Forward Forward Forward CALLSUB", 4, 1, 3},
                                           WalkCase{"SetColorRGB 1 PROG4 1 2 3 4 Xpos", 8, 2, 5}));

TEST(Chrome, StaleNodesAfterTheEndChangeNothingReadFromTheProgram) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("ADD MUL 1 2 3");
  const std::string text = testing::Written(*program);
  const auto prog4 = static_cast<uint8_t>(vocabulary.Index("PROG4"));
  // The array is longer than the program, and what lies after the end is leftover data. PROG4
  // opens four slots, so a reader that ran even one node too far would keep finding more program.
  for (int i = 5; i < program->Capacity(); ++i) program->Nodes()[i] = {prog4, 9};  // PROG4 everywhere
  EXPECT_EQ(program->Length(), 5);
  EXPECT_EQ(testing::Written(*program), text);
  // Each level of depth adds one " : " to the line, and a function's closing bracket follows its
  // last argument directly.
  EXPECT_EQ(testing::Written(*program, kLayoutParenthesised), "\r\n(ADD\r\n : (MUL\r\n :  : 1\r\n :  : 2)\r\n : 3)");
}

// ---- Making a program ----

TEST(NewProgram, TakesItsSettingsFromTheParameters) {
  Vocabulary vocabulary;
  vocabulary.SetParam(kMaximumExprSize, 120);
  auto program = vocabulary.NewProgram();
  EXPECT_EQ(program->Capacity(), 120);
  EXPECT_EQ(program->PrimitiveCount(), vocabulary.functions.Count());
  // The program holds the addresses of the parameters and the function set, not copies, so both
  // must outlive it.
  EXPECT_EQ(program->params, &vocabulary.params);
  EXPECT_EQ(program->functions, &vocabulary.functions);
  EXPECT_EQ(program->walkPos, 0);
}

// The setting is held between 0 and the size of the table: 500 falls back to the table's count and
// -4 becomes 0. A higher count would let a node name a primitive that does not exist.
TEST(NewProgram, MayNameNoMorePrimitivesThanTheTableHolds) {
  Vocabulary vocabulary;
  vocabulary.params.primitiveCount = 500;
  EXPECT_EQ(vocabulary.NewProgram()->PrimitiveCount(), vocabulary.functions.Count());
  vocabulary.params.primitiveCount = -4;
  EXPECT_EQ(vocabulary.NewProgram()->PrimitiveCount(), 0);
}

// Only NUMBER (300) and ADD (100) weigh anything: chooser values 150 and 25, so a draw up to
// 28086 chooses NUMBER and any higher draw ADD.
class TwoPrimitiveVocabulary : public ::testing::Test {
 protected:
  void SetUp() override {
    // All weights are cleared first, so that the two set after it are the only ones the rebuilt
    // chooser can draw from.
    vocabulary.SetAllWeights(0);
    vocabulary.SetWeight("NUMBER", 300);
    vocabulary.SetWeight("ADD", 100);
    vocabulary.functions.RebuildChooser();
    // With 3 the depth is rand(2) + 1, so a program grows either one or two levels below its root,
    // and the two seeds below show one of each.
    vocabulary.SetParam(kInitialExprDepth, 3);
  }
  Vocabulary vocabulary;
};

TEST_F(TwoPrimitiveVocabulary, SeedOneGrowsTwoLevels) {
  // Draws 16838, 5758, 10113, 17515, 31051, 5627, ...: depth rand(2) + 1 = 2 from the first draw,
  // grow mode from the second (rand(2) = 0); the root redraws NUMBER, NUMBER until ADD (31051),
  // whose constant costs the draw 5627; below it the coin of grow mode decides each node.
  SeedRandom(1);
  auto program = vocabulary.NewProgram();
  EXPECT_EQ(testing::Written(*program), " ADD ADD 37 71 ADD 27 110");
}

TEST_F(TwoPrimitiveVocabulary, SeedTwoGrowsOneFullLevel) {
  // Depth 1 from the first draw, full mode from the second.
  SeedRandom(2);
  auto program = vocabulary.NewProgram();
  EXPECT_EQ(testing::Written(*program), " ADD 126 116");
}

TEST(NewProgram, InitialDepthZeroOrLessIsNumberMinus128WithoutADraw) {
  for (int depth : {0, -3}) {
    Vocabulary vocabulary;
    vocabulary.SetParam(kInitialExprDepth, depth);
    SeedRandom(77);
    auto program = vocabulary.NewProgram();
    // The generator's state is still the seed, which proves that no draw was taken.
    EXPECT_EQ(Random().State(), 77u);
    // The node is primitive 0, NUMBER, with the stored constant 0. Constants of NUMBER are written
    // 128 lower than they are stored, hence -128.
    EXPECT_EQ(ProgramOf(*program), (Program{{0, 0}}));
    EXPECT_EQ(testing::Written(*program), " -128");
  }
}

TEST(NewProgram, InitialDepthOneOrTwoGivesARootFunctionOverTerminals) {
  for (int depth : {1, 2}) {
    Vocabulary vocabulary;
    vocabulary.SetParam(kInitialExprDepth, depth);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      SeedRandom(seed);
      auto program = vocabulary.NewProgram();
      const Program nodes = ProgramOf(*program);
      ASSERT_GT(vocabulary.Arity(nodes[0].function), 0) << "seed " << seed;
      // Both settings lead to a depth of 1: the root must be a function and its arguments must be
      // terminals, so the length is the root plus one node for each argument.
      ASSERT_EQ(static_cast<int>(nodes.size()), 1 + vocabulary.Arity(nodes[0].function)) << "seed " << seed;
    }
  }
}

TEST(NewProgram, CapacityOneGivesASingleTerminal) {
  Vocabulary vocabulary;
  // A function needs room for at least one argument, so with a single node the capacity overrules
  // the initial depth.
  vocabulary.SetParam(kMaximumExprSize, 1);
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    SeedRandom(seed);
    auto program = vocabulary.NewProgram();
    ASSERT_EQ(program->Length(), 1);
    ASSERT_TRUE(testing::IsSoundProgram(*program));
  }
}

TEST(NewProgram, CapacityThreeNeverGivesMoreThanThreeNodes) {
  Vocabulary vocabulary;
  vocabulary.SetParam(kMaximumExprSize, 3);
  bool sawFunction = false;
  for (uint32_t seed = 1; seed <= 500; ++seed) {
    SeedRandom(seed);
    auto program = vocabulary.NewProgram();
    ASSERT_TRUE(testing::IsSoundProgram(*program)) << "seed " << seed;
    ASSERT_LE(program->Length(), 3);
    sawFunction |= program->Length() > 1;
  }
  // Three nodes leave room for a function of one or two arguments, so some seeds must give one; a
  // generator that fell back to a lone terminal each time would pass the checks in the loop.
  EXPECT_TRUE(sawFunction);
}

struct GrowthCase {
  int capacity;
  int initialDepth;
};
void PrintTo(const GrowthCase& c, std::ostream* out) {
  *out << "capacity " << c.capacity << ", initial depth " << c.initialDepth;
}

class NewProgramDraws : public ::testing::TestWithParam<GrowthCase> {};

// Every draw in the order the generator states it: the depth, the full flag, then per node the
// chooser draws, the grow-mode coin after the first of them, and the constant.
TEST_P(NewProgramDraws, MatchThePredictedDraws) {
  Vocabulary vocabulary;
  vocabulary.SetParam(kMaximumExprSize, GetParam().capacity);
  vocabulary.SetParam(kInitialExprDepth, GetParam().initialDepth);
  const int capacity = vocabulary.params.ProgramCapacity();
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    // The model predicts the program from the same seed with its own generator, so the two runs
    // can be compared draw by draw.
    Model model(vocabulary, seed);
    const Program expected = model.NewProgram(capacity);
    SeedRandom(seed);
    auto program = vocabulary.NewProgram();
    ASSERT_TRUE(testing::IsSoundProgram(*program)) << "seed " << seed;
    ASSERT_EQ(ProgramOf(*program), expected) << "seed " << seed;
    // Equal programs are not enough: a draw too many or too few would leave this program right and
    // change whatever is made next.
    ASSERT_EQ(Random().State(), model.random.State()) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Chrome, NewProgramDraws,
                         ::testing::Values(GrowthCase{200, 9}, GrowthCase{200, 6}, GrowthCase{10, 6}, GrowthCase{7, 4},
                                           GrowthCase{3, 2}, GrowthCase{200, 1}, GrowthCase{1000, 14},
                                           GrowthCase{40, 30}));

TEST(NewProgram, WeightsThatRuleOutEveryFunctionStillGiveAProgram) {
  Vocabulary vocabulary;
  // Weight 1 divided by arity + 2 is 1 / 3 = 0 even for one argument, so the chooser can offer
  // nothing but terminals. Redrawing until a function turns up would then go on for ever.
  for (int i = 0; i < vocabulary.functions.Count(); ++i)
    if (vocabulary.Arity(i) > 0) vocabulary.functions.At(i).weight = 1;  // value 0: never drawn
  vocabulary.functions.RebuildChooser();
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SeedRandom(seed);
    auto program = vocabulary.NewProgram();
    ASSERT_TRUE(testing::IsSoundProgram(*program)) << "seed " << seed;
  }
}

TEST(NewProgram, AllWeightsZeroStillGivesAProgram) {
  Vocabulary vocabulary;
  vocabulary.SetAllWeights(0);
  // Here the chooser's values add up to 0, so no primitive can be picked by its share of the
  // total.
  vocabulary.functions.RebuildChooser();
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SeedRandom(seed);
    auto program = vocabulary.NewProgram();
    ASSERT_TRUE(testing::IsSoundProgram(*program)) << "seed " << seed;
  }
}

// A vocabulary of one function and one terminal whose weight leaves it no chooser value.
class FunctionOnlySet : public FunctionSet {
 public:
  FunctionOnlySet() {
    Add(std::make_unique<Primitive>(PrimitiveGroup::kBase, "Wrap", 1, 0, 100, nullptr));
    // Leaf is worth 1 / (0 + 2) = 0 and Wrap 100 / (1 + 2) = 33, so draws keep giving Wrap and
    // growth cannot rely on them to end a branch. Leaf is added second, which makes it index 1.
    Add(std::make_unique<Primitive>(PrimitiveGroup::kTerminal, "Leaf", 0, 4, 1, nullptr));
    RebuildChooser();
  }
};

TEST(NewProgram, AVocabularyWhoseTerminalsCannotBeDrawnStillEndsItsPrograms) {
  FunctionOnlySet functions;
  BreedParams params;
  params.LoadPreset(BreedPreset::kCreate);
  // A new BreedParams counts no primitives, so the two have to be declared before a program is
  // made from it.
  params.primitiveCount = 2;
  for (int capacity : {1, 6, 200}) {
    params.SetValue(kMaximumExprSize, static_cast<int16_t>(capacity));
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      SeedRandom(seed);
      Chrome program(params, functions);
      ASSERT_TRUE(testing::IsSoundProgram(program)) << "capacity " << capacity << " seed " << seed;
      const Program nodes = ProgramOf(program);
      // In prefix order the last node closes the last open slot, so it has to be the terminal,
      // whatever the chooser offers.
      ASSERT_EQ(nodes.back().function, 1);
      program.MutateTerminals();
      program.Inject();
      ASSERT_TRUE(testing::IsSoundProgram(program)) << "capacity " << capacity << " seed " << seed;
    }
  }
}

// ---- Copying ----

class Copying : public ::testing::Test {
 protected:
  void SetUp() override {
    source = vocabulary.Read("IF Get_3 Forward 10 -5");
    const int count = vocabulary.functions.Count();
    // The nodes after the five of the program get varying functions, so a copy that stopped at the
    // program's end would be noticed.
    for (int i = 5; i < source->Capacity(); ++i) source->Nodes()[i] = {static_cast<uint8_t>(i % count), 17};
    source->walkPos = 7;
  }
  // Declared before source, so it is destroyed after it; source points into this vocabulary.
  Vocabulary vocabulary;
  std::unique_ptr<Chrome> source;
};

TEST_F(Copying, AssignCopiesTheWholeArrayAndSettings) {
  auto destination = vocabulary.Read("Forward 1");
  destination->walkPos = 12;
  destination->Assign(*source);
  EXPECT_EQ(destination->Capacity(), source->Capacity());
  for (int i = 0; i < source->Capacity(); ++i) ASSERT_EQ(destination->NodeAt(i), source->NodeAt(i)) << i;
  // The cursor is neither kept (12) nor taken from the source (7) but goes back to the start.
  EXPECT_EQ(destination->walkPos, 0);
}

TEST_F(Copying, AssignTakesTheSourcesPointers) {
  Vocabulary other;
  // A primitive count that is five lower makes it visible whether the destination kept its own
  // setting or took the source's.
  other.params.primitiveCount = static_cast<int16_t>(other.functions.Count() - 5);
  auto destination = other.Read("Forward 1");
  destination->Assign(*source);
  EXPECT_EQ(destination->params, &vocabulary.params);
  EXPECT_EQ(destination->functions, &vocabulary.functions);
  EXPECT_EQ(destination->PrimitiveCount(), vocabulary.functions.Count());
}

TEST_F(Copying, CopyTakesTheWholeArrayWithItsCursorAtTheStart) {
  Chrome copy(*source);
  EXPECT_EQ(copy.walkPos, 0);
  EXPECT_EQ(copy.functions, source->functions);
  EXPECT_EQ(copy.Capacity(), source->Capacity());
  for (int i = 0; i < source->Capacity(); ++i) ASSERT_EQ(copy.NodeAt(i), source->NodeAt(i)) << i;
  EXPECT_EQ(testing::Written(copy), " IF Get_3 Forward 10 -5");
}

TEST_F(Copying, AssignAcrossCapacitiesLeavesASoundProgram) {
  auto longer = vocabulary.Read("PROG4 PROG4 1 2 3 4 PROG4 1 2 3 4 5 ADD 7 8");
  auto small = vocabulary.Read("ADD 1 2", 10);
  small->Assign(*longer);
  // The source has 15 nodes and the destination room for 10. The destination keeps its capacity,
  // and what it holds afterwards must still be a complete program.
  EXPECT_EQ(small->Capacity(), 10);
  EXPECT_TRUE(testing::IsSoundProgram(*small));
  small->Assign(*vocabulary.Read("SUB 4 5"));
  EXPECT_EQ(testing::Written(*small), " SUB 4 5");
  auto big = vocabulary.Read("1", 500);
  big->Assign(*longer);
  // Assigning a shorter array does not shrink the destination either; the program itself arrives
  // unchanged.
  EXPECT_EQ(big->Capacity(), 500);
  EXPECT_EQ(testing::Written(*big), testing::Written(*longer));
}

// ---- Scrawlets ----

class CountingPane : public ScrawletPane {
 public:
  explicit CountingPane(int& destroyed) : destroyed_(destroyed) {}
  ~CountingPane() override { ++destroyed_; }
  void Repaint() override {}
  void RefreshMarks() override {}
  void ShowScrawlet(Scrawlet&) override {}
  void CoverMainWindow() override {}

 private:
  // A reference to the test's counter, which therefore has to outlive the pane.
  int& destroyed_;
};

TEST(Scrawlet, CopyKeepsTheParentMarkAndStartsWithoutAPane) {
  Vocabulary vocabulary;
  int destroyed = 0;
  {
    Scrawlet original(vocabulary.params, vocabulary.functions);
    ASSERT_EQ(testing::ReadText(original, "Forward 3").code, 0);
    original.parentFlag = 1;
    original.AdoptPane(std::make_unique<CountingPane>(destroyed));
    Scrawlet copy(original);
    EXPECT_EQ(copy.parentFlag, 1);
    EXPECT_EQ(copy.pane, nullptr);
    EXPECT_EQ(testing::Written(copy), " Forward 3");
  }
  EXPECT_EQ(destroyed, 1);  // the original's own pane went with it
}

}  // namespace
}  // namespace quillora
