// file_dialogs.h: choosing a file to open or save, default extensions and the existence test.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile_record.h"

class QWidget;

namespace quillora {

struct FileDialogRequest {
  bool save = false;        // a name that need not exist yet may be typed
  std::string caption;      // empty: the dialog's own
  std::string initialName;  // a pattern such as "*.src": the files listed first
  // Filled in by ChooseFile: the directory the dialog opens in, the one last used for files of
  // this kind (FirstFolder before any was); empty for the current directory.
  std::string directory = {};
  // A filter listed before initialName's, such as "Scrawlets and pictures (*.src *.png)"; the
  // files of initialName alone and every file are the other filters.
  std::string alsoListed = {};
};

// Runs the modal file dialog; the chosen path, or nothing when it was cancelled. A save dialog
// never asks about overwriting: its caller does. Screens ("*.scn") and programs ("*.src") each
// open where a file of their kind was last chosen, across runs: the directory is kept in
// section "FileDialogs" of "SCRAWLET.INI" (keys "Screens" and "Programs"). An open dialog on a
// pattern such as "*.scn" takes a typed name without a dot for that name with the extension, and
// a name typed in another letter case than the file has for that file.
std::optional<std::string> ChooseFile(QWidget* parent, FileDialogRequest request);

// Where the dialog of a remembered kind opens before a file of that kind was ever chosen: screens
// in the settings directory, beside the delivered screens and SCRAWLET.SCN; programs in the
// user's home directory, as no program is delivered and the ones the user saves are theirs to
// keep and share, not the program's settings. Empty for other kinds (the current directory).
std::string FirstFolder(std::string_view key);

// The settings key that remembers the directory of files listed by this pattern, or empty
// when files of that kind are not remembered.
std::string_view RememberedDirectoryKey(std::string_view initialName);
inline constexpr std::string_view kFileDialogsSection = "FileDialogs";
// A remembered directory holds at most this many bytes when read.
inline constexpr std::size_t kMaxRememberedDirectoryBytes = 4095;

// The directories remembered for the file dialogs: "Screens" then "Programs" of section
// "FileDialogs" in "SCRAWLET.INI", each empty by default. Built, it reads them; Store writes both,
// the whole section in one replacement; destroying it writes nothing.
class FileDialogFolders {
 public:
  FileDialogFolders();
  FileDialogFolders(const FileDialogFolders&) = delete;
  FileDialogFolders& operator=(const FileDialogFolders&) = delete;

  void Load();
  // Writes both keys; false when the section could not be written (StoreSettings tells the user).
  [[nodiscard]] bool Store() const;
  ProfileLayout<FileDialogFolders> Layout() const;

  // The directory kept under a key RememberedDirectoryKey gives, or null for any other key.
  std::string* Folder(std::string_view key);

  std::string Screens;
  std::string Programs;
};

// Answers in place of the dialog while set (headless tests); an empty hook shows dialogs again.
using FileDialogHook = std::function<std::optional<std::string>(const FileDialogRequest& request)>;
void SetFileDialogHook(FileDialogHook hook);

// The name with the extension (".src", ".scn") appended when it contains no "." anywhere.
std::string WithDefaultExtension(std::string name, std::string_view extension);

// The existence test before overwriting: true only when the file is reported as not found.
// Anything else (the file exists, or the test itself failed) counts as present.
bool FileNotFound(const std::string& path);

// The question asked before a file that may exist is written over, titled "Quillora".
inline constexpr const char* kOverwriteQuestion = "Overwrite existing file?";
// Whether the file may be written: true when the existence test finds it not there, else the
// user is asked kOverwriteQuestion and true means Yes.
bool MayOverwrite(const std::string& path);

}  // namespace quillora
