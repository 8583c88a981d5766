// garden_drops.cpp: screen files dropped on the garden window, loaded as Load Screen loads one.
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <string>
#include <utility>

#include "app/garden/screen_commands.h"
#include "app/garden/tql_window.h"
#include "platform/file_drops.h"

namespace quillora {

void TQLWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A picture is read once, when the drag comes in.
  offeredScreen_ = commands_ != nullptr ? DroppedScreenPath(event->mimeData()) : std::string();
  AnswerDrop(*event, !offeredScreen_.empty());
}

void TQLWindow::dragMoveEvent(QDragMoveEvent* event) { AnswerDrop(*event, !offeredScreen_.empty()); }

void TQLWindow::dropEvent(QDropEvent* event) {
  const std::string path = std::exchange(offeredScreen_, std::string());
  if (!AnswerDrop(*event, !path.empty())) return;
  // Loaded once the drop is over, so no message box keeps the program it came from waiting.
  QMetaObject::invokeMethod(
      this, [this, path] { LoadScreenFile(*this, path); }, Qt::QueuedConnection);
}

}  // namespace quillora
