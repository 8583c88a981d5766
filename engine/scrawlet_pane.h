// scrawlet_pane.h: what the engine asks of the window that shows a scrawlet, and of its maker.
#pragma once

#include <memory>

namespace quillora {

class Scrawlet;

// Implemented by the garden's panes, and by headless panes in tools and tests.
class ScrawletPane {
 public:
  virtual ~ScrawletPane() = default;
  // Draw the scrawlet it shows again.
  virtual void Repaint() = 0;
  // Show or hide the parent marks and buttons after the parent flag changed.
  virtual void RefreshMarks() = 0;
  // Show this scrawlet from now on (a parent's stand-in while parents are hidden, or the parent
  // again); the pane refreshes itself.
  virtual void ShowScrawlet(Scrawlet& scrawlet) = 0;
  // Cover the whole client area of the main window (the solo display).
  virtual void CoverMainWindow() = 0;
};

// Makes the pane of a new scrawlet in the main window.
class PaneFactory {
 public:
  virtual ~PaneFactory() = default;
  virtual std::unique_ptr<ScrawletPane> MakePane(Scrawlet& scrawlet) = 0;
};

}  // namespace quillora
