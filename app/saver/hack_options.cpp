// hack_options.cpp: the table of scrlsave's options and the reading of its command line.
#include "app/saver/hack_options.h"

#include <optional>
#include <string_view>

#include "app/saver/start_mode.h"

#ifndef QUILLORA_VERSION
#error "QUILLORA_VERSION must be defined by the build (the project's version)"
#endif

namespace quillora {

namespace {

enum class OptionKind {
  kToolkit,         // Qt takes it; the saver never sees it
  kToolkitIgnored,  // Qt would take it, to the saver's harm: taken from the toolkit's arguments as well
  kHost,            // a saver host's option, read by SaverTargetOf or of no use here
  kSaver,           // the saver ("-s")
  kFps,
  kNoFps,
  kHelp,
  kVersion,
};

struct KnownOption {
  std::string_view name;  // without its dashes
  bool takesValue;
  OptionKind kind;
};

constexpr KnownOption kOptions[] = {
    // Qt's own, on every platform.
    {"platform", true, OptionKind::kToolkit},
    {"platformpluginpath", true, OptionKind::kToolkit},
    {"platformtheme", true, OptionKind::kToolkit},
    {"plugin", true, OptionKind::kToolkit},
    {"qwindowgeometry", true, OptionKind::kToolkit},
    {"qwindowtitle", true, OptionKind::kToolkit},
    {"qwindowicon", true, OptionKind::kToolkit},
    {"qmljsdebugger", true, OptionKind::kToolkit},
    {"session", true, OptionKind::kToolkit},
    {"style", true, OptionKind::kToolkit},
    {"stylesheet", true, OptionKind::kToolkit},
    {"reverse", false, OptionKind::kToolkit},
    {"widgetcount", false, OptionKind::kToolkit},
    // Qt's own on X11; "-display" is a saver host's option too, and Qt's use of it is the one wanted.
    {"display", true, OptionKind::kToolkit},
    {"name", true, OptionKind::kToolkit},
    {"title", true, OptionKind::kToolkit},
    {"icon", true, OptionKind::kToolkit},
    {"nograb", false, OptionKind::kToolkit},
    {"dograb", false, OptionKind::kToolkit},
    // The window is the screen's or the host's: a geometry or a visual of the user's would fight it.
    {"geometry", true, OptionKind::kToolkitIgnored},
    {"visual", true, OptionKind::kToolkitIgnored},
    // What saver hosts pass to every hack.
    {"root", false, OptionKind::kHost},
    {"window", false, OptionKind::kHost},
    {"window-id", true, OptionKind::kHost},
    {"install", false, OptionKind::kHost},
    {"mono", false, OptionKind::kHost},
    {"delay", true, OptionKind::kHost},
    {"pair", false, OptionKind::kHost},
    {"fps", false, OptionKind::kFps},
    {"no-fps", false, OptionKind::kNoFps},
    // The saver as a Windows host starts it, and what a user asks.
    {"s", false, OptionKind::kSaver},
    {"S", false, OptionKind::kSaver},
    {"h", false, OptionKind::kHelp},
    {"help", false, OptionKind::kHelp},
    {"version", false, OptionKind::kVersion},
};

// The Windows host's switches, which run the saver: "/s", its capital, and "/C" (the configuration
// dialog's switch is "/c" exactly).
constexpr std::string_view kSlashSwitches[] = {"/s", "/S", "/C"};

// One argument read, with its value when it takes one.
struct Reading {
  const KnownOption* known = nullptr;  // null: not an option of the table
  std::size_t next = 0;                // the index of the argument after it and its value
  bool slashSwitch = false;            // one of kSlashSwitches
  bool missingValue = false;           // it takes a value and none follows
  bool unwantedValue = false;          // it takes none and has one after "="
};

const KnownOption* Find(std::string_view name) {
  for (const KnownOption& known : kOptions)
    if (known.name == name) return &known;
  return nullptr;
}

Reading Read(const std::vector<std::string>& arguments, std::size_t at) {
  const std::string_view argument = arguments[at];
  Reading reading;
  reading.next = at + 1;
  for (const std::string_view slash : kSlashSwitches)
    if (argument == slash) reading.slashSwitch = true;
  if (reading.slashSwitch || argument.size() < 2 || argument[0] != '-') return reading;
  std::string_view body = argument.substr(argument[1] == '-' ? 2 : 1);
  std::optional<std::string_view> inlineValue;
  if (const std::size_t equals = body.find('='); equals != std::string_view::npos) {
    inlineValue = body.substr(equals + 1);
    body = body.substr(0, equals);
  }
  reading.known = Find(body);
  if (reading.known == nullptr) return reading;
  if (!reading.known->takesValue) {
    reading.unwantedValue = inlineValue.has_value();
  } else if (!inlineValue) {
    if (at + 1 < arguments.size())
      reading.next = at + 2;
    else
      reading.missingValue = true;
  }
  return reading;
}

bool IsToolkit(const Reading& reading) {
  return reading.known != nullptr &&
         (reading.known->kind == OptionKind::kToolkit || reading.known->kind == OptionKind::kToolkitIgnored);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments) {
  std::vector<std::string> left;
  for (std::size_t i = 0; i < arguments.size();) {
    const Reading reading = Read(arguments, i);
    if (!IsToolkit(reading)) left.insert(left.end(), arguments.begin() + i, arguments.begin() + reading.next);
    i = reading.next;
  }
  return left;
}

std::string CommandLine(const std::vector<std::string>& arguments) {
  std::string commandLine;
  bool first = true;
  for (const std::string& argument : WithoutToolkitOptions(arguments)) {
    if (!first) commandLine += ' ';
    commandLine += argument;
    first = false;
  }
  return commandLine;
}

std::string CommandLineOf(const QStringList& arguments) {
  std::vector<std::string> words;
  for (const QString& argument : arguments.mid(1)) words.push_back(argument.toStdString());
  return CommandLine(words);
}

std::vector<std::string> ToolkitArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < arguments.size();) {
    const Reading reading = Read(arguments, i);
    if (reading.known == nullptr || reading.known->kind != OptionKind::kToolkitIgnored)
      kept.insert(kept.end(), arguments.begin() + i, arguments.begin() + reading.next);
    i = reading.next;
  }
  return kept;
}

HackOptions ReadHackOptions(const std::vector<std::string>& arguments) {
  HackOptions options;
  // The configuration dialog reads no further than its switch.
  if (DecideMode(CommandLine(arguments)) == StartMode::kConfiguration) return options;
  bool help = false, version = false;
  for (std::size_t i = 0; i < arguments.size();) {
    const Reading reading = Read(arguments, i);
    const std::string& argument = arguments[i];
    i = reading.next;
    std::string problem;
    if (reading.slashSwitch) continue;
    if (reading.known == nullptr)
      problem = argument.size() > 1 && (argument[0] == '-' || argument[0] == '/')
                    ? "unrecognised option " + Quoted(argument)
                    : "unexpected argument " + Quoted(argument);
    else if (reading.missingValue)
      problem = "option " + Quoted(argument) + " needs a value";
    else if (reading.unwantedValue)
      problem = "option " + Quoted(argument.substr(0, argument.find('='))) + " takes no value";
    if (!problem.empty()) {
      if (options.problem.empty()) options.problem = problem;
      continue;
    }
    switch (reading.known->kind) {
      case OptionKind::kFps: options.fps = true; break;
      case OptionKind::kNoFps: options.fps = false; break;
      case OptionKind::kHelp: help = true; break;
      case OptionKind::kVersion: version = true; break;
      default: break;
    }
  }
  if (!options.problem.empty()) options.request = HackRequest::kRefuse;
  if (help || version) {
    options.request = help ? HackRequest::kHelp : HackRequest::kVersion;
    options.problem.clear();
  }
  return options;
}

std::string HackUsage() {
  return "usage: scrlsave [option]...\n"
         "The Quillora screen saver: pictures drawn by small turtle-graphics programs and\n"
         "bred by genetic programming, full screen on every monitor or in a saver host's\n"
         "window.\n"
         "\n"
         "  (nothing), -s, /s      the saver, full screen, until a key, a button or a move\n"
         "  -c, /c                 the configuration dialog (what follows is not read)\n"
         "  -root                  draw on the root window, or in $XSCREENSAVER_WINDOW\n"
         "  -window-id ID          draw inside the X window ID (decimal, or hex with 0x)\n"
         "  -delay SECONDS         seconds between generations, for this run (0 to 999)\n"
         "  -fps, -no-fps          show or hide the generations bred and the time the\n"
         "                         last one took to draw\n"
         "  -display NAME          the X display to draw on\n"
         "  -window, -install, -mono, -pair, -geometry G, -visual V\n"
         "                         given by saver hosts to every hack; ignored\n"
         "  --set-desktop          make Quillora the desktop's screen saver (alone)\n"
         "  --unset-desktop        give the desktop back the saver it had (alone)\n"
         "  --when-idle [MINUTES]  wait for the desktop's idle service to tell that many\n"
         "                         minutes without input (the configuration's Idle\n"
         "                         Minutes when not given), then run the saver; again\n"
         "                         and again (alone; Set Desktop starts it where no\n"
         "                         saver host runs)\n"
         "  --idle-service         name the idle service --when-idle would ask here\n"
         "  -h, --help             show this text\n"
         "  --version              show the version\n"
         "\n"
         "Every option may have one dash or two, and its value after \"=\". Qt's own\n"
         "options (-platform NAME and others) work as in every Qt program. The settings\n"
         "are kept in ~/.config/quillora.\n";
}

std::string HackVersion() { return "scrlsave (Quillora) " QUILLORA_VERSION "\n"; }

}  // namespace quillora
