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

// Writes the contents to a temporary file beside the file a link leads to, with the old file's
// permissions (newMode for a new file), flushes it and renames it over that file, so that the
// file holds either its old or its new contents. False, with the file untouched, on any failure.
bool ReplaceFileContents(const std::string& path, std::string_view contents, mode_t newMode = 0644);

}  // namespace quillora
