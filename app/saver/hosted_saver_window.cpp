// hosted_saver_window.cpp: embedding the garden in the host's X window and following that window.
#include "app/saver/hosted_saver_window.h"

#include <QLayout>
#include <QWindow>

#include "app/application/tql_app.h"

namespace quillora {

HostedSaverWindow::HostedSaverWindow(uint32_t hostWindow, std::optional<int16_t> delay)
    : SaverGardenWindow(nullptr, QString()), hostWindow_(hostWindow), delay_(delay) {
  setObjectName(QStringLiteral("QuilloraHostedScreenSaver"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
}

HostedSaverWindow::~HostedSaverWindow() {
  // Our window goes before the host's stand-in that is its parent.
  if (QWindow* own = windowHandle(); own && host_) own->setParent(nullptr);
  host_.reset();
}

bool HostedSaverWindow::SetUpInHost(std::string& error, std::optional<uint32_t> seed) {
  if (!watcher_.Watch(hostWindow_, error)) return false;
  Qt::WindowFlags flags =
      Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus;
  if (watcher_.IsRoot()) flags |= Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  winId();  // the native window, so that it can be given its parent
  if (!watcher_.IsRoot()) {
    host_.reset(QWindow::fromWinId(watcher_.Window()));
    windowHandle()->setParent(host_.get());
  }
  // The host's size first, so that the first generation is laid out and bred at its final size.
  setGeometry(QRect(QPoint(0, 0), watcher_.Size()));
  if (QLayout* frame = layout()) frame->activate();
  connect(&watcher_, &HostWindowWatcher::Resized, this, &HostedSaverWindow::FollowHostSize);
  connect(&watcher_, &HostWindowWatcher::Gone, this, [] {
    if (TQLApp* app = TQLApp::Instance()) app->CloseMainWindow();
  });
  SaverGardenWindow::SetUp(seed);
  show();
  return true;
}

int16_t HostedSaverWindow::GenerationDelay() const { return delay_.value_or(SaverGardenWindow::GenerationDelay()); }

void HostedSaverWindow::FollowHostSize(QSize size) { setGeometry(QRect(QPoint(0, 0), size)); }

}  // namespace quillora
