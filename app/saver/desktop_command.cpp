// desktop_command.cpp: the terminal's Set Desktop: the same change as the garden's command, told on the terminal.
#include "app/saver/desktop_command.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "settings/desktop/desktop_saver.h"

namespace quillora {

std::optional<int> RunDesktopCommand(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (option != "--set-desktop" && option != "--unset-desktop") return std::nullopt;
  QCoreApplication application(argc, argv);  // for the commands the hosts' settings are changed with
  const DesktopSaverResult result =
      option == "--set-desktop" ? SetDesktopSaver(RealDesktopSystem()) : UnsetDesktopSaver(RealDesktopSystem());
  std::string message = result.message;
  if (message.empty())
    message = option == "--set-desktop" ? "Quillora is now the desktop's screen saver."
                                        : "The desktop's screen saver is back as it was before Set Desktop.";
  std::fprintf(result.ok ? stdout : stderr, "%s\n", message.c_str());
  return result.ok ? 0 : 1;
}

}  // namespace quillora
