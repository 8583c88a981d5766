// file_drops.cpp: drags of files, read from their URLs.
#include "platform/file_drops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace quillora {

std::string DroppedLocalFile(const QMimeData* offered) {
  if (offered == nullptr || !offered->hasUrls()) return {};
  const QList<QUrl> urls = offered->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  return urls.front().toLocalFile().toStdString();
}

bool AnswerDrop(QDropEvent& event, bool take) {
  if (!take) {
    event.ignore();
    return false;
  }
  event.setDropAction(Qt::CopyAction);
  event.accept();
  return true;
}

}  // namespace quillora
