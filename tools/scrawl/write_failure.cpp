// write_failure.cpp: telling why a file could not be written or read.
#include "tools/scrawl/write_failure.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/regular_file.h"
#include "platform/atomic_file.h"

namespace quillora {

std::string WriteObstacle(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::is_directory(path, error)) return "it is a directory";
  fs::path directory = fs::path(path).parent_path();
  if (directory.empty()) directory = ".";
  // The nearest part of the path that is there decides: a file where a directory should be, or
  // the directory that is missing.
  fs::path there = directory;
  while (fs::status(there, error).type() == fs::file_type::not_found && there.has_relative_path())
    there = there.parent_path();
  if (fs::exists(there, error) && !fs::is_directory(there, error)) return there.string() + " is not a directory";
  if (there != directory) return "there is no directory " + directory.string();
  // A new file and its temporary are made in the directory.
  if (access(directory.c_str(), W_OK | X_OK) != 0) return "permission denied in " + directory.string();
  return {};
}

std::string CannotWrite(const std::string& path) {
  // Read before anything else can make a write of its own.
  const std::string failure = LastWriteFailure();
  const std::string obstacle = WriteObstacle(path);
  const std::string why = obstacle.empty() ? failure : obstacle;
  return "cannot write " + path + (why.empty() ? "" : ": " + why);
}

std::string ReadFailureCause(const std::string& path) {
  FileRead opened;
  const int fd = OpenRegularFile(path, opened);
  if (fd < 0) return opened.outcome == FileRead::kNotRegular ? "it is not a regular file" : std::strerror(opened.error);
  struct stat status {};
  const bool tooLarge = fstat(fd, &status) == 0 && static_cast<std::size_t>(status.st_size) > kMaxReadFileBytes;
  close(fd);
  return tooLarge ? "it is larger than " + std::to_string(kMaxReadFileBytes >> 20) + " MiB" : std::string();
}

}  // namespace quillora
