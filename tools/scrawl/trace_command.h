// trace_command.h: scrawl trace: one drawing's surface calls as text.
#pragma once

#include "tools/scrawl/subcommands.h"

namespace quillora {

// Draws the program once, as a scrawlet's draw does, onto a recording surface under a clock
// that never advances; prints the calls, then "result V nodes N".
int TraceProgram(Session& session, Programs& programs);

}  // namespace quillora
