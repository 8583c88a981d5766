// tql_saver_window.h: the full-screen saver window: the garden window in saver mode, over the whole desktop, ended by
// input.
#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

#include "app/saver/saver_garden_window.h"

class QEvent;
class QObject;

namespace quillora {

class SaverMirrorWindow;

// Whether an event counts as the user coming back: a key, a mouse button (the wheel and a touch
// included), a mouse move whose screen position differs from the start point, the saver window
// losing activation, or the application losing it. Activation and everything else do not.
bool IsSaverInput(const QEvent& event, const QObject* watched, const QWidget* saverWindow, QPoint startPoint);

// The rectangle of the whole desktop, every screen together.
QRect DesktopRectangle();

// Frameless, topmost and over the desktop, with the cursor hidden, it animates the
// base screen named by "Screen" of "ScreenSaver" until the user comes back. An application-wide
// event filter sees every event first: input goes to the application's password gate
// (TQLSaverApp); keys and mouse buttons aimed at the saver itself are swallowed, so that they
// end the saver without also working the panes. Panes record the first position a move shows
// them and hand over any move to another position, which is judged in screen coordinates.
// With several monitors it covers the primary one and a SaverMirrorWindow covers each other
// one, showing the whole grid again at that monitor's size; input on a mirror is input on it.
class TQLSaverWindow : public SaverGardenWindow {
  Q_OBJECT

 public:
  TQLSaverWindow(QWidget* parent, const QString& title);
  ~TQLSaverWindow() override;

  // Sizes the window to the desktop (the primary screen, with a mirror on each other one), sets the garden up (its
  // screen loads and animates at once) and shows it full screen, in front of every other window.
  void SetUp(std::optional<uint32_t> seed = std::nullopt) override;

  // A pane's handed-over mouse move, at this screen position.
  void PaneMouseMove(QPoint globalPosition);

  // The windows over the other monitors, in the order of the screens.
  const std::vector<std::unique_ptr<SaverMirrorWindow>>& Mirrors() const { return mirrors_; }

  // PaneFactory: panes that follow the mouse, each followed by a pane in every mirror.
  std::unique_ptr<ScrawletPane> MakePane(Scrawlet& scrawlet) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // On Wayland: this window full screen on the primary output, each mirror on its own.
  void ShowOnEveryOutput();
  // The saver itself, a mirror, or one of their children (the panes, their buttons).
  bool IsOwnTarget(const QObject* watched) const;

  bool closing_ = false;
  std::vector<std::unique_ptr<SaverMirrorWindow>> mirrors_;
};

}  // namespace quillora
