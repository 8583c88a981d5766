// evaluator.h: runs an expanded program one node at a time; each primitive pulls its own arguments.
#pragma once

#include <cstdint>

#include "drawing/drawing_surface.h"
#include "drawing/tick_clock.h"
#include "engine/primitive.h"
#include "engine/scrawlet.h"

namespace quillora {

class BreedParams;
class Chrome;

// One node of the expanded program.
struct EvalNode {
  EvalRoutine routine;  // taken from the primitive table when the program is expanded
  uint8_t function;     // function index
  uint8_t constant;     // the NUMBER constant, the Get / Set cell; 0 for the others
  uint8_t arity;        // the primitive's arity, kept here so skipping needs no table look-up
};

// How one drawing is made.
struct DrawOptions {
  const BreedParams* params = nullptr;  // limits of the run; null: the program's own parameters
  bool reverseNow = false;              // reverse video: the drawing starts in white
  TickClock* clock = nullptr;           // null: the real clock
};

// The process-wide evaluator. It holds one run at a time: the program expanded into its node
// buffer, the cursor on the node whose routine is running, and, during a run, the turtle, the
// surface and the clock the routines use.
class Evaluator {
 public:
  static constexpr int kBufferSize = 1000;

  // Copies the program into nodeBuffer and makes it the current one. A program that would not
  // fit the buffer (longer than 1000 nodes), is incomplete or names a primitive without a
  // routine is refused: nothing is expanded and the result is false.
  bool expand(Chrome& program);
  // As expand, with the turtle the routines are to move (the scrawlet's own).
  bool expandWithTurtle(Chrome& program, TurtleState* programTurtle);

  // Steps to the next node and runs it; returns with the cursor on the last node it consumed.
  float evalNextArg() {
    ++cursor;
    return nodeBuffer[cursor].routine();
  }
  // Steps over the next argument's subtree, leaving the cursor on its last node.
  void skipNextArg() {
    int pending = 1;
    do pending += nodeBuffer[++cursor].arity - 1;
    while (pending > 0);
  }
  // Whether the current run has used up its time.
  bool timedOut() const {
    return ElapsedTicks(currentScrawlet->startTick, clock->Now()) >= currentScrawlet->timeoutTicks;
  }
  // Selects a pen and brush of the turtle's colour and pen width on the surface.
  void applyPen();

  EvalNode nodeBuffer[kBufferSize] = {};
  int cursor = 0;
  Chrome* currentScrawlet = nullptr;
  int expandedLength = 0;  // nodes in nodeBuffer; 0 while nothing is expanded

  // What the routines work on. turtle is the current scrawlet's, or a spare one when the
  // current program is a plain Chrome; surface and clock are those of the drawing in progress
  // (a surface that draws nothing and the real clock outside Draw).
  TurtleState* turtle = nullptr;
  const float* constants = nullptr;  // the current program's constant table
  float* memory = nullptr;           // and its memory cells
  DrawingSurface* surface = nullptr;
  TickClock* clock = nullptr;
  // CALLSUB enters no deeper once the machine stack has grown below this address.
  uintptr_t stackFloor = 0;
  bool running = false;
};

// The one evaluator of the process.
extern Evaluator theEvaluator;

// Runs the expanded current program from its root and returns the root's value; records the
// nodes read in walkPos and nodesReadTotal. Returns 0 when program is not the expanded one.
float Run(Chrome& program);

// Draws the scrawlet once onto the surface: a fresh turtle (white when reverseNow), limits
// from the parameters (Full Screen Timeout when the surface is full screen, else Draw Timeout),
// memory cells 0..7 zero, then one run. Returns the run's value (panes ignore it). A program
// that cannot be expanded draws nothing and returns 0.
float Draw(Scrawlet& scrawlet, DrawingSurface& surface, const DrawOptions& options = {});

// Runs the program that was expanded last and returns its value; expands it first when it is
// not the current one.
extern "C" float MainEvalAll(Chrome& program);

}  // namespace quillora
