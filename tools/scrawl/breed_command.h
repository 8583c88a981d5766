// breed_command.h: scrawl breed: the saver's breeding, run headless for a number of ticks.
#pragma once

#include "tools/scrawl/subcommands.h"

namespace quillora {

// scrawl breed SCREEN [--generations N] [--crossover all|half|one|none] [--hide-parents]
//   [--display normal|overflow|solo|graffiti] [--random-order] [--reverse] [--size WxH]
//   [-o OUT.scn] [--png OUT.png] [--frames DIR] [--stats]
int BreedScreen(Session& session, Programs& programs);

}  // namespace quillora
