// ql_window.h: the scrawlet pane: the child window that draws one scrawlet and carries a parent's buttons.
#pragma once

#include <QAbstractButton>
#include <QSize>
#include <QWidget>
#include <array>
#include <cstdint>

#include "engine/scrawlet_pane.h"

class QPainter;
class QRect;

namespace quillora {

class PaneHolder;
class Scrawlet;

// Nothing is cached: every paint runs the scrawlet's program again onto the pane, centred and
// scaled by the display's Scale. A click marks or unmarks the scrawlet as a parent; parents carry
// the buttons "M" (mutate), "C" (cross), "L" (load), "S" (save) and the expand button. While the
// panes overlap (Overflow and Graffiti with hidden parents) a pane draws onto the garden's
// canvas instead, without clearing it, so the drawings pile up. Everything else it shows, and
// where its breeding commands go, it asks of its holder.
class QLWindow : public QWidget, public ScrawletPane {
 public:
  // Child notification ids of the buttons.
  enum ButtonId : int { kMutate = 1, kCross = 2, kLoad = 3, kSave = 4, kSource = 5, kExpand = 6 };

  QLWindow(PaneHolder& holder, QWidget* parent, Scrawlet& scrawlet, float scale);
  ~QLWindow() override;

  // ScrawletPane: what the screen asks of its panes.
  void Repaint() override;
  void RefreshMarks() override { RebuildButtons(); }
  void ShowScrawlet(Scrawlet& scrawlet) override;
  void CoverMainWindow() override;

  // Gives a parent its five buttons, laid out for the pane's present size, and takes them from
  // a scrawlet that is no longer a parent or from a pane whose size changed.
  virtual void RebuildButtons();

  Scrawlet& Shown() const { return *scrawlet_; }
  // The button with this id, or null while none is shown.
  QAbstractButton* Button(int id) const;
  bool HasButtons() const { return buttons_[0] != nullptr; }

  // Set by the garden's layout.
  void SetCell(int row, int column) {
    row_ = row;
    column_ = column;
  }
  int Row() const { return row_; }
  int Column() const { return column_; }
  void SetScale(float scale) { scale_ = scale; }
  float Scale() const { return scale_; }
  bool IsExpanded() const { return expanded_; }

  // The holder's background was filled over the pane: its next paint shows only the background.
  void ShowCleared();
  // Its next paint shows only the background.
  bool ShowsCleared() const { return cleared_; }
  // Its next paint draws the program again.
  void Invalidate();
  // Runs the program onto the holder's canvas at the pane's place (the overlapping displays);
  // returns the part of the canvas it may have changed.
  QRect PaintOntoCanvas();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  // A button was pressed.
  virtual void ButtonCommand(int id);
  void LoadSource();
  void SaveSource();
  // The expanded view of a copy of the scrawlet, unless an animation runs.
  virtual void Expand();

  // Runs the program into the client rectangle (painter coordinates), on a clean background or
  // over what is there; returns the part of it the drawing may have changed.
  QRect PaintDrawing(QPainter& painter, const QRect& client, bool clean);

  PaneHolder& holder_;
  bool expanded_ = false;
  Scrawlet* scrawlet_;  // shown, not owned
  // "M", "C", "L", "S" and the expand button; all null while none is shown.
  std::array<QAbstractButton*, 5> buttons_ = {};
  QSize laidOut_;  // the pane's size when its buttons were made
  int row_ = 0, column_ = 0;
  float scale_;
  bool cleared_ = false;
};

}  // namespace quillora
