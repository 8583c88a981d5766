// start_mode.h: the mode decision of scrlsave: the configuration dialog or the full-screen saver.
#pragma once

#include <QStringList>
#include <string>
#include <string_view>

namespace quillora {

enum class StartMode { kConfiguration, kSaver };

// "/c" or "-c" as the first two characters of the command line, exactly and with case, open the
// configuration dialog; anything else (nothing, "/C", " /c", "-root", "-window-id 42") runs the saver.
StartMode DecideMode(std::string_view commandLine);

// The command line the arguments after the program's name make, joined by single blanks (the
// arguments Qt takes for itself, such as "-platform", are already gone).
std::string CommandLineOf(const QStringList& arguments);

}  // namespace quillora
