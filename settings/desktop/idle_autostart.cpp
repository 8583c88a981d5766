// idle_autostart.cpp: the session's idle service by its environment, and the autostart entry's place and text.
#include "settings/desktop/idle_autostart.h"

#include <filesystem>
#include <system_error>

#include "platform/instance_lock.h"
#include "platform/profile_file.h"
#include "platform/settings_directory.h"

namespace quillora {

bool SessionHasDisplay(const DesktopSystem& system) {
  return !system.Variable("WAYLAND_DISPLAY").empty() || !system.Variable("DISPLAY").empty();
}

IdleServiceAnswer AskIdleService(DesktopSystem& system, std::string_view saverProgram) {
  const CommandResult asked = system.Run({std::string(saverProgram), "--idle-service"});
  std::string text = asked.status == 0 ? asked.output : asked.errors;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return {asked.status == 0 && !text.empty(), text};
}

std::string IdleAutostartPath(const DesktopSystem& system) {
  std::string config = system.Variable("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') config = system.HomeDirectory() + "/.config";
  return config + "/autostart/" + kIdleAutostartEntry;
}

std::string IdleAutostartText() {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Quillora when idle\n"
         "Comment=Starts the Quillora screen saver after the idle minutes of its configuration; the desktop's own "
         "blanking and locking stay as they are.\n"
         "Exec=scrlsave --when-idle\n"
         "TryExec=scrlsave\n"
         "NoDisplay=true\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool StopIdleWatcher() {
  const std::string lock = ProfilePath(kIdleWatcherLockFile);
  if (lock.empty()) return true;
  if (!StopLockHolder(lock)) return false;
  // The watcher has ended: its lock file is the last thing it left.
  std::error_code ignored;
  std::filesystem::remove(lock, ignored);
  return true;
}

}  // namespace quillora
