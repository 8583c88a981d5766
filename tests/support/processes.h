// processes.h: the processes that run now, as /proc shows them, for the tests that watch programs they started.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quillora {

// A process that runs now (a zombie has ended already).
struct LiveProcess {
  pid_t pid = 0;
  std::vector<std::string> command;  // its arguments, the program first

  // The value of a variable in its environment; empty when it has none or has gone.
  std::string Environment(const std::string& name) const;
};

// Every process that runs now and can be read.
std::vector<LiveProcess> LiveProcesses();

}  // namespace quillora
