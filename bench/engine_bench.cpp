// engine_bench.cpp: new and full-grown random programs, the five mutations, both crossovers, and program text.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "drawing/scrawlet_function_set.h"
#include "engine/chrome.h"
#include "engine/random.h"

namespace quillora {
namespace {

// Times how fast programs are made, bred and turned to text and back, using Google Benchmark. Each
// benchmark builds its own Vocabulary, a function set with matching breeding parameters, and all
// but the random-program one take their input from its seed search. Random state lives outside the
// Vocabulary and the search reseeds it, so the generation, mutation and crossover benchmarks call
// SeedRandom after setup, just before their timed loop.
struct Vocabulary {
  ScrawletFunctionSet functions;
  BreedParams params;
  explicit Vocabulary(int capacity = 200, int initialDepth = 9) {
    // The preset comes first, so the size, depth and primitive count set below override whatever
    // it holds.
    params.LoadPreset(BreedPreset::kCreate);
    params.SetValue(kMaximumExprSize, static_cast<int16_t>(capacity));
    params.SetValue(kInitialExprDepth, static_cast<int16_t>(initialDepth));
    params.primitiveCount = static_cast<int16_t>(functions.Count());
  }
  // A random program whose length lies in [low, high], found by trying seeds in order.
  std::unique_ptr<Chrome> ProgramOfLength(int low, int high, uint32_t firstSeed = 1) {
    // The search has no upper limit: a range that no seed can meet under the current size and
    // depth never returns.
    for (uint32_t seed = firstSeed;; ++seed) {
      SeedRandom(seed);
      auto program = std::make_unique<Chrome>(params, functions);
      const int length = program->Length();
      if (length >= low && length <= high) return program;
    }
  }
};

// A new program as the garden makes one: the Create preset (capacity 200, Initial Expr Depth 9),
// a random depth and a coin for full or grow mode, about 18 nodes on average.
void BM_NewProgram(benchmark::State& state) {
  Vocabulary vocabulary;
  SeedRandom(7);
  int64_t nodes = 0;
  for (auto _ : state) {
    Chrome program(vocabulary.params, vocabulary.functions);
    nodes += program.Length();
    benchmark::DoNotOptimize(program.Nodes());
  }
  state.SetItemsProcessed(nodes);
  state.counters["nodes/program"] = benchmark::Counter(static_cast<double>(nodes) / state.iterations());
}
BENCHMARK(BM_NewProgram);

// A random program grown in full mode until it fills its capacity, the size bred programs reach:
// 200 nodes (the default Maximum Expr Size) and 1000 (the largest).
void BM_GrowProgramToCapacity(benchmark::State& state) {
  const int capacity = static_cast<int>(state.range(0));
  Vocabulary vocabulary(capacity, 40);
  auto program = vocabulary.ProgramOfLength(1, capacity);
  SeedRandom(7);
  int64_t nodes = 0;
  for (auto _ : state) {
    program->walkPos = 0;
    program->GrowSubtree(1, 40, true);
    nodes += program->walkPos;
    benchmark::DoNotOptimize(program->Nodes());
  }
  program->walkPos = 0;
  state.SetItemsProcessed(nodes);
  state.counters["nodes/program"] = benchmark::Counter(static_cast<double>(nodes) / state.iterations());
}
BENCHMARK(BM_GrowProgramToCapacity)->ArgName("capacity")->Arg(200)->Arg(1000);

// Each iteration copies the ~200-node parent into the offspring, as a breeding step does, then
// applies the operator.
template <void (Chrome::*Operator)()>
void BM_Mutation(benchmark::State& state) {
  Vocabulary vocabulary;
  auto parent = vocabulary.ProgramOfLength(190, 200);
  Chrome offspring(*parent);
  const int length = parent->Length();
  SeedRandom(11);
  for (auto _ : state) {
    // Starting again from the parent keeps changes from piling up over the iterations; the copy is
    // timed too.
    offspring.Assign(*parent);
    (offspring.*Operator)();
    benchmark::DoNotOptimize(offspring.Nodes());
  }
  // Counts the parent's nodes, whatever length the operator leaves.
  state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_Mutation<&Chrome::MutateTerminals>)->Name("BM_MutateTerminals");
BENCHMARK(BM_Mutation<&Chrome::MutateNodes>)->Name("BM_MutateNodes");
BENCHMARK(BM_Mutation<&Chrome::AdjustConstants>)->Name("BM_AdjustConstants");
BENCHMARK(BM_Mutation<&Chrome::Inject>)->Name("BM_Inject");
BENCHMARK(BM_Mutation<&Chrome::Shrink>)->Name("BM_Shrink");

// The copy alone, the share of each BM_Mutation figure that is not the operator's.
void BM_AssignOnly(benchmark::State& state) {
  Vocabulary vocabulary;
  auto parent = vocabulary.ProgramOfLength(190, 200);
  Chrome offspring(*parent);
  for (auto _ : state) {
    offspring.Assign(*parent);
    benchmark::DoNotOptimize(offspring.Nodes());
  }
}
BENCHMARK(BM_AssignOnly);

template <std::unique_ptr<Chrome> (*Cross)(const Chrome&, const Chrome&)>
void BM_Crossover(benchmark::State& state) {
  Vocabulary vocabulary;
  auto a = vocabulary.ProgramOfLength(180, 199, 1);
  // Starting at seed 5000 rather than 1 keeps the search from simply finding the first parent
  // again.
  auto b = vocabulary.ProgramOfLength(180, 199, 5000);
  SeedRandom(13);
  for (auto _ : state) {
    // The child is freed at the end of each iteration, so its release is timed along with the
    // cross.
    auto child = Cross(*a, *b);
    benchmark::DoNotOptimize(child->Nodes());
  }
  state.SetItemsProcessed(state.iterations() * (a->Length() + b->Length()));
}
BENCHMARK(BM_Crossover<&CrossInsert>)->Name("BM_CrossInsert");
BENCHMARK(BM_Crossover<&CrossSplice>)->Name("BM_CrossSplice");

void BM_ReadAndWrite1000Nodes(benchmark::State& state) {
  Vocabulary vocabulary(1000, 40);
  auto program = vocabulary.ProgramOfLength(950, 1000);
  const int length = program->Length();
  std::string text;
  for (auto _ : state) {
    std::ostringstream out;
    program->WriteText(out, kLayoutFlat);
    text = out.str();
    std::istringstream in(text);
    if (!program->Read(in, true).Ok()) state.SkipWithError("read failed");
  }
  state.SetItemsProcessed(state.iterations() * length);
  state.counters["nodes"] = length;
}
BENCHMARK(BM_ReadAndWrite1000Nodes);

}  // namespace
}  // namespace quillora
