// tql_window.cpp: the garden window's set-up, grid, timer, breeding steps and close path.
#include "app/garden/tql_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/views/autograph_dlg.h"
#include "app/garden/first_start.h"
#include "app/garden/garden_commands.h"
#include "app/garden/garden_menus.h"
#include "app/application/tql_app.h"
#include "app/application/user_messages.h"
#include "drawing/grid_layout.h"
#include "engine/load_error.h"
#include "engine/random.h"
#include "engine/scrawlet.h"
#include "engine/screen_file.h"
#include "platform/atomic_file.h"
#include "platform/delivered_screens.h"
#include "platform/file_dialogs.h"
#include "platform/pane_painter.h"
#include "platform/profile_file.h"
#include "platform/screen_lookup.h"
#include "platform/settings_directory.h"
#include "platform/show_message.h"

namespace quillora {

namespace {

constexpr int kFastestTimerMs = 55;

constexpr const char* kNoParentMessage = "Screen must have at least one parent with buttons";
constexpr const char* kCannotAnimateTitle = "Cannot Animate This Screen";

// A cursor from the resources, its hot spot at the brush's tip (bottom left).
QCursor BrushCursor(const char* name) {
  const QPixmap picture(QStringLiteral(":/images/%1.png").arg(QString::fromLatin1(name)));
  if (picture.isNull()) return QCursor(Qt::CrossCursor);
  return QCursor(picture, 6, 26);
}

}  // namespace

// The client area: it shows the canvas while the panes overlap, and the background elsewhere.
class GardenArea : public QWidget {
 public:
  explicit GardenArea(TQLWindow& garden) : QWidget(&garden), garden_(garden) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    garden_.PaintArea(painter, event->rect());
  }
  void resizeEvent(QResizeEvent*) override { garden_.AreaResized(); }

 private:
  TQLWindow& garden_;
};

int TimerInterval(int16_t delay) {
  const auto wrapped = static_cast<uint16_t>(static_cast<uint16_t>(delay) * 1000u);
  return std::max<int>(wrapped, kFastestTimerMs);
}

TQLWindow::TQLWindow(QWidget* parent, const QString& title, bool saverMode)
    : QMainWindow(parent), saverMode_(saverMode), animation_(saverMode), clock_(&RealTickClock()) {
  setWindowTitle(title);
  setObjectName(QStringLiteral("TQLWindow"));
  setWindowIcon(QIcon(QStringLiteral(":/images/ICON_1.png")));
  max2_ = QPixmap(QStringLiteral(":/images/max2.png"));
  max_ = QPixmap(QStringLiteral(":/images/max.png"));
  brush1_ = BrushCursor("brush1");
  brush2_ = BrushCursor("brush2");

  dispParams_ = std::make_unique<DispParams>();
  anParams_ = std::make_unique<AnParams>(saverMode);
  breedParams_ = std::make_unique<StoredBreedParams>();
  UpdateReverseNow();

  area_ = new GardenArea(*this);
  setCentralWidget(area_);
  if (saverMode) {
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  } else {
    commands_ = std::make_unique<GardenCommands>();
    BindGardenCommands(*this, *commands_);
    menus_ = std::make_unique<GardenMenus>(
        *menuBar(), [this](int command) { Command(command); },
        [this](int command) { return CommandAvailable(command); });
    menus_->InstallAccelerators(*this);
    // Two thirds of the screen, at its top left.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect available = screen->availableGeometry();
      resize(available.width() * 2 / 3, available.height() * 2 / 3);
      move(available.topLeft());
    }
  }

  if (TQLApp* app = TQLApp::Instance()) app->SetMainWindow(this);
}

TQLWindow::~TQLWindow() {
  if (TQLApp* app = TQLApp::Instance()) {
    app->SetPendingStep(false);
    if (app->MainWindow() == this) app->SetMainWindow(nullptr);
  }
  // The screen and the settings were saved when the window closed; here everything only goes.
  // The screen's scrawlets and panes go before the function set they were made from.
  screen_.reset();
  functions_.reset();
  if (timerId_ != 0) killTimer(timerId_);
}

void TQLWindow::SaveOnClose() {
  if (!saverMode_ && dispParams_->SaveScreenOnExit != 0 && screen_ && !keepAutoScreen_) {
    const std::string path = AutoScreenPath();
    AtomicFileWriter writer;
    if (!WriteScreen(*screen_, path, dispParams_->Rows, dispParams_->Columns, writer))
      ShowMessage("Error saving screen: " + (path.empty() ? std::string(kAutoScreenFile) : path),
                  "Screen Save Error", MB_OK | MB_ICONEXCLAMATION);
  }
  // Each record writes its whole section; a write that fails changes nothing the program does.
  dispParams_->Store();
  breedParams_->Store();
  anParams_->Store();
}

int16_t TQLWindow::GenerationDelay() const { return anParams_->Delay; }

std::string TQLWindow::AutoScreenPath() const { return ProfilePath(kAutoScreenFile); }

void TQLWindow::SetUp(std::optional<uint32_t> seed) {
  if (seed)
    SeedRandom(*seed);
  else
    SeedRandomFromTime();
  functions_ = std::make_unique<ScrawletFunctionSet>();
  if (saverMode_) {
    // The base screen named by "Screen", in the settings directory, its name matched without
    // regard to letter case.
    std::string directory = SettingsDirectory();
    if (directory.empty()) directory.push_back('.');
    LoadScreenFile(FindScreenFile(directory, UsableScreenStem(ReadSaverScreen())));
    return;
  }
  const std::string saved = AutoScreenPath();
  if (dispParams_->SaveScreenOnExit != 0 && !saved.empty() && !FileNotFound(saved))
    LoadScreenFile(saved);
  else if (dispParams_->SaveScreenOnExit != 0 && IsFirstGardenStart(saved) && CopyFirstStartScreen(saved))
    LoadScreenFile(saved);  // a newcomer starts on good pictures, with parents to breed from
  else
    SetGrid(dispParams_->Rows, dispParams_->Columns, {});
}

void TQLWindow::LoadScreenFile(const std::string& path) {
  int rows = 0, columns = 0;
  if (ReadScreenHeader(path, rows, columns)) {
    const GridSize grid = UsableGridSize(rows, columns);
    dispParams_->Rows = static_cast<int16_t>(grid.rows);
    dispParams_->Columns = static_cast<int16_t>(grid.columns);
  }
  SetGrid(dispParams_->Rows, dispParams_->Columns, path);
}

bool TQLWindow::LoadScreen(const std::string& path, std::string& why) {
  int rows = 0, columns = 0;
  if (!ReadScreenHeader(path, rows, columns)) {
    why = "It is not a screen file.";
    return false;
  }
  if (!saverMode_) StopAnimation();
  const GridSize grid = UsableGridSize(rows, columns);
  auto screen = std::make_unique<GardenScreen>(*functions_, *breedParams_, grid.rows * grid.columns, *this);
  std::string programError;
  const int error = ReadScreen(*screen, path, saverMode_, &programError);
  if (error != 0) {
    // The new screen goes with its panes; the one shown was never touched.
    screen.reset();
    std::erase_if(panes_, [](const auto& entry) { return entry.second.isNull(); });
    why = programError.empty() ? "It could not be read whole." : programError;
    return false;
  }
  RecordScreen();  // the screen it replaces can be had back with Undo
  rows_ = static_cast<int16_t>(grid.rows);
  columns_ = static_cast<int16_t>(grid.columns);
  dispParams_->Rows = rows_;
  dispParams_->Columns = columns_;
  screen_ = std::move(screen);
  std::erase_if(panes_, [](const auto& entry) { return entry.second.isNull(); });
  Relayout(true);
  return true;
}

void TQLWindow::SetGrid(int rows, int columns, const std::string& fileName) {
  if (!saverMode_) StopAnimation();
  RecordScreen();
  const GridSize grid = UsableGridSize(rows, columns);
  rows_ = static_cast<int16_t>(grid.rows);
  columns_ = static_cast<int16_t>(grid.columns);
  dispParams_->Rows = rows_;
  dispParams_->Columns = columns_;

  auto screen = std::make_unique<GardenScreen>(*functions_, *breedParams_, rows_ * columns_, *this);
  int error = 0;
  std::string programError;
  if (fallbackScreen_ != nullptr)
    error = ReadScreen(*screen, *fallbackScreen_, true, &programError);
  else if (!fileName.empty())
    error = ReadScreen(*screen, fileName, false, &programError);  // the saver wants to know of a failure too
  else if (screen_)
    screen->CarryParentsFrom(*screen_);
  // The old screen goes with everything still in it, its panes too.
  screen_ = std::move(screen);
  std::erase_if(panes_, [](const auto& entry) { return entry.second.isNull(); });
  Relayout(true);

  if (saverMode_) {
    std::vector<std::string> problems;
    if (!programError.empty()) problems.push_back(programError);
    if (error != 0) problems.push_back(ScreenLoadErrorMessage(fileName));
    if (screen_->ParentCount() == 0) problems.emplace_back(kNoParentMessage);
    if (!problems.empty() && fallbackScreen_ == nullptr) {
      FallBackToStars(fileName, problems);
      return;
    }
    if (!animation_.Animating()) Animate();
    return;
  }
  // The messages wait until the new screen is in place. A damaged auto-saved screen is kept
  // aside before the first box: a close while a box is up saves the screen over it.
  const std::string loadFailure = error != 0 ? LoadFailed(fileName) : std::string();
  if (!programError.empty()) ShowMessage(programError, std::string(kLoadErrorTitle));
  if (error != 0) ShowMessage(loadFailure, kScreenLoadErrorTitle);
}

void TQLWindow::FallBackToStars(const std::string& fileName, const std::vector<std::string>& problems) {
  // A saver never stops at a box: its host would get a dialog instead of a saver. It says on
  // standard error why its base screen cannot be used, and animates the delivered one.
  for (const std::string& problem : problems)
    std::fprintf(stderr, "scrlsave: %s: %s\n", fileName.c_str(), problem.c_str());
  std::fprintf(stderr, "scrlsave: showing the delivered screen %s instead\n", kFallbackScreen);
  const std::optional<std::string> text = DeliveredScreen(kFallbackScreen);
  std::istringstream in(text.value_or(std::string()));
  int rows = dispParams_->Rows, columns = dispParams_->Columns;
  ReadScreenHeader(in, rows, columns);
  in.clear();
  in.seekg(0);
  fallbackScreen_ = &in;
  SetGrid(rows, columns, kFallbackScreen);
  fallbackScreen_ = nullptr;
}

std::string TQLWindow::LoadFailed(const std::string& fileName) {
  // The screen saved at exit goes over the file it was loaded from: keep the damaged one first,
  // and when it cannot be kept, save nothing over it.
  std::error_code error;
  if (fileName != AutoScreenPath() || !std::filesystem::is_regular_file(fileName, error))
    return ScreenLoadErrorMessage(fileName);
  AtomicFileWriter writer;
  const std::string copy = KeepDamagedScreen(fileName, writer);
  keepAutoScreen_ = copy.empty();
  return DamagedScreenMessage(fileName, copy);
}

QLWindow* TQLWindow::PaneOf(int cell) const {
  if (!screen_ || cell < 0 || cell >= screen_->Count()) return nullptr;
  return WidgetOf(screen_->At(cell).ownPane.get());
}

QLWindow* TQLWindow::WidgetOf(const ScrawletPane* pane) const {
  const auto found = panes_.find(pane);
  return found == panes_.end() ? nullptr : found->second.data();
}

std::unique_ptr<ScrawletPane> TQLWindow::Track(std::unique_ptr<QLWindow> pane) {
  // A pane made where a pane that has gone lived takes its entry over.
  panes_[pane.get()] = pane.get();
  return pane;
}

QWidget* TQLWindow::Area() const { return area_; }

std::unique_ptr<ScrawletPane> TQLWindow::MakePane(Scrawlet& scrawlet) {
  auto pane = std::make_unique<QLWindow>(*this, area_, scrawlet, dispParams_->Scale);
  // Export takes the pane under the last click.
  if (!saverMode_) pane->installEventFilter(this);
  pane->show();
  return Track(std::move(pane));
}

PaneModes TQLWindow::Modes() const {
  PaneModes modes;
  modes.arrangement = Animation().Arrangement();
  modes.reverseNow = reverseNow_;
  modes.animating = animation_.Animating();
  modes.hideParents = HideParentsOn();
  modes.holdPaint = holdPanePaint_;
  modes.warpToWindow = dispParams_->WarpToWindow != 0;
  modes.rows = dispParams_->Rows;
  modes.columns = dispParams_->Columns;
  modes.buttonsOnExpanded = dispParams_->ButtonsOnExpanded != 0;
  modes.writeParentheses = dispParams_->WriteParentheses != 0;
  return modes;
}

const BreedParams& TQLWindow::DrawParams() const { return *breedParams_; }

void TQLWindow::MutateFrom(Scrawlet& parent) { SendUserMessage(this, UM_MUTATE, &parent); }

void TQLWindow::CrossFrom(Scrawlet& anchor) { SendUserMessage(this, UM_CROSS, &anchor); }

QColor TQLWindow::BackgroundColor() const { return PaneBackground(reverseNow_); }

QCursor TQLWindow::PaintCursor() { return (NextPaintCount() % 2 != 0) ? brush1_ : brush2_; }

ScreenAnimation& TQLWindow::Animation() const {
  animation_.Use(anParams_->Animation());
  return animation_;
}

bool TQLWindow::PanesOverlap() const { return Animation().PanesOverlap(); }

bool TQLWindow::SoloOn() const { return Animation().SoloOn(); }

AnimationState TQLWindow::CurrentAnimation() const { return Animation().State(); }

void TQLWindow::UpdateReverseNow() {
  reverseNow_ = (saverMode_ || animation_.Animating()) ? anParams_->ReverseVideo != 0
                                                       : dispParams_->ReverseVideo != 0;
}

void TQLWindow::Relayout(bool invalidate) {
  SizeHandling(area_->width(), area_->height());
  if (!invalidate || Animation().DrawsOverWindow() || !screen_) return;
  if (PanesOverlap()) {
    // Nothing is erased: every pane draws once more over what the canvas holds.
    for (int k = 0; k < screen_->Count(); ++k) PaneOf(k)->PaintOntoCanvas();
  } else {
    for (int k = 0; k < screen_->Count(); ++k) PaneOf(k)->Invalidate();
    if (Scrawlet* solo = screen_->Solo(); solo && WidgetOf(solo->pane)) WidgetOf(solo->pane)->Invalidate();
  }
  area_->update();
}

void TQLWindow::SizeHandling(int width, int height) {
  if (!screen_) return;
  const bool overlap = PanesOverlap();
  QLWindow* solo = SoloOn() && screen_->Solo() ? WidgetOf(screen_->Solo()->pane) : nullptr;
  const bool opaque = !overlap;
  for (int c = 0; c < columns_; ++c) {
    for (int r = 0; r < rows_; ++r) {
      const int k = c * rows_ + r;
      QLWindow* pane = PaneOf(k);
      if (pane == nullptr) continue;
      pane->SetCell(r, c);
      pane->SetScale(dispParams_->Scale);
      pane->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
      const CellRect cell = GridCell(k, rows_, columns_, width, height, overlap);
      pane->setGeometry(cell.x, cell.y, cell.width, cell.height);
    }
  }
  if (solo) {
    solo->setGeometry(0, 0, width, height);
    solo->Invalidate();
  }
}

void TQLWindow::AreaResized() {
  SizeHandling(area_->width(), area_->height());
  if (PanesOverlap()) Canvas();
}

QImage& TQLWindow::Canvas() {
  const QSize size = area_->size().expandedTo(QSize(1, 1));
  if (canvas_.size() != size) {
    // A new size keeps what the old canvas held at the top left.
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(BackgroundColor());
    if (!canvas_.isNull()) QPainter(&resized).drawImage(0, 0, canvas_);
    canvas_ = std::move(resized);
  }
  return canvas_;
}

void TQLWindow::ShowCanvas(const QRect& area) {
  if (!area.isEmpty()) area_->repaint(area);
}

QImage TQLWindow::PanesPicture() {
  QImage picture(area_->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  picture.fill(BackgroundColor());
  // Each pane's drawing, without the buttons, which are about to go anyway.
  if (screen_)
    for (int k = 0; k < screen_->Count(); ++k) {
      QLWindow* pane = PaneOf(k);
      pane->render(&picture, pane->pos(), QRegion(), QWidget::RenderFlags());
    }
  return picture;
}

void TQLWindow::PaintArea(QPainter& painter, const QRect& area) {
  if (saverMode_ && firstPaint_) {
    firstPaint_ = false;
    ClearBackground();
  }
  if (PanesOverlap())
    painter.drawImage(area, Canvas(), area);
  else
    painter.fillRect(area, BackgroundColor());
}

void TQLWindow::ClearBackground() {
  if (PanesOverlap()) {
    Canvas().fill(BackgroundColor());
  } else if (screen_) {
    for (int k = 0; k < screen_->Count(); ++k) PaneOf(k)->ShowCleared();
    if (Scrawlet* solo = screen_->Solo(); solo && WidgetOf(solo->pane)) WidgetOf(solo->pane)->ShowCleared();
  }
  area_->update();
}

void TQLWindow::AbortGeneration() {
  if (screen_) screen_->Stop();
  if (TQLApp* app = TQLApp::Instance()) app->SetPendingStep(false);
}

void TQLWindow::Animate() {
  const bool oldReverse = reverseNow_;
  if (animation_.Animating()) {
    StopAnimation();
    return;
  }
  if (!screen_ || screen_->ParentCount() == 0) {
    if (saverMode_)
      std::fprintf(stderr, "scrlsave: %s\n", kNoParentMessage);
    else
      ShowMessage(kNoParentMessage, kCannotAnimateTitle, MB_OK);
    return;
  }
  timerId_ = startTimer(TimerInterval(GenerationDelay()));
  if (timerId_ == 0) return;

  const DisplayRule rule = Animation().RunningRule();
  const bool overlapDisplay = rule.arrangement == PaneArrangement::kOverlap;
  const bool newReverse = anParams_->ReverseVideo != 0;
  // Graffiti draws over what the window shows when it starts (unless the colours change).
  const bool keepPicture = overlapDisplay && rule.drawsOverWindow && newReverse == oldReverse;
  QImage picture;
  if (keepPicture) picture = PanesPicture();

  reverseNow_ = newReverse;
  animation_.Start();
  if (menus_) menus_->Assign(kStopAnimateMenu);

  if (rule.arrangement == PaneArrangement::kSolo)
    for (int k = 0; k < screen_->Count(); ++k) PaneOf(k)->hide();
  if (overlapDisplay) {
    canvas_ = std::move(picture);
    Canvas();  // sized to the client area, background where there was no picture
    if (reverseNow_ != oldReverse && rule.drawsOverWindow) ClearBackground();
    if (saverMode_) holdPanePaint_ = true;
    Relayout(false);
    area_->update();
  } else if (reverseNow_ != oldReverse) {
    ClearBackground();
    if (!HideParentsOn()) Relayout(true);
  }
  Tick();
}

void TQLWindow::StopAnimation() {
  const bool oldReverse = reverseNow_;
  AbortGeneration();
  if (!animation_.Animating()) return;
  killTimer(timerId_);
  timerId_ = 0;
  const DisplayRule rule = Animation().RunningRule();
  animation_.Stop(screen_.get());
  UpdateReverseNow();

  if (screen_ && rule.arrangement == PaneArrangement::kSolo)
    for (int k = 0; k < screen_->Count(); ++k) PaneOf(k)->show();
  canvas_ = QImage();
  if (reverseNow_ != oldReverse || rule.arrangement != PaneArrangement::kNormal) Relayout(true);
  holdPanePaint_ = false;
  if (menus_) menus_->Assign(kMainMenu);
}

void TQLWindow::Tick() {
  TQLApp* app = TQLApp::Instance();
  // The previous generation is still being bred.
  if (app && app->PendingStep()) return;
  if (!screen_) return;
  if (menus_) menus_->Assign(kStopAnimateMenu);
  AbortGeneration();
  const GenerationSchedule::Decision next = Animation().Tick(*screen_, *this);
  // The user may have unmarked every parent while the animation runs.
  if (next.kind == GenerationSchedule::Decision::Kind::kNone) {
    if (!saverMode_) {
      StopAnimation();
      ShowMessage(kNoParentMessage, kCannotAnimateTitle, MB_OK);
    }
    return;
  }
  if (next.kind == GenerationSchedule::Decision::Kind::kCross)
    OnCross(nullptr, true);
  else
    OnMutate(&screen_->At(next.slot), true);
}

void TQLWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timerId_ && timerId_ != 0)
    Tick();
  else
    QMainWindow::timerEvent(event);
}

bool TQLWindow::event(QEvent* event) {
  if (!UserMessageEvent::Is(*event)) return QMainWindow::event(event);
  const auto& message = static_cast<const UserMessageEvent&>(*event);
  switch (message.Message()) {
    case UM_MUTATE: OnMutate(message.lParam, false); break;
    case UM_CROSS: OnCross(message.lParam, false); break;
    case UM_BREEDSTEP: OnBreedStep(); break;
  }
  return true;
}

void TQLWindow::OnMutate(Scrawlet* parent, bool fromTimer) {
  if (!fromTimer) StopAnimation();
  if (!screen_ || parent == nullptr) return;
  int slot = -1;
  for (int i = 0; i < screen_->Count() && slot < 0; ++i)
    if (&screen_->At(i) == parent) slot = i;
  if (slot < 0) return;  // not a scrawlet of this screen
  RecordScreen();
  breedingKind_ = 0;
  screen_->StartMutationGeneration(*parent, CurrentAnimation());
  emit GenerationStarted(0, slot);
  OnBreedStep();
}

void TQLWindow::OnCross(Scrawlet* anchorScrawlet, bool fromTimer) {
  if (!fromTimer) StopAnimation();
  if (!screen_) return;
  int anchor = -1;
  if (dispParams_->CrossEverybody == 0 && anchorScrawlet != nullptr)
    for (int i = 0; i < screen_->Count() && anchor < 0; ++i)
      if (&screen_->At(i) == anchorScrawlet) anchor = i;
  RecordScreen();
  breedingKind_ = 1;
  screen_->StartCrossGeneration(anchor, CurrentAnimation());
  emit GenerationStarted(1, anchor);
  OnBreedStep();
}

void TQLWindow::OnBreedStep() {
  if (!screen_) return;
  const bool more = breedingKind_ == 1 ? screen_->CrossStep() : screen_->MutationStep();
  if (more) {
    if (TQLApp* app = TQLApp::Instance()) app->SetPendingStep(true);
  } else if (holdPanePaint_) {
    holdPanePaint_ = false;
    for (int k = 0; k < screen_->Count(); ++k) PaneOf(k)->Repaint();
  }
}

void TQLWindow::Zoom(bool in) {
  // Scale stays within 1..32767, and every zoom out grows it, so zooming can always go back.
  const int scale = std::max<int>(dispParams_->Scale, 1);
  const int zoomed = in ? static_cast<int>(std::trunc(scale / 1.5))
                        : std::max(static_cast<int>(std::trunc(scale * 1.5)), scale + 1);
  dispParams_->Scale = static_cast<int16_t>(std::clamp(zoomed, 1, 32767));
  Relayout(true);
}

void TQLWindow::Command(int command) {
  if (commands_) commands_->Run(command);
}

bool TQLWindow::CommandAvailable(int command) const {
  if (!commands_ || !commands_->IsBound(command)) return false;
  if (command == kUndoCommand) return history_.CanUndo();
  if (command == kRedoCommand) return history_.CanRedo();
  return true;
}

void TQLWindow::AutographView() {
  // The file dialog comes back after each card closed with OK, until it or a card is cancelled.
  for (;;) {
    const auto chosen = ChooseFile(this, {false, {}, "*.src"});
    if (!chosen) return;
    const std::string path = WithDefaultExtension(*chosen, ".src");
    if (FileNotFound(path)) continue;
    AutographDlg card(this, *this, std::make_unique<Scrawlet>(*breedParams_, *functions_), dispParams_->Scale, path,
                      false);
    if (RunAutographDlg(card) != QDialog::Accepted) return;
  }
}

void TQLWindow::closeEvent(QCloseEvent* event) {
  // The close check: nothing is bred any more.
  if (TQLApp* app = TQLApp::Instance()) app->SetPendingStep(false);
  StopAnimation();
  QMainWindow::closeEvent(event);
  // The window still stands, so a failed save can be told in a box it owns.
  if (event->isAccepted()) SaveOnClose();
}

}  // namespace quillora
