// main.cpp: the scrawlet program, the garden window in interactive mode.
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/application/startup_failure.h"
#include "app/application/termination_signals.h"
#include "app/application/tql_app.h"
#include "app/garden/tql_window.h"
#include "platform/delivered_screens.h"
#include "platform/settings_directory.h"

int main(int argc, char** argv) {
  // Asked before any window is opened, so that it answers where no display is.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(
          "usage: scrawlet\n"
          "The Quillora garden: a grid of drawings bred by hand or animated. It takes no\n"
          "arguments: it opens on the screen you left (the first time on STARS), kept with\n"
          "its settings in ~/.config/quillora.\n");
      return 0;
    }
  }
  int status = 0, endingSignal = 0;
  {
    std::optional<quillora::StartupFailureGuard> noDisplay(std::in_place, "scrawlet");
    quillora::TQLApp app(argc, argv, [] {
      auto window = std::make_unique<quillora::TQLWindow>(nullptr, QStringLiteral("Quillora"));
      window->SetUp();
      return std::unique_ptr<QWidget>(std::move(window));
    });
    noDisplay.reset();
    // What the toolkit did not take for itself means nothing to the garden: said, then left alone.
    for (const QString& argument : app.arguments().mid(1))
      std::fprintf(stderr, "scrawlet: takes no arguments; %s is ignored\n", argument.toLocal8Bit().constData());
    quillora::InstallDeliveredScreens(quillora::SettingsDirectory());
    status = app.Run();
    endingSignal = app.TerminationSignal();
  }
  // Ended by a signal, the garden has kept its screen and settings; it now ends by that signal, as
  // whoever sent it expects.
  quillora::EndBySignal(endingSignal);
  return status;
}
