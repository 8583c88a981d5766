// regular_file.cpp: open without blocking, check the file type on the open file, then read it all.
#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillora {

namespace {

// OpenRegularFile, also giving the status of the open file.
int Open(const std::string& path, FileRead& outcome, struct stat& status) {
  outcome = {};
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    outcome = {errno == ENOENT ? FileRead::kMissing : FileRead::kUnreadable, errno};
    return -1;
  }
  if (fstat(fd, &status) != 0)
    outcome = {FileRead::kUnreadable, errno};
  else if (!S_ISREG(status.st_mode))
    outcome = {FileRead::kNotRegular, 0};
  else
    return fd;
  close(fd);
  return -1;
}

}  // namespace

int OpenRegularFile(const std::string& path, FileRead& outcome) {
  struct stat status {};
  return Open(path, outcome, status);
}

FileRead ReadRegularFile(const std::string& path, std::string& contents, std::size_t maxBytes) {
  contents.clear();
  FileRead result;
  struct stat status {};
  const int fd = Open(path, result, status);
  if (fd < 0) return result;
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size > maxBytes)
    result = {FileRead::kTooLarge, 0};
  else
    contents.reserve(size);
  char buffer[65536];
  while (result.Ok()) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno != EINTR) result = {FileRead::kUnreadable, errno};
      continue;
    }
    contents.append(buffer, static_cast<std::size_t>(got));
    if (contents.size() > maxBytes) result = {FileRead::kTooLarge, 0};  // grew while being read
  }
  close(fd);
  if (!result.Ok()) contents.clear();
  return result;
}

}  // namespace quillora
