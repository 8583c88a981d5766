// regular_file.h: reading a whole file that must be a regular file, never blocking on a FIFO or device.
#pragma once

#include <cstddef>
#include <string>

namespace quillora {

// Program and screen files larger than this are not such files.
inline constexpr std::size_t kMaxReadFileBytes = std::size_t{64} << 20;

// Reads the whole file into contents. False, with contents empty, when the path is missing, is
// not a regular file (a directory, a FIFO, a device: it is opened without waiting and refused),
// is larger than kMaxReadFileBytes or cannot be read.
bool ReadRegularFile(const std::string& path, std::string& contents);

}  // namespace quillora
