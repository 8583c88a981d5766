// desktop_saver.h: Set Desktop and its way back: scrlsave as the user's active saver in the saver host that runs.
#pragma once

#include <string>
#include <string_view>

#include "settings/desktop/desktop_system.h"

namespace quillora {

enum class SaverHost { kNone, kXScreenSaver, kMate, kXfce };

// Our entry in the programs of ~/.xscreensaver, found again by its command.
inline constexpr std::string_view kXScreenSaverEntry = "\"Quillora\" scrlsave -root";
inline constexpr std::string_view kSaverProgram = "scrlsave";
// The theme MATE's and Xfce's savers know our saver by: "screensavers-" and the name of
// share/applications/screensavers/scrlsave.desktop.
inline constexpr std::string_view kSaverTheme = "screensavers-scrlsave";
// What was there before Set Desktop, in the settings directory.
inline constexpr std::string_view kDesktopStateFile = "DESKTOP.INI";

// The saver host of this session: of the hosts that run (Xfce's saver, MATE's, xscreensaver's
// daemon, first to last), the first that runs on this display or in this login session, else the
// first that runs where it cannot be told, never one that runs only on another display or in
// another session; failing those, xscreensaver when it is installed and the user has a
// ~/.xscreensaver; else none.
SaverHost FindSaverHost(const DesktopSystem& system);

struct DesktopSaverResult {
  bool ok = false;
  std::string message;           // what the user is told; may be empty after success
  bool settingsStarted = false;  // the host's settings program was started
};

// Makes scrlsave the active saver of the host found, for this user (never as root), records
// what it replaces in the state file, then starts the host's settings program when it is
// installed. Writes nothing when no host is found, and says what to do instead; refuses, writing
// nothing, a ~/.xscreensaver it cannot read or that is read-only or someone else's, a state file
// that is not what it wrote, and a Set Desktop still in force for another host.
DesktopSaverResult SetDesktopSaver(DesktopSystem& system);

// Puts back what Set Desktop replaced (the mode, the selection; our entry removed), giving back
// the very bytes of ~/.xscreensaver when nothing else changed it meanwhile, and then forgets the
// state and removes the backup. Refuses, changing nothing, a state file that is not what Set
// Desktop wrote, and a file it must not rewrite. MATE's and Xfce's preferences windows are closed
// first, since an open one writes its own choice back over the restored settings.
DesktopSaverResult UnsetDesktopSaver(DesktopSystem& system);

// Whether a Set Desktop is recorded, whole, that UnsetDesktopSaver can take back.
bool DesktopSaverIsSet();

}  // namespace quillora
