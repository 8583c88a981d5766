// atomic_file.cpp: following links to the target, then the locked temporary, sync and rename.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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

// Why this thread's last write failed.
struct Failure {
  int error = 0;
  std::string cause;
};

Failure& LastFailure() {
  thread_local Failure failure;
  return failure;
}

// Records the failure and returns false; errno is left at the error for callers that read it.
bool Failed(int error, std::string cause = {}) {
  LastFailure() = {error, std::move(cause)};
  errno = error;
  return false;
}

// A character device takes the bytes as a stream: there is no file to replace, no temporary and
// nothing to keep.
bool WriteToDevice(const std::string& target, const std::function<FileEdit(const std::string& target)>& edit) {
  const FileEdit made = edit(target);
  if (made.action == FileEdit::kFail) return Failed(made.error, made.cause);
  if (made.action == FileEdit::kKeep) return true;
  Descriptor device(open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (device.Get() < 0) return Failed(errno);
  int error = WriteAll(device.Get(), made.contents) ? 0 : errno;
  if (!device.Close() && error == 0) error = errno;
  return error == 0 || Failed(error);
}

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
  LastFailure() = {};
  if (path.empty()) return Failed(ENOENT);
  const std::string target = ReplacementTarget(path);
  const std::string name = NameOf(target);
  const std::string temporary = "." + name + ".tmp";
  if (name.empty() || name == "." || name == "..") return Failed(EISDIR);

  struct stat old {};
  if (lstat(target.c_str(), &old) == 0 && S_ISCHR(old.st_mode)) return WriteToDevice(target, edit);

  Descriptor directory(open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() < 0) return Failed(errno);
  // Released when the directory's descriptor closes.
  while (flock(directory.Get(), LOCK_EX) != 0)
    if (errno != EINTR) return Failed(errno);

  const bool exists = fstatat(directory.Get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return Failed(errno);
  if (exists && S_ISLNK(old.st_mode)) return Failed(ELOOP);  // links deeper than ReplacementTarget follows
  if (exists && !S_ISREG(old.st_mode)) return Failed(S_ISDIR(old.st_mode) ? EISDIR : 0, "it is not a regular file");

  const FileEdit made = edit(target);
  if (made.action == FileEdit::kFail) return Failed(made.error, made.cause);
  // A temporary left by a writer that was killed goes first; a new one is never a link.
  if (unlinkat(directory.Get(), temporary.c_str(), 0) != 0 && errno != ENOENT) return Failed(errno);
  if (made.action == FileEdit::kKeep) return true;

  const mode_t created = mode == NewFileMode::kPrivate ? 0600 : 0666;  // less the umask
  Descriptor file(openat(directory.Get(), temporary.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, created));
  if (file.Get() < 0) return Failed(errno);
  // Each step runs only after the one before it went; the first that fails leaves its errno.
  int error = WriteAll(file.Get(), made.contents) ? 0 : errno;
  if (error == 0 && exists && fchmod(file.Get(), old.st_mode & 07777) != 0) error = errno;
  if (error == 0 && fsync(file.Get()) != 0) error = errno;
  if (!file.Close() && error == 0) error = errno;
  if (error == 0 && renameat(directory.Get(), temporary.c_str(), directory.Get(), name.c_str()) != 0) error = errno;
  if (error != 0) {
    unlinkat(directory.Get(), temporary.c_str(), 0);
    return Failed(error);
  }
  // The rename itself reaches the disk.
  fsync(directory.Get());
  return true;
}

std::string LastWriteFailure() {
  const Failure& failure = LastFailure();
  if (!failure.cause.empty() || failure.error == 0) return failure.cause;
  return std::strerror(failure.error);
}

int LastWriteError() { return LastFailure().error; }

bool WriteFileAtomically(const std::string& path, std::string_view contents, NewFileMode mode) {
  return EditFileAtomically(
      path, [contents](const std::string&) { return FileEdit::Replace(std::string(contents)); }, mode);
}

}  // namespace quillora
