// breed_command.cpp: scrawl breed: timer ticks of the saver's breeding, run one after another.
#include "tools/scrawl/breed_command.h"

#include <QImage>
#include <QString>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "drawing/tick_clock.h"
#include "engine/random.h"
#include "engine/screen_file.h"
#include "engine/screen_animation.h"
#include "engine/screen_population.h"
#include "platform/atomic_file.h"
#include "platform/picture_export.h"
#include "platform/screen_canvas.h"
#include "tools/scrawl/breed_stats.h"
#include "tools/scrawl/screen_arguments.h"
#include "tools/scrawl/write_failure.h"

namespace quillora {

namespace {

const std::map<std::string, CrossoverMode> kCrossoverModes = {
    {"all", CrossoverMode::kAllCross},
    {"half", CrossoverMode::kHalfCross},
    {"one", CrossoverMode::kOneCross},
    {"none", CrossoverMode::kNoCross},
};
// Whether two paths name one existing file.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

// Whether nothing at all is at the path (not even a dangling link).
bool Missing(const std::string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
}

// Runs the generation the tick chose, every step at once.
void RunGeneration(ScreenPopulation& screen, const ScreenAnimation& animation,
                   const GenerationSchedule::Decision& decision) {
  if (!animation.StartGeneration(screen, decision)) return;
  if (decision.kind == GenerationSchedule::Decision::Kind::kCross) {
    while (screen.CrossStep()) {
    }
  } else {
    while (screen.MutationStep()) {
    }
  }
}

// Through the atomic writer, as png writes: a failed write leaves no torn picture behind.
// The picture carries the screen as it stands.
bool SaveImage(const QImage& image, ScreenPopulation& screen, const PaneView& view, const std::string& path,
               std::ostream& err) {
  if (WriteScreenPng(image, QString::fromStdString(path), ScreenText(screen, view))) return true;
  err << "scrawl: " << CannotWrite(path) << "\n";
  return false;
}

}  // namespace

int BreedScreen(Session& session, Programs&) {
  const CommandLine& line = session.line;
  ScreenSource source;
  if (int status = ResolveScreenSource(session, source); status != 0) return status;
  const auto generations = ParseInteger(Option(session, "--generations", "10"), 0, 1000000);
  if (!generations) return Usage(session.err, "--generations takes a count");
  ImageSize size;
  if (!ParseImageSize(Option(session, "--size", "1280x960"), size))
    return Usage(session.err, "--size takes WIDTHxHEIGHT");
  if (!ParseScaleOption(session, 400.0f)) return Usage(session.err, "--scale takes a number above 0, at most 32767");

  AnimationSettings settings;
  settings.hideParents = line.flags.count("--hide-parents") > 0;
  const auto display = DisplayModeNamed(Option(session, "--display", "normal"));
  if (!display) return Usage(session.err, "--display takes normal, overflow, solo or graffiti");
  settings.display = *display;
  settings.randomOrder = line.flags.count("--random-order") > 0;
  settings.crossover = kCrossoverModes.at(Option(session, "--crossover", "half"));
  ScreenAnimation animation;
  animation.Use(settings);

  PaneView view = PaneViewFor(session, source);
  view.reverseNow = line.flags.count("--reverse") > 0;
  // Drawings never time out here, so the same seed always gives the same pictures.
  ManualTickClock clock;
  ScreenCanvas canvas(size.width, size.height, view, session.params, clock);
  ScreenPopulation screen(session.functions, session.params, view.rows * view.columns, canvas);
  canvas.Attach(screen);
  // As the saver does: a screen that cannot be read breeds from random programs, parents 0 and 1.
  const LoadResult read = LoadScreenSource(source, screen, session.err);
  const bool loadFailed = !read.Ok();
  if (loadFailed) EnsureParents(screen);
  // As the garden refuses to animate it: without a parent no generation can be bred.
  if (screen.ParentCount() == 0) {
    session.err << "scrawl: " << kCannotAnimateTitle << ": " << kNoParentMessage << "\n";
    return 1;
  }
  const std::string out = Option(session, "-o", "");
  // An output that plainly cannot be written is told before the generations are bred, not after.
  for (const std::string& path : {out, Option(session, "--png", "")}) {
    if (path.empty()) continue;
    if (const std::string obstacle = WriteObstacle(path); !obstacle.empty()) {
      session.err << "scrawl: cannot write " << path << ": " << obstacle << "\n";
      return 1;
    }
  }
  // Only a screen that is not there at all is a fresh start without a word; one that is there and
  // does not read is said so (when -o would replace it, below, with the copy kept of it).
  const bool replacesDamaged = loadFailed && !source.delivered && !out.empty() && SameFile(out, source.path);
  if (loadFailed && !source.delivered && !replacesDamaged && !Missing(source.path))
    session.err << "scrawl: " << ScreenLoadErrorMessage(source.path) << ScreenReadCause(source, read)
                << "; the cells it does not fill breed from random programs\n";
  if (line.seed) SeedRandom(*line.seed);

  const std::string frames = Option(session, "--frames", "");
  std::error_code made;
  if (!frames.empty() && !std::filesystem::create_directories(frames, made) && made) {
    std::error_code error;
    std::string obstacle = std::filesystem::exists(frames, error) && !std::filesystem::is_directory(frames, error)
                               ? "it is not a directory"
                               : WriteObstacle(frames);
    if (obstacle.empty()) obstacle = made.message();
    session.err << "scrawl: cannot make " << frames << ": " << obstacle << "\n";
    return 1;
  }
  animation.Start();
  canvas.View().arrangement = animation.PanesOverlap() ? PaneArrangement::kOverlap : PaneArrangement::kNormal;
  canvas.PaintAll(screen);
  std::optional<BreedStats> stats;
  if (line.flags.count("--stats")) stats.emplace(session.out, view, session.params, clock);
  if (stats) stats->Record(0, screen);

  const bool showProgress = *generations >= 20;
  for (long long generation = 1; generation <= *generations; ++generation) {
    RunGeneration(screen, animation, animation.Tick(screen, canvas));
    if (!frames.empty()) {
      std::ostringstream name;
      name << frames << "/frame-" << std::setw(4) << std::setfill('0') << generation << ".png";
      if (!SaveImage(canvas.Image(), screen, view, name.str(), session.err)) return 1;
    }
    if (stats) stats->Record(generation, screen);
    if (showProgress) session.err << "\rgeneration " << generation << "/" << *generations << std::flush;
  }
  if (showProgress) session.err << "\n";
  if (stats) stats->PrintSummary();

  // The animation stops: hidden parents come back, the solo pane goes.
  animation.Stop(&screen);
  AtomicFileWriter writer;
  if (replacesDamaged) {
    // Never over a screen file that failed to load without a copy of it kept beside it.
    const std::string copy = KeepDamagedScreen(source.path, writer);
    session.err << "scrawl: " << DamagedScreenMessage(source.path, copy, copy.empty() ? LastWriteFailure() : "")
                << "\n";
    if (copy.empty()) return 1;
  }
  if (!out.empty() && !WriteScreen(screen, out, view.rows, view.columns, writer)) {
    session.err << "scrawl: " << CannotWrite(out) << "\n";
    return 1;
  }
  const std::string png = Option(session, "--png", "");
  if (!png.empty()) {
    canvas.View().arrangement = PaneArrangement::kNormal;
    canvas.PaintAll(screen);
    if (!SaveImage(canvas.Image(), screen, view, png, session.err)) return 1;
  }
  return 0;
}

}  // namespace quillora
