// regular_file.cpp: open without blocking, check the file type on the open file, then read it all.
#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillora {

bool ReadRegularFile(const std::string& path, std::string& contents) {
  contents.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            static_cast<std::size_t>(status.st_size) <= kMaxReadFileBytes;
  if (ok) contents.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  while (ok) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    contents.append(buffer, static_cast<std::size_t>(got));
    ok = contents.size() <= kMaxReadFileBytes;  // grew while being read
  }
  close(fd);
  if (!ok) contents.clear();
  return ok;
}

}  // namespace quillora
