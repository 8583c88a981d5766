// file_dialogs.cpp: file dialogs over QFileDialog.
#include "platform/file_dialogs.h"

#include <sys/stat.h>

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <cerrno>

namespace quillora {

namespace {

FileDialogHook& Hook() {
  static FileDialogHook hook;
  return hook;
}

}  // namespace

void SetFileDialogHook(FileDialogHook hook) { Hook() = std::move(hook); }

std::optional<std::string> ChooseFile(QWidget* parent, const FileDialogRequest& request) {
  if (Hook()) return Hook()(request);

  QFileDialog dialog(parent, QString::fromStdString(request.caption));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  QStringList filters;
  if (!request.initialName.empty()) filters << QString::fromStdString(request.initialName);
  filters << QStringLiteral("*");
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::string WithDefaultExtension(std::string name, std::string_view extension) {
  if (name.find('.') == std::string::npos) name += extension;
  return name;
}

bool FileNotFound(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) != 0 && errno == ENOENT;
}

}  // namespace quillora
