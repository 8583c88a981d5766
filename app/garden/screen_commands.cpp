// screen_commands.cpp: choosing, loading and saving screen files from the garden's menu.
#include "app/garden/screen_commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/garden/tql_window.h"
#include "engine/screen_file.h"
#include "platform/atomic_file.h"
#include "platform/file_dialogs.h"
#include "platform/show_message.h"

namespace quillora {

namespace {

constexpr const char* kQuilloraTitle = "Quillora";

FileDialogRequest ScreenRequest(bool save) {
  FileDialogRequest request;
  request.save = save;
  request.caption = save ? kSaveScreenCaption : kLoadScreenCaption;
  request.initialName = kScreenPattern;
  return request;
}

}  // namespace

std::string ScreenFileProblem(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return std::string("The file cannot be found: ") + std::strerror(errno) + ".";
  if (!S_ISREG(status.st_mode)) return "It is not a file.";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string("The file cannot be read: ") + std::strerror(errno) + ".";
  int rows = 0, columns = 0;
  if (!ReadScreenHeader(in, rows, columns)) return "It is not a screen file: it does not start with \"* ROWS COLUMNS\".";
  return {};
}

void LoadScreenCommand(TQLWindow& window) {
  const std::optional<std::string> chosen = ChooseFile(&window, ScreenRequest(false));
  if (!chosen) return;
  const std::string path = WithDefaultExtension(*chosen, kScreenExtension);

  std::string why = ScreenFileProblem(path);
  if (why.empty() && window.LoadScreen(path, why)) return;
  ShowMessage(ScreenLoadErrorMessage(path) + "\n" + why + "\nThe screen shown is kept.", kScreenLoadErrorTitle,
              MB_OK | MB_ICONEXCLAMATION);
}

void SaveScreenCommand(TQLWindow& window) {
  const std::optional<std::string> chosen = ChooseFile(&window, ScreenRequest(true));
  if (!chosen || window.Screen() == nullptr) return;
  const std::string path = WithDefaultExtension(*chosen, kScreenExtension);
  if (!FileNotFound(path) &&
      ShowMessage(kOverwriteQuestion, kQuilloraTitle, MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  AtomicFileWriter writer;
  if (!WriteScreen(*window.Screen(), path, window.Rows(), window.Columns(), writer))
    ShowMessage("Error saving screen: " + path, kScreenSaveErrorTitle, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace quillora
