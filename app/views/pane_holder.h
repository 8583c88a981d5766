// pane_holder.h: what a scrawlet pane needs from the window that holds it (the garden, a card, a saver's mirror).
#pragma once

#include <QCursor>
#include <QPixmap>
#include <vector>

#include "engine/ancestry.h"
#include "engine/lineage.h"
#include "platform/pane_painter.h"

class QImage;
class QRect;
class QRegion;
class QWidget;

namespace quillora {

class BreedParams;
class PaneWidget;
class Scrawlet;
class TickClock;

// How the holder shows its panes at this moment.
struct PaneModes {
  PaneView view;                  // what every pane's paint depends on
  bool animating = false;         // an animation runs: paints show no cursor
  bool hideParents = false;       // with animating: clicks do not mark parents
  bool holdPaint = false;         // panes paint nothing until the holder lets them again
  bool buttonsOnExpanded = true;  // an expanded view has its button row, else a caption and menu
  bool writeParentheses = false;  // the source editor shows programs in layout 1, else layout 2
};

// A pane paints; everything else it shows it reads through this interface, and every command
// of its buttons it hands to it: nothing in a pane knows the class of the window it lives in,
// and the holder decides what a command does.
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
  // A parent's "L": a program file read into the scrawlet. "S": the scrawlet's program saved to
  // a file, whose card then shows the drawing at this scale.
  virtual void LoadProgram(Scrawlet& target) = 0;
  virtual void SaveProgram(Scrawlet& source, float scale) = 0;
  // The expand button, or a double click: the expanded view of what the pane shows.
  virtual void Expand(PaneWidget& pane) = 0;

  // A program read for the scrawlet (a copy, so a failed read changes nothing): the holder puts
  // it in. The garden keeps the screen as it was for undo first, and records in the scrawlet's
  // lineage how the program arrived.
  virtual void ReplaceProgram(Scrawlet& target, const Scrawlet& program, const Arrival& arrival) = 0;
  // A program that comes without word of where from: recorded as loaded, from nothing named.
  void ReplaceProgram(Scrawlet& target, const Scrawlet& program) {
    ReplaceProgram(target, program, Arrival::Loaded({}));
  }
  // The ancestors of a scrawlet the holder shows, oldest first, as far as its history still holds
  // them; none where it keeps no history.
  virtual std::vector<AncestryStep> Ancestry(const Scrawlet&) const { return {}; }
  // Whether a program file or a picture dropped on a pane now is read into its scrawlet, as "L"
  // reads one; a pane of a holder that does not take them lets the drop go by.
  virtual bool TakesDroppedPrograms() const { return false; }

  // The cursor a grid pane shows while it paints (the holder may alternate them).
  virtual QCursor PaintCursor() = 0;
  // The expand button's pictures, up and pressed.
  virtual const QPixmap& ExpandPicture() const = 0;
  virtual const QPixmap& ExpandPressedPicture() const = 0;

  // While the panes overlap they draw onto this canvas, the size of the holder's client area
  // (null when there is none), and the holder shows the part of it a drawing touched.
  virtual QImage* OverlapCanvas() = 0;
  virtual void ShowCanvas(const QRegion& area) = 0;

  // The window that owns the file dialogs and message boxes a pane's commands open.
  virtual QWidget* DialogOwner() = 0;
};

// A holder whose panes only show drawings, drawn as its owner draws them: their panes have no
// buttons to breed, load or save with, and share no canvas.
class ShowingPaneHolder : public PaneHolder {
 public:
  const BreedParams& DrawParams() const override { return DrawingOwner().DrawParams(); }
  TickClock& DrawClock() const override { return DrawingOwner().DrawClock(); }
  void MutateFrom(Scrawlet&) override {}
  void CrossFrom(Scrawlet&) override {}
  void LoadProgram(Scrawlet&) override {}
  void SaveProgram(Scrawlet&, float) override {}
  QCursor PaintCursor() override { return DrawingOwner().PaintCursor(); }
  const QPixmap& ExpandPicture() const override { return DrawingOwner().ExpandPicture(); }
  const QPixmap& ExpandPressedPicture() const override { return DrawingOwner().ExpandPressedPicture(); }
  QImage* OverlapCanvas() override { return nullptr; }
  void ShowCanvas(const QRegion&) override {}

 protected:
  // The holder whose drawing parameters, clock, cursor and pictures the panes use.
  virtual PaneHolder& DrawingOwner() const = 0;
};

}  // namespace quillora
