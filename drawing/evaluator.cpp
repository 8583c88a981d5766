// evaluator.cpp: expanding a program into the node buffer, running it, and drawing a scrawlet.
#include "drawing/evaluator.h"
#include "drawing/null_surface.h"

#include <algorithm>
#include <cfenv>

#include "drawing/deep_stack.h"
#include "drawing/numeric.h"
#include "drawing/routines.h"
#include "engine/breed_params.h"
#include "engine/chrome.h"
#include "engine/function_set.h"

namespace quillora {

Evaluator theEvaluator;

namespace {

// Where the routines draw when no drawing is in progress (a bare Run or MainEvalAll).
NullSurface nullSurface;

// Routines a run may nest on the thread's own stack. Nesting within one program is bounded by
// its 1000 nodes; only CALLSUB nests further, up to Recursion Depth levels of at most a whole
// program each. A run that could nest deeper than this goes onto the deep stack.
constexpr int64_t kThreadStackNesting = 4096;

// The root routine's value, run on whichever stack the run needs.
struct RootRun {
  float value = 0.0f;
};
void RunRoot(void* run) {
  Evaluator& e = theEvaluator;
  e.stackFloor = RecursionFloor();
  static_cast<RootRun*>(run)->value = e.nodeBuffer[0].routine();
}

// Whether any floating-point exception would trap. Saving and restoring the environment costs
// more than a small drawing, so it is done only then; on x86 the two control registers tell.
bool FloatingPointTrapsEnabled() {
#if defined(__x86_64__) || defined(__i386__)
  uint16_t x87Control;
  __asm__("fnstcw %0" : "=m"(x87Control));
  uint32_t sseControl;
  __asm__("stmxcsr %0" : "=m"(sseControl));
  return (x87Control & 0x3F) != 0x3F || (sseControl & 0x1F80) != 0x1F80;  // a mask bit clear
#else
  return true;
#endif
}

// Stop requests, and the saver's poll for them.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler requests stops");
std::atomic<StopPoll> stopPoll{nullptr};

// Runs the expanded current program onto the surface under the clock and the limits.
float RunExpanded(DrawingSurface& surface, TickClock& clock, const RunLimits& limits, const RunBudget* bound) {
  Evaluator& e = theEvaluator;
  // Maths errors only raise flags: no trap is ever taken during a run. When a trap is enabled
  // the environment is held in non-stop mode and put back, flags included, afterwards.
  const bool holdEnvironment = FloatingPointTrapsEnabled();
  std::fenv_t environment;
  if (holdEnvironment) std::feholdexcept(&environment);
  e.running = true;
  e.surface = &surface;
  e.clock = &clock;

  RunState& run = e.run;
  run = RunState{};
  run.loopLimit = limits.loops;
  run.recursionLimit = limits.recursion;
  run.timeoutTicks = limits.timeoutTicks;
  run.startTick = clock.Now();

  const RunBudget budget = bound != nullptr ? *bound : BudgetFor(run.timeoutTicks);
  e.nodeBudget = budget.nodes;
  e.inkBudget = budget.inkCalls;
  e.inkCalls = 0;
  e.nodesCounted = 1;  // the root
  const int64_t firstGrant = budget.nodes > 1 ? budget.nodes - 1 : 0;
  e.nodesGranted = e.nodesBeforeCheck =
      static_cast<int>(firstGrant < Evaluator::kCheckInterval ? firstGrant : Evaluator::kCheckInterval);
  e.halted = false;
  e.lastPollTick = run.startTick;
  if (stopRequested.load(std::memory_order_relaxed)) e.halt();  // the root alone runs, drawing nothing

  e.cursor = 0;
  RootRun root;
  const bool deep = e.hasCallsub && int64_t{run.recursionLimit} * e.expandedLength > kThreadStackNesting;
  if (!deep || !RunOnDeepStack(RunRoot, &root)) RunRoot(&root);
  const float value = root.value;
  // A halted run's cursor no longer follows the program: it read up to where it halted.
  if (e.halted) e.cursor = e.haltCursor < e.expandedLength ? e.haltCursor : e.expandedLength - 1;
  run.nodesRead = static_cast<int16_t>(e.cursor + 1);

  e.surface = &nullSurface;
  e.clock = &RealTickClock();
  e.running = false;
  if (holdEnvironment) std::fesetenv(&environment);
  return value;
}

}  // namespace

bool Evaluator::expand(const Chrome& program) {
  if (running) return false;  // one run at a time: the buffer belongs to it
  expandedLength = 0;
  currentScrawlet = nullptr;
  // Locals, so the stores into the buffer's bytes need not make the compiler reload them.
  const Node* const nodes = program.Nodes();
  const FunctionSet* const functions = program.functions;
  const int primitiveCount = functions != nullptr ? functions->Count() : 0;
  const int limit = program.Capacity() < kBufferSize ? program.Capacity() : kBufferSize;
  int pending = 1;
  int i = 0;
  bool callsub = false;
  while (pending > 0) {
    if (i >= limit) return false;  // longer than the buffer, or never complete
    const Node node = nodes[i];
    if (node.function >= primitiveCount) return false;
    const Primitive& primitive = functions->At(node.function);
    const EvalRoutine routine = primitive.routine;
    const int arity = primitive.arity;
    if (routine == nullptr || arity < 0 || arity > PrimitiveChooser::kMaxArity) return false;
    nodeBuffer[i] = {routine, node.function, node.constant, static_cast<uint8_t>(arity)};
    callsub |= routine == &routines::CALLSUB;
    pending += arity - 1;
    ++i;
  }
  expandedLength = i;
  hasCallsub = callsub;
  currentScrawlet = &program;
  turtle = TurtleState{};
  constants = functions->ConstantTable();
  return true;
}

RunLimits LimitsFrom(const BreedParams& params, bool fullScreen) {
  return {params.MaximumLoops(), params.RecursionDepth(),
          fullScreen ? params.FullScreenTimeout() : params.DrawTimeout()};
}

RunBudget BudgetFor(int timeoutTicks) {
  const int64_t ticks = timeoutTicks < 1 ? 1 : timeoutTicks;
  return {ticks * RunBudget::kNodesPerTick, ticks * RunBudget::kInkCallsPerTick};
}

void RequestDrawingStop() { stopRequested.store(true, std::memory_order_relaxed); }
void WithdrawDrawingStop() { stopRequested.store(false, std::memory_order_relaxed); }
bool DrawingStopRequested() { return stopRequested.load(std::memory_order_relaxed); }
void SetDrawingStopPoll(StopPoll poll) { stopPoll.store(poll, std::memory_order_relaxed); }

void Evaluator::halt() {
  nodesCounted = nodesEvaluated();
  nodesGranted = 0;
  haltCursor = cursor;
  halted = true;
  surface = &nullSurface;  // what the routines still running would draw goes nowhere
  nodesBeforeCheck = -1;   // the next node checks, and finds the run halted
}

bool Evaluator::checkWork() {
  if (halted) {
    nodesBeforeCheck = -1;  // stays on the slow path, which refuses at once
    return false;
  }
  nodesCounted += nodesGranted + 1;  // the nodes of the countdown, and this one
  if (nodesCounted > nodeBudget || !stillInTime()) {
    --nodesCounted;  // this node does not run
    nodesGranted = nodesBeforeCheck = 0;
    halt();
    return false;
  }
  const int64_t left = nodeBudget - nodesCounted;
  nodesGranted = nodesBeforeCheck = static_cast<int>(left < kCheckInterval ? left : kCheckInterval);
  return true;
}

bool Evaluator::stillInTime() {
  if (stopRequested.load(std::memory_order_relaxed)) return false;
  const int32_t now = clock->Now();
  const int32_t elapsed = ElapsedTicks(run.startTick, now);
  // The time is up once the clock has moved by the limit (by one tick at least: a clock that
  // never moves leaves the end to the budget).
  const int limit = run.timeoutTicks < 1 ? 1 : run.timeoutTicks;
  if (elapsed >= limit) return false;
  if (now != lastPollTick) {
    lastPollTick = now;
    const StopPoll poll = stopPoll.load(std::memory_order_relaxed);
    if (poll != nullptr && poll()) {
      RequestDrawingStop();
      return false;
    }
  }
  return true;
}

void Evaluator::applyPen() {
  // The low 24 bits of the colour's truncated value: red in the low byte.
  surface->selectPenAndBrush(LowBits(turtle.color, 24), turtle.penWidth);
}

float Run(const Chrome& program) {
  Evaluator& e = theEvaluator;
  if (e.running || e.expandedLength == 0 || e.currentScrawlet != &program) return 0.0f;
  return RunExpanded(nullSurface, RealTickClock(), LimitsFrom(*program.params, false), nullptr);
}

float Draw(const Scrawlet& scrawlet, DrawingSurface& surface, const DrawOptions& options) {
  Evaluator& e = theEvaluator;
  if (e.running) return 0.0f;
  const BreedParams& params = options.params != nullptr ? *options.params : *scrawlet.params;
  if (!e.expand(scrawlet)) return 0.0f;
  e.turtle.color = options.reverseNow ? 16777215.0f : 0.0f;  // white or black
  // Every cell a program can name (Get and Set take suffixes up to 255), not only 0..7.
  std::fill_n(e.memory, Evaluator::kMemoryCellCount, 0.0f);
  return RunExpanded(surface, options.clock != nullptr ? *options.clock : RealTickClock(),
                     LimitsFrom(params, surface.isFullScreen()), options.budget);
}

extern "C" float MainEvalAll(const Chrome& program) {
  if (theEvaluator.currentScrawlet != &program && !theEvaluator.expand(program)) return 0.0f;
  return Run(program);
}

}  // namespace quillora
