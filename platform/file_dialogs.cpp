// file_dialogs.cpp: file dialogs over QFileDialog.
#include "platform/file_dialogs.h"

#include <sys/stat.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/profile_file.h"
#include "platform/settings_directory.h"

namespace quillora {

namespace {

// Asks for a file through a Qt dialog, or through a hook set in its place, and remembers the
// chosen directory per kind of file. ChooseFile derives the settings key from the request's
// pattern, reads the directory back under it, gets the answer and stores the answer's directory
// under the same key. A pattern without a key skips both the reading and the storing. The
// extension and existence helpers stand apart and keep no state.
FileDialogHook& Hook() {
  static FileDialogHook hook;
  return hook;
}

}  // namespace

void SetFileDialogHook(FileDialogHook hook) { Hook() = std::move(hook); }

std::string_view RememberedDirectoryKey(std::string_view initialName) {
  const auto endsWith = [&](std::string_view extension) {
    // Without this the subtraction below would wrap round for a name shorter than the extension.
    if (initialName.size() < extension.size()) return false;
    const std::string_view tail = initialName.substr(initialName.size() - extension.size());
    // Only the name is lowered, so the extension passed in must be lower case; *.SCN then matches
    // .scn.
    return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == b;
    });
  };
  if (endsWith(".scn")) return "Screens";
  if (endsWith(".src")) return "Programs";
  return {};
}

std::optional<std::string> ChooseFile(QWidget* parent, FileDialogRequest request) {
  const std::string_view key = RememberedDirectoryKey(request.initialName);
  if (!key.empty()) {
    const std::string remembered = GetPrivateProfileString(kFileDialogsSection, key, "", 4096, kSettingsFile);
    // A directory that has gone since is forgotten: the dialog opens in the current one.
    if (!remembered.empty() && QFileInfo(QString::fromStdString(remembered)).isDir()) request.directory = remembered;
  }

  std::optional<std::string> chosen;
  if (Hook()) {
    // The hook sees the remembered directory already filled in, and its answer is remembered like
    // a dialog's.
    chosen = Hook()(request);
  } else {
    QFileDialog dialog(parent, QString::fromStdString(request.caption));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.directory.empty()) dialog.setDirectory(QString::fromStdString(request.directory));
    QStringList filters;
    if (!request.initialName.empty()) filters << QString::fromStdString(request.initialName);
    filters << QStringLiteral("*");
    dialog.setNameFilters(filters);
    // The program gives a name without a dot its extension, but an open dialog refuses a name
    // that is not there before the program sees it: so "tree" finds "tree.src" in the dialog.
    const QString pattern = QString::fromStdString(request.initialName);
    // For *.src the suffix is src. A pattern with a space, such as *.src *.txt, gets none.
    if (!request.save && pattern.startsWith(QStringLiteral("*.")) && !pattern.contains(u' '))
      dialog.setDefaultSuffix(pattern.mid(2));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().front().toStdString();
  }
  if (chosen && !key.empty()) {
    const QString directory = QFileInfo(QString::fromStdString(*chosen)).absolutePath();
    WritePrivateProfileString(kFileDialogsSection, key, directory.toStdString(), kSettingsFile);
  }
  return chosen;
}

std::string WithDefaultExtension(std::string name, std::string_view extension) {
  if (name.find('.') == std::string::npos) name += extension;
  return name;
}

bool FileNotFound(const std::string& path) {
  struct stat status;
  // errno tells the reason only once stat has failed, hence the order. A link whose target is gone
  // counts as not found, since stat follows links.
  return stat(path.c_str(), &status) != 0 && errno == ENOENT;
}

}  // namespace quillora
