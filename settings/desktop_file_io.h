// desktop_file_io.h: reading and atomically replacing the desktop's own settings files (~/.xscreensaver and ours).
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace quillora {

enum class FileRead { kRead, kMissing, kFailed };

// Reads a whole regular file of at most maxBytes (a FIFO or a directory in its place fails
// rather than blocks).
FileRead ReadWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes = 4u << 20);

// The file a write replaces: the final target of a symbolic link, so that the link stays a link.
std::string FollowLinks(const std::string& path);

// WriteFileAtomically: the file a link leads to is replaced, with the old file's permissions; a
// new file is owner only when newMode grants nothing to others, else of the user's usual mode.
// False, with the file untouched, on any failure.
bool ReplaceFileContents(const std::string& path, std::string_view contents, mode_t newMode = 0644);

}  // namespace quillora
