// turtle_state.h: the turtle and pen a drawing's primitives share.
#pragma once

#include <cstdint>

namespace quillora {

// The turtle and pen of a run, fresh when a program is expanded; a drawing starts it white in
// reverse video.
struct TurtleState {
  float x = 0.0f, y = 0.0f;  // logical surface units, origin at the centre, y up
  float heading = 0.0f;      // radians, 0 = +x, counterclockwise positive
  int16_t penWidth = 1;
  float color = 0.0f;  // a 24-bit RGB value held in a float, low byte red
  float scale = 1.0f;
  int16_t mirrorX = 1, mirrorY = 1;  // -1 during the mirrored pass of Flip / Flop
  float variable = 1.0f;
};

}  // namespace quillora
