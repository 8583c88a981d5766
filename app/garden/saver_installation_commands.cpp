// saver_installation_commands.cpp: the garden's commands that connect it with the saver and the desktop.
#include "app/garden/saver_installation_commands.h"

#include "app/garden/tql_window.h"
#include "engine/screen_file.h"
#include "platform/atomic_file.h"
#include "platform/show_message.h"
#include "settings/desktop/desktop_saver.h"
#include "settings/dialogs/make_screen_saver_dlg.h"

namespace quillora {

namespace {

constexpr const char* kSetDesktopTitle = "Set Desktop";
constexpr const char* kUnsetDesktopTitle = "Unset Desktop";

}  // namespace

void CreateScreenSaver(TQLWindow& garden) {
  GardenScreen* screen = garden.Screen();
  if (screen == nullptr || screen->ParentCount() == 0) {
    ShowMessage("Screen must have at least one parent with buttons", "Not a Valid ScreenSaver", MB_OK);
    return;
  }
  MakeScreenSaverDlg dialog(
      [&garden, screen](const std::string& path) {
        AtomicFileWriter writer;
        return WriteScreen(*screen, path, garden.Breeder().Rows(), garden.Breeder().Columns(), writer);
      },
      &garden);
  dialog.exec();
}

void SetDesktop(QWidget*) {
  const DesktopSaverResult result = SetDesktopSaver(RealDesktopSystem());
  if (!result.ok) {
    ShowMessage(result.message, kSetDesktopTitle, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!result.message.empty() || !result.settingsStarted)
    ShowMessage(result.message.empty() ? "Quillora is now your screen saver." : result.message, kSetDesktopTitle,
                MB_OK | MB_ICONASTERISK);
}

void UnsetDesktop(QWidget*) {
  const DesktopSaverResult result = UnsetDesktopSaver(RealDesktopSystem());
  const std::string message =
      result.message.empty() ? "Your screen saver is back as it was before Set Desktop." : result.message;
  ShowMessage(message, kUnsetDesktopTitle, MB_OK | (result.ok ? MB_ICONASTERISK : MB_ICONEXCLAMATION));
}

}  // namespace quillora
