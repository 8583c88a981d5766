// primitives_turtle.cpp: moving and turning the turtle, position queries, saved and mirrored state.
#include <cmath>

#include "drawing/evaluator.h"
#include "drawing/numeric.h"
#include "drawing/routines.h"

namespace quillora::routines {

namespace {

// Moves the turtle to (x, y), bounded to the position range, drawing a line there if asked;
// returns the new x.
float MoveTurtle(double x, double y, bool draw) {
  Evaluator& ev = theEvaluator;
  TurtleState& t = ev.turtle;
  const auto nx = static_cast<float>(Bound(x, kPositionBound));
  const auto ny = static_cast<float>(Bound(y, kPositionBound));
  if (draw) {
    ev.surface->moveTo(SurfaceCoordinate(t.x), SurfaceCoordinate(t.y));
    ev.surface->lineTo(SurfaceCoordinate(nx), SurfaceCoordinate(ny));
    ev.afterInk();
  }
  t.x = nx;
  t.y = ny;
  return nx;
}

// Forward and MoveFor: a step of distance x scale along the heading, to whole coordinates.
float Advance(bool draw) {
  Evaluator& ev = theEvaluator;
  const float distance = ev.evalNextArg();
  TurtleState& t = ev.turtle;
  const float d = distance * t.scale;  // single precision
  const auto limit = static_cast<int32_t>(kPositionBound);
  const Evaluator::Direction& direction = ev.directionOf(t.heading);
  const int32_t nx = BoundInt(TruncateToInt(t.x + direction.cos * d), limit);
  const int32_t ny = BoundInt(TruncateToInt(t.y + direction.sin * d), limit);
  if (draw) {
    ev.surface->moveTo(SurfaceCoordinate(t.x), SurfaceCoordinate(t.y));
    ev.surface->lineTo(nx, ny);
    ev.afterInk();
  }
  t.x = static_cast<float>(nx);
  t.y = static_cast<float>(ny);
  return d;
}

// Go and Move: a displacement by (dx, dy) x scale; scale and x are read after dx, scale and y
// after dy. The new position keeps its fractions.
float Displace(bool draw) {
  Evaluator& ev = theEvaluator;
  TurtleState& t = ev.turtle;
  const float dx = ev.evalNextArg();
  const double x = static_cast<double>(dx) * t.scale + t.x;
  const float dy = ev.evalNextArg();
  const double y = static_cast<double>(dy) * t.scale + t.y;
  return MoveTurtle(x, y, draw);
}

// GoToXY and MoveTo: to an absolute point, not scaled.
float Reposition(bool draw) {
  Evaluator& ev = theEvaluator;
  const float x = ev.evalNextArg();
  const float y = ev.evalNextArg();
  return MoveTurtle(x, y, draw);
}

// Puts back what SavePen and the mirrored pass of Flip and Flop keep: position, heading and
// scale, and colour and pen width (with a new pen) when they changed.
void Restore(const TurtleState& saved) {
  Evaluator& ev = theEvaluator;
  TurtleState& t = ev.turtle;
  t.x = saved.x;
  t.y = saved.y;
  t.heading = saved.heading;
  t.scale = saved.scale;
  if (t.color != saved.color || t.penWidth != saved.penWidth) {
    t.color = saved.color;
    t.penWidth = saved.penWidth;
    ev.applyPen();
  }
}

// Flip and Flop: the expression drawn mirrored in one axis, then plainly.
float Mirrored(int16_t TurtleState::*mirror) {
  Evaluator& ev = theEvaluator;
  TurtleState& t = ev.turtle;
  // Out of time, only the plain pass is drawn: each mirror doubles the work of its
  // expression, and without this a deep nest of them would outlast any time limit.
  if (ev.timedOut()) return ev.evalNextArg();
  const int mark = ev.cursor;
  const TurtleState saved = t;
  t.*mirror = static_cast<int16_t>(-(t.*mirror));
  ev.surface->setMirror(t.mirrorX, t.mirrorY);
  const float mirroredValue = ev.evalNextArg();
  Restore(saved);
  t.*mirror = static_cast<int16_t>(-(t.*mirror));
  ev.surface->setMirror(t.mirrorX, t.mirrorY);
  ev.cursor = mark;
  // Nor does one whose mirrored pass ran out of time draw again: out of time, every mirror
  // still pending on the stack ends without a second pass.
  if (ev.timedOut()) {
    ev.skipNextArg();
    return mirroredValue;
  }
  return ev.evalNextArg();
}

}  // namespace

float Forward() { return Advance(true); }
float MoveFor() { return Advance(false); }
float Go() { return Displace(true); }
float Move() { return Displace(false); }
float GoToXY() { return Reposition(true); }
float MoveTo() { return Reposition(false); }

float Turn() {
  Evaluator& ev = theEvaluator;
  const float angle = ev.evalNextArg();
  TurtleState& t = ev.turtle;
  // Never reduced to one turn.
  t.heading = static_cast<float>(t.heading + angle * kRadiansPerTurnUnit);
  return angle;
}

float TurnTo() {
  Evaluator& ev = theEvaluator;
  const float angle = ev.evalNextArg();
  ev.turtle.heading = static_cast<float>(angle * kRadiansPerTurnUnit);
  return angle;
}

float Xpos() { return theEvaluator.turtle.x; }
float Ypos() { return theEvaluator.turtle.y; }

float Distance() {
  const TurtleState& t = theEvaluator.turtle;
  if (t.x == 0 && t.y == 0) return 0.0f;
  const double x = t.x, y = t.y;
  return static_cast<float>(std::sqrt(std::fabs(x * x + y * y)));
}

float CenterPos() {
  const TurtleState& t = theEvaluator.turtle;
  // Compared with 0.01 itself: float(0.01) lies just below it and so counts as near the centre.
  if (std::fabs(static_cast<double>(t.x)) < 0.01 && std::fabs(static_cast<double>(t.y)) < 0.01) return 0.0f;
  // The angle of the position seen from the centre, in turn units, sign inverted.
  return static_cast<float>(-std::atan2(static_cast<double>(t.y), static_cast<double>(t.x)) / kRadiansPerTurnUnit);
}

float SavePen() {
  Evaluator& ev = theEvaluator;
  const TurtleState saved = ev.turtle;
  const float value = ev.evalNextArg();
  Restore(saved);  // variable and the mirror signs are not saved
  return value;
}

float Flip() { return Mirrored(&TurtleState::mirrorX); }
float Flop() { return Mirrored(&TurtleState::mirrorY); }

}  // namespace quillora::routines
