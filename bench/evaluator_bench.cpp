// evaluator_bench.cpp: drawing random programs onto a null surface, beside the floor of any
// interpreter of the prefix form: the same cursor walk without the routines' work.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "drawing/evaluator.h"
#include "drawing/null_surface.h"
#include "drawing/primitive_table.h"
#include "drawing/routines.h"
#include "drawing/scrawlet_function_set.h"
#include "engine/breed_params.h"
#include "engine/random.h"
#include "engine/scrawlet.h"

namespace quillora {
namespace {

// ---- The programs ----

// A set of seeded random programs of one size.
struct Workload {
  ScrawletFunctionSet functions;
  BreedParams params;
  std::vector<std::unique_ptr<Scrawlet>> programs;
  int64_t programNodes = 0;  // nodes of all programs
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
  }
};

Workload& Programs(int size) {
  static Workload small(180, 220, 200, 9);
  static Workload large(900, 1000, 1000, 16);
  return size == 200 ? small : large;
}

// ---- What a drawing's control primitives decided ----

// The primitives whose walk depends on values: how often LOOP ran its body, which branch IF
// took, how many passes Flip or Flop made, whether CALLSUB entered the subroutine.
enum class Control { kNone, kLoop, kIf, kMirror, kCallsub };

Control ControlOf(EvalRoutine routine) {
  if (routine == &routines::LOOP) return Control::kLoop;
  if (routine == &routines::IF) return Control::kIf;
  if (routine == &routines::Flip || routine == &routines::Flop) return Control::kMirror;
  if (routine == &routines::CALLSUB) return Control::kCallsub;
  return Control::kNone;
}

// Records, while the real routines draw, every executed node and each control primitive's
// decision (its tape entry) in the order the run entered them.
struct Recorder {
  struct Frame {
    int tapeSlot;
    int children = 0;         // arguments (and passes) evaluated directly
    int firstChildLast = -1;  // the last node of the first of them
    int secondChildAt = -1;   // the node the second began at
  };
  std::vector<Frame> frames;
  std::vector<int> tape;
  int64_t executed = 0;
};
Recorder recorder;

template <int Index>
float Recorded() {
  const Evaluator& ev = theEvaluator;
  ++recorder.executed;
  if (!recorder.frames.empty()) {
    Recorder::Frame& parent = recorder.frames.back();
    if (++parent.children == 2) parent.secondChildAt = ev.cursor;
  }
  const EvalRoutine routine = PrimitiveTable()[Index].routine;
  const Control control = ControlOf(routine);
  const int slot = control == Control::kNone ? -1 : static_cast<int>(recorder.tape.size());
  if (slot >= 0) recorder.tape.push_back(0);
  recorder.frames.push_back({slot});
  const float value = routine();
  const Recorder::Frame frame = recorder.frames.back();
  recorder.frames.pop_back();
  switch (control) {
    case Control::kLoop: recorder.tape[slot] = frame.children - 1; break;  // the count, then the passes
    case Control::kIf: recorder.tape[slot] = frame.secondChildAt == frame.firstChildLast + 1; break;  // then
    case Control::kMirror:
    case Control::kCallsub: recorder.tape[slot] = frame.children; break;
    case Control::kNone: break;
  }
  if (!recorder.frames.empty() && recorder.frames.back().children == 1)
    recorder.frames.back().firstChildLast = ev.cursor;
  return value;
}

// ---- The floor ----

// The cursor walk of the evaluator over the same expanded nodes, one indirect call per executed
// node, each routine pulling its arguments through the cursor, skipping what IF and DEFSUB skip
// and going back where LOOP, Flip, Flop and CALLSUB go back, as the tape says. It does nothing
// else: no arithmetic, no turtle, no surface, no limits.
struct FloorWalk {
  const EvalNode* nodes = nullptr;
  int cursor = 0;
  const int* tape = nullptr;
  int subroutineStart = -1;
  int64_t executed = 0;
};
FloorWalk walk;

template <bool kCount>
float FloorNext() {
  ++walk.cursor;
  if constexpr (kCount) ++walk.executed;
  return walk.nodes[walk.cursor].routine();
}
void FloorSkip() {
  int pending = 1;
  do pending += walk.nodes[++walk.cursor].arity - 1;
  while (pending > 0);
}

// Each routine's own constant keeps the compiler from folding routines with equal bodies into
// one, which would make the indirect calls easier to predict than the evaluator's.
template <bool kCount, int Index, int Arity>
float FloorPull() {
  float sum = Index;
  for (int argument = 0; argument < Arity; ++argument) sum += FloorNext<kCount>();
  return sum;
}
template <bool kCount, int Index>
float FloorLoop() {
  const int passes = *walk.tape++;  // the tape is in the order the nodes were entered
  const float count = FloorNext<kCount>();
  const int mark = walk.cursor;
  for (int pass = 0; pass < passes; ++pass) {
    walk.cursor = mark;
    FloorNext<kCount>();
  }
  return count + Index;
}
template <bool kCount, int Index>
float FloorIf() {
  const bool then = *walk.tape++ != 0;
  float value = FloorNext<kCount>();
  if (then) {
    value += FloorNext<kCount>();
    FloorSkip();
  } else {
    FloorSkip();
    value += FloorNext<kCount>();
  }
  return value + Index;
}
template <bool kCount, int Index>
float FloorMirror() {
  const int passes = *walk.tape++;
  const int mark = walk.cursor;
  float value = Index;
  for (int pass = 0; pass < passes; ++pass) {
    walk.cursor = mark;
    value += FloorNext<kCount>();
  }
  return value;
}
template <bool kCount, int Index>
float FloorDefsub() {
  if (walk.subroutineStart < 0) walk.subroutineStart = walk.cursor;
  FloorSkip();
  return Index;
}
template <bool kCount, int Index>
float FloorCallsub() {
  if (*walk.tape++ == 0) return Index;
  const int caller = walk.cursor;
  walk.cursor = walk.subroutineStart;
  const float value = FloorNext<kCount>();
  walk.cursor = caller;
  return value + Index;
}

template <bool kCount, int Index>
EvalRoutine FloorRoutine() {
  const PrimitiveRecord& record = PrimitiveTable()[Index];
  if (record.routine == &routines::DEFSUB) return &FloorDefsub<kCount, Index>;
  switch (ControlOf(record.routine)) {
    case Control::kLoop: return &FloorLoop<kCount, Index>;
    case Control::kIf: return &FloorIf<kCount, Index>;
    case Control::kMirror: return &FloorMirror<kCount, Index>;
    case Control::kCallsub: return &FloorCallsub<kCount, Index>;
    case Control::kNone: break;
  }
  constexpr EvalRoutine kPulls[] = {&FloorPull<kCount, Index, 0>, &FloorPull<kCount, Index, 1>,
                                    &FloorPull<kCount, Index, 2>, &FloorPull<kCount, Index, 3>,
                                    &FloorPull<kCount, Index, 4>};
  return kPulls[record.arity];
}

using RoutineTable = std::array<EvalRoutine, kDrawingPrimitiveCount>;
template <size_t... I>
RoutineTable Recorders(std::index_sequence<I...>) {
  return {&Recorded<I>...};
}
template <bool kCount, size_t... I>
RoutineTable FloorRoutines(std::index_sequence<I...>) {
  return {FloorRoutine<kCount, I>()...};
}
// One program ready for the floor: its expanded nodes with the floor's routines, its tape, and
// how many nodes its drawing executes.
struct FloorProgram {
  std::vector<EvalNode> nodes;
  std::vector<int> tape;
  int64_t executed = 0;
};

float WalkFloor(const FloorProgram& program) {
  walk.nodes = program.nodes.data();
  walk.cursor = 0;
  walk.tape = program.tape.data();
  walk.subroutineStart = -1;
  return walk.nodes[0].routine();
}

// The floor programs of a workload, recorded from real drawings and checked: the counting floor
// must execute every node the drawing executed, read its whole tape and stop on the node where
// the drawing stopped.
struct Floor {
  std::vector<FloorProgram> programs;
  int64_t executed = 0;
  bool sound = true;

  explicit Floor(Workload& work) {
    static const RoutineTable recording = Recorders(std::make_index_sequence<kDrawingPrimitiveCount>{});
    static const RoutineTable counting = FloorRoutines<true>(std::make_index_sequence<kDrawingPrimitiveCount>{});
    static const RoutineTable plain = FloorRoutines<false>(std::make_index_sequence<kDrawingPrimitiveCount>{});
    ScrawletFunctionSet recordingSet;
    for (int index = 0; index < recordingSet.Count(); ++index) recordingSet.At(index).routine = recording[index];
    for (const auto& program : work.programs) {
      Scrawlet copy(*program);
      copy.functions = &recordingSet;
      recorder = Recorder{};
      Draw(copy, work.surface, {&work.params, false, nullptr});
      FloorProgram floor;
      floor.nodes.assign(theEvaluator.nodeBuffer, theEvaluator.nodeBuffer + theEvaluator.expandedLength);
      floor.tape = recorder.tape;
      floor.executed = recorder.executed;
      const int lastNode = theEvaluator.run.nodesRead - 1;
      sound = sound && !theEvaluator.halted;

      for (EvalNode& node : floor.nodes) node.routine = counting[node.function];
      walk.executed = 1;  // the root
      WalkFloor(floor);
      sound = sound && walk.executed == floor.executed && walk.tape == floor.tape.data() + floor.tape.size() &&
              walk.cursor == lastNode;
      for (EvalNode& node : floor.nodes) node.routine = plain[node.function];
      executed += floor.executed;
      programs.push_back(std::move(floor));
    }
  }
};

// ---- The benchmarks ----

// Whole drawings: expand, reset, run; nodes counted as executed.
void BM_Evaluator(benchmark::State& state) {
  Workload& work = Programs(static_cast<int>(state.range(0)));
  const Floor floor(work);
  DrawOptions options{&work.params, false, nullptr};
  for (auto _ : state)
    for (const auto& program : work.programs) benchmark::DoNotOptimize(Draw(*program, work.surface, options));
  state.SetItemsProcessed(state.iterations() * floor.executed);
  state.counters["nodes/program"] = static_cast<double>(work.programNodes) / work.programs.size();
  state.counters["executed/program"] = static_cast<double>(floor.executed) / work.programs.size();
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

// The floor alone, nodes counted as executed.
void BM_CursorWalkFloor(benchmark::State& state) {
  const Floor floor(Programs(static_cast<int>(state.range(0))));
  if (!floor.sound) state.SkipWithError("the floor's walk is not the drawing's");
  for (auto _ : state)
    for (const FloorProgram& program : floor.programs) benchmark::DoNotOptimize(WalkFloor(program));
  state.SetItemsProcessed(state.iterations() * floor.executed);
}
BENCHMARK(BM_CursorWalkFloor)->Arg(200)->Arg(1000);

// Both in one measurement: the programs in batches of eight, each batch drawn and walked in turn
// (which goes first alternating), so a preemption or a busy neighbour slows both halves alike.
// Both execute the same nodes, so the ratio is evaluator ns per executed node over floor ns per
// executed node.
void BM_EvaluatorOverFloor(benchmark::State& state) {
  Workload& work = Programs(static_cast<int>(state.range(0)));
  const Floor floor(work);
  if (!floor.sound) state.SkipWithError("the floor's walk is not the drawing's");
  DrawOptions options{&work.params, false, nullptr};
  constexpr size_t kBatch = 8;
  using Clock = std::chrono::steady_clock;
  Clock::duration evaluator{}, floorTime{};
  bool evaluatorFirst = true;
  auto drawBatch = [&](size_t first) {
    const auto start = Clock::now();
    for (size_t i = first; i < first + kBatch && i < work.programs.size(); ++i)
      benchmark::DoNotOptimize(Draw(*work.programs[i], work.surface, options));
    evaluator += Clock::now() - start;
  };
  auto walkBatch = [&](size_t first) {
    const auto start = Clock::now();
    for (size_t i = first; i < first + kBatch && i < floor.programs.size(); ++i)
      benchmark::DoNotOptimize(WalkFloor(floor.programs[i]));
    floorTime += Clock::now() - start;
  };
  for (auto _ : state) {
    for (size_t first = 0; first < work.programs.size(); first += kBatch) {
      if (evaluatorFirst) {
        drawBatch(first);
        walkBatch(first);
      } else {
        walkBatch(first);
        drawBatch(first);
      }
      evaluatorFirst = !evaluatorFirst;
    }
  }
  const double nodes = static_cast<double>(state.iterations()) * static_cast<double>(floor.executed);
  const double evaluatorPerNode = std::chrono::duration<double, std::nano>(evaluator).count() / nodes;
  const double floorPerNode = std::chrono::duration<double, std::nano>(floorTime).count() / nodes;
  state.SetItemsProcessed(state.iterations() * floor.executed);
  state.counters["evaluator_ns/node"] = evaluatorPerNode;
  state.counters["floor_ns/node"] = floorPerNode;
  state.counters["ratio"] = evaluatorPerNode / floorPerNode;
}
BENCHMARK(BM_EvaluatorOverFloor)->Arg(200)->Arg(1000);

}  // namespace
}  // namespace quillora
