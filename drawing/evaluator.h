// evaluator.h: runs an expanded program one node at a time; each primitive pulls its own arguments.
#pragma once

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>

#include "drawing/drawing_surface.h"
#include "drawing/tick_clock.h"
#include "drawing/turtle_state.h"
#include "engine/primitive.h"
#include "engine/scrawlet.h"

namespace quillora {

class BreedParams;
class Chrome;

// What one run has used up and the limits it runs under; every run starts it afresh.
struct RunState {
  int16_t loopCount = 0;         // loop passes made, by all LOOP nodes together
  int16_t loopLimit = 0;         // Maximum Loops
  int16_t subroutineStart = -1;  // the node of the first DEFSUB executed; -1 before any
  int16_t callDepth = 0;         // CALLSUB nesting
  int16_t recursionLimit = 0;    // Recursion Depth
  int16_t callCount = 0;         // CALLSUB calls entered
  int16_t timeoutTicks = 0;      // the time limit
  int32_t startTick = 0;         // the clock's reading when the run began
  // Once the run is over: the position after the last node it read, that is how many nodes of
  // the program it read.
  int16_t nodesRead = 0;
};

// The limits of a run.
struct RunLimits {
  int16_t loops;
  int16_t recursion;
  int16_t timeoutTicks;
};
// Maximum Loops, Recursion Depth, and Full Screen Timeout or Draw Timeout.
RunLimits LimitsFrom(const BreedParams& params, bool fullScreen);

// One node of the expanded program.
struct EvalNode {
  EvalRoutine routine;  // taken from the primitive table when the program is expanded
  uint8_t function;     // function index
  uint8_t constant;     // the NUMBER constant, the Get / Set cell; 0 for the others
  uint8_t arity;        // the primitive's arity, kept here so skipping needs no table look-up
};

// How one drawing is made.
struct DrawOptions {
  const BreedParams* params = nullptr;       // limits of the run; null: the program's own parameters
  bool reverseNow = false;                   // reverse video: the drawing starts in white
  TickClock* clock = nullptr;                // null: the real clock
  const struct RunBudget* budget = nullptr;  // null: the budget of the time limit (BudgetFor)
};

// The process-wide evaluator. It holds one run at a time: the program expanded into its node
// buffer, the cursor on the node whose routine is running, the run's state, turtle and memory
// cells, and, during a run, the surface and the clock the routines use. Once a run is over its
// state and turtle stay as it left them until the next program is expanded or run.
class Evaluator {
 public:
  static constexpr int kBufferSize = 1000;
  // Get_n and Set_n name cells 0 to 255.
  static constexpr int kMemoryCellCount = 256;

  // Copies the program into nodeBuffer, makes it the current one and gives it a fresh turtle.
  // A program that would not fit the buffer (longer than 1000 nodes), is incomplete or names a
  // primitive without a routine is refused: nothing is expanded and the result is false.
  bool expand(const Chrome& program);

  // Nodes a run evaluates between two work checks.
  static constexpr int kCheckInterval = 4096;

  // Steps to the next node and runs it; returns with the cursor on the last node it consumed.
  // Once the run has halted nothing more is run: every argument is 0.
  float evalNextArg() {
    ++cursor;
    if (--nodesBeforeCheck < 0 && !checkWork()) return 0.0f;
    return nodeBuffer[cursor].routine();
  }
  // Steps over the next argument's subtree, leaving the cursor on its last node.
  void skipNextArg() {
    if (halted) return;  // the cursor no longer follows the program
    int pending = 1;
    do pending += nodeBuffer[++cursor].arity - 1;
    while (pending > 0);
  }
  // Whether the current run has used up its time; a halted run has.
  bool timedOut() const { return halted || ElapsedTicks(run.startTick, clock->Now()) >= run.timeoutTicks; }
  // Called after every surface call that puts ink (lines, boxes, ellipses, arcs), the costly
  // ones: counts it against the run's budget and halts the run when the budget is spent, the
  // time is up or a stop is requested.
  void afterInk() {
    if (halted) return;
    if (++inkCalls >= inkBudget || !stillInTime()) halt();
  }
  // Selects a pen and brush of the turtle's colour and pen width on the surface.
  void applyPen();

  // The cosine and sine of a heading, as std::cos and std::sin of it in double give them. The
  // last heading's are kept (matched by its bits, so -0 and NaN are told apart): a turtle mostly
  // moves on without turning.
  struct Direction {
    double cos, sin;
  };
  const Direction& directionOf(float heading) {
    const auto bits = std::bit_cast<uint32_t>(heading);
    if (bits != directionBits_) {
      const double h = heading;
      direction_ = {std::cos(h), std::sin(h)};
      directionBits_ = bits;
    }
    return direction_;
  }

  EvalNode nodeBuffer[kBufferSize] = {};
  int cursor = 0;
  const Chrome* currentScrawlet = nullptr;
  int expandedLength = 0;   // nodes in nodeBuffer; 0 while nothing is expanded
  bool hasCallsub = false;  // the expanded program can recurse

  // What the routines work on. surface and clock are those of the drawing in progress (a
  // surface that draws nothing and the real clock outside Draw).
  RunState run;
  TurtleState turtle;
  const float* constants = nullptr;     // the current program's constant table
  float memory[kMemoryCellCount] = {};  // the cells of Get and Set; a drawing zeroes them all
  DrawingSurface* surface = nullptr;
  TickClock* clock = nullptr;
  // CALLSUB enters no deeper once the machine stack has grown below this address: near the real
  // end of the stack the run is on (RecursionFloor).
  uintptr_t stackFloor = 0;
  bool running = false;

  // The run's bound of work: nodes evaluated and ink calls made, each proportional to its time
  // limit (see RunBudget). A run that spends either halts, whether or not its clock moves.
  int64_t nodeBudget = 0;
  int64_t inkBudget = 0;
  int64_t nodesCounted = 0;  // nodes evaluated up to the last work check
  int64_t inkCalls = 0;
  int nodesBeforeCheck = 0;  // counts down to the next work check
  int nodesGranted = 0;      // the countdown's start
  // The run has stopped for good: no routine runs any more, and the surface is the null one,
  // so the routines still on the machine stack unwind at once and draw nothing.
  bool halted = false;
  int haltCursor = 0;  // where the run halted

  // Nodes evaluated so far in the current (or last) run.
  int64_t nodesEvaluated() const { return halted ? nodesCounted : nodesCounted + (nodesGranted - nodesBeforeCheck); }
  // Ends the run at once.
  void halt();

 private:
  // The slow path of evalNextArg, every kCheckInterval nodes: the budget, the time and a stop
  // request. Returns whether the node may run.
  bool checkWork();
  // Whether the run may go on by the clock and the stop requests (polling for one when the
  // clock has moved since the last poll).
  bool stillInTime();

 public:
  int32_t lastPollTick = 0;  // the clock's reading at the last stop poll

 private:
  uint32_t directionBits_ = 0;  // the heading 0.0f
  Direction direction_ = {1.0, 0.0};
};

// The bound of work of a run with this time limit (in ticks; below 1 counts as 1): nodes and ink
// calls, each a fixed amount per tick, several times what this machine can do in a tick on the
// fastest program and the fastest surface, so that no drawing the time limit lets finish is
// cut. With a clock that never moves it stands in for the time limit.
struct RunBudget {
  static constexpr int64_t kNodesPerTick = int64_t{1} << 26;
  static constexpr int64_t kInkCallsPerTick = int64_t{1} << 22;
  int64_t nodes;
  int64_t inkCalls;
};
RunBudget BudgetFor(int timeoutTicks);

// A request that every drawing stop: the drawing in progress halts at its next check (within
// kCheckInterval nodes or one ink call), and every later drawing halts at once, until the
// request is withdrawn. Safe to call from a signal handler.
void RequestDrawingStop();
void WithdrawDrawingStop();
bool DrawingStopRequested();

// A function the evaluator calls during a drawing whenever its clock has moved on since the last
// call (at most once a tick): when it answers true, a stop is requested. Null for none. The
// saver uses it to see the user come back in the middle of a long drawing.
using StopPoll = bool (*)();
void SetDrawingStopPoll(StopPoll poll);

// The one evaluator of the process.
extern Evaluator theEvaluator;

// Runs the expanded current program from its root, under the limits of the program's own
// parameters (Draw Timeout), and returns the root's value; the turtle and the memory cells go
// on from where the last run left them. Returns 0 when program is not the expanded one.
float Run(const Chrome& program);

// Draws the scrawlet once onto the surface: a fresh turtle (white when reverseNow), limits
// from the parameters (Full Screen Timeout when the surface is full screen, else Draw Timeout),
// every memory cell zero, then one run. Returns the run's value (panes ignore it). A program
// that cannot be expanded draws nothing and returns 0.
float Draw(const Scrawlet& scrawlet, DrawingSurface& surface, const DrawOptions& options = {});

// Runs the program that was expanded last and returns its value; expands it first when it is
// not the current one.
extern "C" float MainEvalAll(const Chrome& program);

}  // namespace quillora
