// instance_lock.h: InstanceLock, one running instance of a program per user, found again by its lock file.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

namespace quillora {

// An exclusive lock on a file that holds the locking process's id, held for as long as the object
// lives (the kernel lets it go when the process ends, however it ends).
class InstanceLock {
 public:
  // The lock, or nothing when another process holds it or the file cannot be made (why says which).
  static std::unique_ptr<InstanceLock> Take(const std::string& path, std::string& why);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

// The process that holds the lock of this file, or nothing when none holds it (a file left by a
// process that has ended names no holder).
std::optional<pid_t> LockHolder(const std::string& path);

// Ends the process that holds the lock (SIGTERM) and waits up to a few seconds for the lock to be
// free; true when no process holds it any more.
bool StopLockHolder(const std::string& path);

}  // namespace quillora
