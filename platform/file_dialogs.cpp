// file_dialogs.cpp: file dialogs over QFileDialog.
#include "platform/file_dialogs.h"

#include <sys/stat.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>

#include "platform/settings_directory.h"
#include "platform/show_message.h"

namespace quillora {

namespace {

FileDialogHook& Hook() {
  static FileDialogHook hook;
  return hook;
}

constexpr std::array<ProfileField<FileDialogFolders>, 2> kFolderFields = {{
    TextField("Screens", &FileDialogFolders::Screens, "", kMaxRememberedDirectoryBytes),
    TextField("Programs", &FileDialogFolders::Programs, "", kMaxRememberedDirectoryBytes),
}};

}  // namespace

FileDialogFolders::FileDialogFolders() { Load(); }

ProfileLayout<FileDialogFolders> FileDialogFolders::Layout() const {
  return {kSettingsFile, kFileDialogsSection, kFolderFields};
}

void FileDialogFolders::Load() { LoadProfileRecord(*this); }

bool FileDialogFolders::Store() const { return StoreProfileRecord(*this).stored; }

std::string* FileDialogFolders::Folder(std::string_view key) {
  for (const ProfileField<FileDialogFolders>& field : kFolderFields)
    if (!key.empty() && field.key == key) return &(this->*field.text);
  return nullptr;
}

void SetFileDialogHook(FileDialogHook hook) { Hook() = std::move(hook); }

std::string_view RememberedDirectoryKey(std::string_view initialName) {
  const auto endsWith = [&](std::string_view extension) {
    if (initialName.size() < extension.size()) return false;
    const std::string_view tail = initialName.substr(initialName.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  if (endsWith(".scn")) return "Screens";
  if (endsWith(".src")) return "Programs";
  return {};
}

std::optional<std::string> ChooseFile(QWidget* parent, FileDialogRequest request) {
  const std::string_view key = RememberedDirectoryKey(request.initialName);
  FileDialogFolders folders;
  // A directory that has gone since is forgotten: the dialog opens in the current one.
  if (const std::string* remembered = folders.Folder(key);
      remembered && !remembered->empty() && QFileInfo(QString::fromStdString(*remembered)).isDir())
    request.directory = *remembered;

  std::optional<std::string> chosen;
  if (Hook()) {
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
    if (!request.save && pattern.startsWith(QStringLiteral("*.")) && !pattern.contains(u' '))
      dialog.setDefaultSuffix(pattern.mid(2));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().front().toStdString();
  }
  if (chosen && !key.empty()) {
    // Read again first, so that the other kind's directory another program stored while the
    // dialog was open is kept.
    folders.Load();
    *folders.Folder(key) = QFileInfo(QString::fromStdString(*chosen)).absolutePath().toStdString();
    StoreSettings(folders);
  }
  return chosen;
}

std::string WithDefaultExtension(std::string name, std::string_view extension) {
  if (name.find('.') == std::string::npos) name += extension;
  return name;
}

bool MayOverwrite(const std::string& path) {
  return FileNotFound(path) || ShowMessage(kOverwriteQuestion, "Quillora", MB_ICONQUESTION | MB_YESNO) == IDYES;
}

bool FileNotFound(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) != 0 && errno == ENOENT;
}

}  // namespace quillora
