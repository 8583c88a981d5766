// breed_params.h: the 45 named integer parameters that steer program size, limits, mutation and crossover.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quillora {

// Parameter indices, in the order of the settings keys.
enum BreedParam : int {
  kDrawTimeout = 0,
  kFullScreenTimeout = 1,
  kMaximumLoops = 2,
  kRecursionDepth = 3,
  kMaximumExprSize = 4,
  kInitialExprDepth = 5,
  kInjectDepth = 6,
  kMutationRate = 7,
  kTerminalMuteWeight = 8,
  kConstantAdjWeight = 9,
  kNodeMuteWeight = 10,
  kInjectMuteWeight = 11,
  kShrinkMuteWeight = 12,
  kCrossWithSelf = 13,
  kSpliceCrossWeight = 14,
  kAnyCrossPoint = 15,
  kVariableCount = 37,
  kBreedParamCount = 45,
};

// The preset columns of the parameter table.
enum class BreedPreset { kStart, kCreate, kFineTune };

// One row of the parameter table.
struct BreedParamInfo {
  std::string_view key;  // the settings key, written exactly so ("Cross with Self?")
  int16_t start;
  int16_t create;
  int16_t fineTune;
};

const std::array<BreedParamInfo, kBreedParamCount>& BreedParamTable();
// The index of the parameter with exactly this settings key, or -1.
int FindBreedParam(std::string_view key);

// Programs are limited to this many nodes: the evaluator's buffer holds no more.
inline constexpr int kMaxProgramNodes = 1000;

class BreedParams {
 public:
  BreedParams();  // the Start column
  virtual ~BreedParams() = default;

  int16_t Value(int index) const { return values_[index]; }
  void SetValue(int index, int16_t value) { values_[index] = value; }
  void LoadPreset(BreedPreset preset);
  static int16_t PresetValue(BreedPreset preset, int index);

  // The function set's size, recorded by whoever makes programs and copied into each of them.
  int16_t primitiveCount = 0;

  int16_t DrawTimeout() const { return values_[kDrawTimeout]; }
  int16_t FullScreenTimeout() const { return values_[kFullScreenTimeout]; }
  int16_t MaximumLoops() const { return values_[kMaximumLoops]; }
  int16_t RecursionDepth() const { return values_[kRecursionDepth]; }
  int16_t MaximumExprSize() const { return values_[kMaximumExprSize]; }
  int16_t InitialExprDepth() const { return values_[kInitialExprDepth]; }
  int16_t InjectDepth() const { return values_[kInjectDepth]; }
  int16_t MutationRate() const { return values_[kMutationRate]; }
  int16_t TerminalMuteWeight() const { return values_[kTerminalMuteWeight]; }
  int16_t ConstantAdjWeight() const { return values_[kConstantAdjWeight]; }
  int16_t NodeMuteWeight() const { return values_[kNodeMuteWeight]; }
  int16_t InjectMuteWeight() const { return values_[kInjectMuteWeight]; }
  int16_t ShrinkMuteWeight() const { return values_[kShrinkMuteWeight]; }
  int16_t CrossWithSelf() const { return values_[kCrossWithSelf]; }
  int16_t SpliceCrossWeight() const { return values_[kSpliceCrossWeight]; }
  int16_t AnyCrossPoint() const { return values_[kAnyCrossPoint]; }
  int16_t VariableCount() const { return values_[kVariableCount]; }

  // The capacity of a program made now: Maximum Expr Size bounded to 1..1000, because a
  // hand-edited settings file may hold any value and no program may outgrow the evaluator.
  int16_t ProgramCapacity() const;

 private:
  std::array<int16_t, kBreedParamCount> values_;
};

}  // namespace quillora
