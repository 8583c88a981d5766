// scrlsave_main.cpp: the scrlsave program: the configuration dialog with "/c" or "-c", else the full-screen saver.
#include "app/tql_saver_app.h"
#include "platform/delivered_screens.h"
#include "platform/settings_directory.h"

int main(int argc, char** argv) {
  quillora::TQLSaverApp app(argc, argv);
  // The base screens ("STARS" among them) must be in the settings directory before one loads.
  quillora::InstallDeliveredScreens(quillora::SettingsDirectory());
  return app.Run();
}
