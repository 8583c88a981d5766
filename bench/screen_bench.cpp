// screen_bench.cpp: breeding generations of a 5x5 screen, bare and painted, and screen files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "drawing/scrawlet_function_set.h"
#include "drawing/tick_clock.h"
#include "engine/random.h"
#include "engine/screen_file.h"
#include "engine/screen_history.h"
#include "engine/screen_population.h"
#include "platform/atomic_file.h"
#include "platform/delivered_screens.h"
#include "platform/screen_canvas.h"

namespace quillora {
namespace {

// Panes that do nothing: the engine's own cost.
class NullPane : public ScrawletPane {
 public:
  void Repaint() override {}
  void RefreshMarks() override {}
  void ShowScrawlet(Scrawlet&) override {}
  void CoverMainWindow() override {}
};
class NullPanes : public PaneFactory {
 public:
  std::unique_ptr<ScrawletPane> MakePane(Scrawlet&) override { return std::make_unique<NullPane>(); }
};

constexpr int kRows = 5, kColumns = 5;

struct Garden {
  ScrawletFunctionSet functions;
  BreedParams params;
  Garden() { params.LoadPreset(BreedPreset::kCreate); }
};

// A 5x5 screen: default-parameter random programs with parents in cells 0 and 12, or the
// delivered MOSAIC screen (designed programs, heavier to draw).
std::unique_ptr<ScreenPopulation> MakeScreen(Garden& garden, PaneFactory& panes, bool mosaic = false) {
  SeedRandom(2026);
  auto screen = std::make_unique<ScreenPopulation>(garden.functions, garden.params, kRows * kColumns, panes);
  if (mosaic) {
    std::istringstream text(DeliveredScreen("MOSAIC").value_or(""));
    ReadScreen(*screen, text);
  } else {
    screen->At(0).parentFlag = 1;
    screen->At(12).parentFlag = 1;
  }
  return screen;
}

void RunGeneration(ScreenPopulation& screen, bool cross) {
  const AnimationState animation{true, false, DisplayMode::kNormal, false};
  if (cross) {
    screen.StartCrossGeneration(-1, animation);
    while (screen.CrossStep()) {
    }
  } else {
    screen.StartMutationGeneration(screen.At(0), animation);
    while (screen.MutationStep()) {
    }
  }
}

// The offspring change the screen, so every iteration starts again from the same screen.
void BM_Generation(benchmark::State& state, bool cross, bool painted, bool mosaic = false) {
  Garden garden;
  ManualTickClock clock;  // never advances: every drawing runs to its end
  PaneView view;
  view.rows = kRows;
  view.columns = kColumns;
  NullPanes nullPanes;
  // A 1920x1080 window cut into 5x5 panes of 384x216.
  ScreenCanvas canvas(1920, 1080, view, garden.params, clock);
  PaneFactory& panes = painted ? static_cast<PaneFactory&>(canvas) : nullPanes;
  auto screen = MakeScreen(garden, panes, mosaic);
  canvas.Attach(*screen);
  auto start = MakeScreen(garden, nullPanes, mosaic);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < screen->Count(); ++i) screen->At(i).Assign(start->At(i));
    SeedRandom(7);
    state.ResumeTiming();
    RunGeneration(*screen, cross);
  }
}
BENCHMARK_CAPTURE(BM_Generation, mutation_engine_only, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Generation, cross_engine_only, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Generation, mutation_painted_384x216, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generation, cross_painted_384x216, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generation, mosaic_mutation_painted_384x216, false, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generation, mosaic_cross_painted_384x216, true, true, true)->Unit(benchmark::kMillisecond);

// What the garden's undo history adds to each generation: one snapshot of the 5x5 screen pushed
// onto a history already at its limit (so the oldest entry is dropped too).
void BM_HistoryRecordPerGeneration(benchmark::State& state) {
  Garden garden;
  NullPanes panes;
  auto screen = MakeScreen(garden, panes);
  ScreenHistory history;
  for (std::size_t i = 0; i < ScreenHistory::kDefaultLimit; ++i) history.Record(TakeSnapshot(*screen, kRows, kColumns));
  for (auto _ : state) history.Record(TakeSnapshot(*screen, kRows, kColumns));
}
BENCHMARK(BM_HistoryRecordPerGeneration)->Unit(benchmark::kMicrosecond);

void BM_ReadAndWriteScreen(benchmark::State& state) {
  Garden garden;
  NullPanes panes;
  auto screen = MakeScreen(garden, panes);
  const std::string path = (std::filesystem::temp_directory_path() / "screen_bench.scn").string();
  AtomicFileWriter writer;
  for (auto _ : state) {
    if (!WriteScreen(*screen, path, kRows, kColumns, writer)) state.SkipWithError("write failed");
    if (!ReadScreen(*screen, path).Ok()) state.SkipWithError("read failed");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadAndWriteScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillora
