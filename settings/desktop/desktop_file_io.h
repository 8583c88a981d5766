// desktop_file_io.h: reading and atomically replacing the desktop's own settings files (~/.xscreensaver and ours).
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

#include "engine/regular_file.h"

namespace quillora {

// The desktop's settings files are read whole up to this size; a larger one is not one of them.
inline constexpr std::size_t kMaxDesktopFileBytes = std::size_t{4} << 20;

// The file a write replaces: the final target of a symbolic link, so that the link stays a link.
std::string FollowLinks(const std::string& path);

// WriteFileAtomically: the file a link leads to is replaced, with the old file's permissions; a
// new file is owner only when newMode grants nothing to others, else of the user's usual mode.
// False, with the file untouched, on any failure.
bool ReplaceFileContents(const std::string& path, std::string_view contents, mode_t newMode = 0644);

}  // namespace quillora
