// whole_file.cpp: a whole regular file read in blocks, opened without blocking.
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillora {

// Opens the path, checks through the descriptor that it is a regular file within the limit, then
// appends blocks until read returns 0. Only ENOENT counts as missing; other failures, including a
// read error halfway, give kFailed and discard what was gathered.
FileRead ReadWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes) {
  contents.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileRead::kMissing : FileRead::kFailed;
  struct stat status {};
  FileRead result = FileRead::kFailed;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) <= maxBytes) {
    result = FileRead::kRead;
    char buffer[16384];
    for (;;) {
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        result = FileRead::kFailed;
        break;
      }
      contents.append(buffer, static_cast<std::size_t>(got));
      // The size is checked again because the file can grow after fstat.
      if (contents.size() > maxBytes) {
        result = FileRead::kFailed;
        break;
      }
    }
  }
  close(fd);
  if (result != FileRead::kRead) contents.clear();
  return result;
}

}  // namespace quillora
