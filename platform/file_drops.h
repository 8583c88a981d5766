// file_drops.h: the one local file a drag offers, and a drag or drop taken as a copy or let go by.
#pragma once

#include <string>

class QDropEvent;
class QMimeData;

namespace quillora {

// The path of the file a drag offers when it offers exactly one local file; else empty.
std::string DroppedLocalFile(const QMimeData* offered);

// Takes the drag or drop event as a copy when take is set, else lets it go by to the widgets
// beneath (a drag enter or move is a drop event too). Returns take.
bool AnswerDrop(QDropEvent& event, bool take);

}  // namespace quillora
