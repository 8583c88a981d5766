// parent_watch.h: a hosted saver ends with the process that started it.
#pragma once

namespace quillora {

// Asks the kernel for SIGTERM when the parent process dies, and sends it at once when the
// parent is already gone (the saver then ends through its usual close path).
void EndWithParent();

}  // namespace quillora
