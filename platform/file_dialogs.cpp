// file_dialogs.cpp: file dialogs over QFileDialog.
#include "platform/file_dialogs.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>

#include "platform/screen_lookup.h"
#include "platform/settings_directory.h"
#include "platform/show_message.h"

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

// The file dialog, which also opens a file named in another letter case than it has ("trees" for
// "TREES.scn") when no file has the name as typed.
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    if (acceptMode() == QFileDialog::AcceptOpen) {
      const QStringList typed = selectedFiles();
      if (typed.size() == 1 && !QFileInfo::exists(typed.front())) {
        const QFileInfo wanted(typed.front());
        // The name as typed, and with the extension the dialog adds to a name without one.
        QStringList names = {wanted.fileName()};
        if (!defaultSuffix().isEmpty() && !wanted.fileName().contains(u'.'))
          names << wanted.fileName() + u'.' + defaultSuffix();
        const QDir folder = wanted.absoluteDir();
        const auto matching = [&names](const QString& name) {
          return std::any_of(names.begin(), names.end(), [&name](const QString& typedName) {
            return SameNameIgnoringCase(name.toStdString(), typedName.toStdString());
          });
        };
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
          if (matching(name)) {
            // The dialog itself would refuse the name as typed.
            matched_ = folder.filePath(name);
            QDialog::accept();
            return;
          }
      }
    }
    QFileDialog::accept();
  }

  // The file chosen, when there is one.
  std::optional<std::string> Chosen() const {
    if (!matched_.isEmpty()) return matched_.toStdString();
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.front().toStdString();
  }

 private:
  QString matched_;
};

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

std::string FirstFolder(std::string_view key) {
  if (key == "Screens") return SettingsDirectory();
  if (key == "Programs") return QDir::homePath().toStdString();
  return {};
}

std::optional<std::string> ChooseFile(QWidget* parent, FileDialogRequest request) {
  const std::string_view key = RememberedDirectoryKey(request.initialName);
  FileDialogFolders folders;
  // A directory that has gone since is forgotten: the dialog opens where files of its kind are
  // found first.
  const auto isDirectory = [](const std::string& path) {
    return !path.empty() && QFileInfo(QString::fromStdString(path)).isDir();
  };
  if (const std::string* remembered = folders.Folder(key); remembered && isDirectory(*remembered))
    request.directory = *remembered;
  else if (const std::string first = FirstFolder(key); isDirectory(first))
    request.directory = first;

  std::optional<std::string> chosen;
  if (Hook()) {
    chosen = Hook()(request);
  } else {
    FileDialog dialog(parent, QString::fromStdString(request.caption));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.directory.empty()) dialog.setDirectory(QString::fromStdString(request.directory));
    QStringList filters;
    if (!request.alsoListed.empty()) filters << QString::fromStdString(request.alsoListed);
    if (!request.initialName.empty()) filters << QString::fromStdString(request.initialName);
    filters << QStringLiteral("*");
    dialog.setNameFilters(filters);
    // The program gives a name without a dot its extension, but an open dialog refuses a name
    // that is not there before the program sees it: so "tree" finds "tree.src" in the dialog.
    const QString pattern = QString::fromStdString(request.initialName);
    if (!request.save && pattern.startsWith(QStringLiteral("*.")) && !pattern.contains(u' '))
      dialog.setDefaultSuffix(pattern.mid(2));
    if (dialog.exec() == QDialog::Accepted) chosen = dialog.Chosen();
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
  // errno tells the reason only once stat has failed, hence the order. A link whose target is gone
  // counts as not found, since stat follows links.
  return stat(path.c_str(), &status) != 0 && errno == ENOENT;
}

}  // namespace quillora
