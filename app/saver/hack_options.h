// hack_options.h: scrlsave's command line as saver hosts and users write it: the hosts' options, Qt's own, help and
// version, read before any window exists.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

namespace quillora {

enum class HackRequest {
  kRun,      // the configuration dialog or the saver, as the mode decision says
  kHelp,     // print the usage and exit 0
  kVersion,  // print the version and exit 0
  kRefuse,   // print what is wrong and exit kRefusedStatus
};

// The exit status of a command line that is refused.
inline constexpr int kRefusedStatus = 2;

struct HackOptions {
  HackRequest request = HackRequest::kRun;
  std::string problem;  // kRefuse: what is wrong with the command line
  bool fps = false;     // "-fps" (the last of "-fps" and "-no-fps" holds): the overlay of generations and times
};

// The arguments after the program's name without the toolkit's own options and their values: those Qt takes
// on every platform (-platform, -style, -reverse, ...) and those it takes on X11 (-display, -geometry, -visual,
// -name, -title, -icon, -nograb, -dograb), with one dash or two. What is left is what the mode decision reads,
// whichever platform took which.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments);

// The command line the arguments after the program's name make, joined by single blanks, without
// the toolkit's own options (WithoutToolkitOptions), whether Qt has already taken them or not: what
// the mode decision (DecideMode) reads.
std::string CommandLine(const std::vector<std::string>& arguments);
// The same from the application's arguments, the program's name first.
std::string CommandLineOf(const QStringList& arguments);

// The arguments for the toolkit: all of them but "-geometry G" and "-visual V", which would fight the saver's
// window (the screen's size, or the host's window) and so are ignored.
std::vector<std::string> ToolkitArguments(const std::vector<std::string>& arguments);

// Reads the arguments after the program's name. When what is left without the toolkit's options opens the
// configuration dialog ("/c" or "-c" as its first two characters), nothing after it is examined. Otherwise
// every argument must be an option the saver knows: the saver's "/s" or "-s", the options saver hosts pass
// to every hack (-root, -window, -window-id ID, -display NAME, -visual NAME, -install, -geometry G, -mono,
// -delay N, -fps, -no-fps, -pair), the toolkit's, "-h"/"-help" and "-version"; each with one dash or two,
// a value after a blank or after "=". Help wins over version, and both over a problem. A value is taken as
// it is: a window id or delay that is not one is the saver's to report (see SaverTargetOf).
HackOptions ReadHackOptions(const std::vector<std::string>& arguments);

// What --help prints.
std::string HackUsage();
// What --version prints: the program, the system and the version the build gives.
std::string HackVersion();

}  // namespace quillora
