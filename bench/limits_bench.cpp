// limits_bench.cpp: how well drawings keep their limits: time overrun of heavy programs, the work a tick allows, and
// the stack a recursion level costs.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "drawing/evaluator.h"
#include "drawing/null_surface.h"
#include "drawing/pane_mapping.h"
#include "drawing/primitive_table.h"
#include "drawing/scrawlet_function_set.h"
#include "drawing/tick_clock.h"
#include "engine/breed_params.h"
#include "engine/random.h"
#include "engine/scrawlet.h"
#include "platform/painter_surface.h"

namespace quillora {
namespace {

struct Vocabulary {
  ScrawletFunctionSet functions;
  BreedParams params;
  Vocabulary() {
    params.LoadPreset(BreedPreset::kCreate);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
    params.SetValue(kMaximumExprSize, 1000);
  }
  std::unique_ptr<Scrawlet> Read(const std::string& text) {
    auto scrawlet = std::make_unique<Scrawlet>(params, functions);
    std::istringstream in(text);
    if (!scrawlet->Chrome::Read(in, true).Ok()) return nullptr;
    return scrawlet;
  }
};

std::string Nest(const std::string& head, const std::string& leaf, int times) {
  std::string program = leaf;
  for (int i = 0; i < times; ++i) program = "(" + head + " " + program + ")";
  return program;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Heavy programs, each slow in its own way, painted into a 1920x1080 pane on the real clock
// under Draw Timeout: 30 nested Flips around a leaf of 181 full-pane CircleBig under the widest
// pen; loops of full-pane filled ellipses under a wide pen; a loop of wide-pen arcs; a loop of
// long lines across the pane; and a loop of pane-sized squares. Each is drawn five times;
// reported are each program's worst time over its limit and the worst of all.
struct HeavyProgram {
  const char* name;
  std::string text;
};
std::vector<HeavyProgram> HeavyPrograms() {
  const std::string leaf = "(PROG4 (SetPenSize (MUL 127 2)) 0 0 " + Nest("CircleBig", "(MUL 127 127)", 181) + ")";
  // Each loop runs 127 times over, so that every program outlasts the longest limit.
  const auto repeated = [](const std::string& body) { return "(LOOP 127 " + body + ")"; };
  return {
      {"flipped_circles", Nest("Flip", leaf, 30)},
      {"filled_ellipses", repeated("(PROG4 (SetPenSize 60) 0 0 (LOOP (MUL 127 127) (PROG4 (SetColor2 LoopCount) "
                                   "(EllipseBig (MUL 120 4) (MUL 100 3)) (Turn 7) 0)))")},
      {"wide_arcs",
       repeated(
           "(PROG4 (SetPenSize 40) 0 0 (LOOP (MUL 127 127) (PROG4 (SetColor2 LoopCount) (ArcTo (MUL 120 3) (MUL 90 2)) "
           "(Turn 13) 0)))")},
      {"long_lines", repeated("(LOOP (MUL 127 127) (PROG4 (SetPenSize 9) (Forward (MUL 120 5)) (Turn 91) 0))")},
      {"squares", repeated("(LOOP (MUL 127 127) (PROG4 (SetColor2 LoopCount) (Square (MUL 120 3)) (Turn 3) 0))")},
  };
}

void BM_TimeLimitOverrun(benchmark::State& state) {
  const bool antialias = state.range(0) != 0;
  const int timeout = static_cast<int>(state.range(1));
  Vocabulary v;
  v.params.SetValue(kDrawTimeout, static_cast<int16_t>(timeout));
  v.params.SetValue(kMaximumLoops, 32767);
  std::vector<std::pair<std::string, std::unique_ptr<Scrawlet>>> programs;
  for (const HeavyProgram& program : HeavyPrograms()) {
    auto scrawlet = v.Read(program.text);
    if (!scrawlet) {
      state.SkipWithError(("cannot read " + std::string(program.name)).c_str());
      return;
    }
    programs.emplace_back(program.name, std::move(scrawlet));
  }
  QImage image(1920, 1080, QImage::Format_RGB32);
  PaneMappingRequest request;
  request.clientWidth = image.width();
  request.clientHeight = image.height();
  request.scale = 400;
  const DeviceMapping mapping = ComputePaneMapping(request).device;
  std::vector<double> worst(programs.size(), 0.0);
  double total = 0;
  for (auto _ : state) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      image.fill(Qt::white);
      QPainter painter(&image);
      PainterSurface::Options options;
      options.antialias = antialias;
      PainterSurface surface(painter, mapping, options);
      const auto start = std::chrono::steady_clock::now();
      Draw(*programs[p].second, surface, {&v.params, false, nullptr});
      const double ratio = Seconds(std::chrono::steady_clock::now() - start) / (timeout / TickClock::kTicksPerSecond);
      worst[p] = std::max(worst[p], ratio);
      total += ratio;
    }
  }
  double worstOfAll = 0;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    state.counters["worst_ratio_" + programs[p].first] = worst[p];
    worstOfAll = std::max(worstOfAll, worst[p]);
  }
  state.counters["worst_ratio"] = worstOfAll;
  state.counters["mean_ratio"] = total / static_cast<double>(state.iterations() * programs.size());
}
BENCHMARK(BM_TimeLimitOverrun)
    ->ArgNames({"antialias", "ticks"})
    ->Args({0, 20})
    ->Args({1, 20})
    ->Args({0, 70})
    ->Args({1, 70})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The fastest nodes there are (a chain of additions of constants, 999 nodes), under a still
// clock: the node rate the node budget must stay above.
void BM_PeakNodeRate(benchmark::State& state) {
  Vocabulary v;
  auto scrawlet = v.Read(Nest("ADD 1", "1", 499));
  NullSurface surface;
  ManualTickClock still;
  int64_t nodes = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Draw(*scrawlet, surface, {&v.params, false, &still}));
    nodes += theEvaluator.nodesEvaluated();
  }
  state.SetItemsProcessed(nodes);
  state.counters["nodes_per_tick"] =
      benchmark::Counter(static_cast<double>(nodes) / TickClock::kTicksPerSecond, benchmark::Counter::kIsRate);
  state.counters["budget_per_tick"] = static_cast<double>(RunBudget::kNodesPerTick);
}
BENCHMARK(BM_PeakNodeRate);

// The fastest ink calls a pane makes (lines of no length, which the painter draws nothing for),
// on a 1920x1080 pane under a still clock: the rate the ink budget must stay above.
void BM_PeakInkRate(benchmark::State& state) {
  Vocabulary v;
  v.params.SetValue(kMaximumLoops, 32767);
  auto scrawlet = v.Read("(LOOP (MUL 127 127) (Forward 0))");
  QImage image(1920, 1080, QImage::Format_RGB32);
  PaneMappingRequest request;
  request.clientWidth = image.width();
  request.clientHeight = image.height();
  const DeviceMapping mapping = ComputePaneMapping(request).device;
  ManualTickClock still;
  int64_t ink = 0;
  for (auto _ : state) {
    QPainter painter(&image);
    PainterSurface surface(painter, mapping);
    Draw(*scrawlet, surface, {&v.params, false, &still});
    ink += theEvaluator.inkCalls;
  }
  state.SetItemsProcessed(ink);
  state.counters["ink_per_tick"] =
      benchmark::Counter(static_cast<double>(ink) / TickClock::kTicksPerSecond, benchmark::Counter::kIsRate);
  state.counters["budget_per_tick"] = static_cast<double>(RunBudget::kInkCallsPerTick);
}
BENCHMARK(BM_PeakInkRate)->Unit(benchmark::kMillisecond);

// The machine stack one recursion level costs: NUMBER's routine is replaced by one that notes
// how deep the stack is, and the program recurses through a level of state.range(0) routines.
uintptr_t lowestFrame = 0;
float DeepestNumber() {
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (lowestFrame == 0 || here < lowestFrame) lowestFrame = here;
  return 1.0f;
}

void BM_StackPerRecursionLevel(benchmark::State& state) {
  const int routinesPerLevel = static_cast<int>(state.range(0));
  Vocabulary v;
  v.functions.At(0).routine = &DeepestNumber;  // NUMBER
  // Each level: (ADD 1 ...) with Abs around the call until the level has its routines.
  const std::string level = "(ADD 1 " + Nest("Abs", "CALLSUB", routinesPerLevel - 2) + ")";
  auto scrawlet = v.Read("(PROG4 (DEFSUB " + level + ") 0 0 CALLSUB)");
  ManualTickClock still;
  NullSurface surface;
  double perLevel = 0;
  for (auto _ : state) {
    uintptr_t lowest[2];
    const int depths[2] = {1000, 5000};
    for (int i = 0; i < 2; ++i) {
      v.params.SetValue(kRecursionDepth, static_cast<int16_t>(depths[i]));
      lowestFrame = 0;
      Draw(*scrawlet, surface, {&v.params, false, &still});
      lowest[i] = lowestFrame;
    }
    perLevel = static_cast<double>(lowest[0] - lowest[1]) / (depths[1] - depths[0]);
  }
  state.counters["bytes_per_level"] = perLevel;
  state.counters["bytes_per_routine"] = perLevel / routinesPerLevel;
}
BENCHMARK(BM_StackPerRecursionLevel)->ArgNames({"routines"})->Arg(2)->Arg(10)->Arg(100)->Iterations(3);

}  // namespace
}  // namespace quillora
