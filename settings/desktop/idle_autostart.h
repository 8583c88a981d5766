// idle_autostart.h: Set Desktop where no saver host runs: the idle watcher started from the desktop's autostart.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/desktop/desktop_system.h"

namespace quillora {

// The autostart entry's name in ~/.config/autostart.
inline constexpr const char* kIdleAutostartEntry = "quillora-when-idle.desktop";

// Whether the session has a display the watcher can watch: WAYLAND_DISPLAY or DISPLAY.
bool SessionHasDisplay(const DesktopSystem& system);

// The idle service the watcher will ask on this session, as "SAVER --idle-service" names it, or
// why none answers (the reasons it gives, with the way round them it knows).
struct IdleServiceAnswer {
  bool answers = false;
  std::string text;  // the service's name, or the reasons
};
IdleServiceAnswer AskIdleService(DesktopSystem& system, std::string_view saverProgram);

// The path of the autostart entry: $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
std::string IdleAutostartPath(const DesktopSystem& system);

// The autostart entry's text: it starts "scrlsave --when-idle" at each login, a watcher that
// takes its delay from the saver's configuration ("IdleMinutes") and follows its changes.
std::string IdleAutostartText();

// Stops the watcher that runs for this user, if one does, and removes its lock file; false when
// it does not end.
bool StopIdleWatcher();

}  // namespace quillora
