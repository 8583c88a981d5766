// tql_saver_window.cpp: the saver window's set-up over the desktop, its input filter and its panes' mouse-move rule.
#include "app/application/tql_app.h"
#include "app/saver/tql_saver_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "app/saver/saver_mirror_window.h"
#include "app/saver/saver_input_gate.h"

namespace quillora {

namespace {

// A pane of the saver. The first move it sees is recorded (an x of 0 means nothing is recorded
// yet); a move to any other position is handed to the saver, which compares its screen position
// with the start point.
class SaverPane : public QLWindow {
 public:
  SaverPane(TQLSaverWindow& saver, QWidget* parent, Scrawlet& scrawlet)
      : QLWindow(saver, parent, scrawlet, saver.Disp().Scale), saver_(saver) {
    setMouseTracking(true);
  }
  // Its followers on the mirrors stop following it while it is still whole.
  ~SaverPane() override {
    for (const QPointer<MirrorPane>& follower : followers_)
      if (follower) follower->Detach();
  }

  void AddFollower(MirrorPane& follower) { followers_.emplace_back(&follower); }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (mouseX_ == 0) {
      mouseX_ = static_cast<int16_t>(at.x());
      mouseY_ = static_cast<int16_t>(at.y());
    } else if (at.x() != mouseX_ || at.y() != mouseY_) {
      saver_.PaneMouseMove(event->globalPosition().toPoint());
    }
    QLWindow::mouseMoveEvent(event);
  }

 private:
  TQLSaverWindow& saver_;
  int16_t mouseX_ = 0, mouseY_ = 0;  // the recorded position
  std::vector<QPointer<MirrorPane>> followers_;
};

// The user's own actions on the saver, which it swallows.
bool IsUserAction(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu: return true;
    default: return false;
  }
}

}  // namespace

bool IsSaverInput(const QEvent& event, const QObject* watched, const QWidget* saverWindow, QPoint startPoint) {
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:  // the wheel is a pair of mouse buttons under X11
    case QEvent::TouchBegin:
    case QEvent::TabletPress: return true;
    case QEvent::MouseMove: return static_cast<const QMouseEvent&>(event).globalPosition().toPoint() != startPoint;
    case QEvent::WindowDeactivate: return saverWindow != nullptr && watched == saverWindow;
    case QEvent::ApplicationStateChange:
      return static_cast<const QApplicationStateChangeEvent&>(event).applicationState() != Qt::ApplicationActive;
    default: return false;
  }
}

QRect DesktopRectangle() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->virtualGeometry();
  return {0, 0, 640, 480};
}

TQLSaverWindow::TQLSaverWindow(QWidget* parent, const QString& title) : SaverGardenWindow(parent, title) {
  setObjectName(QStringLiteral("QuilloraScreenSaverClass"));
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setWindowIcon(QIcon());
  // Black wherever nothing has painted yet.
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  if (SaverInputGate* app = SaverInputGate::Current()) {
    app->SetStartPoint(QCursor::pos());
    app->AttachSaverWindow(this);
  }
  QGuiApplication::setOverrideCursor(Qt::BlankCursor);
  QCoreApplication::instance()->installEventFilter(this);
}

TQLSaverWindow::~TQLSaverWindow() {
  QCoreApplication::instance()->removeEventFilter(this);
  QGuiApplication::restoreOverrideCursor();
  if (SaverInputGate* app = SaverInputGate::Current()) app->DetachSaverWindow(this);
}

void TQLSaverWindow::SetUp(std::optional<uint32_t> seed) {
  // Several monitors: the primary one is this window's, each other one a mirror's, so that each
  // shows the whole grid rather than one grid stretched across the bezels.
  std::vector<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(screen->geometry());
  const QScreen* primary = QGuiApplication::primaryScreen();
  const std::vector<QRect> covered = primary ? SaverScreens(primary->geometry(), screens) : std::vector<QRect>{};
  // The window's size first, so that the first generation is laid out and bred at its final
  // size; a window manager may still change it later, which the garden's size handling follows.
  setGeometry(covered.size() > 1 ? covered.front() : DesktopRectangle());
  if (QLayout* frame = layout()) frame->activate();
  // The mirrors exist before the garden makes its panes, which they follow.
  for (size_t k = 1; k < covered.size(); ++k) {
    mirrors_.push_back(std::make_unique<SaverMirrorWindow>(*this, covered[k]));
    AddFpsOverlay(*mirrors_.back());
  }
  SaverGardenWindow::SetUp(seed);
  // One screen: the full-screen state, which window managers keep above their panels; several
  // screens: each window over its own. A newly shown window is mapped in front of the others;
  // the mirrors never take the activation, which stays with this window.
  if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
    ShowOnEveryOutput();
  } else if (mirrors_.empty()) {
    showFullScreen();
  } else {
    for (const auto& mirror : mirrors_) mirror->show();
    show();
  }
  activateWindow();
}

void TQLSaverWindow::ShowOnEveryOutput() {
  // A Wayland client cannot place its windows: each one is given its output and asks to be full
  // screen there, and the compositor lays it over that output.
  const auto fullScreenOn = [](QWidget& window, const QRect& place) {
    window.winId();  // the native window, so that it can be given its output
    for (QScreen* screen : QGuiApplication::screens())
      if (screen->geometry() == place && window.windowHandle() != nullptr) window.windowHandle()->setScreen(screen);
    window.showFullScreen();
  };
  for (const auto& mirror : mirrors_) fullScreenOn(*mirror, mirror->geometry());
  const QScreen* primary = QGuiApplication::primaryScreen();
  fullScreenOn(*this, primary != nullptr ? primary->geometry() : geometry());
}

std::unique_ptr<ScrawletPane> TQLSaverWindow::MakePane(Scrawlet& scrawlet) {
  auto pane = std::make_unique<SaverPane>(*this, Area(), scrawlet);
  pane->show();
  for (const auto& mirror : mirrors_) pane->AddFollower(mirror->AddPane(*pane));
  return Track(std::move(pane));
}

void TQLSaverWindow::PaneMouseMove(QPoint globalPosition) {
  SaverInputGate* app = SaverInputGate::Current();
  if (app && !closing_ && !app->InputHeldByModal() && globalPosition != app->StartPoint()) app->SaverInput();
}

bool TQLSaverWindow::IsOwnTarget(const QObject* watched) const {
  if (watched == nullptr) return false;
  if (watched == windowHandle()) return true;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (widget != nullptr && widget->window() == this) return true;
  for (const auto& mirror : mirrors_) {
    if (watched == mirror->windowHandle() || (widget != nullptr && widget->window() == mirror.get())) return true;
  }
  return false;
}

bool TQLSaverWindow::eventFilter(QObject* watched, QEvent* event) {
  SaverInputGate* app = SaverInputGate::Current();
  // A message box's own input, and the moves made to answer it, are not the user coming back.
  if (app && !closing_ && !app->InputHeldByModal() && IsSaverInput(*event, watched, this, app->StartPoint()))
    app->SaverInput();
  // Input meant to end the saver does not work its panes as well.
  if (IsOwnTarget(watched) && IsUserAction(event->type())) return true;
  return SaverGardenWindow::eventFilter(watched, event);
}

void TQLSaverWindow::closeEvent(QCloseEvent* event) {
  // A close the window system asks for (a window manager's close request, a compositor closing
  // the window) is the user's input like any other: it goes through the password gate, and the
  // saver goes on when the check is cancelled. The saver's own closes (the gate's, a
  // termination signal's) come through the application.
  const TQLApp* app = TQLApp::Instance();
  const bool ownClose = !event->spontaneous() && (!app || app->ClosesMainWindow());
  if (!ownClose) {
    event->ignore();
    if (SaverInputGate* gate = SaverInputGate::Current(); gate && !closing_) gate->SaverInput();
    return;
  }
  closing_ = true;
  SaverGardenWindow::closeEvent(event);
  if (event->isAccepted())
    for (const auto& mirror : mirrors_) mirror->hide();
}

}  // namespace quillora
