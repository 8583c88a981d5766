// desktop_file_io.cpp: the desktop files' writes through the atomic file writer, and why a file is not written.
#include "settings/desktop/desktop_file_io.h"

#include <pwd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/atomic_file.h"

namespace quillora {

std::string FollowLinks(const std::string& path) { return ReplacementTarget(path); }

int ReplaceFileContents(const std::string& path, std::string_view contents, mode_t newMode) {
  struct stat status {};
  if (stat(FollowLinks(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return EISDIR;
  errno = 0;
  // The one writer of the programs' files: a new file is owner only or of the usual mode.
  if (WriteFileAtomically(path, contents, (newMode & 077) == 0 ? NewFileMode::kPrivate : NewFileMode::kUsual)) return 0;
  return errno != 0 ? errno : EIO;
}

std::string ReadFailureCause(const FileRead& read) {
  switch (read.outcome) {
    case FileRead::kTooLarge:
      return "it is larger than " + std::to_string(kMaxDesktopFileBytes >> 20) +
             " MiB, more than a settings file holds";
    case FileRead::kNotRegular: return "it is not a regular file";
    case FileRead::kMissing:
    case FileRead::kUnreadable: return std::strerror(read.error != 0 ? read.error : EIO);
    case FileRead::kRead: break;
  }
  return {};
}

std::string ReplaceRefusal(const std::string& path, uid_t user) {
  struct stat status {};
  if (stat(FollowLinks(path).c_str(), &status) != 0) return {};
  if (status.st_uid != user) {
    const passwd* owner = getpwuid(status.st_uid);
    const std::string name =
        owner != nullptr && owner->pw_name != nullptr ? owner->pw_name : "uid " + std::to_string(status.st_uid);
    return "it belongs to another user (" + name + ")";
  }
  if ((status.st_mode & S_IWUSR) == 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    return "it is read-only (mode " + std::string(mode) + ")";
  }
  return {};
}

}  // namespace quillora
