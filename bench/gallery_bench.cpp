// gallery_bench.cpp: the gallery on a folder of a thousand program files: opening it, filling in what is in sight,
// and scrolling through it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/application/tql_app.h"
#include "app/gallery/gallery_view.h"
#include "app/gallery/gallery_window.h"
#include "app/garden/gallery_command.h"
#include "app/garden/tql_window.h"
#include "bench/bench_application.h"
#include "platform/settings_directory.h"
#include "platform/show_message.h"

namespace quillora {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A settings directory whose program folder holds a thousand files: loops of shapes of many
// sizes, one in ten signed, as a user's folder after a season of breeding might hold.
class ThousandFiles {
 public:
  static constexpr int kFiles = 1000;

  ThousandFiles() {
    directory_ = (std::filesystem::temp_directory_path() / "quillora-gallery-bench-XXXXXX").string();
    if (mkdtemp(directory_.data()) == nullptr) {
      directory_.clear();
      return;
    }
    const std::string programs = directory_ + "/programs";
    std::filesystem::create_directory(programs);
    for (int k = 0; k < kFiles; ++k) {
      std::ofstream file(programs + "/p" + std::to_string(k) + ".src");
      file << "(LOOP " << 8 + k % 30 << " (PROG4 (SetColor2 (MUL " << 1 + k % 9 << " LoopCount)) (Circle " << 5 + k % 40
           << ") (Forward " << 10 + k % 50 << ") (Turn " << 3 + k % 17 << ")))";
      if (k % 10 == 0) file << " |Author " << k << "|||||||";
    }
    std::ofstream(directory_ + "/SCRAWLET.INI")
        << "[DispParams]\nRows=3\nColumns=3\nSave screen on exit?=0\n[FileDialogs]\nPrograms=" << programs << "\n";
    SetSettingsDirectory(directory_);
    SetMessageHook([](const MessageRequest&) { return IDOK; });
  }
  ~ThousandFiles() {
    SetMessageHook({});
    SetSettingsDirectory({});
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }
  bool Ready() const { return !directory_.empty(); }

 private:
  std::string directory_;
};

// From the command to a window shown with every file listed (open_ms), and on until the
// thumbnails in sight are drawn (sight_ms), with the time of one thumbnail (thumbnail_ms).
void BM_GalleryOpen(benchmark::State& state) {
  BenchApplication();
  ThousandFiles files;
  if (!files.Ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  TQLWindow garden(nullptr, "Quillora");
  garden.SetUp(20240611);
  garden.show();
  QCoreApplication::processEvents();
  double open = 0, sight = 0, thumbnails = 0;
  int drawn = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    GalleryWindow* gallery = OpenGallery(garden);
    open += MillisecondsSince(start);
    benchmark::DoNotOptimize(gallery->Model().rowCount());
    const Clock::time_point filling = Clock::now();
    while (!gallery->SightDrawn()) QCoreApplication::processEvents();
    sight += MillisecondsSince(filling);
    drawn += gallery->ThumbnailsDrawn();
    state.PauseTiming();
    delete gallery;  // the next command makes a new one, with no thumbnail cached
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  thumbnails = drawn > 0 ? sight / drawn : 0;
  state.counters["open_ms"] = open / n;
  state.counters["sight_ms"] = sight / n;
  state.counters["thumbnail_ms"] = thumbnails;
}
BENCHMARK(BM_GalleryOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of scrolling: the list moved by a sixth of a cell and its viewport painted, the
// thumbnails not yet drawn shown as their grey frames (those are drawn in later passes). The
// gallery starts with the whole folder drawn when the argument is 1, with nothing drawn when 0.
void BM_GalleryScrollFrame(benchmark::State& state) {
  BenchApplication();
  ThousandFiles files;
  if (!files.Ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  TQLWindow garden(nullptr, "Quillora");
  garden.SetUp(20240611);
  garden.show();
  GalleryWindow* gallery = OpenGallery(garden);
  gallery->resize(1200, 900);
  QCoreApplication::processEvents();
  QScrollBar& bar = *gallery->View().verticalScrollBar();
  if (state.range(0) != 0) {
    for (int value = 0; value <= bar.maximum(); value += gallery->View().viewport()->height()) {
      bar.setValue(value);
      while (gallery->DrawNextThumbnail()) {
      }
    }
  }
  int value = 0;
  const int step = gallery->View().gridSize().height() / 6;
  for (auto _ : state) {
    value = value + step > bar.maximum() ? 0 : value + step;
    bar.setValue(value);
    gallery->View().viewport()->repaint();
  }
  state.counters["files"] = gallery->Model().rowCount();
  delete gallery;
}
BENCHMARK(BM_GalleryScrollFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillora
