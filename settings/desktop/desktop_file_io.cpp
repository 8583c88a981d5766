// desktop_file_io.cpp: the desktop files' writes through the atomic file writer.
#include "settings/desktop/desktop_file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/atomic_file.h"

namespace quillora {

std::string FollowLinks(const std::string& path) { return ReplacementTarget(path); }

bool ReplaceFileContents(const std::string& path, std::string_view contents, mode_t newMode) {
  // The one writer of the programs' files: a new file is owner only or of the usual mode.
  return WriteFileAtomically(path, contents, (newMode & 077) == 0 ? NewFileMode::kPrivate : NewFileMode::kUsual);
}

}  // namespace quillora
