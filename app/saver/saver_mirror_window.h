// saver_mirror_window.h: the saver's window on each further monitor, showing the saver's whole grid again at that
// monitor's size.
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

#include "app/views/pane_holder.h"
#include "app/views/pane_widget.h"

namespace quillora {

class Scrawlet;
class TQLWindow;

// Where a rectangle of a client area of size `from` lies in one of size `to`: every edge is
// scaled on its own, so neighbouring cells stay neighbours and the whole area maps onto the whole.
QRect MapToArea(const QRect& rect, QSize from, QSize to);

// The screens the saver covers: the saver's own window goes on the first one (the primary screen),
// a mirror on each of the others. Screens that repeat an earlier one's geometry (cloned outputs)
// are left out, since one window already covers them.
std::vector<QRect> SaverScreens(const QRect& primary, const std::vector<QRect>& screens);

// A pane of a mirror: it follows one pane of the saver's window, taking its place (scaled to the
// mirror), its visibility, the scrawlet it shows and its cleared state, and paints again whenever
// that pane paints. It carries no buttons; the pane it follows detaches it as it goes.
class MirrorPane : public PaneWidget {
 public:
  MirrorPane(PaneHolder& holder, QWidget* parent, PaneWidget& original);

  // Takes the original's place, cell and scale.
  void Follow();
  // The original is going: from now on this pane follows nothing, and it is deleted soon.
  void Detach();
  // The pane it follows, or null once that is gone.
  const PaneWidget* Original() const { return original_.data(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<PaneWidget> original_;
};

// Frameless and topmost over one monitor, never taking the focus. It is its panes' holder,
// answering everything from the garden window it mirrors; in the overlapping displays it shows
// the garden's canvas scaled to its own size. Input on it is the saver's input, since the saver's
// application-wide filter sees every event.
class SaverMirrorWindow : public QWidget, public ShowingPaneHolder {
 public:
  SaverMirrorWindow(TQLWindow& garden, const QRect& screen);

  // A pane of this mirror following one of the garden's panes.
  MirrorPane& AddPane(PaneWidget& original);
  // Its panes, in the order they were added (its other children, such as an overlay, left out).
  std::vector<MirrorPane*> Panes() const;
  // The garden's client area, whose size the panes' places are scaled from.
  QSize GardenSize() const;

  // PaneHolder: the garden's answers; the breeding commands never come, as no pane has buttons.
  PaneModes Modes() const override;
  void Expand(PaneWidget&) override {}
  void ReplaceProgram(Scrawlet&, const Scrawlet&, const Arrival&) override {}
  // No cursor shows over a saver.
  QCursor PaintCursor() override;
  QWidget* DialogOwner() override;

 protected:
  PaneHolder& DrawingOwner() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // A close the window system asks for is input on the saver; the mirror stays until the saver
  // closes it.
  void closeEvent(QCloseEvent* event) override;

 private:
  TQLWindow& garden_;
};

}  // namespace quillora
