// atomic_file.cpp: write to the target's one temporary file, then rename it over the target.
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillora {

namespace {

// Every write of a target goes through the same temporary name, so a writer killed mid-write
// leaves at most one stale temporary, which the next write takes over.
std::string TemporaryNameFor(const std::string& path) { return path + ".tmp"; }

// Opens and locks the temporary. A writer that waited for the lock checks that the name still
// leads to the file it locked, since the holder may have renamed that file over the target.
int OpenLockedTemporary(const std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat locked {}, named {};
    if (flock(fd, LOCK_EX) == 0 && fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
        lstat(temporary.c_str(), &named) == 0 && named.st_dev == locked.st_dev && named.st_ino == locked.st_ino)
      return fd;
    close(fd);
  }
  return -1;
}

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view contents) {
  const std::string temporary = TemporaryNameFor(path);
  const int fd = OpenLockedTemporary(temporary);
  if (fd < 0) return false;
  // The new file keeps the permissions of the one it replaces.
  struct stat replaced {};
  const bool keepMode = stat(path.c_str(), &replaced) == 0;
  bool ok = ftruncate(fd, 0) == 0 && WriteAll(fd, contents) &&
            (!keepMode || fchmod(fd, replaced.st_mode & 07777) == 0) && fsync(fd) == 0;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  close(fd);  // after the rename, so the lock is held until the file is in place
  return ok;
}

}  // namespace quillora
