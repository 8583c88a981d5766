// settings_directory.h: the directory that holds the settings files and base screens, ~/.config/quillora by default.
#pragma once

#include <string>
#include <string_view>

namespace quillora {

// The files the settings directory holds, under the names other programs and users know them by.
inline constexpr std::string_view kSettingsFile = "SCRAWLET.INI";  // the program's own settings
inline constexpr std::string_view kControlFile = "CONTROL.INI";    // the saver password
// Locked by the idle watcher (scrlsave --when-idle) while it runs, and naming it.
inline constexpr const char* kIdleWatcherLockFile = "IDLEWATCH.LCK";

// The settings directory, created with mode 0700 (parents included) when it is missing:
// the directory set by SetSettingsDirectory, else $XDG_CONFIG_HOME/quillora when that variable
// holds an absolute path, else ~/.config/quillora. Empty when there is no home directory to
// put it in; the path is returned even when it cannot be created, so that reads give their
// defaults and writes fail.
std::string SettingsDirectory();

// Uses this directory from now on (tests and tools); an empty path goes back to the usual one.
void SetSettingsDirectory(std::string directory);

}  // namespace quillora
