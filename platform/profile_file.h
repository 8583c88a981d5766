// profile_file.h: keys of profile files ("[Section]" lines, then "key=value" lines), read and written one key at a
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"

namespace quillora {

// Profile files larger than this are not settings files: reads give their defaults and writes
// fail, rather than hold and parse such a file again for every key.
inline constexpr std::size_t kMaxProfileFileBytes = 1u << 20;

// The path a profile file name stands for: a name without a directory lives in the settings
// directory, a name with one is used as given. Empty when there is no settings directory.
std::string ProfilePath(std::string_view fileName);

// The value of key in section: its leading decimal number (spaces, an optional sign, then
// digits; 0 when there is none), saturated to the 16-bit range of the settings' integers.
// The default only when the file, the section or the key is missing.
// Sections and keys match without regard to case; the first matching section counts.
int16_t GetPrivateProfileInt(std::string_view section, std::string_view key, int16_t defaultValue,
                             std::string_view fileName);

// The text of key in section, or the default when the key is missing, cut to bufferSize - 1
// characters as the caller's buffer with its terminator would cut it, and at a NUL byte.
// Leading and trailing spaces of the value are not part of it.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::size_t bufferSize, std::string_view fileName);

// Sets key in section to value: the key's line is changed in place, or the key is added after
// the last line of its section, or the section is added at the end of the file. Every other
// byte of the file stays as it was, and new lines end as the file's lines end ("\r\n" or "\n").
// The file is replaced by WriteFileAtomically (a symbolic link is followed and stays a link),
// keeping its permissions; a new file gets the user's usual mode, or owner only when private.
// A write that changes nothing still removes a killed writer's temporary.
// Returns false, leaving the file as it was, when the file cannot be read or replaced, or when
// the section, key or value would not read back as one line of the format (a line break or NUL,
// an empty name, "]" in a section, "=" in a key or a key starting with ";" or "[").
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view fileName, NewFileMode newFile = NewFileMode::kUsual);

// One key and its value, for writing several keys of a section at once.
struct ProfileEntry {
  std::string key;
  std::string value;
};

// As WritePrivateProfileString for every entry in order, in one replacement of the file: a
// failure or a kill leaves all of the old values or all of the new ones. Nothing is written when
// any entry could not be written.
bool WritePrivateProfileKeys(std::string_view section, const std::vector<ProfileEntry>& entries,
                             std::string_view fileName, NewFileMode newFile = NewFileMode::kUsual);

// The text layer under the file functions. The value of key in section of profile text, as
// GetPrivateProfileString reads it before cutting; nothing when the section or key is missing.
std::optional<std::string> ProfileValueIn(std::string_view text, std::string_view section, std::string_view key);
// The text with every entry written into section as WritePrivateProfileKeys writes the file;
// nothing when an entry could not be written.
std::optional<std::string> ProfileTextWith(std::string_view text, std::string_view section,
                                           const std::vector<ProfileEntry>& entries);

}  // namespace quillora
