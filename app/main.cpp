// main.cpp: the scrawlet program, the garden window in interactive mode.
#include "app/tql_app.h"
#include "platform/delivered_screens.h"
#include "platform/settings_directory.h"

int main(int argc, char** argv) {
  quillora::TQLApp app(argc, argv);
  quillora::InstallDeliveredScreens(quillora::SettingsDirectory());
  return app.Run();
}
