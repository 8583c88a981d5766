// delivered_screens.cpp: reading the delivered screens from the resources and installing them.
#include "platform/delivered_screens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "platform/atomic_file.h"

namespace quillora {

namespace {
// Screens are listed straight from the resource folder, so the names are whatever was compiled in.
// The other two functions go through that list: one looks a stem up in it and reads the text, the
// other copies each screen whose name is still free in the directory.
const QString kScreensFolder = QStringLiteral(":/screens");
}

std::vector<std::string> DeliveredScreenNames() {
  std::vector<std::string> names;
  const QDir folder(kScreensFolder);
  for (const QFileInfo& file : folder.entryInfoList({"*.scn"}, QDir::Files, QDir::Name))
    names.push_back(file.completeBaseName().toStdString());
  return names;
}

std::optional<std::string> DeliveredScreen(const std::string& stem) {
  for (const std::string& name : DeliveredScreenNames()) {
    if (QString::fromStdString(name).compare(QString::fromStdString(stem), Qt::CaseInsensitive) != 0) continue;
    QFile file(kScreensFolder + "/" + QString::fromStdString(name) + ".scn");
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
  }
  return std::nullopt;
}

int InstallDeliveredScreens(const std::string& directory) {
  int installed = 0;
  for (const std::string& name : DeliveredScreenNames()) {
    const std::filesystem::path target = std::filesystem::path(directory) / (name + ".scn");
    std::error_code error;
    // Any file of that name, in any case, is the user's: leave it.
    if (std::filesystem::exists(target, error) || error) continue;
    // Where the filesystem tells case apart, the test above sees only the exact spelling; this
    // scan also finds stars.SCN when STARS.scn is due.
    bool taken = false;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
      const QString existing = QString::fromStdString(entry.path().filename().string());
      if (existing.compare(QString::fromStdString(name + ".scn"), Qt::CaseInsensitive) == 0) taken = true;
    }
    if (taken) continue;
    const auto text = DeliveredScreen(name);
    // A failed write is not counted and does not stop the rest.
    if (text && WriteFileAtomically(target.string(), *text)) ++installed;
  }
  return installed;
}

}  // namespace quillora
