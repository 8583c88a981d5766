// tql_window.cpp: the garden window's set-up, layout, painting, menus and close path.
#include "app/garden/tql_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/application/tql_app.h"
#include "app/application/user_messages.h"
#include "app/gallery/gallery_window.h"
#include "app/garden/first_start.h"
#include "app/garden/command_table.h"
#include "app/garden/garden_menus.h"
#include "app/views/autograph_dlg.h"
#include "app/views/export_picture_dlg.h"
#include "app/views/max_ql_window.h"
#include "app/views/pane_commands.h"
#include "drawing/grid_layout.h"
#include "engine/scrawlet.h"
#include "engine/screen_file.h"
#include "platform/scrawlet_file.h"
#include "platform/atomic_file.h"
#include "platform/failure_report.h"
#include "platform/file_dialogs.h"
#include "platform/pane_painter.h"
#include "platform/settings_directory.h"
#include "settings/records/store_settings.h"

namespace quillora {

namespace {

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
  explicit GardenArea(TQLWindow& garden) : QWidget(&garden), garden_(garden) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    garden_.PaintArea(painter, event->region());
  }
  void resizeEvent(QResizeEvent*) override { garden_.AreaResized(); }

 private:
  TQLWindow& garden_;
};

TQLWindow::TQLWindow(QWidget* parent, const QString& title)
    : TQLWindow(parent, title, std::make_unique<AnParams>(false)) {
  InstallMenus();
  // Two thirds of the screen, at its top left.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    resize(available.width() * 2 / 3, available.height() * 2 / 3);
    move(available.topLeft());
  }
}

TQLWindow::TQLWindow(QWidget* parent, const QString& title, std::unique_ptr<AnParams> animationSettings)
    : QMainWindow(parent),
      dispParams_(std::make_unique<DispParams>()),
      anParams_(std::move(animationSettings)),
      breedParams_(std::make_unique<StoredBreedParams>()),
      clock_(&RealTickClock()),
      breeder_(*this, *dispParams_, *anParams_, *breedParams_) {
  setWindowTitle(title);
  setObjectName(QStringLiteral("TQLWindow"));
  setWindowIcon(QIcon(QStringLiteral(":/images/ICON_1.png")));
  max2_ = QPixmap(QStringLiteral(":/images/max2.png"));
  max_ = QPixmap(QStringLiteral(":/images/max.png"));
  brush1_ = BrushCursor("brush1");
  brush2_ = BrushCursor("brush2");
  UpdateReverseNow();

  area_ = new GardenArea(*this);
  setCentralWidget(area_);
  if (TQLApp* app = TQLApp::Instance()) app->SetMainWindow(this);
}

TQLWindow::~TQLWindow() {
  // The gallery asks the garden for its panes and settings while it lives (on every activation):
  // it goes before what it asks about.
  qDeleteAll(findChildren<GalleryWindow*>(Qt::FindDirectChildrenOnly));
  if (TQLApp* app = TQLApp::Instance()) {
    app->SetPendingStep(false);
    if (app->MainWindow() == this) app->SetMainWindow(nullptr);
  }
  // The screen and the settings were kept when the window closed; here everything only goes.
}

void TQLWindow::InstallMenus() {
  commands_ = std::make_unique<GardenCommands>();
  BindCommands(*commands_);
  menus_ = std::make_unique<GardenMenus>(
      *menuBar(), [this](int command) { Command(command); }, [this](int command) { return CommandAvailable(command); });
  menus_->InstallAccelerators(*this);
  // Screens dropped on the window, programs on its panes.
  setAcceptDrops(true);
}

void TQLWindow::SetUp(std::optional<uint32_t> seed) {
  breeder_.SetUp(seed);
  StartScreen();
}

std::string TQLWindow::AutoScreenPath() const { return ProfilePath(kAutoScreenFile); }

void TQLWindow::StartScreen() {
  const std::string saved = AutoScreenPath();
  const bool keepsScreen = dispParams_->SaveScreenOnExit != 0 && !saved.empty();
  // The screen left at the last exit; a newcomer starts on good pictures, with parents to breed
  // from; anyone else who keeps no screen on a new one.
  const bool savedScreen = keepsScreen && !FileNotFound(saved);
  if (!savedScreen && !(keepsScreen && IsFirstGardenStart(saved) && CopyFirstStartScreen(saved))) {
    breeder_.SetGrid(dispParams_->Rows, dispParams_->Columns);
    return;
  }
  // What a damaged file still holds is shown: the rest of its cells get new programs.
  const LoadResult result = breeder_.LoadScreen(saved, PartialScreen::kShow);
  if (!result.Ok()) ReportAutoScreenFailure(saved, result);
}

void TQLWindow::ReportAutoScreenFailure(const std::string& fileName, const LoadResult& result) {
  // The screen saved at exit goes over the file it was loaded from: keep the damaged one first,
  // and when it cannot be kept, save nothing over it. It is kept aside before the first box: a
  // close while a box is up saves the screen over it.
  std::string message = ScreenLoadErrorMessage(fileName);
  std::error_code error;
  if (std::filesystem::is_regular_file(fileName, error)) {
    AtomicFileWriter writer;
    const std::string copy = KeepDamagedScreen(fileName, writer);
    keepAutoScreen_ = copy.empty();
    message = DamagedScreenMessage(fileName, copy, copy.empty() ? LastWriteFailure() : std::string());
  }
  if (!result.message.empty()) ReportFailure(std::string(kLoadErrorTitle), result.message, FailureKind::kNotice);
  ReportFailure(kScreenLoadErrorTitle, message, FailureKind::kNotice);
}

bool TQLWindow::LoadScreen(const std::string& path, std::string& why) {
  int rows = 0, columns = 0;
  if (!ReadScreenHeader(path, rows, columns)) {
    why = "It is not a screen file.";
    return false;
  }
  const LoadResult result = breeder_.LoadScreen(path, PartialScreen::kDiscard);
  if (result.Ok()) return true;
  why = result.message.empty() ? "It could not be read whole." : result.message;
  return false;
}

bool TQLWindow::LoadScreenText(const std::string& text, std::string& why) {
  std::istringstream in(text);
  int rows = 0, columns = 0;
  if (!ReadScreenHeader(in, rows, columns)) {
    why = "It is not a screen file.";
    return false;
  }
  const LoadResult result = breeder_.LoadScreenText(text, PartialScreen::kDiscard);
  if (result.Ok()) return true;
  why = result.message.empty() ? "It could not be read whole." : result.message;
  return false;
}

void TQLWindow::KeepScreenOnClose() {
  if (dispParams_->SaveScreenOnExit == 0 || !Screen() || keepAutoScreen_) return;
  const std::string path = AutoScreenPath();
  AtomicFileWriter writer;
  if (!WriteScreen(*Screen(), path, dispParams_->Rows, dispParams_->Columns, writer)) {
    const std::string why = LastWriteFailure();
    ReportFailure("Screen Save Error", "Error saving screen: " + (path.empty() ? std::string(kAutoScreenFile) : path) +
                                           (why.empty() ? "" : ": " + why));
  }
}

int16_t TQLWindow::GenerationDelay() const { return anParams_->Delay; }

QLWindow* TQLWindow::PaneOf(int cell) const {
  const GardenScreen* screen = Screen();
  if (!screen || cell < 0 || cell >= screen->Count()) return nullptr;
  return WidgetOf(screen->At(cell).ownPane.get());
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
  pane->installEventFilter(this);
  pane->show();
  return Track(std::move(pane));
}

PaneModes TQLWindow::Modes() const {
  PaneModes modes;
  modes.view.arrangement = breeder_.Animation().Arrangement();
  modes.view.rows = dispParams_->Rows;
  modes.view.columns = dispParams_->Columns;
  modes.view.scale = dispParams_->Scale;
  modes.view.warpToWindow = dispParams_->WarpToWindow != 0;
  modes.view.reverseNow = reverseNow_;
  modes.animating = breeder_.Animating();
  modes.hideParents = HideParentsOn();
  modes.holdPaint = holdPanePaint_;
  modes.buttonsOnExpanded = dispParams_->ButtonsOnExpanded != 0;
  modes.writeParentheses = dispParams_->WriteParentheses != 0;
  return modes;
}

const BreedParams& TQLWindow::DrawParams() const { return *breedParams_; }

void TQLWindow::MutateFrom(Scrawlet& parent) { SendUserMessage(this, UM_MUTATE, &parent); }

void TQLWindow::CrossFrom(Scrawlet& anchor) { SendUserMessage(this, UM_CROSS, &anchor); }

void TQLWindow::LoadProgram(Scrawlet& target) { LoadProgramCommand(*this, target); }

void TQLWindow::SaveProgram(Scrawlet& source, float scale) { SaveProgramCommand(*this, source, scale); }

void TQLWindow::Expand(PaneWidget& pane) { OpenExpandedView(*this, pane); }

void TQLWindow::ReplaceProgram(Scrawlet& target, const Scrawlet& program, const Arrival& arrival) {
  breeder_.ReplaceProgram(target, program, arrival);
}

bool TQLWindow::TakesDroppedPrograms() const { return commands_ != nullptr && !IsAnimating(); }

QColor TQLWindow::BackgroundColor() const { return PaneBackground(reverseNow_); }

QCursor TQLWindow::PaintCursor() { return (paintCounter_++ % 2 != 0) ? brush1_ : brush2_; }

bool TQLWindow::PanesOverlap() const { return breeder_.Animation().PanesOverlap(); }

bool TQLWindow::SoloOn() const { return breeder_.Animation().SoloOn(); }

bool TQLWindow::ReverseVideoNow() const {
  return breeder_.Animating() ? anParams_->ReverseVideo != 0 : dispParams_->ReverseVideo != 0;
}

void TQLWindow::UpdateReverseNow() { reverseNow_ = ReverseVideoNow(); }

void TQLWindow::ScreenReplaced() {
  std::erase_if(panes_, [](const auto& entry) { return entry.second.isNull(); });
  Relayout(true);
}

void TQLWindow::Relayout(bool invalidate) {
  SizeHandling(area_->width(), area_->height());
  GardenScreen* screen = Screen();
  if (!invalidate || breeder_.Animation().DrawsOverWindow() || !screen) return;
  if (PanesOverlap()) {
    // Nothing is erased: every pane draws once more over what the canvas holds.
    for (int k = 0; k < screen->Count(); ++k) PaneOf(k)->PaintOntoCanvas();
  } else {
    for (int k = 0; k < screen->Count(); ++k) PaneOf(k)->Invalidate();
    if (Scrawlet* solo = screen->Solo(); solo && WidgetOf(solo->pane)) WidgetOf(solo->pane)->Invalidate();
  }
  area_->update();
}

void TQLWindow::SizeHandling(int width, int height) {
  GardenScreen* screen = Screen();
  if (!screen) return;
  const bool overlap = PanesOverlap();
  QLWindow* solo = SoloOn() && screen->Solo() ? WidgetOf(screen->Solo()->pane) : nullptr;
  const int rows = breeder_.Rows(), columns = breeder_.Columns();
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      const int k = c * rows + r;
      QLWindow* pane = PaneOf(k);
      if (pane == nullptr) continue;
      pane->SetCell(r, c);
      pane->SetScale(dispParams_->Scale);
      pane->setAttribute(Qt::WA_OpaquePaintEvent, !overlap);
      // Overlapping panes paint nothing of their own: left out of the area's paints, a drawing
      // shown from the canvas is not walked through every pane stacked over it.
      pane->setUpdatesEnabled(!overlap);
      const CellRect cell = GridCell(k, rows, columns, width, height, overlap);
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

void TQLWindow::ShowCanvas(const QRegion& area) {
  if (!area.isEmpty()) area_->repaint(area);
}

QImage TQLWindow::PanesPicture() {
  QImage picture(area_->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  picture.fill(BackgroundColor());
  // Each pane's drawing, without the buttons, which are about to go anyway.
  if (GardenScreen* screen = Screen())
    for (int k = 0; k < screen->Count(); ++k) {
      QLWindow* pane = PaneOf(k);
      pane->render(&picture, pane->pos(), QRegion(), QWidget::RenderFlags());
    }
  return picture;
}

void TQLWindow::PaintArea(QPainter& painter, const QRegion& area) {
  AboutToPaintArea();
  // Rectangle by rectangle: a drawing's tiles cover far less than their bounding rectangle.
  for (const QRect& part : area) {
    if (PanesOverlap())
      painter.drawImage(part, Canvas(), part);
    else
      painter.fillRect(part, BackgroundColor());
  }
}

void TQLWindow::ClearBackground() {
  GardenScreen* screen = Screen();
  if (PanesOverlap()) {
    Canvas().fill(BackgroundColor());
  } else if (screen) {
    for (int k = 0; k < screen->Count(); ++k) PaneOf(k)->ShowCleared();
    if (Scrawlet* solo = screen->Solo(); solo && WidgetOf(solo->pane)) WidgetOf(solo->pane)->ShowCleared();
  }
  area_->update();
}

void TQLWindow::AnimationStarting(const DisplayRule& rule) {
  reverseBeforeAnimation_ = reverseNow_;
  // Graffiti draws over what the window shows when it starts (unless the colours change).
  const bool keepPicture = rule.arrangement == PaneArrangement::kOverlap && rule.drawsOverWindow &&
                           (anParams_->ReverseVideo != 0) == reverseNow_;
  pictureBeforeAnimation_ = keepPicture ? PanesPicture() : QImage();
}

void TQLWindow::AnimationStarted(const DisplayRule& rule) {
  UpdateReverseNow();
  const bool reverseChanged = reverseNow_ != reverseBeforeAnimation_;
  if (menus_) menus_->Assign(kStopAnimateMenu);
  GardenScreen& screen = *Screen();
  if (rule.arrangement == PaneArrangement::kSolo)
    for (int k = 0; k < screen.Count(); ++k) PaneOf(k)->hide();
  if (rule.arrangement == PaneArrangement::kOverlap) {
    canvas_ = std::move(pictureBeforeAnimation_);
    Canvas();  // sized to the client area, background where there was no picture
    if (reverseChanged && rule.drawsOverWindow) ClearBackground();
    if (HoldsPanesWhileOverlapBreeds()) holdPanePaint_ = true;
    Relayout(false);
    area_->update();
  } else if (reverseChanged) {
    ClearBackground();
    if (!HideParentsOn()) Relayout(true);
  }
  pictureBeforeAnimation_ = QImage();
}

void TQLWindow::AnimationStopped(const DisplayRule& rule) {
  const bool oldReverse = reverseNow_;
  UpdateReverseNow();
  if (GardenScreen* screen = Screen(); screen && rule.arrangement == PaneArrangement::kSolo)
    for (int k = 0; k < screen->Count(); ++k) PaneOf(k)->show();
  canvas_ = QImage();
  if (reverseNow_ != oldReverse || rule.arrangement != PaneArrangement::kNormal) Relayout(true);
  holdPanePaint_ = false;
  if (menus_) menus_->Assign(kMainMenu);
}

void TQLWindow::GenerationBred() {
  if (!holdPanePaint_) return;
  holdPanePaint_ = false;
  for (int k = 0; k < Screen()->Count(); ++k) PaneOf(k)->Repaint();
}

void TQLWindow::HistoryChanged() {
  if (menus_) menus_->UpdateEnabled();
}

bool TQLWindow::event(QEvent* event) {
  if (!UserMessageEvent::Is(*event)) return QMainWindow::event(event);
  const auto& message = static_cast<const UserMessageEvent&>(*event);
  switch (message.Message()) {
    case UM_MUTATE: breeder_.Mutate(message.lParam, false); break;
    case UM_CROSS: breeder_.Cross(message.lParam, false); break;
    case UM_BREEDSTEP: breeder_.Step(); break;
  }
  return true;
}

bool TQLWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress)
    if (auto* clicked = dynamic_cast<QLWindow*>(watched)) lastClickedPane_ = clicked;
  return false;
}

void TQLWindow::Zoom(bool in) {
  // Scale stays within 1..32767, and every zoom out grows it, so zooming can always go back.
  const int scale = std::max<int>(dispParams_->Scale, 1);
  const int zoomed =
      in ? static_cast<int>(std::trunc(scale / 1.5)) : std::max(static_cast<int>(std::trunc(scale * 1.5)), scale + 1);
  dispParams_->Scale = static_cast<int16_t>(std::clamp(zoomed, 1, 32767));
  Relayout(true);
}

void TQLWindow::Command(int command) {
  if (commands_) commands_->Run(command);
}

bool TQLWindow::CommandAvailable(int command) const {
  if (!commands_ || !commands_->IsBound(command)) return false;
  if (command == kUndoCommand) return breeder_.History().CanUndo();
  if (command == kRedoCommand) return breeder_.History().CanRedo();
  return true;
}

void TQLWindow::ExportPicture() {
  GardenScreen* screen = Screen();
  if (!screen) return;
  // Every cell in reading order; the dialog opens on the pane under the last click, else on the
  // first parent, else on the first cell, and names it.
  const int rows = breeder_.Rows(), columns = breeder_.Columns();
  std::vector<ExportSubject> subjects;
  int clicked = -1, firstParent = -1;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      QLWindow* pane = PaneOf(c * rows + r);
      if (pane == nullptr) continue;
      const bool parent = pane->Shown().IsParent();
      if (pane == lastClickedPane_) clicked = static_cast<int>(subjects.size());
      if (parent && firstParent < 0) firstParent = static_cast<int>(subjects.size());
      subjects.push_back({CellName(r, c, parent), &pane->Shown(), pane->size(), pane->Drawing().ExportPaint()});
    }
  if (subjects.empty()) return;
  ExportPictureDlg dialog(this, subjects, clicked >= 0 ? clicked : std::max(firstParent, 0));
  dialog.exec();
}

void TQLWindow::AutographView() {
  // The file dialog comes back after each card closed with OK, until it or a card is cancelled.
  for (;;) {
    // Pictures carry the autograph they were written with: their cards show it, read only.
    FileDialogRequest request{false, {}, "*.src"};
    request.alsoListed = kScrawletFileFilter;
    const auto chosen = ChooseFile(this, request);
    if (!chosen) return;
    const std::string path = WithDefaultExtension(*chosen, ".src");
    if (FileNotFound(path)) continue;
    AutographDlg card(this, *this, std::make_unique<Scrawlet>(*breedParams_, *breeder_.Functions()), dispParams_->Scale,
                      path, false);
    if (RunAutographDlg(card) != QDialog::Accepted) return;
  }
}

void TQLWindow::closeEvent(QCloseEvent* event) {
  // The close check: nothing is bred any more.
  if (TQLApp* app = TQLApp::Instance()) app->SetPendingStep(false);
  breeder_.StopAnimation();
  QMainWindow::closeEvent(event);
  // The window still stands, so a failure can be told in a box it owns.
  if (!event->isAccepted()) return;
  KeepScreenOnClose();
  StoreSettings({dispParams_.get(), breedParams_.get(), anParams_.get()});
}

}  // namespace quillora
