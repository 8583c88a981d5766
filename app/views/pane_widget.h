// pane_widget.h: PaneWidget, a bordered child window that paints one scrawlet for its holder.
#pragma once

#include <QRect>
#include <QWidget>

#include "app/views/pane_drawing.h"
#include "engine/scrawlet_pane.h"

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

  PaneHolder& holder_;
  PaneDrawing drawing_;
  bool cleared_ = false;
};

}  // namespace quillora
