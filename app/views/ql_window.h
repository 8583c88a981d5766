// ql_window.h: the scrawlet pane of a grid: a pane that marks its scrawlet as a parent and carries a parent's buttons.
#pragma once

#include <QAbstractButton>
#include <QSize>
#include <array>

#include "app/views/pane_widget.h"

namespace quillora {

class PaneHolder;
class Scrawlet;

// A click marks or unmarks the scrawlet as a parent; parents carry the buttons "M" (mutate),
// "C" (cross), "L" (load), "S" (save) and the expand button, whose commands go to the holder. A
// double click expands the pane.
class QLWindow : public PaneWidget {
 public:
  // Child notification ids of the buttons.
  enum ButtonId : int { kMutate = 1, kCross = 2, kLoad = 3, kSave = 4, kSource = 5, kExpand = 6 };

  QLWindow(PaneHolder& holder, QWidget* parent, Scrawlet& scrawlet, float scale);
  ~QLWindow() override;

  void RefreshMarks() override { RebuildButtons(); }

  // Gives a parent its five buttons, laid out for the pane's present size, and takes them from
  // a scrawlet that is no longer a parent or from a pane whose size changed.
  void RebuildButtons();

  // The button with this id, or null while none is shown.
  QAbstractButton* Button(int id) const;
  bool HasButtons() const { return buttons_[0] != nullptr; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // A button was pressed: its command goes to the holder.
  void ButtonCommand(int id);

  // "M", "C", "L", "S" and the expand button; all null while none is shown.
  std::array<QAbstractButton*, 5> buttons_ = {};
  QSize laidOut_;  // the pane's size when its buttons were made
};

}  // namespace quillora
