// idle_autostart.cpp: the session's idle service by its environment, and the autostart entry's place and text.
#include "settings/desktop/idle_autostart.h"

#include <filesystem>
#include <system_error>

#include "platform/instance_lock.h"
#include "platform/profile_file.h"
#include "platform/settings_directory.h"

namespace quillora {

std::optional<std::string> IdleServiceOfSession(const DesktopSystem& system) {
  const bool wayland = !system.Variable("WAYLAND_DISPLAY").empty();
  const bool x11 = !system.Variable("DISPLAY").empty();
  if (!wayland && !x11) return std::nullopt;
  if (system.Variable("XDG_CURRENT_DESKTOP").find("GNOME") != std::string::npos)
    return "GNOME's idle monitor (org.gnome.Mutter.IdleMonitor)";
  if (wayland) return "the compositor's idle notifications (ext-idle-notify-v1)";
  return "the X server's screen saver extension";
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
