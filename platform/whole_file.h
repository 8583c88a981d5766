// whole_file.h: reading a whole regular file, bounded, without ever blocking on a FIFO or device.
#pragma once

#include <cstddef>
#include <string>

namespace quillora {

enum class FileRead { kRead, kMissing, kFailed };

// Reads a whole regular file of at most maxBytes (a FIFO or a directory in its place fails
// rather than blocks). The contents are empty unless the result is kRead.
FileRead ReadWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes = 4u << 20);

}  // namespace quillora
