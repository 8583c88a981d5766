// desktop_command.h: scrlsave --set-desktop and --unset-desktop, Set Desktop and its way back from a terminal.
#pragma once

#include <optional>
#include <string_view>

namespace quillora {

// When the first argument is "--set-desktop" or "--unset-desktop", runs it, prints what the
// user is told and returns the exit status (0 on success); nothing otherwise.
std::optional<int> RunDesktopCommand(int argc, char** argv);

}  // namespace quillora
