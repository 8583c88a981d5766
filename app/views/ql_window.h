// ql_window.h: the scrawlet pane of a grid: a pane that marks its scrawlet as a parent and carries a parent's buttons.
#pragma once

#include <QAbstractButton>
#include <QPoint>
#include <QSize>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/views/pane_widget.h"

class QMimeData;
class QTemporaryDir;

namespace quillora {

class PaneHolder;
class Scrawlet;

// Takes a drag's data in place of QDrag while set (headless tests); an empty hook drags again.
using PaneDragHook = std::function<void(std::unique_ptr<QMimeData> data)>;
void SetPaneDragHook(PaneDragHook hook);

// A click marks or unmarks the scrawlet as a parent; parents carry the buttons "M" (mutate),
// "C" (cross), "L" (load), "S" (save) and the expand button, whose commands go to the holder. A
// double click expands the pane. A press on the picture dragged past the platform's drag
// distance drags the picture out instead, as a PNG file carrying the program; the mark stays as
// it was before the press.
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

  // What a drag of the pane carries: its picture at the pane's size as a PNG file carrying its
  // program, written into a folder of the pane's own (kept until the next drag or the pane goes),
  // offered as the file's URL and as the image itself. Null when it cannot be written.
  std::unique_ptr<QMimeData> DragData();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // A button was pressed: its command goes to the holder.
  void ButtonCommand(int id);

  // "M", "C", "L", "S" and the expand button; all null while none is shown.
  std::array<QAbstractButton*, 5> buttons_ = {};
  QSize laidOut_;  // the pane's size when its buttons were made
  // Where the left button went down on the picture, until it comes up or a drag starts; and
  // whether that press toggled the mark, which a drag takes back.
  std::optional<QPoint> pressedAt_;
  bool pressToggled_ = false;
  std::unique_ptr<QTemporaryDir> dragFolder_;
};

}  // namespace quillora
