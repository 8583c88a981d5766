// regular_file.h: reading a whole file that must be a regular file, bounded, never blocking on a FIFO or device.
#pragma once

#include <cstddef>
#include <string>

namespace quillora {

// Program and screen files larger than this are not such files.
inline constexpr std::size_t kMaxReadFileBytes = std::size_t{64} << 20;

// How an attempt to open or read a whole file ended.
struct FileRead {
  enum Outcome {
    kRead,        // the file was read whole
    kMissing,     // nothing is at the path (ENOENT)
    kNotRegular,  // a directory, a FIFO, a device or a socket: opened without waiting, then refused
    kTooLarge,    // larger than the bound, before or while it was read
    kUnreadable,  // it could not be opened or read
  };
  Outcome outcome = kRead;
  // The errno of the call that failed, for kMissing and kUnreadable; 0 otherwise.
  int error = 0;

  bool Ok() const { return outcome == kRead; }
  bool Missing() const { return outcome == kMissing; }
  // Something is at the path that could not be read whole: a caller keeping what a file holds
  // must not replace it.
  bool Failed() const { return !Ok() && !Missing(); }
};

// Opens the file for reading when it is a regular file: the open descriptor (the caller closes
// it), or -1 when it is not, with the outcome saying why. O_NONBLOCK keeps a FIFO put in the
// file's place from blocking the open; fstat on the open file then refuses it.
int OpenRegularFile(const std::string& path, FileRead& outcome);

// Reads the whole regular file of at most maxBytes into contents, which stay empty unless the
// result is Ok().
FileRead ReadRegularFile(const std::string& path, std::string& contents, std::size_t maxBytes = kMaxReadFileBytes);

}  // namespace quillora
