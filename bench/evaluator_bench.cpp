// evaluator_bench.cpp: drawing random programs onto a null surface, beside the bare dispatch floor.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "drawing/evaluator.h"
#include "drawing/null_surface.h"
#include "drawing/primitive_table.h"
#include "drawing/scrawlet_function_set.h"
#include "engine/breed_params.h"
#include "engine/random.h"
#include "engine/scrawlet.h"

namespace quillora {
namespace {

// Routines that run a primitive and count it, to learn how many nodes a drawing executes.
int64_t executedNodes = 0;
template <int Index>
float Counted() {
  ++executedNodes;
  return PrimitiveTable()[Index].routine();
}
// Routines that do nothing but differ, one per primitive: the indirect calls of the floor.
template <int Index>
float Nothing() {
  return static_cast<float>(Index);
}
template <size_t... I>
constexpr std::array<EvalRoutine, sizeof...(I)> Routines(std::index_sequence<I...>, bool counted) {
  return counted ? std::array<EvalRoutine, sizeof...(I)>{&Counted<I>...}
                 : std::array<EvalRoutine, sizeof...(I)>{&Nothing<I>...};
}
const auto kCounted = Routines(std::make_index_sequence<kDrawingPrimitiveCount>{}, true);
const auto kNothing = Routines(std::make_index_sequence<kDrawingPrimitiveCount>{}, false);

// A set of seeded random programs of one size, with what drawing each of them executes.
struct Workload {
  ScrawletFunctionSet functions;
  BreedParams params;
  std::vector<std::unique_ptr<Scrawlet>> programs;
  int64_t programNodes = 0;  // nodes of all programs
  int64_t executed = 0;      // nodes one drawing of every program executes
  NullSurface surface;

  Workload(int low, int high, int capacity, int initialDepth) {
    params.LoadPreset(BreedPreset::kCreate);
    params.SetValue(kMaximumExprSize, static_cast<int16_t>(capacity));
    params.SetValue(kInitialExprDepth, static_cast<int16_t>(initialDepth));
    params.SetValue(kDrawTimeout, 10000);  // nine minutes: never reached here
    params.primitiveCount = static_cast<int16_t>(functions.Count());
    for (uint32_t seed = 1; programs.size() < 64; ++seed) {
      SeedRandom(seed);
      auto program = std::make_unique<Scrawlet>(params, functions);
      const int length = program->Length();
      if (length < low || length > high) continue;
      programNodes += length;
      programs.push_back(std::move(program));
    }
    // Count the executed nodes by drawing each program once with counting routines.
    ScrawletFunctionSet counting;
    for (int index = 0; index < counting.Count(); ++index) counting.At(index).routine = kCounted[index];
    executedNodes = 0;
    for (const auto& program : programs) {
      Scrawlet copy(*program);
      copy.functions = &counting;
      Draw(copy, surface, {&params, false, nullptr});
    }
    executed = executedNodes;
  }
};

Workload& Programs(int size) {
  static Workload small(180, 220, 200, 9);
  static Workload large(900, 1000, 1000, 16);
  return size == 200 ? small : large;
}

// Whole drawings: expand, reset, run; nodes counted as executed.
void BM_Evaluator(benchmark::State& state) {
  Workload& work = Programs(static_cast<int>(state.range(0)));
  DrawOptions options{&work.params, false, nullptr};
  for (auto _ : state)
    for (const auto& program : work.programs) benchmark::DoNotOptimize(Draw(*program, work.surface, options));
  state.SetItemsProcessed(state.iterations() * work.executed);
  state.counters["nodes/program"] = static_cast<double>(work.programNodes) / work.programs.size();
  state.counters["executed/program"] = static_cast<double>(work.executed) / work.programs.size();
}
BENCHMARK(BM_Evaluator)->Arg(200)->Arg(1000);

// The fixed cost of one drawing: a program of one node.
void BM_DrawOneNode(benchmark::State& state) {
  Workload& work = Programs(200);
  Scrawlet program(*work.programs[0]);
  program.Nodes()[0] = {0, 91};  // NUMBER -37, a whole program
  DrawOptions options{&work.params, false, nullptr};
  for (auto _ : state) benchmark::DoNotOptimize(Draw(program, work.surface, options));
}
BENCHMARK(BM_DrawOneNode);

// The floor: the same expanded nodes walked in order, one indirect call each, nothing else.
struct Expanded {
  std::vector<std::vector<EvalNode>> programs;
  int64_t nodes = 0;
  explicit Expanded(Workload& work) {
    for (const auto& program : work.programs) {
      theEvaluator.expand(*program);
      std::vector<EvalNode> expanded(theEvaluator.nodeBuffer, theEvaluator.nodeBuffer + theEvaluator.expandedLength);
      for (EvalNode& node : expanded) node.routine = kNothing[node.function];
      nodes += static_cast<int64_t>(expanded.size());
      programs.push_back(std::move(expanded));
    }
  }
};

float Floor(const std::vector<EvalNode>& nodes) {
  float sum = 0;
  for (const EvalNode& node : nodes) sum += node.routine();
  return sum;
}

void BM_DispatchFloor(benchmark::State& state) {
  Expanded expanded(Programs(static_cast<int>(state.range(0))));
  for (auto _ : state)
    for (const auto& nodes : expanded.programs) benchmark::DoNotOptimize(Floor(nodes));
  state.SetItemsProcessed(state.iterations() * expanded.nodes);
}
BENCHMARK(BM_DispatchFloor)->Arg(200)->Arg(1000);

// Both in one measurement, alternating, so the figure is a ratio: evaluator ns per executed
// node over floor ns per node.
void BM_EvaluatorOverFloor(benchmark::State& state) {
  Workload& work = Programs(static_cast<int>(state.range(0)));
  Expanded expanded(work);
  DrawOptions options{&work.params, false, nullptr};
  using Clock = std::chrono::steady_clock;
  Clock::duration evaluator{}, floor{};
  for (auto _ : state) {
    const auto start = Clock::now();
    for (const auto& program : work.programs) benchmark::DoNotOptimize(Draw(*program, work.surface, options));
    const auto middle = Clock::now();
    for (const auto& nodes : expanded.programs) benchmark::DoNotOptimize(Floor(nodes));
    floor += Clock::now() - middle;
    evaluator += middle - start;
  }
  const double evaluatorPerNode = std::chrono::duration<double, std::nano>(evaluator).count() /
                                  (static_cast<double>(state.iterations()) * work.executed);
  const double floorPerNode = std::chrono::duration<double, std::nano>(floor).count() /
                              (static_cast<double>(state.iterations()) * expanded.nodes);
  state.counters["evaluator_ns/node"] = evaluatorPerNode;
  state.counters["floor_ns/node"] = floorPerNode;
  state.counters["ratio"] = evaluatorPerNode / floorPerNode;
}
BENCHMARK(BM_EvaluatorOverFloor)->Arg(200)->Arg(1000);

}  // namespace
}  // namespace quillora
