// mutation_test.cpp: the subtree generator and the five mutation operators, their draws and the programs they leave.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "tests/engine/engine_test_support.h"

namespace quillora {
namespace {

using testing::IsSoundProgram;
using testing::Model;
using testing::Program;
using testing::ProgramOf;
using testing::Vocabulary;

// ---- GrowSubtree ----

struct GrowCase {
  int capacity;
  int start;  // walkPos when the subtree starts
  // Open argument slots, counting the one this subtree fills. The room left for further nodes is
  // capacity - start - pending, which is 20 - 12 - 2 = 6 in the fourth case.
  int pending;
  int depth;
  bool full;
};
void PrintTo(const GrowCase& c, std::ostream* out) {
  *out << "capacity " << c.capacity << ", start " << c.start << ", pending " << c.pending << ", depth " << c.depth
       << (c.full ? ", full" : ", grow");
}

class GrowSubtreeDraws : public ::testing::TestWithParam<GrowCase> {};

// The model predicts nodes and draws from the same seed, so the two must agree on what is grown
// and on the generator state they end in. The state check catches an extra or missing draw that
// happens to leave the same nodes.
TEST_P(GrowSubtreeDraws, MatchThePredictedDraws) {
  const GrowCase& c = GetParam();
  Vocabulary vocabulary;
  vocabulary.SetParam(kMaximumExprSize, c.capacity);
  auto program = vocabulary.NewProgram();
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    Model model(vocabulary, seed);
    Program expected(c.start, Node{0, 0});
    model.Grow(expected, c.capacity, c.pending, c.depth, c.full);
    SeedRandom(seed);
    // One program serves the 200 seeds. GrowSubtree starts at walkPos and leaves it one past the
    // last node it wrote, so it has to be set back before each run.
    program->walkPos = static_cast<int16_t>(c.start);
    program->GrowSubtree(c.pending, c.depth, c.full);
    ASSERT_EQ(program->walkPos, static_cast<int>(expected.size())) << "seed " << seed;
    // The comparison starts at c.start because the nodes before it differ: filler in the model,
    // nodes left by NewProgram on the other side.
    ASSERT_EQ(Program(program->Nodes() + c.start, program->Nodes() + program->walkPos),
              Program(expected.begin() + c.start, expected.end()))
        << "seed " << seed;
    ASSERT_EQ(Random().State(), model.random.State()) << "seed " << seed;
    // Every open slot still has room for at least a terminal.
    ASSERT_LE(program->walkPos + c.pending - 1, c.capacity);
  }
}

INSTANTIATE_TEST_SUITE_P(Mutation, GrowSubtreeDraws,
                         ::testing::Values(GrowCase{200, 0, 1, 5, false},  // the root rule in grow mode
                                           GrowCase{200, 10, 1, 4, false}, GrowCase{200, 10, 3, 4, true},
                                           GrowCase{20, 12, 2, 6, true},     // room of 6 shrinking to 0
                                           GrowCase{20, 14, 2, 6, false},    // room 4
                                           GrowCase{20, 19, 1, 5, false},    // room 0: a terminal
                                           GrowCase{200, 50, 1, 0, true}));  // depth 0: a terminal

// ---- The operators, against the predicted draws ----

using ModelOperator = void (*)(Model&, Program&, int capacity);

struct OperatorCase {
  const char* name;
  void (Chrome::*run)();
  ModelOperator predict;
};
void PrintTo(const OperatorCase& c, std::ostream* out) { *out << c.name; }

// The lambdas capture nothing, so they convert to the plain function pointer ModelOperator. They
// share one signature, although just Inject and Mutate need the capacity to bound new subtrees.
const OperatorCase kOperators[] = {
    {"MutateTerminals", &Chrome::MutateTerminals, [](Model& m, Program& p, int) { m.MutateTerminals(p); }},
    {"MutateNodes", &Chrome::MutateNodes, [](Model& m, Program& p, int) { m.MutateNodes(p); }},
    {"AdjustConstants", &Chrome::AdjustConstants, [](Model& m, Program& p, int) { m.AdjustConstants(p); }},
    {"Inject", &Chrome::Inject, [](Model& m, Program& p, int capacity) { m.Inject(p, capacity); }},
    {"Shrink", &Chrome::Shrink, [](Model& m, Program& p, int) { m.Shrink(p); }},
    {"Mutate", &Chrome::Mutate, [](Model& m, Program& p, int capacity) { m.Mutate(p, capacity); }},
};

struct MutationSettings {
  int capacity;
  int mutationRate;
  int injectDepth;
};
void PrintTo(const MutationSettings& c, std::ostream* out) {
  *out << "capacity " << c.capacity << ", rate " << c.mutationRate << ", inject depth " << c.injectDepth;
}

const MutationSettings kSettings[] = {
    {200, 140, 3},   // the Create column
    {200, 1024, 2},  // every eligible node
    {12, 300, 8},    // programs pressed against a small capacity
    {200, 0, 0},     // no node affected; injected subtrees are single terminals
};

class OperatorDraws : public ::testing::TestWithParam<std::tuple<OperatorCase, MutationSettings>> {};

// The order of the seeds matters. The parent is made under seed * 7919 and copied for the model
// before the operator changes it. Then the generator is set to the seed the model was given, so
// both start from the same state.
TEST_P(OperatorDraws, MatchThePredictedDrawsAndLeaveASoundProgram) {
  const auto& [op, settings] = GetParam();
  Vocabulary vocabulary;
  vocabulary.SetParam(kMaximumExprSize, settings.capacity);
  vocabulary.SetParam(kMutationRate, settings.mutationRate);
  vocabulary.SetParam(kInjectDepth, settings.injectDepth);
  for (uint32_t seed = 1; seed <= 250; ++seed) {
    SeedRandom(seed * 7919);
    auto program = vocabulary.NewProgram();
    Program expected = ProgramOf(*program);
    Model model(vocabulary, seed);
    op.predict(model, expected, settings.capacity);
    SeedRandom(seed);
    (program.get()->*op.run)();
    ASSERT_TRUE(IsSoundProgram(*program)) << op.name << " seed " << seed;
    ASSERT_EQ(ProgramOf(*program), expected) << op.name << " seed " << seed;
    ASSERT_EQ(Random().State(), model.random.State()) << op.name << " seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Mutation, OperatorDraws,
                         ::testing::Combine(::testing::ValuesIn(kOperators), ::testing::ValuesIn(kSettings)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "_" + std::to_string(test.index);
                         });

// Two copies of one program run the same operator from the same seed. In the stale copy the array
// behind the program is filled with PROG4 nodes, which would demand four arguments each, so an
// operator that is influenced by nodes past the end gives a different result.
TEST(Mutation, StaleNodesAfterTheEndNeverChangeTheResult) {
  Vocabulary vocabulary;
  for (const OperatorCase& op : kOperators) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      SeedRandom(seed + 1000);
      auto clean = vocabulary.NewProgram();
      Chrome stale(*clean);
      const int length = stale.Length();
      const auto prog4 = static_cast<uint8_t>(vocabulary.Index("PROG4"));
      for (int i = length; i < stale.Capacity(); ++i) stale.Nodes()[i] = {prog4, 200};
      SeedRandom(seed);
      (clean.get()->*op.run)();
      SeedRandom(seed);
      (stale.*op.run)();
      ASSERT_EQ(ProgramOf(stale), ProgramOf(*clean)) << op.name << " seed " << seed;
    }
  }
}

// ---- Choosing the operator ----

TEST(Mutate, ComparesItsDrawWithNodeTerminalInjectConstantShrinkInThatOrder) {
  Vocabulary vocabulary;
  // Bands of r = rand(15): nodes 0..2, terminals 3, inject 4..5, constants 6..10, shrink 11..14.
  vocabulary.SetParam(kNodeMuteWeight, 3);
  vocabulary.SetParam(kTerminalMuteWeight, 1);
  vocabulary.SetParam(kInjectMuteWeight, 2);
  vocabulary.SetParam(kConstantAdjWeight, 5);
  vocabulary.SetParam(kShrinkMuteWeight, 4);
  vocabulary.SetParam(kMutationRate, 600);
  // Indexed by r. The weights add up to 3 + 1 + 2 + 5 + 4 = 15, so the array has 15 entries and
  // each operator fills as many as its weight: r = 4 and r = 5 both give Inject.
  void (Chrome::*byBand[15])() = {&Chrome::MutateNodes,     &Chrome::MutateNodes,     &Chrome::MutateNodes,
                                  &Chrome::MutateTerminals, &Chrome::Inject,          &Chrome::Inject,
                                  &Chrome::AdjustConstants, &Chrome::AdjustConstants, &Chrome::AdjustConstants,
                                  &Chrome::AdjustConstants, &Chrome::AdjustConstants, &Chrome::Shrink,
                                  &Chrome::Shrink,          &Chrome::Shrink,          &Chrome::Shrink};
  int bandsSeen = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SeedRandom(seed * 31);
    auto mutated = vocabulary.NewProgram();
    Chrome expected(*mutated);
    testing::ModelGenerator predicted(seed);
    const int r = predicted.Rand(15);
    bandsSeen |= 1 << r;
    SeedRandom(seed);
    // Mutate takes its choosing draw first. Repeating that draw here leaves the generator where
    // Mutate leaves it when it calls the operator, so the direct call makes the same draws.
    Rand(15);
    (expected.*byBand[r])();
    SeedRandom(seed);
    mutated->Mutate();
    ASSERT_EQ(ProgramOf(*mutated), ProgramOf(expected)) << "seed " << seed << " r " << r;
  }
  // Bit r is set for each r seen, so fifteen set bits prove that the 300 seeds reached every band,
  // including both edges of each.
  EXPECT_EQ(bandsSeen, (1 << 15) - 1);
}

// With a weight sum of 0 no band can match, and Shrink, the last in the order, is what remains.
// The choosing draw is still taken, so the comparison run calls Rand(0) before its own Shrink.
TEST(Mutate, WithEveryWeightZeroShrinks) {
  Vocabulary vocabulary;
  for (int index : {kTerminalMuteWeight, kConstantAdjWeight, kNodeMuteWeight, kInjectMuteWeight, kShrinkMuteWeight})
    vocabulary.SetParam(index, 0);
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    SeedRandom(seed);
    auto program = vocabulary.NewProgram();
    if (program->Length() < 2) continue;
    Chrome shrunk(*program);
    SeedRandom(seed);
    Rand(0);
    shrunk.Shrink();
    SeedRandom(seed);
    const int before = program->Length();
    program->Mutate();
    ASSERT_LT(program->Length(), before) << "seed " << seed;
    ASSERT_EQ(ProgramOf(*program), ProgramOf(shrunk)) << "seed " << seed;
  }
}

// ---- What each operator keeps ----

TEST(Mutation, RateZeroLeavesTheRatedOperatorsWithoutEffect) {
  Vocabulary vocabulary;
  vocabulary.SetParam(kMutationRate, 0);
  for (auto run : {&Chrome::MutateTerminals, &Chrome::MutateNodes, &Chrome::AdjustConstants}) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
      SeedRandom(seed);
      auto program = vocabulary.NewProgram();
      const Program before = ProgramOf(*program);
      (program.get()->*run)();
      ASSERT_EQ(ProgramOf(*program), before) << "seed " << seed;
    }
  }
}

// With one primitive weighted per arity, a node that is redrawn can only become that primitive.
class OneChoicePerArity : public ::testing::Test {
 protected:
  void SetUp() override {
    // All weights go to 0 first, so the five named primitives are the only ones left to draw, with
    // arities 0 to 4 in that order. The chooser is rebuilt last because it has to reflect the
    // final weights.
    vocabulary.SetAllWeights(0);
    for (const char* name : {"CenterPos", "Turn", "Go", "IF", "PROG4"}) vocabulary.SetWeight(name, 100);
    vocabulary.functions.RebuildChooser();
  }
  // A random program of the full vocabulary, read into this one.
  std::unique_ptr<Chrome> Parent(uint32_t seed) {
    // The parent may use primitives that have weight 0 in the fixture. Weight limits what is
    // drawn, not what is read, so its text still loads. Going through text also ties the result to
    // the fixture's vocabulary, since full is destroyed at the return.
    Vocabulary full;
    SeedRandom(seed);
    auto parent = full.NewProgram();
    return vocabulary.Read(testing::Written(*parent));
  }
  bool IsChoice(int function) {
    for (const char* name : {"CenterPos", "Turn", "Go", "IF", "PROG4"})
      if (function == vocabulary.Index(name)) return true;
    return false;
  }
  Vocabulary vocabulary;
};

TEST_F(OneChoicePerArity, FullRateRedrawsEveryNode) {
  for (int rate : {1024, 5000}) {
    vocabulary.SetParam(kMutationRate, rate);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      auto program = Parent(seed);
      const Program before = ProgramOf(*program);
      program->MutateNodes();
      const Program after = ProgramOf(*program);
      ASSERT_EQ(after.size(), before.size());
      for (size_t i = 0; i < after.size(); ++i) {
        ASSERT_EQ(vocabulary.Arity(after[i].function), vocabulary.Arity(before[i].function));
        ASSERT_TRUE(IsChoice(after[i].function)) << "seed " << seed << " node " << i;
      }
    }
  }
}

TEST_F(OneChoicePerArity, FullRateRedrawsEveryTerminalAndNoFunction) {
  vocabulary.SetParam(kMutationRate, 1024);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    auto program = Parent(seed);
    const Program before = ProgramOf(*program);
    program->MutateTerminals();
    const Program after = ProgramOf(*program);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      // A function node must keep its constant as well, so the whole node is compared. A terminal,
      // numbers included, has to become CenterPos, the one terminal with a weight.
      if (vocabulary.Arity(before[i].function) > 0)
        ASSERT_EQ(after[i], before[i]) << "seed " << seed << " node " << i;
      else
        ASSERT_EQ(after[i].function, vocabulary.Index("CenterPos")) << "seed " << seed << " node " << i;
    }
  }
}

// In prefix order the arities alone fix the shape of the tree. If each position keeps its arity,
// the arguments of every node stay where they were, whatever primitives were drawn.
TEST(Mutation, MutateNodesKeepsTheShape) {
  Vocabulary vocabulary;
  vocabulary.SetParam(kMutationRate, 500);
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    SeedRandom(seed);
    auto program = vocabulary.NewProgram();
    const Program before = ProgramOf(*program);
    program->MutateNodes();
    const Program after = ProgramOf(*program);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
      ASSERT_EQ(vocabulary.Arity(after[i].function), vocabulary.Arity(before[i].function));
  }
}

struct ClampCase {
  const char* program;
  // Bounds of the values that NUMBER nodes may reach in one adjustment. In the last case they span
  // both numbers: 0 - 4 = -4 and 5 + 4 = 9.
  int lowest;
  int highest;
};
void PrintTo(const ClampCase& c, std::ostream* out) { *out << c.program; }

class AdjustConstantsClamp : public ::testing::TestWithParam<ClampCase> {};

// A constant is stored as its value plus 128, so 127 is stored as 255 and -128 as 0. Without the
// clamp a step up from 255 would wrap around in the byte to -128. A step is at most 4, which
// leaves 123..127 at the top and -128..-124 at the bottom.
TEST_P(AdjustConstantsClamp, StaysWithinTheConstantTable) {
  Vocabulary vocabulary;
  vocabulary.SetParam(kMutationRate, 512);  // 2 x 512: every NUMBER node moves
  bool moved = false;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    auto program = vocabulary.Read(GetParam().program);
    const Program before = ProgramOf(*program);
    SeedRandom(seed);
    program->AdjustConstants();
    const Program after = ProgramOf(*program);
    for (size_t i = 0; i < after.size(); ++i) {
      if (before[i].function != 0) {
        ASSERT_EQ(after[i], before[i]);  // only NUMBER nodes change
        continue;
      }
      ASSERT_EQ(after[i].function, 0);
      ASSERT_GE(after[i].constant - 128, GetParam().lowest);
      ASSERT_LE(after[i].constant - 128, GetParam().highest);
      ASSERT_LE(std::abs(after[i].constant - before[i].constant), 4);
      // A step may be 0, so an unchanged number is no failure in a single run. This flag makes
      // sure that at least one of the 200 runs changed a number.
      moved |= after[i].constant != before[i].constant;
    }
  }
  EXPECT_TRUE(moved);
}

INSTANTIATE_TEST_SUITE_P(Mutation, AdjustConstantsClamp,
                         ::testing::Values(ClampCase{"PROG4 127 127 Get_7 127", 123, 127},
                                           ClampCase{"PROG4 -128 Set_2 -128 -128 -128", -128, -124},
                                           ClampCase{"ADD 0 Forward 5", -4, 9}));

TEST(Mutation, AdjustConstantsStepIsBinomial) {
  // Eight coins less four: no change 70/256, one up or down 56/256 each, four 1/256 each.
  Vocabulary vocabulary;
  vocabulary.SetParam(kMutationRate, 512);
  auto program = vocabulary.Read("0");
  int counts[9] = {};
  SeedRandom(3);
  for (int trial = 0; trial < 25600; ++trial) {
    // Setting the node back to value 0 before each trial keeps the steps from adding up and holds
    // them away from the clamp.
    program->Nodes()[0] = {0, 128};
    program->AdjustConstants();
    ++counts[program->NodeAt(0).constant - 128 + 4];
  }
  const int expected[9] = {1, 8, 28, 56, 70, 56, 28, 8, 1};  // per 256
  for (int step = 0; step < 9; ++step) EXPECT_NEAR(counts[step], expected[step] * 100, 180) << step - 4;
}

TEST(Mutation, ShrinkShortensEveryProgramOfTwoOrMoreNodes) {
  Vocabulary vocabulary;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SeedRandom(seed);
    auto program = vocabulary.NewProgram();
    const int before = program->Length();
    program->Shrink();
    if (before >= 2) {
      ASSERT_LT(program->Length(), before) << "seed " << seed;
    }
    ASSERT_TRUE(IsSoundProgram(*program));
  }
}

TEST(Mutation, ShrinkOfOneNodeChangesNothingAndDrawsNothing) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("Get_5");
  SeedRandom(8);
  program->Shrink();
  // Right after SeedRandom(8) the state is 8 itself, so finding 8 here means that nothing was
  // drawn.
  EXPECT_EQ(Random().State(), 8u);
  EXPECT_EQ(testing::Written(*program), " Get_5");
}

TEST(Mutation, ShrinkReplacesASubtreeByOneOfItsInnerSubtrees) {
  // ADD has the inner subtrees MUL 1 2, 1, 2 and 3; the root is the only function besides MUL.
  Vocabulary vocabulary;
  std::set<std::string> results;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    auto program = vocabulary.Read("ADD MUL 1 2 3");
    SeedRandom(seed);
    program->Shrink();
    results.insert(testing::Written(*program));
  }
  // Cutting at ADD leaves MUL 1 2, 1, 2 or 3; cutting at MUL leaves ADD 1 3 or ADD 2 3. Comparing
  // sets shows both that nothing else occurs and that each of the six is reached.
  EXPECT_EQ(results, (std::set<std::string>{" MUL 1 2", " 1", " 2", " 3", " ADD 1 3", " ADD 2 3"}));
}

TEST(Mutation, InjectNeverExceedsTheCapacity) {
  Vocabulary vocabulary;
  vocabulary.SetParam(kMaximumExprSize, 9);
  // Such a depth allows subtrees far larger than nine nodes, so here the capacity is what holds
  // them back.
  vocabulary.SetParam(kInjectDepth, 12);
  bool grew = false, shrank = false;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SeedRandom(seed);
    auto program = vocabulary.NewProgram();
    const int before = program->Length();
    program->Inject();
    ASSERT_TRUE(IsSoundProgram(*program)) << "seed " << seed;
    grew |= program->Length() > before;
    shrank |= program->Length() < before;
  }
  EXPECT_TRUE(grew);
  EXPECT_TRUE(shrank);
}

TEST(Mutation, InjectIntoOneNodeReplacesTheWholeProgramUnderTheRootRule) {
  // p = rand(1) = 0, so the new subtree starts at position 0 and, below depth 0, must open a
  // function although it grows in grow mode.
  Vocabulary vocabulary;
  vocabulary.SetParam(kInjectDepth, 4);
  int functionRoots = 0;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    auto program = vocabulary.Read("Xpos");
    testing::ModelGenerator predicted(seed);
    predicted.Next();  // the cut
    // Inject draws the cut first and the depth second. rand(4) gives 0..3, so the depth stays
    // below kInjectDepth, and at 0 the new subtree is a single terminal.
    const int depth = predicted.Rand(4);
    SeedRandom(seed);
    program->Inject();
    ASSERT_TRUE(IsSoundProgram(*program));
    const int rootArity = vocabulary.Arity(program->NodeAt(0).function);
    if (depth == 0) {
      ASSERT_EQ(rootArity, 0) << "seed " << seed;
    } else {
      ASSERT_GT(rootArity, 0) << "seed " << seed;
      ++functionRoots;
    }
  }
  EXPECT_GT(functionRoots, 50);
}

TEST(Mutation, EveryMutationLeavesASoundProgram) {
  for (int capacity : {3, 5, 20, 200, 1000}) {
    Vocabulary vocabulary;
    vocabulary.SetParam(kMaximumExprSize, capacity);
    vocabulary.SetParam(kInjectDepth, 6);
    vocabulary.SetParam(kMutationRate, 200);
    SeedRandom(static_cast<uint32_t>(capacity));
    auto program = vocabulary.NewProgram();
    // The same program is mutated 400 times in a row, so damage done by one mutation would be the
    // input of the next. The small capacities keep the program close to its limit.
    for (int generation = 0; generation < 400; ++generation) {
      program->Mutate();
      ASSERT_TRUE(IsSoundProgram(*program)) << "capacity " << capacity << " generation " << generation;
    }
  }
}

// MutateNodes must keep a node's arity even when the weights leave no primitive of that arity to
// draw. The second part removes every weight, so that terminals have no weighted candidate either.
TEST(Mutation, WeightsThatRuleOutAnArityStillMutate) {
  Vocabulary vocabulary;
  vocabulary.SetParam(kMutationRate, 1024);
  // Every primitive of arity 3 gets value 0 (IF, SetColorRGB, Curve and CurveTo among them).
  for (int i = 0; i < vocabulary.functions.Count(); ++i)
    if (vocabulary.Arity(i) == 3) vocabulary.functions.At(i).weight = 4;
  vocabulary.functions.RebuildChooser();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    auto program = vocabulary.Read("IF Curve 1 2 3 SetColorRGB 4 5 6 CurveTo 7 8 9");
    SeedRandom(seed);
    program->MutateNodes();
    ASSERT_TRUE(IsSoundProgram(*program));
    ASSERT_EQ(program->Length(), 13);
    // The four nodes of arity 3 are IF at 0, Curve at 1, SetColorRGB at 5 and CurveTo at 9. Each
    // of the inner three takes four nodes, which gives the length 1 + 3 * 4 = 13.
    for (int position : {0, 1, 5, 9}) ASSERT_EQ(program->Arity(position), 3);
  }
  vocabulary.SetAllWeights(0);
  vocabulary.functions.RebuildChooser();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    auto program = vocabulary.Read("PROG4 Forward 1 ADD 2 3 IF 4 5 6 Xpos");
    SeedRandom(seed);
    program->Mutate();
    ASSERT_TRUE(IsSoundProgram(*program)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace quillora
