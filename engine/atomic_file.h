// atomic_file.h: replacing a file's contents so that a failed write never destroys the old file.
#pragma once

#include <string>
#include <string_view>

namespace quillora {

// Writes the contents to the target's one temporary file (path + ".tmp", locked while it is
// filled), gives it the permissions of the file it replaces, flushes it to disk and renames it
// over the target.
// Returns false, leaving any existing file untouched, when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view contents);

}  // namespace quillora
