// profile_file.h: keys of profile files ("[Section]" lines, then "key=value" lines), read and written one key at a
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/regular_file.h"
#include "platform/atomic_file.h"

namespace quillora {

// Profile files larger than this are not settings files: reads give their defaults and writes
// fail (StoreSettings keeps such a file aside and writes a new one).
inline constexpr std::size_t kMaxProfileFileBytes = std::size_t{64} << 20;
// The suffix of the copy a file too large to read is kept as before a new one replaces it.
inline constexpr std::string_view kOversizedProfileSuffix = ".too-large";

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
// any entry could not be written. LastWriteFailure says why a write failed.
bool WritePrivateProfileKeys(std::string_view section, const std::vector<ProfileEntry>& entries,
                             std::string_view fileName, NewFileMode newFile = NewFileMode::kUsual);

// The entries of one section, for writing several sections at once.
struct ProfileSectionEntries {
  std::string section;
  std::vector<ProfileEntry> entries;
};

// As WritePrivateProfileKeys for every section in order, all in one replacement of the file, so
// that a kill leaves every section as it was or every one as written. With keptAside, a file too
// large to read (kMaxProfileFileBytes) is first kept beside itself as its name with
// kOversizedProfileSuffix (a link to it, replacing an older one), then replaced by a new file
// of these sections alone, and *keptAside names the copy; without it such a file is left alone
// and the write fails. *keptAside stays empty when nothing was kept aside.
bool WritePrivateProfileSections(const std::vector<ProfileSectionEntries>& sections, std::string_view fileName,
                                 NewFileMode newFile = NewFileMode::kUsual, std::string* keptAside = nullptr);

// How reading a whole profile file went, for reading many keys from one reading: the text is
// empty unless the file was read.
FileRead ReadProfileText(std::string_view fileName, std::string& text);

// The text layer under the file functions. The value of key in section of profile text, as
// GetPrivateProfileString reads it before cutting; nothing when the section or key is missing.
std::optional<std::string> ProfileValueIn(std::string_view text, std::string_view section, std::string_view key);
// The text with every entry written into section as WritePrivateProfileKeys writes the file;
// nothing when an entry could not be written.
std::optional<std::string> ProfileTextWith(std::string_view text, std::string_view section,
                                           const std::vector<ProfileEntry>& entries);

// One section of profile text, found once, so that reading many of its keys does not search a
// large text again for each.
class ProfileSectionIn {
 public:
  ProfileSectionIn(std::string_view text, std::string_view section);
  // As ProfileValueIn for this section.
  std::optional<std::string> Value(std::string_view key) const;

 private:
  std::optional<std::string_view> body_;  // the lines after the section's header, up to the next one
};

// A value as GetPrivateProfileInt reads it: its leading decimal number, saturated to 16 bits.
int16_t ProfileIntOf(std::string_view value);
// A value as GetPrivateProfileString gives it: cut at a NUL byte and to bufferSize - 1 characters.
std::string ProfileStringOf(std::string value, std::size_t bufferSize);

}  // namespace quillora
