// desktop_system.h: what the desktop offers a program that changes its screen saver: processes, programs, a home.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// The desktop as Set Desktop sees it, behind an interface so that tests can stand in for it.
class DesktopSystem {
 public:
  virtual ~DesktopSystem() = default;
  // Whether a process of this user runs this program (the base name of its first argument).
  virtual bool IsRunning(std::string_view program) const = 0;
  // Whether this program is found on the search path.
  virtual bool IsInstalled(std::string_view program) const = 0;
  // Runs the command and waits for it; its exit status, -1 when it could not run. Its standard
  // output goes to output when that is given.
  virtual int Run(const std::vector<std::string>& command, std::string* output) = 0;
  // Starts the command and leaves it running; false when it could not start.
  virtual bool StartDetached(const std::vector<std::string>& command) = 0;
  // The user's home directory; empty when there is none.
  virtual std::string HomeDirectory() const = 0;
  virtual bool IsRoot() const = 0;
};

// The real desktop: /proc, $PATH, child processes, $HOME.
DesktopSystem& RealDesktopSystem();

}  // namespace quillora
