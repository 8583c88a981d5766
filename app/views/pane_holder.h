// pane_holder.h: what a scrawlet pane needs from the window that holds it (the garden, an expanded view, a card, a saver host).
#pragma once

#include <QCursor>
#include <QPixmap>

#include "engine/display_mode.h"

class QImage;
class QRect;
class QWidget;

namespace quillora {

class BreedParams;
class Scrawlet;
class TickClock;

// How the holder shows its panes at this moment.
struct PaneModes {
  PaneArrangement arrangement = PaneArrangement::kNormal;
  bool reverseNow = false;    // black background, drawings start in white
  bool animating = false;     // an animation runs: paints show no cursor
  bool hideParents = false;   // with animating: clicks do not mark parents
  bool holdPaint = false;     // panes paint nothing until the holder lets them again
  bool warpToWindow = true;   // the drawing stretches to the pane's sides
  int rows = 1, columns = 1;  // the grid the panes are laid out in
  bool buttonsOnExpanded = true;  // an expanded view has its button row, else a caption and menu
  bool writeParentheses = false;  // the source editor shows programs in layout 1, else layout 2
};

// A pane reads everything else it shows through this interface, and sends its parent's breeding
// commands to it; nothing in a pane knows the class of the window it lives in.
class PaneHolder {
 public:
  virtual ~PaneHolder() = default;

  virtual PaneModes Modes() const = 0;
  // The limits the drawings run under, and the clock that times them.
  virtual const BreedParams& DrawParams() const = 0;
  virtual TickClock& DrawClock() const = 0;

  // A parent's "M" and "C" buttons.
  virtual void MutateFrom(Scrawlet& parent) = 0;
  virtual void CrossFrom(Scrawlet& anchor) = 0;

  // The pane's "L" read a new program for its scrawlet (a copy, so a failed read changes
  // nothing): the holder puts it in. The garden keeps the screen as it was for undo first.
  virtual void ReplaceProgram(Scrawlet& target, const Scrawlet& program) = 0;

  // The cursor a grid pane shows while it paints (the holder may alternate them).
  virtual QCursor PaintCursor() = 0;
  // The expand button's pictures, up and pressed.
  virtual const QPixmap& ExpandPicture() const = 0;
  virtual const QPixmap& ExpandPressedPicture() const = 0;

  // While the panes overlap they draw onto this canvas, the size of the holder's client area
  // (null when there is none), and the holder shows the part of it a drawing touched.
  virtual QImage* OverlapCanvas() = 0;
  virtual void ShowCanvas(const QRect& area) = 0;

  // The window that owns the file dialogs and message boxes a pane opens.
  virtual QWidget* DialogOwner() = 0;
};

}  // namespace quillora
