// scrawlet_pane.h: what the engine asks of the window that shows a scrawlet.
#pragma once

namespace quillora {

class Scrawlet;

// Implemented by the garden's panes, and by headless panes in tools and tests.
class ScrawletPane {
 public:
  virtual ~ScrawletPane() = default;
  // Draw the scrawlet again.
  virtual void Repaint() = 0;
  // Show or hide the parent marks and buttons after the parent flag changed.
  virtual void RefreshMarks() = 0;
  // Show this scrawlet's drawing instead of the pane's own (solo and hidden parents).
  virtual void ShowScrawlet(Scrawlet& scrawlet) = 0;
  // Cover the whole main window (solo display) or return to the pane's cell.
  virtual void CoverMainWindow(bool cover) = 0;
};

}  // namespace quillora
