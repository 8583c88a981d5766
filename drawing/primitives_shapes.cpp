// primitives_shapes.cpp: boxes, centred shapes, elliptic arcs, circular bends, colour, pen and scale.
#include <array>
#include <cmath>

#include "drawing/evaluator.h"
#include "drawing/numeric.h"
#include "drawing/routines.h"

namespace quillora::routines {

namespace {

enum class Outline { kRectangle, kEllipse };

// std::fmin and std::fmax as the library gives them, without its call: the smaller (larger) of
// the two, and the other one when either is NaN. Only the sign of a zero result may differ,
// which no coordinate keeps.
double Smaller(double a, double b) { return a < b || b != b ? a : b; }
double Larger(double a, double b) { return a > b || b != b ? a : b; }

void DrawOutline(Outline outline, int left, int top, int right, int bottom) {
  DrawingSurface& surface = *theEvaluator.surface;
  if (outline == Outline::kRectangle)
    surface.rectangle(left, top, right, bottom);
  else
    surface.ellipse(left, top, right, bottom);
  theEvaluator.afterInk();
}

// Rectangle, RectangleBig, Ellipse, EllipseBig (width, height): a box from the turtle to the
// opposite corner, where the turtle goes. Compact sizing keeps the proportions and signs and
// takes the square root of the area.
float BoxShape(Outline outline, bool compact) {
  Evaluator& ev = theEvaluator;
  TurtleState& t = ev.turtle;
  const float width = ev.evalNextArg();
  const float asked = width * t.scale;  // scale read after width; the value returned
  const float height = ev.evalNextArg();
  double w = asked;
  double h = static_cast<double>(height * t.scale);
  if (compact) {
    double s = std::sqrt(std::sqrt(std::fabs(w * h)));  // the fourth root
    if (s < 0.001) s = 0.001;
    w /= s;
    h /= s;
  }
  const double x0 = Bound(t.x, kPositionBound);
  const double y0 = Bound(t.y, kPositionBound);
  w = AtLeastTwo(Bound(w, kPositionBound));
  h = AtLeastTwo(Bound(h, kPositionBound));
  const double x1 = x0 + w;
  const double y1 = y0 + h;
  DrawOutline(outline, SurfaceCoordinate(Smaller(x0, x1)), SurfaceCoordinate(Smaller(y0, y1)),
              SurfaceCoordinate(Larger(x0, x1)), SurfaceCoordinate(Larger(y0, y1)));
  // From the turtle's own position, not the bounded one; not bounded afterwards.
  t.x = static_cast<float>(t.x + w);
  t.y = static_cast<float>(t.y + h);
  return asked;
}

// Square, SquareBig, Circle, CircleBig (size): centred on the turtle, which stays.
float CentredShape(Outline outline, bool compact) {
  Evaluator& ev = theEvaluator;
  const float size = ev.evalNextArg();
  const TurtleState& t = ev.turtle;
  const float r = size * t.scale;  // the value returned
  int32_t k = TruncateToInt(BoundMagnitude(r, kCentredBound));
  if (k < 0) k = -k;
  if (compact) k = static_cast<int32_t>(std::sqrt(static_cast<double>(k)));
  // A centre coordinate between -1 and 1 becomes +-1, and 0 becomes 1.
  const int32_t cx = TruncateToInt(BoundMagnitude(t.x, kCentredBound));
  const int32_t cy = TruncateToInt(BoundMagnitude(t.y, kCentredBound));
  DrawOutline(outline, SurfaceCoordinate(cx - k), SurfaceCoordinate(cy - k), SurfaceCoordinate(cx + k),
              SurfaceCoordinate(cy + k));
  return r;
}

// 9.5 e^-m + 0.5, the radius of a bend in chords. From m = 40 on, 9.5 e^-m is below half a
// unit in the last place of 0.5, so the sum is exactly 0.5; below that a table of std::exp
// gives the very values a call would.
constexpr int kBendTableSize = 40;
const std::array<double, kBendTableSize> kBendFactors = [] {
  std::array<double, kBendTableSize> factors{};
  for (int m = 0; m < kBendTableSize; ++m) factors[m] = 9.5 * std::exp(-m) + 0.5;
  return factors;
}();

double BendFactor(int m) { return m < kBendTableSize ? kBendFactors[m] : 0.5; }

// The circular arc from (x1, y1) to (x2, y2) whose bend e sets the radius: about 10 chords
// for |e| < 10, falling toward a half circle as |e| grows. It bulges to the left of the travel
// for e >= 0 and to the right for e < 0, on the mirrored side inside one Flip or Flop pass.
void DrawBend(double x1, double y1, double x2, double y2, float e) {
  Evaluator& ev = theEvaluator;
  TurtleState& t = ev.turtle;
  x2 = static_cast<float>(Bound(x2, kPositionBound));
  y2 = static_cast<float>(Bound(y2, kPositionBound));
  const double c = std::sqrt(std::fabs((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)));  // the chord
  const int k = Low16Signed(e);
  const int m = (k < 0 ? -k : k) / 10;
  double r = BendFactor(m) * c;
  if (e < 0) r = -r;
  r = Bound(r, kPositionBound);
  const double sr = r < 0 ? -1.0 : 1.0;
  // The centre: on the chord's perpendicular bisector, right of the travel for sr = +1.
  double cx, cy;
  if (x2 == x1) {
    cy = (y1 + y2) / 2;
    cx = x1 + SignOf(y2 - y1) * sr * std::sqrt(std::fabs(r * r - (y1 - y2) * (y1 - y2) / 4));
  } else if (y2 == y1) {
    cx = (x1 + x2) / 2;
    cy = y1 + SignOf(x1 - x2) * sr * std::sqrt(std::fabs(r * r - (x1 - x2) * (x1 - x2) / 4));
  } else {
    const double g = (x1 - x2) / (y2 - y1);  // slope of the perpendicular bisector
    const double along = SignOf(y2 - y1) * sr * std::sqrt(std::fabs(r * r - c * c / 4)) / std::sqrt(g * g + 1);
    cx = (x1 + x2) / 2 + along;
    cy = (y1 + y2) / 2 + g * along;
  }
  const int left = SurfaceCoordinate(cx - r), top = SurfaceCoordinate(cy - r);
  const int right = SurfaceCoordinate(cx + r), bottom = SurfaceCoordinate(cy + r);
  const int ax = SurfaceCoordinate(x1), ay = SurfaceCoordinate(y1);
  const int bx = SurfaceCoordinate(x2), by = SurfaceCoordinate(y2);
  // Arcs run counterclockwise: swapping the ends flips the side the bend bulges to.
  if (t.mirrorX * r * t.mirrorY > 0)
    ev.surface->arc(left, top, right, bottom, bx, by, ax, ay);
  else
    ev.surface->arc(left, top, right, bottom, ax, ay, bx, by);
  ev.afterInk();
  t.x = static_cast<float>(x2);
  t.y = static_cast<float>(y2);
}

// The scale is held within 0.05 .. 20.
float BoundScale(double scale) {
  if (scale >= 20.0) scale = 20.0;
  if (scale <= 0.05) scale = 0.05;
  return static_cast<float>(scale);
}

}  // namespace

float Rectangle() { return BoxShape(Outline::kRectangle, true); }
float RectangleBig() { return BoxShape(Outline::kRectangle, false); }
float Ellipse() { return BoxShape(Outline::kEllipse, true); }
float EllipseBig() { return BoxShape(Outline::kEllipse, false); }

float Square() { return CentredShape(Outline::kRectangle, true); }
float SquareBig() { return CentredShape(Outline::kRectangle, false); }
float Circle() { return CentredShape(Outline::kEllipse, true); }
float CircleBig() { return CentredShape(Outline::kEllipse, false); }

float ArcTo() {
  Evaluator& ev = theEvaluator;
  TurtleState& t = ev.turtle;
  const float height = ev.evalNextArg();
  const float p0 = height * t.scale;  // scale read after height
  const float width = ev.evalNextArg();
  const float q0 = width * t.scale;  // and after width
  const auto limit = static_cast<int32_t>(kPositionBound);
  const int32_t x0 = BoundInt(TruncateToInt(t.x), limit);
  const int32_t y0 = BoundInt(TruncateToInt(t.y), limit);
  const double q = AtLeastTwo(Bound(q0, kPositionBound));
  const double p = AtLeastTwo(Bound(p0, kPositionBound));
  // The ellipse centred at (x0 + q, y0) with half-axes |q| and |p|, from the turtle at one end
  // of its horizontal axis counterclockwise to its top or bottom: three quarters when q and p
  // have the same sign, one quarter otherwise. The mirror signs are not consulted.
  ev.surface->arc(x0, SurfaceCoordinate(y0 - p), SurfaceCoordinate(x0 + 2 * q), SurfaceCoordinate(y0 + p), x0, y0,
                  SurfaceCoordinate(x0 + q), SurfaceCoordinate(y0 + p));
  ev.afterInk();
  t.x = static_cast<float>(TruncateToInt(x0 + q));
  t.y = static_cast<float>(TruncateToInt(y0 + p));
  return static_cast<float>(x0);
}

float Curve() {
  Evaluator& ev = theEvaluator;
  TurtleState& t = ev.turtle;
  const float x1 = t.x, y1 = t.y;  // where the turtle was before the arguments
  const float dx = ev.evalNextArg();
  const auto x2 = static_cast<float>(static_cast<double>(dx) * t.scale + x1);
  const float dy = ev.evalNextArg();
  const auto y2 = static_cast<float>(static_cast<double>(dy) * t.scale + y1);
  const float bend = ev.evalNextArg();
  DrawBend(x1, y1, x2, y2, bend);
  return x2;
}

float CurveFor() {
  Evaluator& ev = theEvaluator;
  TurtleState& t = ev.turtle;
  const float x1 = t.x, y1 = t.y;
  const float distance = ev.evalNextArg();
  const float d = distance * t.scale;
  const float bend = ev.evalNextArg();
  const Evaluator::Direction& direction = ev.directionOf(t.heading);  // heading read after both
  const double x2 = x1 + direction.cos * d;
  const double y2 = y1 + direction.sin * d;
  DrawBend(x1, y1, x2, y2, bend);
  return d;
}

float CurveTo() {
  Evaluator& ev = theEvaluator;
  TurtleState& t = ev.turtle;
  const float x1 = t.x, y1 = t.y;
  const float x2 = ev.evalNextArg();  // absolute, not scaled
  const float y2 = ev.evalNextArg();
  const float bend = ev.evalNextArg();
  DrawBend(x1, y1, x2, y2, bend);
  return x2;
}

float SetColor() {
  Evaluator& ev = theEvaluator;
  const float number = ev.evalNextArg();
  // A remainder with the dividend's sign; applyPen takes the low 24 bits.
  ev.turtle.color = static_cast<float>(std::fmod(static_cast<double>(number) * 127 * 255, 16777216.0));
  ev.applyPen();
  return number;
}

float SetColor2() {
  Evaluator& ev = theEvaluator;
  const float number = ev.evalNextArg();
  ev.turtle.color = static_cast<float>(std::fmod(static_cast<double>(number) * 129540, 16777216.0));
  ev.applyPen();
  return number;
}

float SetColorRGB() {
  Evaluator& ev = theEvaluator;
  const float red = ev.evalNextArg();
  const float green = ev.evalNextArg();
  const float blue = ev.evalNextArg();
  ev.turtle.color = static_cast<float>(LowBits(red, 8) + 256 * LowBits(green, 8) + 65536 * LowBits(blue, 8));
  ev.applyPen();
  return blue;
}

float SetPenSize() {
  Evaluator& ev = theEvaluator;
  const float size = ev.evalNextArg();
  TurtleState& t = ev.turtle;
  // A size up to 10 gives width 0, the thinnest pen; widths stop at 20.
  const int16_t width = size > 0 ? static_cast<int16_t>(std::fmin(size / 10.0, 20.0)) : int16_t{1};
  if (width != t.penWidth) {
    t.penWidth = width;
    ev.applyPen();
  }
  return size;
}

float SetScale() {
  Evaluator& ev = theEvaluator;
  const float direction = ev.evalNextArg();
  TurtleState& t = ev.turtle;
  double scale = t.scale;
  if (direction > 0) scale /= 0.618;
  if (direction < 0) scale *= 0.618;
  t.scale = BoundScale(scale);
  return direction;
}

float SetScale2() {
  Evaluator& ev = theEvaluator;
  const float amount = ev.evalNextArg();
  TurtleState& t = ev.turtle;
  double scale = t.scale;
  if (amount > 0) scale = scale * (40.0 + amount) / 40.0;
  if (amount < 0) scale = scale * 40.0 / (40.0 - amount);
  t.scale = BoundScale(scale);
  return amount;
}

}  // namespace quillora::routines
