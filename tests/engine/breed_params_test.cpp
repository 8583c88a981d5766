// breed_params_test.cpp: the 45 breeding parameters, their keys and preset columns, and the program capacity they give.
#include "engine/breed_params.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <array>
#include <string>

#include "tests/engine/engine_test_support.h"

namespace quillora {
namespace {

// Checks the breeding parameters against a hand-written table with one row per index: the key and
// the value in each of three presets. The row's position is the parameter's index, which
// PresetValue, Value, SetValue, the named accessors and FindBreedParam all share. The later tests
// follow one parameter, Maximum Expr Size, into the programs made from it: it is limited to a
// usable capacity, and a program takes that capacity when it is made.
struct ParamRow {
  const char* key;
  int start;
  int create;
  int fineTune;
};

constexpr std::array<ParamRow, 45> kParameters = {{
    {"Draw Timeout", 20, 20, 20},
    {"Full Screen Timeout", 70, 70, 70},
    {"Maximum Loops", 40, 40, 40},
    {"Recursion Depth", 4, 4, 4},
    {"Maximum Expr Size", 200, 200, 200},
    {"Initial Expr Depth", 6, 9, 9},
    {"Inject Depth", 3, 3, 2},
    {"Mutation Rate", 40, 140, 90},
    {"Terminal Mute Wght", 100, 150, 200},
    {"Constant Adj Wght", 150, 100, 300},
    {"Node Mute Weight", 100, 100, 75},
    {"Inject Mute Weight", 100, 100, 50},
    {"Shrink Mute Weight", 100, 100, 175},
    {"Cross with Self?", 1, 1, 1},
    {"Splice Cross Weight", 20, 40, 20},
    {"Any Cross Point", 40, 70, 70},
    {"Crossover Weight", 70, 70, 70},
    {"Mutation Weight", 10, 10, 10},
    {"Annealing Weight", 0, 0, 0},
    {"Copy Weight", 10, 10, 10},
    {"Select Method", 5, 0, 0},
    {"Greediness", 3, 3, 3},
    {"Tournament Size", 5, 3, 3},
    {"Mate Radius", 50, 7, 7},
    {"Gauss Region", 0, 0, 0},
    {"Repeat Eval?", 1, 1, 1},
    {"Cog Number", 0, 0, 0},
    {"KillTournament", 2, 1, 1},
    {"Max Age", 1000, 1000, 1000},
    {"Parsimony", 0, 0, 0},
    {"Isolation", 500, 500, 500},
    {"DonateMethod", 2, 2, 2},
    {"RetrieveMethod", 0, 0, 0},
    {"FitnessCases", 20, 3000, 3000},
    {"TestCases", 100, 1440, 1440},
    {"Popsize", 1000, 0, 0},
    {"TestMethod", 0, 0, 0},
    {"VariableCount", 20, 0, 0},
    {"P38", 0, 0, 0},
    {"P39", 0, 0, 0},
    {"P40", 0, 0, 0},
    {"P41", 0, 0, 0},
    {"P42", 0, 0, 0},
    {"P43", 0, 0, 0},
    {"P44", 0, 0, 0},
}};

TEST(BreedParams, TableHasEveryKeyAndPresetInOrder) {
  const auto& table = BreedParamTable();
  for (int i = 0; i < kBreedParamCount; ++i) {
    SCOPED_TRACE(kParameters[i].key);
    EXPECT_EQ(table[i].key, kParameters[i].key);
    EXPECT_EQ(BreedParams::PresetValue(BreedPreset::kStart, i), kParameters[i].start);
    EXPECT_EQ(BreedParams::PresetValue(BreedPreset::kCreate, i), kParameters[i].create);
    EXPECT_EQ(BreedParams::PresetValue(BreedPreset::kFineTune, i), kParameters[i].fineTune);
    // Looking the key up must lead back to its own row, which also means that no two parameters
    // may share a key.
    EXPECT_EQ(FindBreedParam(kParameters[i].key), i);
  }
}

TEST(BreedParams, StartsFromTheStartColumnAndLoadsEachPreset) {
  BreedParams params;
  // The number of primitives is not one of the 45 rows; it starts at 0 and whoever builds a
  // vocabulary has to supply it.
  EXPECT_EQ(params.primitiveCount, 0);
  for (int i = 0; i < kBreedParamCount; ++i) EXPECT_EQ(params.Value(i), kParameters[i].start) << kParameters[i].key;
  // Loading a preset replaces the values left by the one before it: Mutation Rate goes from 40 to
  // 140 here and to 90 with the next preset.
  params.LoadPreset(BreedPreset::kCreate);
  for (int i = 0; i < kBreedParamCount; ++i) EXPECT_EQ(params.Value(i), kParameters[i].create) << kParameters[i].key;
  params.LoadPreset(BreedPreset::kFineTune);
  for (int i = 0; i < kBreedParamCount; ++i) EXPECT_EQ(params.Value(i), kParameters[i].fineTune) << kParameters[i].key;
}

TEST(BreedParams, KeysMatchExactly) {
  EXPECT_EQ(FindBreedParam("Mutation Rate"), kMutationRate);
  // Unlike the lookup of primitives by name, this one respects case.
  EXPECT_EQ(FindBreedParam("mutation rate"), -1);
  EXPECT_EQ(FindBreedParam("Cross with Self"), -1);
  EXPECT_EQ(FindBreedParam("Mutation Rate "), -1);
  EXPECT_EQ(FindBreedParam(""), -1);
  // The last key is P44, at index 44, so P45 is the first name past the table.
  EXPECT_EQ(FindBreedParam("P45"), -1);
}

TEST(BreedParams, NamedAccessorsReadTheirIndex) {
  struct Accessor {
    int index;
    int16_t (BreedParams::*read)() const;
  };
  const Accessor accessors[] = {
      {0, &BreedParams::DrawTimeout},       {1, &BreedParams::FullScreenTimeout}, {2, &BreedParams::MaximumLoops},
      {3, &BreedParams::RecursionDepth},    {4, &BreedParams::MaximumExprSize},   {5, &BreedParams::InitialExprDepth},
      {6, &BreedParams::InjectDepth},       {7, &BreedParams::MutationRate},      {8, &BreedParams::TerminalMuteWeight},
      {9, &BreedParams::ConstantAdjWeight}, {10, &BreedParams::NodeMuteWeight},   {11, &BreedParams::InjectMuteWeight},
      {12, &BreedParams::ShrinkMuteWeight}, {13, &BreedParams::CrossWithSelf},    {14, &BreedParams::SpliceCrossWeight},
      {15, &BreedParams::AnyCrossPoint},    {37, &BreedParams::VariableCount},
  };
  for (const Accessor& accessor : accessors) {
    BreedParams params;
    params.SetValue(accessor.index, static_cast<int16_t>(-1234));
    EXPECT_EQ((params.*accessor.read)(), -1234) << kParameters[accessor.index].key;
  }
}

struct CapacityCase {
  int maximumExprSize;
  int capacity;
};
void PrintTo(const CapacityCase& c, std::ostream* out) { *out << "Maximum Expr Size " << c.maximumExprSize; }

class ProgramCapacity : public ::testing::TestWithParam<CapacityCase> {};

// A hand-edited settings file may hold any value; no program may hold more than 1000 nodes.
TEST_P(ProgramCapacity, IsMaximumExprSizeWithinOneToOneThousand) {
  testing::Vocabulary vocabulary;
  vocabulary.SetParam(kMaximumExprSize, GetParam().maximumExprSize);
  EXPECT_EQ(vocabulary.params.ProgramCapacity(), GetParam().capacity);
  // The limited value has to reach the program itself, not just the parameter's accessor.
  EXPECT_EQ(vocabulary.NewProgram()->Capacity(), GetParam().capacity);
}

// Both limits are tried on and just beyond the edge: 1000 stays, 1001 becomes 1000, 1 stays and 0
// becomes 1. The two ends of the 16-bit range are limited in the same way.
INSTANTIATE_TEST_SUITE_P(BreedParams, ProgramCapacity,
                         ::testing::Values(CapacityCase{200, 200}, CapacityCase{3, 3}, CapacityCase{1, 1},
                                           CapacityCase{1000, 1000}, CapacityCase{1001, 1000},
                                           CapacityCase{32767, 1000}, CapacityCase{0, 1}, CapacityCase{-5, 1},
                                           CapacityCase{-32768, 1}));

TEST(BreedParams, OversizedMaximumExprSizeNeverMakesAProgramOverOneThousandNodes) {
  testing::Vocabulary vocabulary;
  vocabulary.SetParam(kMaximumExprSize, 30000);
  vocabulary.SetParam(kInitialExprDepth, 40);
  vocabulary.SetWeight("PROG4", 3000);  // bushy trees that press against the capacity
  // The chooser holds values derived from the weights, here 3000 / (4 + 2) = 500 for PROG4, so it
  // is rebuilt after the weight changes and before the first draw.
  vocabulary.functions.RebuildChooser();
  int longest = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SeedRandom(seed);
    auto program = vocabulary.NewProgram();
    ASSERT_TRUE(testing::IsSoundProgram(*program));
    longest = std::max(longest, program->Length());
  }
  EXPECT_LE(longest, 1000);
  // Without this lower bound the test would also pass if the programs stayed small and never came
  // near the limit.
  EXPECT_GT(longest, 900);
}

TEST(BreedParams, ACapacityChangeAffectsOnlyProgramsMadeAfterIt) {
  testing::Vocabulary vocabulary;
  auto before = vocabulary.NewProgram();
  vocabulary.SetParam(kMaximumExprSize, 50);
  auto after = vocabulary.NewProgram();
  // The first program keeps the 200 it was made with, although the shared parameter now says 50.
  EXPECT_EQ(before->Capacity(), 200);
  EXPECT_EQ(after->Capacity(), 50);
}

}  // namespace
}  // namespace quillora
