// scrlsave_main.cpp: the scrlsave program: the configuration dialog with "/c" or "-c", Set Desktop and its way back, else the saver.
#include "app/desktop_command.h"
#include "app/tql_saver_app.h"
#include "platform/delivered_screens.h"
#include "platform/settings_directory.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = quillora::RunDesktopCommand(argc, argv)) return *status;
  quillora::TQLSaverApp app(argc, argv);
  // The base screens ("STARS" among them) must be in the settings directory before one loads.
  quillora::InstallDeliveredScreens(quillora::SettingsDirectory());
  return app.Run();
}
