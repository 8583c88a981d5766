// primitives_control.cpp: sequencing, the conditional, the loop and the one subroutine of a run.
#include <cmath>

#include "drawing/evaluator.h"
#include "drawing/numeric.h"
#include "drawing/routines.h"

namespace quillora::routines {

float PROG4() {
  Evaluator& ev = theEvaluator;
  ev.evalNextArg();
  ev.evalNextArg();
  ev.evalNextArg();
  return ev.evalNextArg();
}

float IF() {
  Evaluator& ev = theEvaluator;
  if (ev.evalNextArg() > 0) {
    const float value = ev.evalNextArg();
    ev.skipNextArg();
    return value;
  }
  ev.skipNextArg();  // a condition of exactly 0 (or NaN) takes else
  return ev.evalNextArg();
}

float LOOP() {
  Evaluator& ev = theEvaluator;
  RunState& run = ev.run;
  const int limit = run.loopLimit;  // Maximum Loops
  const float count = ev.evalNextArg();
  // The low 16 bits of the truncated magnitude: 65536.5 passes 0 times, 65537 once.
  const uint32_t passes = LowBits(std::fabs(count), 16);
  // After zero passes the cursor stays on the last node of count: the body is not skipped,
  // and the enclosing primitive takes its first node as its own next argument.
  const int mark = ev.cursor;
  for (uint32_t i = 0; i < passes && run.loopCount < limit && !ev.timedOut(); ++i) {
    ev.cursor = mark;
    ev.evalNextArg();
    ++run.loopCount;
  }
  return count;
}

float LoopCount() { return theEvaluator.run.loopCount; }

float DEFSUB() {
  Evaluator& ev = theEvaluator;
  // Only the first DEFSUB executed in a run defines the subroutine.
  if (ev.run.subroutineStart < 0) ev.run.subroutineStart = static_cast<int16_t>(ev.cursor);
  ev.skipNextArg();
  return 0.0f;
}

float CALLSUB() {
  Evaluator& ev = theEvaluator;
  RunState& run = ev.run;
  if (run.subroutineStart < 0) return 0.0f;
  if (run.callDepth >= run.recursionLimit) return 0.0f;
  // The clock is read only on every 30th call.
  if (run.callCount % 30 == 0 && ev.timedOut()) return 0.0f;
  // Only where the machine stack would really run out: as if the depth limit were reached.
  if (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < ev.stackFloor) return 0.0f;
  ++run.callCount;
  const int caller = ev.cursor;
  ++run.callDepth;
  ev.cursor = run.subroutineStart;
  const float value = ev.evalNextArg();  // the node after DEFSUB: the subroutine's body
  --run.callDepth;
  ev.cursor = caller;
  return value;
}

}  // namespace quillora::routines
