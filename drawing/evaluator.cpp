// evaluator.cpp: expanding a program into the node buffer, running it, and drawing a scrawlet.
#include "drawing/evaluator.h"
#include "drawing/null_surface.h"

#include <cfenv>

#include "drawing/numeric.h"
#include "engine/breed_params.h"
#include "engine/chrome.h"
#include "engine/function_set.h"

namespace quillora {

Evaluator theEvaluator;

namespace {

// Where the routines draw when no drawing is in progress (a bare Run or MainEvalAll).
NullSurface nullSurface;

// The turtle of a plain Chrome, which has none of its own.
TurtleState spareTurtle;

// Machine stack a run may use for subroutine recursion on top of where it starts. Nesting
// within one program is bounded by its 1000 nodes; only CALLSUB can nest further, and it
// enters no deeper once this is used up (a Recursion Depth from a hand-edited settings file
// may be anything up to 32767).
constexpr uintptr_t kStackBudget = 1024 * 1024;

uintptr_t StackFloorFromHere() {
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  return here > kStackBudget ? here - kStackBudget : 0;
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

// Runs the expanded current program onto the surface under the clock.
float RunExpanded(Chrome& program, DrawingSurface& surface, TickClock& clock) {
  Evaluator& e = theEvaluator;
  // Maths errors only raise flags: no trap is ever taken during a run. When a trap is enabled
  // the environment is held in non-stop mode and put back, flags included, afterwards.
  const bool holdEnvironment = FloatingPointTrapsEnabled();
  std::fenv_t environment;
  if (holdEnvironment) std::feholdexcept(&environment);
  e.running = true;
  e.surface = &surface;
  e.clock = &clock;
  e.stackFloor = StackFloorFromHere();

  program.subroutineStart[0] = program.subroutineStart[1] = -1;
  program.callDepth[0] = program.callDepth[1] = 0;
  program.loopCount = 0;
  program.callCount = 0;
  program.startTick = clock.Now();

  e.cursor = 0;
  const float value = e.nodeBuffer[0].routine();
  program.walkPos = static_cast<int16_t>(e.cursor + 1);
  program.nodesReadTotal = static_cast<uint16_t>(program.nodesReadTotal + program.walkPos);

  e.surface = &nullSurface;
  e.clock = &RealTickClock();
  e.running = false;
  if (holdEnvironment) std::fesetenv(&environment);
  return value;
}

}  // namespace

bool Evaluator::expand(Chrome& program) {
  auto* scrawlet = dynamic_cast<Scrawlet*>(&program);
  if (scrawlet != nullptr) return expandWithTurtle(program, &scrawlet->turtle);
  spareTurtle = TurtleState{};  // a plain Chrome has no turtle: it gets a fresh one
  return expandWithTurtle(program, &spareTurtle);
}

bool Evaluator::expandWithTurtle(Chrome& program, TurtleState* programTurtle) {
  if (running) return false;  // one run at a time: the buffer belongs to it
  expandedLength = 0;
  currentScrawlet = nullptr;
  // Locals, so the stores into the buffer's bytes need not make the compiler reload them.
  const Node* const nodes = program.Nodes();
  const std::unique_ptr<Primitive>* const primitives = program.primitives;
  const int primitiveCount = program.functions != nullptr ? program.functions->Count() : 0;
  const int limit = program.Capacity() < kBufferSize ? program.Capacity() : kBufferSize;
  int pending = 1;
  int i = 0;
  while (pending > 0) {
    if (i >= limit) return false;  // longer than the buffer, or never complete
    const Node node = nodes[i];
    if (node.function >= primitiveCount) return false;
    const Primitive& primitive = *primitives[node.function];
    const EvalRoutine routine = primitive.routine;
    const int arity = primitive.arity;
    if (routine == nullptr || arity < 0 || arity > PrimitiveChooser::kMaxArity) return false;
    nodeBuffer[i] = {routine, node.function, node.constant, static_cast<uint8_t>(arity)};
    pending += arity - 1;
    ++i;
  }
  expandedLength = i;
  currentScrawlet = &program;
  turtle = programTurtle;
  constants = program.constants;
  memory = program.memoryCells;
  return true;
}

void Evaluator::applyPen() {
  // The low 24 bits of the colour's truncated value: red in the low byte.
  surface->selectPenAndBrush(LowBits(turtle->color, 24), turtle->penWidth);
}

float Run(Chrome& program) {
  Evaluator& e = theEvaluator;
  if (e.running || e.expandedLength == 0 || e.currentScrawlet != &program) return 0.0f;
  return RunExpanded(program, nullSurface, RealTickClock());
}

float Draw(Scrawlet& scrawlet, DrawingSurface& surface, const DrawOptions& options) {
  if (theEvaluator.running) return 0.0f;
  const BreedParams& params = options.params != nullptr ? *options.params : *scrawlet.params;

  TurtleState& turtle = scrawlet.turtle;
  turtle = TurtleState{};
  turtle.color = options.reverseNow ? 16777215.0f : 0.0f;  // white or black

  scrawlet.loopLimit = params.MaximumLoops();
  scrawlet.recursionLimit = params.RecursionDepth();
  scrawlet.timeoutTicks = surface.isFullScreen() ? params.FullScreenTimeout() : params.DrawTimeout();

  if (!theEvaluator.expandWithTurtle(scrawlet, &scrawlet.turtle)) return 0.0f;
  for (int cell = 0; cell < 8; ++cell) scrawlet.memoryCells[cell] = 0.0f;
  return RunExpanded(scrawlet, surface, options.clock != nullptr ? *options.clock : RealTickClock());
}

extern "C" float MainEvalAll(Chrome& program) {
  if (theEvaluator.currentScrawlet != &program && !theEvaluator.expand(program)) return 0.0f;
  return Run(program);
}

}  // namespace quillora
