// desktop_file_io.h: reading and atomically replacing the desktop's own settings files (~/.xscreensaver and ours).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "engine/regular_file.h"

namespace quillora {

// The desktop's settings files are read whole up to this size; a larger one is not one of them.
inline constexpr std::size_t kMaxDesktopFileBytes = std::size_t{4} << 20;

// The file a write replaces: the final target of a symbolic link, so that the link stays a link.
std::string FollowLinks(const std::string& path);

// WriteFileAtomically: the file a link leads to is replaced, with the old file's permissions; a
// new file is owner only when newMode grants nothing to others, else of the user's usual mode.
// 0, or the errno of the step that failed, with the file untouched.
int ReplaceFileContents(const std::string& path, std::string_view contents, mode_t newMode = 0644);

// Why a read that did not end in kRead could not read the file, in words that follow "it" or a
// colon: "it is larger than 4 MiB, ...", "it is not a regular file", or the system's reason.
std::string ReadFailureCause(const FileRead& read);

// Why the user should not have the file at path (the file its links lead to) replaced: it belongs
// to another user, or it is read-only. Empty when it may be, or when there is none.
std::string ReplaceRefusal(const std::string& path, uid_t user);

}  // namespace quillora
