// scrawlet.h: the program of one drawing, with the pane that shows it, its parent mark and turtle.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/chrome.h"
#include "engine/scrawlet_pane.h"

namespace quillora {

// The turtle and pen of a drawing, reset before every run.
struct TurtleState {
  float x = 0.0f, y = 0.0f;  // logical surface units, origin at the centre, y up
  float heading = 0.0f;      // radians, 0 = +x, counterclockwise positive
  int16_t penWidth = 1;
  float color = 0.0f;  // a 24-bit RGB value held in a float, low byte red
  float scale = 1.0f;
  int16_t mirrorX = 1, mirrorY = 1;  // -1 during the mirrored pass of Flip / Flop
  float variable = 1.0f;
};

class Scrawlet : public Chrome {
 public:
  Scrawlet(BreedParams& breedParams, FunctionSet& functionSet) : Chrome(breedParams, functionSet) {}
  // Copies the program and the parent mark; the copy starts without a pane.
  Scrawlet(const Scrawlet& source) : Chrome(source), parentFlag(source.parentFlag) {}
  // The owned pane is a member, so it is destroyed before the program.
  ~Scrawlet() override = default;

  // Gives the scrawlet a pane of its own, which then shows it.
  void AdoptPane(std::unique_ptr<ScrawletPane> newPane) {
    ownPane = std::move(newPane);
    pane = ownPane.get();
  }
  bool IsParent() const { return parentFlag != 0; }

  // The pane that shows this scrawlet: its own, or, for a parent's stand-in while parents are
  // hidden, the parent's pane, lent and not owned. Null when nothing shows it.
  ScrawletPane* pane = nullptr;
  std::unique_ptr<ScrawletPane> ownPane;
  int16_t parentFlag = 0;
  // Set when the source editor drew an edited program into it; a copy starts clear.
  int16_t editedFlag = 0;
  TurtleState turtle;
};

}  // namespace quillora
