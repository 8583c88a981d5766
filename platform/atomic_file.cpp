// atomic_file.cpp: following links to the target, then the locked temporary, sync and rename.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillora {

namespace {

// Links deeper than this are a loop.
constexpr int kMaxLinks = 40;

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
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

// Holds a descriptor, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes it now, reporting whether the close succeeded (a delayed write error shows here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace

std::string ReplacementTarget(const std::string& path) {
  std::string target = path;
  for (int depth = 0; depth < kMaxLinks; ++depth) {
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
    char buffer[PATH_MAX];
    const ssize_t length = readlink(target.c_str(), buffer, sizeof buffer - 1);
    if (length <= 0) return target;
    const std::string link(buffer, static_cast<std::size_t>(length));
    target = link.front() == '/' ? link : DirectoryOf(target) + "/" + link;
  }
  return target;
}

std::string TemporaryPathFor(const std::string& target) { return DirectoryOf(target) + "/." + NameOf(target) + ".tmp"; }

bool EditFileAtomically(const std::string& path, const std::function<FileEdit(const std::string& target)>& edit,
                        NewFileMode mode) {
  if (path.empty()) return false;
  const std::string target = ReplacementTarget(path);
  const std::string name = NameOf(target);
  const std::string temporary = "." + name + ".tmp";
  if (name.empty() || name == "." || name == "..") return false;

  Descriptor directory(open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() < 0) return false;
  // Released when the directory's descriptor closes.
  while (flock(directory.Get(), LOCK_EX) != 0)
    if (errno != EINTR) return false;

  struct stat old {};
  const bool exists = fstatat(directory.Get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists && !S_ISREG(old.st_mode)) return false;  // a directory, a device or a link loop
  if (!exists && errno != ENOENT) return false;

  const FileEdit made = edit(target);
  if (made.action == FileEdit::kFail) return false;
  // A temporary left by a writer that was killed goes first; a new one is never a link.
  if (unlinkat(directory.Get(), temporary.c_str(), 0) != 0 && errno != ENOENT) return false;
  if (made.action == FileEdit::kKeep) return true;

  const mode_t created = mode == NewFileMode::kPrivate ? 0600 : 0666;  // less the umask
  Descriptor file(openat(directory.Get(), temporary.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, created));
  if (file.Get() < 0) return false;
  bool ok = WriteAll(file.Get(), made.contents);
  if (ok && exists) ok = fchmod(file.Get(), old.st_mode & 07777) == 0;
  ok = ok && fsync(file.Get()) == 0;
  ok = file.Close() && ok;
  ok = ok && renameat(directory.Get(), temporary.c_str(), directory.Get(), name.c_str()) == 0;
  if (!ok) {
    unlinkat(directory.Get(), temporary.c_str(), 0);
    return false;
  }
  // The rename itself reaches the disk.
  fsync(directory.Get());
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, NewFileMode mode) {
  return EditFileAtomically(
      path,
      [contents](const std::string&) {
        return FileEdit{FileEdit::kReplace, std::string(contents)};
      },
      mode);
}

}  // namespace quillora
