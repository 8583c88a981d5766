// display_bench.cpp: what the displays cost on a 4K screen: a 20 x 20 garden's generation in Overflow and Graffiti
// beside Normal, and what clearing panes and framing them take of a headless 10 x 10 breeding run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/application/tql_app.h"
#include "app/garden/tql_window.h"
#include "app/views/ql_window.h"
#include "bench/bench_application.h"
#include "drawing/grid_layout.h"
#include "drawing/scrawlet_function_set.h"
#include "drawing/tick_clock.h"
#include "engine/random.h"
#include "engine/scrawlet.h"
#include "engine/screen_animation.h"
#include "engine/screen_file.h"
#include "engine/screen_population.h"
#include "platform/pane_painter.h"
#include "platform/screen_canvas.h"
#include "platform/settings_directory.h"
#include "platform/show_message.h"

namespace quillora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGenerations = 5;  // timed per display, after one generation as a warm-up

// The mean time of a generation of a 20 x 20 garden in a 3840 x 2160 client area under this
// display (0 Normal, 1 Overflow, 3 Graffiti; parents hidden), from the same seed and parents.
double GenerationSeconds(TQLApp& app, int display) {
  std::string directory = (std::filesystem::temp_directory_path() / "quillora-bench-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) return -1;
  SetSettingsDirectory(directory);
  SetMessageHook([](const MessageRequest&) { return IDOK; });
  std::ofstream(directory + "/SCRAWLET.INI")
      << "[DispParams]\nRows=20\nColumns=20\nSave screen on exit?=0\n[AnParams]\nHideParents=1\nDisplay=" << display
      << "\nCrossover=1\nDelay=65\n";
  double seconds = 0;
  {
    TQLWindow window(nullptr, "Quillora");
    window.SetUp(20240611);
    window.show();
    window.resize(QSize(3840, 2160) + (window.size() - window.Area()->size()));
    QCoreApplication::processEvents();
    const std::pair<int, const char*> parents[] = {
        {0, "(LOOP 36 (PROG4 (Forward 40) (Turn 11) (SetColor2 LoopCount) (Circle 8)))"},
        {57, "(LOOP 45 (PROG4 (SetColor2 (MUL 2 LoopCount)) (ArcTo 60 40) (Turn 8) (Forward 5)))"},
        {210, "(LOOP 30 (PROG4 (SetColor2 (MUL 7 LoopCount)) (CircleBig (SUB 60 LoopCount)) (Forward 9) (Turn 7)))"},
        {333,
         "(LOOP 30 (PROG4 (SetPenSize 6) (SetColor2 (MUL 5 LoopCount)) (EllipseBig 90 (ADD 10 LoopCount)) (Turn 6)))"}};
    for (const auto& [cell, program] : parents) {
      Scrawlet& parent = window.Screen()->At(cell);
      std::istringstream text(program);
      parent.Read(text, true);
      parent.parentFlag = 1;
      window.PaneOf(cell)->RebuildButtons();
    }
    const auto breed = [&] {
      while (app.PendingStep()) QCoreApplication::processEvents();
      QCoreApplication::processEvents();  // what the generation left to show reaches the screen
    };
    window.Breeder().Animate();  // the first tick, as a warm-up
    breed();
    for (int g = 0; g < kGenerations; ++g) {
      const Clock::time_point start = Clock::now();
      window.Breeder().Tick();
      breed();
      seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    window.Breeder().Animate();
  }
  SetMessageHook({});
  SetSettingsDirectory({});
  std::filesystem::remove_all(directory);
  return seconds / kGenerations;
}

// Each iteration times Normal, Overflow and Graffiti one after another, so that their ratios
// come from the same moment of a shared machine.
void BM_GardenDisplayRatio(benchmark::State& state) {
  TQLApp& app = BenchApplication();
  double normal = 0, overflow = 0, graffiti = 0;
  for (auto _ : state) {
    normal += GenerationSeconds(app, 0);
    overflow += GenerationSeconds(app, 1);
    graffiti += GenerationSeconds(app, 3);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["normal_ms"] = normal / n * 1e3;
  state.counters["overflow_ms"] = overflow / n * 1e3;
  state.counters["graffiti_ms"] = graffiti / n * 1e3;
  state.counters["overflow_ratio"] = normal > 0 ? overflow / normal : 0;
  state.counters["graffiti_ratio"] = normal > 0 ? graffiti / normal : 0;
}
BENCHMARK(BM_GardenDisplayRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- A headless 10 x 10 breeding run on a 3840 x 2160 canvas, as scrawl breed runs it ----

// The parents' programs, in a screen of ten by ten cells with four parents.
std::string TenByTenScreen() {
  const char* programs[] = {
      "LOOP 36 PROG4 Forward 40 Turn 11 SetColor2 LoopCount Circle 8",
      "LOOP 45 PROG4 SetColor2 MUL 2 LoopCount ArcTo 60 40 Turn 8 Forward 5",
      "LOOP 30 PROG4 SetColor2 MUL 7 LoopCount CircleBig SUB 60 LoopCount Forward 9 Turn 7",
      "LOOP 30 PROG4 SetPenSize 6 SetColor2 MUL 5 LoopCount EllipseBig 90 ADD 10 LoopCount Turn 6",
  };
  std::ostringstream text;
  text << "* 10 10";
  for (int k = 0; k < 100; ++k)
    text << " " << (k == 0 || k == 12 || k == 55 || k == 99 ? 1 : 0) << " " << programs[k % 4];
  return text.str();
}

// Generation after generation (half of them crosses), timed; after each, every pane painted
// once more with a program that draws nothing: what a pane's paint costs besides its drawing
// (its frame, clearing what its last drawing left, the painter), for the same panes the
// generation painted. Beside them, what framing and clearing every pane whole would cost: the
// frames stroked, and every client area filled.
void BM_CanvasClearAndFrame(benchmark::State& state) {
  ScrawletFunctionSet functions;
  BreedParams params;
  params.LoadPreset(BreedPreset::kCreate);
  ManualTickClock clock;
  PaneView view;
  view.rows = view.columns = 10;
  ScreenCanvas canvas(3840, 2160, view, params, clock);
  ScreenPopulation screen(functions, params, 100, canvas);
  canvas.Attach(screen);
  std::istringstream text(TenByTenScreen());
  ReadScreen(screen, text);
  ScrawletPane* panes[100];
  for (int k = 0; k < 100; ++k) panes[k] = screen.At(k).pane;
  ScreenPopulation blanks(functions, params, 100, canvas);
  std::istringstream nothing("0");
  for (int k = 0; k < 100; ++k) {
    nothing.clear();
    nothing.seekg(0);
    blanks.At(k).Read(nothing, true);
  }
  AnimationSettings settings;
  settings.crossover = CrossoverMode::kHalfCross;
  ScreenAnimation animation;
  animation.Use(settings);
  animation.Start();
  SeedRandom(2026);
  canvas.PaintAll(screen);

  using Seconds = std::chrono::duration<double>;
  double generation = 0, besides = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const GenerationSchedule::Decision decision = animation.Tick(screen, canvas);
    if (animation.StartGeneration(screen, decision)) {
      if (decision.kind == GenerationSchedule::Decision::Kind::kCross)
        while (screen.CrossStep()) {
        }
      else
        while (screen.MutationStep()) {
        }
    }
    generation += Seconds(Clock::now() - start).count();
    // Every offspring's pane once more, showing nothing; then back to the offspring.
    const Clock::time_point blank = Clock::now();
    for (int k = 0; k < 100; ++k)
      if (!screen.At(k).IsParent()) {
        panes[k]->ShowScrawlet(blanks.At(k));
        panes[k]->Repaint();
      }
    besides += Seconds(Clock::now() - blank).count();
    state.PauseTiming();
    for (int k = 0; k < 100; ++k) panes[k]->ShowScrawlet(screen.At(k));
    canvas.PaintAll(screen);
    state.ResumeTiming();
  }
  // Every frame stroked and every client area filled, as each paint of a pane did before.
  QImage image(3840, 2160, QImage::Format_RGB32);
  image.fill(Qt::white);  // its pages in memory before anything is timed
  const Clock::time_point frames = Clock::now();
  for (int k = 0; k < 100; ++k) {
    const CellRect cell = GridCell(k, 10, 10, image.width(), image.height(), false);
    QPainter painter(&image);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(QRect(cell.x, cell.y, cell.width, cell.height).adjusted(0, 0, -1, -1));
  }
  const double stroked = Seconds(Clock::now() - frames).count();
  const Clock::time_point fills = Clock::now();
  for (int k = 0; k < 100; ++k) {
    const CellRect cell = GridCell(k, 10, 10, image.width(), image.height(), false);
    QPainter(&image).fillRect(QRect(cell.x, cell.y, cell.width, cell.height).adjusted(1, 1, -1, -1), Qt::white);
  }
  const double filled = Seconds(Clock::now() - fills).count();
  const double n = static_cast<double>(state.iterations());
  state.counters["generation_ms"] = generation / n * 1e3;
  state.counters["paint_besides_drawing_ms"] = besides / n * 1e3;
  state.counters["paint_besides_drawing_share"] = generation > 0 ? besides / generation : 0;
  state.counters["every_frame_stroked_ms"] = stroked * 1e3;
  state.counters["every_client_filled_ms"] = filled * 1e3;
}
BENCHMARK(BM_CanvasClearAndFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace quillora
