// garden_breeder.cpp: the garden's screen: grid, load path, timer, breeding steps and history.
#include "app/garden/garden_breeder.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/application/tql_app.h"
#include "drawing/grid_layout.h"
#include "engine/random.h"
#include "engine/regular_file.h"
#include "engine/screen_file.h"
#include "platform/failure_report.h"
#include "settings/records/an_params.h"
#include "settings/records/disp_params.h"
#include "settings/records/stored_breed_params.h"

namespace quillora {

namespace {

constexpr int kFastestTimerMs = 55;

void SetPendingStep(bool pending) {
  if (TQLApp* app = TQLApp::Instance()) app->SetPendingStep(pending);
}

}  // namespace

int TimerInterval(int16_t delay) {
  const auto wrapped = static_cast<uint16_t>(static_cast<uint16_t>(delay) * 1000u);
  return std::max<int>(wrapped, kFastestTimerMs);
}

GardenBreeder::GardenBreeder(GardenHost& host, DispParams& display, AnParams& animation, StoredBreedParams& breeding)
    : host_(host), display_(display), animationSettings_(animation), breeding_(breeding) {
  connect(&timer_, &QTimer::timeout, this, &GardenBreeder::Tick);
}

GardenBreeder::~GardenBreeder() {
  SetPendingStep(false);
  // The screen's scrawlets and panes go before the function set they were made from.
  screen_.reset();
  functions_.reset();
}

void GardenBreeder::SetUp(std::optional<uint32_t> seed) {
  if (seed)
    SeedRandom(*seed);
  else
    SeedRandomFromTime();
  functions_ = std::make_unique<ScrawletFunctionSet>();
}

void GardenBreeder::ServeSaver() {
  animation_.AnimateAlways();
  keepsHistory_ = false;
}

ScreenAnimation& GardenBreeder::Animation() const {
  animation_.Use(animationSettings_.Animation());
  return animation_;
}

void GardenBreeder::SetGrid(int rows, int columns) {
  StopAnimation();
  RecordScreen();  // before the parents move out of it
  const GridSize grid = UsableGridSize(rows, columns);
  auto screen = std::make_unique<GardenScreen>(*functions_, breeding_, grid.rows * grid.columns, host_);
  if (screen_) screen->CarryParentsFrom(*screen_);
  PutInPlace(std::move(screen), grid.rows, grid.columns);
}

LoadResult GardenBreeder::LoadScreen(const std::string& path, PartialScreen partial) {
  std::string text;
  if (!ReadRegularFile(path, text).Ok()) {
    // Nothing was read: a screen shown anyway is a new one on the display's grid.
    if (partial == PartialScreen::kShow) {
      StopAnimation();
      RecordScreen();
      const GridSize grid = UsableGridSize(display_.Rows, display_.Columns);
      PutInPlace(std::make_unique<GardenScreen>(*functions_, breeding_, grid.rows * grid.columns, host_), grid.rows,
                 grid.columns);
    }
    return LoadResult{kCannotOpenFile, {}, {}};
  }
  return LoadFrom(text, partial, std::filesystem::path(path).filename().string());
}

LoadResult GardenBreeder::LoadScreenText(const std::string& text, PartialScreen partial) {
  return LoadFrom(text, partial, {});
}

LoadResult GardenBreeder::LoadFrom(const std::string& text, PartialScreen partial, const std::string& name) {
  StopAnimation();
  std::istringstream in(text);
  int rows = display_.Rows, columns = display_.Columns;
  ReadScreenHeader(in, rows, columns);
  in.clear();
  in.seekg(0);
  const GridSize grid = UsableGridSize(rows, columns);
  auto screen = std::make_unique<GardenScreen>(*functions_, breeding_, grid.rows * grid.columns, host_);
  const ScreenSnapshot made = TakeSnapshot(*screen, 0, 0);
  LoadResult result = ReadScreen(*screen, in);
  // A screen not put in place goes with its panes; the one shown was never touched.
  if (result.Ok() || partial == PartialScreen::kShow) {
    RecordScreen();  // the screen it replaces can be had back with Undo
    // Named after the record, which forgets what neither the history nor the screen shown holds.
    // The cells a partial read did not reach keep the random programs they were made with.
    if (keepsHistory_)
      for (int slot = 0; slot < screen->Count(); ++slot) {
        Scrawlet& cell = screen->At(slot);
        const std::vector<Node>& before = made.cells[slot].program;
        const bool read =
            result.Ok() || !std::equal(before.begin(), before.end(), cell.Nodes(), cell.Nodes() + cell.Length());
        cell.lineage = read ? lineage_.Loaded(name) : lineage_.Random();
      }
    PutInPlace(std::move(screen), grid.rows, grid.columns);
  }
  return result;
}

void GardenBreeder::PutInPlace(std::unique_ptr<GardenScreen> screen, int rows, int columns) {
  rows_ = static_cast<int16_t>(rows);
  columns_ = static_cast<int16_t>(columns);
  display_.Rows = rows_;
  display_.Columns = columns_;
  // The old screen goes with everything still in it, its panes too.
  screen_ = std::move(screen);
  if (keepsHistory_) {
    // Offspring bred into the screen are recorded from now on; a new screen's own cells are
    // random (carried parents and loaded cells are named already).
    lineage_.UseGrid(rows_, columns_);
    screen_->TraceLineage(&lineage_);
    for (int slot = 0; slot < screen_->Count(); ++slot)
      if (Scrawlet& cell = screen_->At(slot); cell.lineage == kNoLineage) cell.lineage = lineage_.Random();
  }
  host_.ScreenReplaced();
}

void GardenBreeder::AbortGeneration() {
  if (screen_) screen_->Stop();
  SetPendingStep(false);
}

void GardenBreeder::Animate() {
  if (animation_.Animating()) {
    StopAnimation();
    return;
  }
  if (!screen_ || screen_->ParentCount() == 0) {
    ReportFailure(kCannotAnimateTitle, kNoParentMessage, FailureKind::kNotice);
    return;
  }
  timer_.start(TimerInterval(host_.GenerationDelay()));
  const DisplayRule rule = Animation().RunningRule();
  host_.AnimationStarting(rule);
  animation_.Start();
  host_.AnimationStarted(rule);
  Tick();
}

void GardenBreeder::StopAnimation() {
  AbortGeneration();
  if (!animation_.Animating()) return;
  timer_.stop();
  const DisplayRule rule = Animation().RunningRule();
  animation_.Stop(screen_.get());
  host_.AnimationStopped(rule);
}

void GardenBreeder::Tick() {
  TQLApp* app = TQLApp::Instance();
  // The previous generation is still being bred.
  if (app && app->PendingStep()) return;
  if (!screen_) return;
  AbortGeneration();
  const GenerationSchedule::Decision next = Animation().Tick(*screen_, host_);
  // The user may have unmarked every parent while the animation runs.
  if (next.kind == GenerationSchedule::Decision::Kind::kNone) {
    StopAnimation();
    ReportFailure(kCannotAnimateTitle, kNoParentMessage, FailureKind::kNotice);
    return;
  }
  if (next.kind == GenerationSchedule::Decision::Kind::kCross)
    Cross(nullptr, true);
  else
    Mutate(&screen_->At(next.slot), true);
}

void GardenBreeder::Mutate(Scrawlet* parent, bool fromTimer) {
  if (!fromTimer) StopAnimation();
  if (!screen_ || parent == nullptr) return;
  const int slot = screen_->SlotOf(*parent);
  if (slot < 0) return;  // not a scrawlet of this screen
  RecordScreen();
  breedingKind_ = 0;
  screen_->StartMutationGeneration(*parent, Animation().State());
  host_.NewGeneration(0, slot);
  Step();
}

void GardenBreeder::Cross(Scrawlet* anchorScrawlet, bool fromTimer) {
  if (!fromTimer) StopAnimation();
  if (!screen_) return;
  const int anchor = display_.CrossEverybody == 0 && anchorScrawlet != nullptr ? screen_->SlotOf(*anchorScrawlet) : -1;
  RecordScreen();
  breedingKind_ = 1;
  screen_->StartCrossGeneration(anchor, Animation().State());
  host_.NewGeneration(1, anchor);
  Step();
}

void GardenBreeder::Step() {
  if (!screen_) return;
  const bool more = breedingKind_ == 1 ? screen_->CrossStep() : screen_->MutationStep();
  if (more)
    SetPendingStep(true);
  else
    host_.GenerationBred();
}

void GardenBreeder::RecordScreen() {
  if (!keepsHistory_ || restoringHistory_ || !screen_) return;
  // Hidden parents' stand-ins and the solo display are not the screen: the scrawlets are.
  history_.Record(TakeSnapshot(*screen_, rows_, columns_));
  // What fell off the history's end takes its records with it.
  KeepHeldLineage(lineage_, history_, *screen_);
  host_.HistoryChanged();
}

void GardenBreeder::ReplaceProgram(Scrawlet& target, const Scrawlet& program, const Arrival& arrival) {
  RecordScreen();
  target.Assign(program);
  if (keepsHistory_) target.lineage = lineage_.Receive(arrival);
}

std::vector<AncestryStep> GardenBreeder::Ancestry(const Scrawlet& scrawlet) const {
  if (!screen_) return {};
  return TraceAncestry(lineage_, history_, *screen_, scrawlet.lineage);
}

void GardenBreeder::StepHistory(bool back) {
  if (!keepsHistory_ || !screen_) return;
  // As Stop does: the animation and any generation being bred end first, and hidden parents
  // come back, so the snapshot below is the screen the user sees.
  StopAnimation();
  screen_->RestoreParents();
  screen_->DeleteSolo();
  ScreenSnapshot current = TakeSnapshot(*screen_, rows_, columns_);
  std::optional<ScreenSnapshot> shown = back ? history_.Undo(std::move(current)) : history_.Redo(std::move(current));
  if (!shown) return;
  if (shown->rows != rows_ || shown->columns != columns_) {
    restoringHistory_ = true;
    SetGrid(shown->rows, shown->columns);
    restoringHistory_ = false;
  }
  if (!RestoreSnapshot(*shown, *screen_))
    ReportFailure("Quillora", "The screen cannot be restored: its programs are longer than Maximum Expr Size allows.");
  for (int k = 0; k < screen_->Count(); ++k)
    if (ScrawletPane* pane = screen_->At(k).ownPane.get()) pane->RefreshMarks();
  // The grid rebuilt for the snapshot made random cells the snapshot then replaced.
  KeepHeldLineage(lineage_, history_, *screen_);
  host_.ScreenReplaced();
  host_.HistoryChanged();
}

}  // namespace quillora
