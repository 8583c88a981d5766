// trace_command.cpp: scrawl trace: one drawing's surface calls as text.
#include "tools/scrawl/trace_command.h"

#include <cstdio>
#include <ostream>

#include "drawing/evaluator.h"
#include "drawing/recording_surface.h"
#include "drawing/tick_clock.h"
#include "engine/random.h"
#include "engine/scrawlet.h"

namespace quillora {

int TraceProgram(Session& session, Programs& programs) {
  // A new scrawlet is made with a random program; keep the generator where the seed left it,
  // so that RAND in the traced program draws the first numbers after the seed.
  const uint32_t generator = Random().State();
  Scrawlet scrawlet(session.params, session.functions);
  Random().Seed(generator);
  scrawlet.Assign(*programs[0]);

  RecordingSurface surface(session.out, session.line.flags.count("--full-screen") != 0);
  ManualTickClock clock;  // never advances: no time limit is reached
  DrawOptions options;
  options.params = &session.params;
  options.reverseNow = session.line.flags.count("--reverse") != 0;
  options.clock = &clock;
  const float value = Draw(scrawlet, surface, options);

  char result[64];
  std::snprintf(result, sizeof result, "%.9g", static_cast<double>(value));
  session.out << "result " << result << " nodes " << theEvaluator.run.nodesRead << "\n";
  return 0;
}

}  // namespace quillora
