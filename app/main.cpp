// main.cpp: the scrawlet program, the garden window in interactive mode.
#include <optional>

#include "app/startup_failure.h"
#include "app/tql_app.h"
#include "platform/delivered_screens.h"
#include "platform/settings_directory.h"

int main(int argc, char** argv) {
  std::optional<quillora::StartupFailureGuard> noDisplay(std::in_place, "scrawlet");
  quillora::TQLApp app(argc, argv);
  noDisplay.reset();
  quillora::InstallDeliveredScreens(quillora::SettingsDirectory());
  return app.Run();
}
