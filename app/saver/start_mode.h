// start_mode.h: the mode decision of scrlsave: the configuration dialog or the full-screen saver.
#pragma once

#include <string_view>

namespace quillora {

enum class StartMode { kConfiguration, kSaver };

// "/c" or "-c" as the first two characters of the command line, exactly and with case, open the
// configuration dialog; anything else (nothing, "/C", " /c", "-root", "-window-id 42") runs the saver.
// The command line is the one CommandLineOf makes (hack_options.h).
StartMode DecideMode(std::string_view commandLine);

}  // namespace quillora
