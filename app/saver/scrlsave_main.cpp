// scrlsave_main.cpp: the scrlsave program: its usage, version and refusals without a window, the configuration dialog
// with "/c" or "-c", Set Desktop and its way back, the idle watcher, else the saver.
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/application/startup_failure.h"
#include "app/application/termination_signals.h"
#include "app/idle/when_idle.h"
#include "app/saver/desktop_command.h"
#include "app/saver/hack_options.h"
#include "app/saver/parent_watch.h"
#include "app/saver/saver_target.h"
#include "app/saver/start_mode.h"
#include "app/saver/tql_saver_app.h"
#include "platform/delivered_screens.h"
#include "platform/settings_directory.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = quillora::RunDesktopCommand(argc, argv)) return *status;
  // The idle watcher of the desktops without a saver host: a program of its own, needing no window.
  if (argc == 2 && std::string_view(argv[1]) == "--idle-service") return quillora::ReportIdleService(argc, argv);
  // Without minutes it follows the configuration's.
  if (argc >= 2 && std::string_view(argv[1]) == "--when-idle") {
    const std::optional<int> minutes = quillora::ParseIdleMinutes(argc == 3 ? argv[2] : nullptr);
    if (argc > 3 || (argc == 3 && !minutes)) {
      std::fprintf(stderr, "scrlsave: --when-idle takes the minutes of idle time, 1 to 999, or nothing, alone\n");
      return quillora::kRefusedStatus;
    }
    return quillora::RunWhenIdle(argc, argv, minutes);
  }
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Answered before the toolkit starts, so that they need no display and open no window.
  const quillora::HackOptions options = quillora::ReadHackOptions(arguments);
  switch (options.request) {
    case quillora::HackRequest::kHelp: std::fputs(quillora::HackUsage().c_str(), stdout); return 0;
    case quillora::HackRequest::kVersion: std::fputs(quillora::HackVersion().c_str(), stdout); return 0;
    case quillora::HackRequest::kRefuse:
      std::fprintf(stderr, "scrlsave: %s\nTry \"scrlsave --help\" for the options.\n", options.problem.c_str());
      return quillora::kRefusedStatus;
    case quillora::HackRequest::kRun: break;
  }
  if (quillora::DecideMode(quillora::CommandLine(arguments)) == quillora::StartMode::kSaver &&
      quillora::SaverTargetOf(arguments, std::getenv("XSCREENSAVER_WINDOW")).hosted) {
    // A host's window is an X window, whatever the session's own platform is.
    qputenv("QT_QPA_PLATFORM", "xcb");
    quillora::EndWithParent();
  }
  // The toolkit's arguments live as long as the application object, which may rearrange them.
  std::vector<std::string> toolkitWords = quillora::ToolkitArguments(arguments);
  toolkitWords.insert(toolkitWords.begin(), argc > 0 ? argv[0] : "scrlsave");
  std::vector<char*> toolkitArguments;
  for (std::string& word : toolkitWords) toolkitArguments.push_back(word.data());
  toolkitArguments.push_back(nullptr);
  int toolkitCount = static_cast<int>(toolkitWords.size());

  int status = 0, endingSignal = 0;
  {
    std::optional<quillora::StartupFailureGuard> noDisplay(std::in_place, "scrlsave");
    quillora::TQLSaverApp app(toolkitCount, toolkitArguments.data());
    noDisplay.reset();
    // The base screens ("STARS" among them) must be in the settings directory before one loads.
    quillora::InstallDeliveredScreens(quillora::SettingsDirectory());
    status = app.Run();
    endingSignal = app.TerminationSignal();
  }
  // A saver host ends its saver by a signal and expects it to end by that signal; what the saver
  // stores is stored by now.
  quillora::EndBySignal(endingSignal);
  return status;
}
