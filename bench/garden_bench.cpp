// garden_bench.cpp: one tick of a 5 x 5 garden at 1920 x 1080 until its last offspring is painted, beside what the
// drawings it made cost by themselves.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/views/ql_window.h"
#include "app/application/tql_app.h"
#include "app/garden/tql_window.h"
#include "bench/bench_application.h"
#include "drawing/evaluator.h"
#include "drawing/pane_mapping.h"
#include "engine/scrawlet.h"
#include "platform/pane_painter.h"
#include "platform/settings_directory.h"
#include "platform/show_message.h"

namespace quillora {
namespace {

using Clock = std::chrono::steady_clock;

// The programs the panes show, so that the panes a tick drew can be told afterwards.
std::vector<std::string> ShownPrograms(TQLWindow& window) {
  std::vector<std::string> programs;
  for (int k = 0; k < window.Screen()->Count(); ++k) {
    std::ostringstream text;
    window.PaneOf(k)->Shown().WriteText(text, 0);
    programs.push_back(text.str());
  }
  return programs;
}

// What the drawings the tick made cost by themselves: each pane that shows another program than
// before the tick painted it once, and its program is run again the way that paint ran it, through
// the same mapping, surface and clock: into an image of the pane's client area on a clean
// background, or, while the panes overlap, onto an image the size of the canvas over what it holds.
double DrawingSeconds(TQLWindow& window, const std::vector<std::string>& before, bool overlap) {
  const std::vector<std::string> after = ShownPrograms(window);
  QImage canvas;
  if (overlap) canvas = window.Canvas().copy();
  double seconds = 0;
  for (int k = 0; k < window.Screen()->Count(); ++k) {
    if (after[static_cast<std::size_t>(k)] == before[static_cast<std::size_t>(k)]) continue;
    QLWindow& pane = *window.PaneOf(k);
    QImage image = overlap ? QImage() : QImage(pane.size() - QSize(2, 2), QImage::Format_RGB32);
    QImage& target = overlap ? canvas : image;
    const QRect client = overlap ? pane.geometry().adjusted(1, 1, -1, -1) : image.rect();
    const Clock::time_point start = Clock::now();
    QPainter painter(&target);
    pane.Drawing().Paint(painter, client, !overlap);
    painter.end();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  return seconds;
}

// Argument 0, the display: 0 Normal with the parents shown, 1 Overflow and 3 Graffiti with
// them hidden. Argument 1, the parents' programs: 0 light, 1 heavy.
void BM_GardenGeneration(benchmark::State& state) {
  TQLApp& app = BenchApplication();
  const int display = static_cast<int>(state.range(0));
  std::string directory = (std::filesystem::temp_directory_path() / "quillora-bench-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  SetSettingsDirectory(directory);
  SetMessageHook([](const MessageRequest&) { return IDOK; });
  std::ofstream(directory + "/SCRAWLET.INI")
      << "[DispParams]\nRows=5\nColumns=5\nSave screen on exit?=0\n[AnParams]\nHideParents=" << (display != 0)
      << "\nDisplay=" << display << "\nCrossover=3\nDelay=65\n";
  {
    TQLWindow window(nullptr, "Quillora");
    window.SetUp(20240611);
    window.show();
    window.resize(QSize(1920, 1080) + (window.size() - window.Area()->size()));
    QCoreApplication::processEvents();
    // Two parents such as a garden holds after some breeding: loops of small shapes in colour
    // (light), or of large filled ones (heavy).
    const std::pair<int, const char*> light[] = {
        {0, "(LOOP 36 (PROG4 (Forward 40) (Turn 11) (SetColor2 LoopCount) (Circle 8)))"},
        {12, "(LOOP 45 (PROG4 (SetColor2 (MUL 2 LoopCount)) (ArcTo 60 40) (Turn 8) (Forward 5)))"}};
    const std::pair<int, const char*> heavy[] = {
        {0, "(LOOP 30 (PROG4 (SetColor2 (MUL 7 LoopCount)) (CircleBig (SUB 60 LoopCount)) (Forward 9) (Turn 7)))"},
        {12,
         "(LOOP 30 (PROG4 (SetPenSize 6) (SetColor2 (MUL 5 LoopCount)) (EllipseBig 90 (ADD 10 LoopCount)) (Turn 6)))"}};
    for (const auto& [cell, program] : state.range(1) != 0 ? heavy : light) {
      Scrawlet& parent = window.Screen()->At(cell);
      std::istringstream text(program);
      parent.Read(text, true);
      parent.parentFlag = 1;
      window.PaneOf(cell)->RebuildButtons();
    }
    const auto breed = [&] {
      while (app.PendingStep()) QCoreApplication::processEvents();
    };
    window.Breeder().Animate();  // the first tick, as a warm-up
    breed();

    const bool overlap = window.PanesOverlap();
    double generation = 0, drawing = 0;
    for (auto _ : state) {
      state.PauseTiming();
      const std::vector<std::string> before = ShownPrograms(window);
      state.ResumeTiming();
      const Clock::time_point start = Clock::now();
      window.Breeder().Tick();
      breed();
      generation += std::chrono::duration<double>(Clock::now() - start).count();
      state.PauseTiming();
      drawing += DrawingSeconds(window, before, overlap);
      state.ResumeTiming();
    }
    window.Breeder().Animate();
    const double n = static_cast<double>(state.iterations());
    state.counters["generation_ms"] = generation / n * 1e3;
    state.counters["drawing_ms"] = drawing / n * 1e3;
    state.counters["overhead_ms"] = (generation - drawing) / n * 1e3;
    state.counters["overhead_share"] = generation > 0 ? (generation - drawing) / generation : 0;
  }
  SetMessageHook({});
  SetSettingsDirectory({});
  std::filesystem::remove_all(directory);
}

BENCHMARK(BM_GardenGeneration)
    ->ArgNames({"display", "heavy"})
    ->ArgsProduct({{0, 1, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
}  // namespace quillora
