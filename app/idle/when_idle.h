// when_idle.h: scrlsave --when-idle [MINUTES], the idle watcher run as a program of its own.
#pragma once

#include <optional>

namespace quillora {

// The minutes of "--when-idle MINUTES" (1 to 999), or nothing when the text is not such a number.
std::optional<int> ParseIdleMinutes(const char* text);

// Runs the watcher until a termination signal ends it (it ends a saver it started first): waits
// until the desktop's idle service says the user has been idle for the minutes, runs the saver,
// and waits again when the saver ends. Without fixed minutes it waits for the "IdleMinutes" of the
// saver's configuration and follows its changes. One watcher runs at a time. Returns the exit
// status: 1 when no idle service answers or another watcher runs.
int RunWhenIdle(int& argc, char** argv, std::optional<int> fixedMinutes);

// scrlsave --idle-service: the idle service the watcher would ask on this session, by name on
// standard output (status 0), or why none answers on standard error (status 1). Set Desktop asks
// it before it sets anything up.
int ReportIdleService(int& argc, char** argv);

}  // namespace quillora
