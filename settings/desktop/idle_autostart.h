// idle_autostart.h: Set Desktop where no saver host runs: the idle watcher started from the desktop's autostart.
#pragma once

#include <optional>
#include <string>

#include "settings/desktop/desktop_system.h"

namespace quillora {

// The autostart entry's name in ~/.config/autostart.
inline constexpr const char* kIdleAutostartEntry = "quillora-when-idle.desktop";

// The desktop's idle service the watcher will ask on this session, as the user knows it, or
// nothing when the session has no display the watcher can watch (neither WAYLAND_DISPLAY nor
// DISPLAY): GNOME's idle monitor on GNOME, the compositor's idle notifications on another Wayland
// desktop, the X server's screen saver extension on X11.
std::optional<std::string> IdleServiceOfSession(const DesktopSystem& system);

// The path of the autostart entry: $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
std::string IdleAutostartPath(const DesktopSystem& system);

// The autostart entry's text: it starts "scrlsave --when-idle" at each login, a watcher that
// takes its delay from the saver's configuration ("IdleMinutes") and follows its changes.
std::string IdleAutostartText();

// Stops the watcher that runs for this user, if one does, and removes its lock file; false when
// it does not end.
bool StopIdleWatcher();

}  // namespace quillora
