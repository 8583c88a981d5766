// file_dialogs.h: choosing a file to open or save, default extensions and the existence test.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace quillora {

struct FileDialogRequest {
  bool save = false;        // a name that need not exist yet may be typed
  std::string caption;      // empty: the dialog's own
  std::string initialName;  // a pattern such as "*.src": the files listed first
};

// Runs the modal file dialog; the chosen path, or nothing when it was cancelled. A save dialog
// never asks about overwriting: its caller does.
std::optional<std::string> ChooseFile(QWidget* parent, const FileDialogRequest& request);

// Answers in place of the dialog while set (headless tests); an empty hook shows dialogs again.
using FileDialogHook = std::function<std::optional<std::string>(const FileDialogRequest& request)>;
void SetFileDialogHook(FileDialogHook hook);

// The name with the extension (".src", ".scn") appended when it contains no "." anywhere.
std::string WithDefaultExtension(std::string name, std::string_view extension);

// The existence test before overwriting: true only when the file is reported as not found.
// Anything else (the file exists, or the test itself failed) counts as present.
bool FileNotFound(const std::string& path);

}  // namespace quillora
