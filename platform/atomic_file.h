// atomic_file.h: the one writer of every file the programs write: a temporary beside the target, synced, renamed over
// it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/file_writer.h"

namespace quillora {

// The mode of a file the write creates: the user's usual one (0666 less the umask), or owner
// only for secrets such as the saver password.
enum class NewFileMode { kUsual, kPrivate };

// Replaces the file's contents. The target is the end of the path's chain of symbolic links, so
// a link stays a link and the file it names is replaced. The bytes go to a temporary file of a
// fixed hidden name beside the target (TemporaryPathFor), created afresh (a stale one from a
// killed writer is removed first, and it is never opened through a link), given the old file's
// permissions, synced, renamed over the target, and the directory is synced. Writers of one
// directory take turns through a lock on it, so that after any number of interrupted writes at
// most one stale temporary per target remains, and the next write removes it. Returns false,
// leaving the old file and no temporary, when any step fails; LastWriteFailure then says why.
// A character device at the target (/dev/null, /dev/full, a terminal) has no contents to
// replace: the bytes are written to it as to a stream, and its own errors are the failure.
bool WriteFileAtomically(const std::string& path, std::string_view contents, NewFileMode mode = NewFileMode::kUsual);

// What an edit of a file makes of it: new contents to replace it with, no change, or a failure.
struct FileEdit {
  enum Action { kReplace, kKeep, kFail };
  Action action = kFail;
  std::string contents;  // for kReplace
  // For kFail, why: the errno of the call that failed, or the reason in words when no call did.
  int error = 0;
  std::string cause;

  static FileEdit Replace(std::string contents) { return {kReplace, std::move(contents), 0, {}}; }
  static FileEdit Keep() { return {kKeep, {}, 0, {}}; }
  static FileEdit Fail(int error, std::string cause = {}) { return {kFail, {}, error, std::move(cause)}; }
};

// As WriteFileAtomically, with the contents made by edit from the target's path while the
// directory's lock is held, so that an edit which reads the file first (a settings file with
// several writers) never loses what another writer replaced it with in between. kKeep leaves
// the file as it is and removes a killed writer's temporary; kFail changes nothing. Returns
// whether the edit was kept or the file replaced.
bool EditFileAtomically(const std::string& path, const std::function<FileEdit(const std::string& target)>& edit,
                        NewFileMode mode = NewFileMode::kUsual);

// Why this thread's last write or edit failed: what stood in the way ("it is not a regular
// file") or the operating system's words for the call that failed ("No space left on device",
// "Permission denied"); empty after one that succeeded. errno is left at LastWriteError() too
// when a write returns false.
std::string LastWriteFailure();
// The errno behind LastWriteFailure; 0 when no call failed.
int LastWriteError();

// The file a write to this path replaces: the path itself, or the end of its chain of symbolic
// links (which need not exist yet).
std::string ReplacementTarget(const std::string& path);

// The temporary a write to this target uses: ".NAME.tmp" in the target's directory.
std::string TemporaryPathFor(const std::string& target);

// WriteFileAtomically behind the engine's FileWriter.
class AtomicFileWriter : public FileWriter {
 public:
  explicit AtomicFileWriter(NewFileMode mode = NewFileMode::kUsual) : mode_(mode) {}
  bool Replace(const std::string& path, std::string_view contents) override {
    return WriteFileAtomically(path, contents, mode_);
  }

 private:
  NewFileMode mode_;
};

}  // namespace quillora
