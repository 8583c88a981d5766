// breed_params.cpp: the parameter table with its Start, Create and Fine Tune columns.
#include "engine/breed_params.h"

#include <algorithm>

namespace quillora {

// Holds the preset values of the breeding parameters and fills a BreedParams from one column of
// them. A row's position is its parameter index, shared by the BreedParam enum, FindBreedParam,
// PresetValue and values_, so rows and enumerators must move together. For example, row 7 is
// kMutationRate, with 40, 140 and 90 as its presets.
const std::array<BreedParamInfo, kBreedParamCount>& BreedParamTable() {
  static const std::array<BreedParamInfo, kBreedParamCount> table = {{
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
  return table;
}

// Compares keys exactly, including case and punctuation: "Max Age" gives 28, "max age" gives -1.
// Check for -1 before indexing, since Value and SetValue do no range check.
int FindBreedParam(std::string_view key) {
  const auto& table = BreedParamTable();
  for (int i = 0; i < kBreedParamCount; ++i)
    if (table[i].key == key) return i;
  return -1;
}

// values_ has no initializer of its own; this load gives every element its first value.
BreedParams::BreedParams() { LoadPreset(BreedPreset::kStart); }

// The index is not checked and must lie in 0..44.
int16_t BreedParams::PresetValue(BreedPreset preset, int index) {
  const BreedParamInfo& row = BreedParamTable()[index];
  switch (preset) {
    case BreedPreset::kStart: return row.start;
    case BreedPreset::kCreate: return row.create;
    case BreedPreset::kFineTune: return row.fineTune;
  }
  // Reached only when preset holds a value outside the enumerators; the Start column then serves.
  return row.start;
}

// Overwrites every parameter, including those changed through SetValue, but leaves primitiveCount
// alone.
void BreedParams::LoadPreset(BreedPreset preset) {
  for (int i = 0; i < kBreedParamCount; ++i) values_[i] = PresetValue(preset, i);
}

int16_t BreedParams::ProgramCapacity() const {
  // The clamp works in int, and its 1..1000 result always fits int16_t: -5 gives 1, 200 stays 200,
  // 5000 gives 1000. The stored parameter itself is unchanged.
  return static_cast<int16_t>(std::clamp<int>(MaximumExprSize(), 1, kMaxProgramNodes));
}

}  // namespace quillora
