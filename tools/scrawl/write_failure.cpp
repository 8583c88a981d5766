// write_failure.cpp: telling why an output file could not be written.
#include "tools/scrawl/write_failure.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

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
  const std::string obstacle = WriteObstacle(path);
  return "cannot write " + path + (obstacle.empty() ? "" : ": " + obstacle);
}

}  // namespace quillora
