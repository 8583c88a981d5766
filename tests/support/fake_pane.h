// fake_pane.h: headless panes that log what the engine asks of them, for the screen tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scrawlet.h"
#include "engine/scrawlet_pane.h"

namespace quillora::testing {

struct PaneLog {
  std::vector<std::string> events;
};

class FakePane : public ScrawletPane {
 public:
  FakePane(int paneId, Scrawlet& shownScrawlet, PaneLog& log) : id(paneId), shown(&shownScrawlet), log_(&log) {}
  void Repaint() override { log_->events.push_back("repaint " + std::to_string(id)); }
  void RefreshMarks() override { log_->events.push_back("marks " + std::to_string(id)); }
  void ShowScrawlet(Scrawlet& scrawlet) override {
    shown = &scrawlet;
    log_->events.push_back("show " + std::to_string(id));
  }
  void CoverMainWindow() override {
    covers = true;
    log_->events.push_back("cover " + std::to_string(id));
  }

  const int id;
  Scrawlet* shown;
  bool covers = false;

 private:
  PaneLog* log_;
};

// Numbers its panes in the order it makes them.
class FakePaneFactory : public PaneFactory {
 public:
  std::unique_ptr<ScrawletPane> MakePane(Scrawlet& scrawlet) override {
    return std::make_unique<FakePane>(made++, scrawlet, log);
  }
  PaneLog log;
  int made = 0;
};

inline FakePane& PaneOf(Scrawlet& scrawlet) { return static_cast<FakePane&>(*scrawlet.pane); }

}  // namespace quillora::testing
