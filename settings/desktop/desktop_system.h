// desktop_system.h: what the desktop offers a program that changes its screen saver: processes, programs, a home.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// A process of this user as far as it tells where it runs: the DISPLAY and XDG_SESSION_ID it
// was started with (empty when it has none or they cannot be read).
struct SessionProcess {
  std::string display;
  std::string sessionId;
};

// How a command ended: its exit status (-1 when it could not run or did not end), what it wrote.
struct CommandResult {
  int status = -1;
  std::string output;
  std::string errors;
};

// The desktop as Set Desktop sees it, behind an interface so that tests can stand in for it.
class DesktopSystem {
 public:
  virtual ~DesktopSystem() = default;
  // This user's processes that run this program (the base name of their first argument).
  virtual std::vector<SessionProcess> Processes(std::string_view program) const = 0;
  bool IsRunning(std::string_view program) const { return !Processes(program).empty(); }
  // Asks this user's processes of this program to end and waits for them a few seconds; whether
  // none is left.
  virtual bool EndProcesses(std::string_view program) = 0;
  // A variable of this process's environment; empty when it is not set.
  virtual std::string Variable(std::string_view name) const = 0;
  // Whether this program is found on the search path.
  virtual bool IsInstalled(std::string_view program) const = 0;
  // Runs the command and waits for it.
  virtual CommandResult Run(const std::vector<std::string>& command) = 0;
  // Starts the command and leaves it running; false when it could not start.
  virtual bool StartDetached(const std::vector<std::string>& command) = 0;
  // Replaces the file's contents atomically (the file a link leads to; a new file gets newMode's
  // kind of mode, see ReplaceFileContents): 0, or the errno of the failure.
  virtual int ReplaceFile(const std::string& path, std::string_view contents, mode_t newMode) = 0;
  // Removes the file a link leads to: 0, or the errno of the failure (ENOENT when there is none).
  virtual int RemoveFile(const std::string& path) = 0;
  // The user's home directory; empty when there is none.
  virtual std::string HomeDirectory() const = 0;
  // The user whose settings are changed, and whether that is root.
  virtual uid_t UserId() const = 0;
  virtual bool IsRoot() const = 0;
};

// The real desktop: /proc, $PATH, child processes, the file system, $HOME.
DesktopSystem& RealDesktopSystem();

}  // namespace quillora
