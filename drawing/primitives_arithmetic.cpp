// primitives_arithmetic.cpp: constants, storage, random numbers, arithmetic and numeric functions.
#include <cmath>

#include "drawing/evaluator.h"
#include "drawing/numeric.h"
#include "drawing/routines.h"
#include "engine/random.h"

namespace quillora::routines {

namespace {

// Products and quotients keep a magnitude between these (or are exactly 0).
constexpr float kLargest = 1e15f;
constexpr float kSmallest = 1e-15f;

// p converted to single precision, then bounded. Magnitudes past 1e30 are cut in double
// first, which changes nothing (they are bounded to 1e15 anyway) but keeps the conversion
// within the float range. NaN passes through.
float BoundProduct(double p) {
  const float f = static_cast<float>(Bound(p, 1e30));
  if (f > 0) return f < kSmallest ? kSmallest : (f > kLargest ? kLargest : f);
  if (f < 0) return f > -kSmallest ? -kSmallest : (f < -kLargest ? -kLargest : f);
  return f;
}

}  // namespace

float NUMBER() {
  Evaluator& ev = theEvaluator;
  return ev.constants[ev.nodeBuffer[ev.cursor].constant];
}

float RAND() {
  const int r = (Random().Next() * 256) / 32768;  // 0..255
  return static_cast<float>(r - 128);
}

float Get() {
  Evaluator& ev = theEvaluator;
  return ev.memory[ev.nodeBuffer[ev.cursor].constant];
}

float Set() {
  Evaluator& ev = theEvaluator;
  const int cell = ev.nodeBuffer[ev.cursor].constant;
  const float value = ev.evalNextArg();
  ev.memory[cell] = value;
  return value;
}

float Variable() { return theEvaluator.turtle.variable; }

float SetVariable() {
  Evaluator& ev = theEvaluator;
  const float value = ev.evalNextArg();
  ev.turtle.variable = value;
  return value;
}

float ADD() {
  Evaluator& ev = theEvaluator;
  const float a = ev.evalNextArg();
  const float b = ev.evalNextArg();
  return a + b;
}

float SUB() {
  Evaluator& ev = theEvaluator;
  const float a = ev.evalNextArg();
  const float b = ev.evalNextArg();
  return a - b;
}

float MUL() {
  Evaluator& ev = theEvaluator;
  const float a = ev.evalNextArg();
  const float b = ev.evalNextArg();
  return BoundProduct(static_cast<double>(a) * b);
}

float DIV() {
  Evaluator& ev = theEvaluator;
  const float a = ev.evalNextArg();
  const float b = ev.evalNextArg();
  if (b == 0) return 0.0f;
  return BoundProduct(static_cast<double>(a) / b);
}

float Sine() {
  // Turn units: 15 is a quarter turn.
  return static_cast<float>(std::sin(theEvaluator.evalNextArg() * kRadiansPerTurnUnit));
}

float Abs() {
  const float a = theEvaluator.evalNextArg();
  return a >= 0 ? a : -a;
}

// Adding +0 turns the -0 that truncating a value in (-1, 0] gives into +0: an integer has no -0.
float Int() { return std::trunc(static_cast<float>(Bound(theEvaluator.evalNextArg(), kPositionBound))) + 0.0f; }

float SquareRt() { return std::sqrt(std::fabs(theEvaluator.evalNextArg())); }

}  // namespace quillora::routines
