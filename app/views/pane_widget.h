// pane_widget.h: PaneWidget, a bordered child window that paints one scrawlet for its holder.
#pragma once

#include <QRect>
#include <QWidget>
#include <string>

#include "app/views/pane_drawing.h"
#include "engine/scrawlet_pane.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QPainter;

namespace quillora {

class PaneHolder;
class Scrawlet;

// A pane: a bordered child window whose client area, one pixel in from each side, shows its
// scrawlet's drawing, run again at every paint. While the panes overlap (Overflow and Graffiti
// with hidden parents) it draws onto the holder's canvas instead, without clearing it, so the
// drawings pile up. It carries no marks: a grid pane (QLWindow) adds a parent's buttons.
class PaneWidget : public QWidget, public ScrawletPane {
 public:
  PaneWidget(PaneHolder& holder, QWidget* parent, Scrawlet& scrawlet, float scale);
  ~PaneWidget() override;

  // ScrawletPane: what the screen asks of its panes.
  void Repaint() override;
  void RefreshMarks() override {}
  void ShowScrawlet(Scrawlet& scrawlet) override;
  void CoverMainWindow() override;

  Scrawlet& Shown() const { return drawing_.Shown(); }
  const PaneDrawing& Drawing() const { return drawing_; }

  // Set by the holder's layout.
  void SetCell(int row, int column) {
    drawing_.Place().row = row;
    drawing_.Place().column = column;
  }
  int Row() const { return drawing_.Place().row; }
  int Column() const { return drawing_.Place().column; }
  void SetScale(float scale) { drawing_.Place().scale = scale; }
  float Scale() const { return drawing_.Place().scale; }

  // The holder's background was filled over the pane: its next paint shows only the background.
  void ShowCleared();
  // Its next paint shows only the background.
  bool ShowsCleared() const { return cleared_; }
  // Its next paint draws the program again.
  void Invalidate();
  // Runs the program onto the holder's canvas at the pane's place (the overlapping displays);
  // returns the part of the canvas it may have changed.
  QRegion PaintOntoCanvas();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // One program file or picture dragged over the pane of a holder that takes them is offered
  // the drop; dropped, it is read into the scrawlet shown (LoadProgramFile). Anything else goes
  // by to the windows beneath.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  // The program file a drag offers the pane, or empty when it offers none the holder takes.
  std::string DroppedProgramPath(const QMimeData* offered) const;

  PaneHolder& holder_;
  // The program file the drag over the pane offers, found when it entered; empty for none.
  std::string offeredProgram_;
  PaneDrawing drawing_;
  bool cleared_ = false;
};

}  // namespace quillora
