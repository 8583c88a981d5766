// scrlsave_main.cpp: the scrlsave program: the configuration dialog with "/c" or "-c", Set Desktop and its way back,
// else the saver.
#include <QtGlobal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/saver/desktop_command.h"
#include "app/saver/parent_watch.h"
#include "app/saver/saver_target.h"
#include "app/saver/start_mode.h"
#include "app/application/startup_failure.h"
#include "app/saver/tql_saver_app.h"
#include "platform/delivered_screens.h"
#include "platform/settings_directory.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = quillora::RunDesktopCommand(argc, argv)) return *status;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string commandLine;
  for (const std::string& argument : arguments) commandLine += (commandLine.empty() ? "" : " ") + argument;
  if (quillora::DecideMode(commandLine) == quillora::StartMode::kSaver &&
      quillora::SaverTargetOf(arguments, std::getenv("XSCREENSAVER_WINDOW")).hosted) {
    // A host's window is an X window, whatever the session's own platform is.
    qputenv("QT_QPA_PLATFORM", "xcb");
    quillora::EndWithParent();
  }
  std::optional<quillora::StartupFailureGuard> noDisplay(std::in_place, "scrlsave");
  quillora::TQLSaverApp app(argc, argv);
  noDisplay.reset();
  // The base screens ("STARS" among them) must be in the settings directory before one loads.
  quillora::InstallDeliveredScreens(quillora::SettingsDirectory());
  return app.Run();
}
