// engine_test_support.h: the test vocabulary, program helpers, and a model of the generator that predicts every draw.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/breed_params.h"
#include "engine/chrome.h"
#include "engine/random.h"
#include "tests/engine/test_function_set.h"

namespace quillora {

// Readable node output in failure messages.
void PrintTo(const Node& node, std::ostream* out);

namespace testing {

using Program = std::vector<Node>;

// The test vocabulary with the parameters a running garden starts from (the Create column),
// the primitive count recorded as a population records it.
struct Vocabulary {
  TestFunctionSet functions;
  BreedParams params;

  Vocabulary();
  int Index(std::string_view name) const;
  int Arity(int function) const { return functions.At(function).arity; }
  void SetParam(int index, int value) { params.SetValue(index, static_cast<int16_t>(value)); }
  // Sets one primitive's weight; the chooser is rebuilt by RebuildChooser.
  void SetWeight(std::string_view name, int weight);
  void SetAllWeights(int weight);

  // A program made as a new program is made (this draws random numbers).
  std::unique_ptr<Chrome> NewProgram();
  // A program read from text; the test fails if the text does not read.
  std::unique_ptr<Chrome> Read(std::string_view text);
  // As Read, for a program of the given capacity.
  std::unique_ptr<Chrome> Read(std::string_view text, int capacity);
};

// Overwrites the first nodes of a program's array with these nodes.
void Install(Chrome& program, const Program& nodes);
// Reads text into an existing program; returns the read's result.
LoadResult ReadText(Chrome& program, std::string_view text);
// WriteText into a string.
std::string Written(Chrome& program, int layout = kLayoutFlat);

// The length of the program at the start of nodes, found by the test's own walk over the
// registered arities: -1 when it does not end within limit nodes or names an unknown primitive.
int CompleteLength(const FunctionSet& functions, const Node* nodes, int limit);
// The program of a Chrome, nodes 0..length-1, by the test's own walk.
Program ProgramOf(const Chrome& program);
// Every node of a program a generator or operator made: a registered primitive, its constant
// below its constant range (0 when it has none), and the program complete within capacity.
::testing::AssertionResult IsSoundProgram(const Chrome& program);
// Flat text of a node list, by the test's own rules ("ADD 1 Get_3").
std::string TextOf(const FunctionSet& functions, const Program& program);

// The generator's contract, kept separately so tests can predict draws.
class ModelGenerator {
 public:
  explicit ModelGenerator(uint32_t seed) : next_(seed) {}
  int Next() {
    next_ = next_ * 1103515245u + 12345u;
    return static_cast<int>((next_ >> 16) & 0x7FFF);
  }
  // rand(n) for 0 <= n <= 65536.
  int Rand(int n) { return static_cast<int>(static_cast<int64_t>(Next()) * n / 32768); }
  uint32_t State() const { return next_; }

 private:
  uint32_t next_;
};

// The generator, the chooser and the operators as the algorithms state them, on plain node lists,
// drawing from a ModelGenerator. Used to predict what the engine must produce from a seed.
class Model {
 public:
  Model(const Vocabulary& vocabulary, uint32_t seed);

  ModelGenerator random;

  int Select();
  int Arity(int function) const;
  int ConstantRange(int function) const;
  int SubtreeEnd(const Program& program, int position) const;
  int OpenSlotsBefore(const Program& program, int position) const;

  // Appends one random subtree; the append position is program.size().
  void Grow(Program& program, int capacity, int pending, int depth, bool full);
  Program NewProgram(int capacity);

  void MutateTerminals(Program& program);
  void MutateNodes(Program& program);
  void AdjustConstants(Program& program);
  void Inject(Program& program, int capacity);
  void Shrink(Program& program);
  void Mutate(Program& program, int capacity);

  int AnyPoint(const Program& program);
  int InternalPoint(const Program& program);
  Program CrossInsert(const Program& a, const Program& b, int capacity);
  // Assumes some cut fits, as it does whenever B is shorter than capacity.
  Program CrossSplice(const Program& a, const Program& b, int capacity);

 private:
  Node NewNode(int function) {
    return {static_cast<uint8_t>(function), static_cast<uint8_t>(random.Rand(ConstantRange(function)))};
  }
  template <typename Fits>
  int RedrawUntil(int function, Fits fits) {
    while (!fits(Arity(function))) function = Select();
    return function;
  }

  const Vocabulary& vocabulary_;
  std::vector<float> values_;  // chooser values by function index
  float total_ = 0.0f;
};

}  // namespace testing
}  // namespace quillora
