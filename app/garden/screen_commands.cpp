// screen_commands.cpp: choosing, loading and saving screen files from the garden's menu.
#include "app/garden/screen_commands.h"

#include <QString>
#include <cstring>
#include <sstream>
#include <utility>

#include "app/garden/tql_window.h"
#include "engine/regular_file.h"
#include "engine/screen_file.h"
#include "platform/atomic_file.h"
#include "platform/carried_program.h"
#include "platform/file_dialogs.h"
#include "platform/file_drops.h"
#include "platform/show_message.h"

namespace quillora {

namespace {

FileDialogRequest ScreenRequest(bool save) {
  FileDialogRequest request;
  request.save = save;
  request.caption = save ? kSaveScreenCaption : kLoadScreenCaption;
  request.initialName = kScreenPattern;
  return request;
}

}  // namespace

std::string ScreenFileProblem(const std::string& path) {
  std::string contents;
  const FileRead read = ReadRegularFile(path, contents);
  switch (read.outcome) {
    case FileRead::kRead: break;
    case FileRead::kMissing: return std::string("The file cannot be found: ") + std::strerror(read.error) + ".";
    case FileRead::kNotRegular: return "It is not a file.";
    case FileRead::kTooLarge: return "It is too large to be a screen file.";
    case FileRead::kUnreadable: return std::string("The file cannot be read: ") + std::strerror(read.error) + ".";
  }
  std::istringstream in(std::move(contents));
  int rows = 0, columns = 0;
  if (!ReadScreenHeader(in, rows, columns))
    return "It is not a screen file: it does not start with \"* ROWS COLUMNS\".";
  return {};
}

void LoadScreenCommand(TQLWindow& window) {
  const std::optional<std::string> chosen = ChooseFile(&window, ScreenRequest(false));
  if (!chosen) return;
  LoadScreenFile(window, WithDefaultExtension(*chosen, kScreenExtension));
}

void LoadScreenFile(TQLWindow& window, const std::string& path) {
  std::string why;
  if (IsPicturePath(path)) {
    const std::string screen = ScreenCarriedBy(path);
    why = screen.empty() ? "It is not a picture of a whole screen." : "";
    if (why.empty() && window.LoadScreenText(screen, why)) return;
  } else {
    why = ScreenFileProblem(path);
    if (why.empty() && window.LoadScreen(path, why)) return;
  }
  ShowMessage(ScreenLoadErrorMessage(path) + "\n" + why + "\nThe screen shown is kept.", kScreenLoadErrorTitle,
              MB_OK | MB_ICONEXCLAMATION);
}

std::string DroppedScreenPath(const QMimeData* offered) {
  const std::string path = DroppedLocalFile(offered);
  const bool screenFile =
      QString::fromStdString(path).endsWith(QString::fromLatin1(kScreenExtension), Qt::CaseInsensitive);
  return screenFile || !ScreenCarriedBy(path).empty() ? path : std::string();
}

void SaveScreenCommand(TQLWindow& window) {
  const std::optional<std::string> chosen = ChooseFile(&window, ScreenRequest(true));
  if (!chosen || window.Screen() == nullptr) return;
  const std::string path = WithDefaultExtension(*chosen, kScreenExtension);
  if (!MayOverwrite(path)) return;
  AtomicFileWriter writer;
  if (!WriteScreen(*window.Screen(), path, window.Breeder().Rows(), window.Breeder().Columns(), writer))
    ShowMessage("Error saving screen: " + path, kScreenSaveErrorTitle, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace quillora
