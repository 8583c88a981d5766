// profile_file.cpp: finding keys in profile text, changing one key, and replacing the file atomically.
#include "platform/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/regular_file.h"
#include "platform/settings_directory.h"

namespace quillora {

namespace {

// One line of profile text, as offsets into it.
struct Line {
  std::size_t begin;
  std::size_t end;   // end of the content, before "\n" or "\r\n"
  std::size_t next;  // start of the next line
};

// A "key=value" line, as offsets into the line.
struct KeyLine {
  std::string_view key;
  std::size_t valueBegin;
  std::size_t valueEnd;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t newline = text.find('\n', begin);
    Line line{begin, text.size(), text.size()};
    if (newline != std::string_view::npos) {
      line.end = newline > begin && text[newline - 1] == '\r' ? newline - 1 : newline;
      line.next = newline + 1;
    }
    lines.push_back(line);
    begin = line.next;
  }
  return lines;
}

// The line end this text uses: that of its first line, "\n" when it has none.
std::string_view LineEndOf(std::string_view text) {
  const std::size_t newline = text.find('\n');
  return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

std::string_view ContentOf(std::string_view text, const Line& line) {
  return text.substr(line.begin, line.end - line.begin);
}

// The section a "[name]" line opens.
std::optional<std::string_view> SectionOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

std::optional<KeyLine> KeyOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  KeyLine key{Trim(line.substr(0, equals)), equals + 1, line.size()};
  while (key.valueBegin < key.valueEnd && IsSpace(line[key.valueBegin])) ++key.valueBegin;
  while (key.valueEnd > key.valueBegin && IsSpace(line[key.valueEnd - 1])) --key.valueEnd;
  if (key.valueBegin == key.valueEnd) key.valueBegin = equals + 1;  // an empty value: replace all after "="
  return key;
}

// The line that starts at begin (begin < text.size()).
Line LineAt(std::string_view text, std::size_t begin) {
  const std::size_t newline = text.find('\n', begin);
  if (newline == std::string_view::npos) return {begin, text.size(), text.size()};
  return {begin, newline > begin && text[newline - 1] == '\r' ? newline - 1 : newline, newline + 1};
}

// Where the first section of this name lies: its header line, and its body up to the next
// header or the end of the text. Found by walking the lines, without holding them.
struct SectionSpan {
  std::size_t header;
  std::size_t body;
  std::size_t end;
};

std::optional<SectionSpan> FindSection(std::string_view text, std::string_view section) {
  std::optional<SectionSpan> found;
  for (std::size_t begin = 0; begin < text.size();) {
    const Line line = LineAt(text, begin);
    if (const auto name = SectionOf(ContentOf(text, line))) {
      if (found) {
        found->end = line.begin;
        return found;
      }
      if (SameName(*name, section)) found = SectionSpan{line.begin, line.next, text.size()};
    }
    begin = line.next;
  }
  return found;
}

// The value of key among the lines of a section's body, or nothing when it is not there.
std::optional<std::string_view> FindValueInBody(std::string_view body, std::string_view key) {
  for (std::size_t begin = 0; begin < body.size();) {
    const Line line = LineAt(body, begin);
    const std::string_view content = ContentOf(body, line);
    // An all-blank value is no value: KeyOf spans its blanks only so that a write replaces them.
    if (const auto found = KeyOf(content); found && SameName(found->key, key))
      return Trim(content.substr(found->valueBegin, found->valueEnd - found->valueBegin));
    begin = line.next;
  }
  return std::nullopt;
}

std::optional<std::string_view> SectionBody(std::string_view text, std::string_view section) {
  const auto span = FindSection(text, section);
  if (!span) return std::nullopt;
  return text.substr(span->body, span->end - span->body);
}

std::optional<std::size_t> FindHeader(std::string_view text, const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (const auto name = SectionOf(ContentOf(text, lines[i])); name && SameName(*name, section)) return i;
  return std::nullopt;
}

// The text with key in section set to value, every other byte kept; new lines end with lineEnd.
std::string WithValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value,
                      std::string_view lineEnd) {
  const std::vector<Line> lines = SplitLines(text);
  const std::string keyLine = std::string(key) + "=" + std::string(value) + std::string(lineEnd);

  const auto header = FindHeader(text, lines, section);
  if (!header) {
    std::string result(text);
    if (!result.empty()) {
      if (result.back() != '\n') result += lineEnd;
      if (!Trim(ContentOf(text, lines.back())).empty()) result += lineEnd;  // a blank line between sections
    }
    result += '[';
    result += section;
    result += ']';
    result += lineEnd;
    result += keyLine;
    return result;
  }

  std::size_t last = *header;  // the section's last line that is not blank
  for (std::size_t i = *header + 1; i < lines.size(); ++i) {
    const std::string_view content = ContentOf(text, lines[i]);
    if (SectionOf(content)) break;
    if (const auto found = KeyOf(content); found && SameName(found->key, key)) {
      const std::size_t valueBegin = lines[i].begin + found->valueBegin;
      const std::size_t valueEnd = lines[i].begin + found->valueEnd;
      return std::string(text.substr(0, valueBegin)) + std::string(value) + std::string(text.substr(valueEnd));
    }
    if (!Trim(content).empty()) last = i;
  }
  std::string result(text.substr(0, lines[last].next));
  if (lines[last].next == lines[last].end) result += lineEnd;  // the file's last line had no line end
  result += keyLine;
  result += text.substr(lines[last].next);
  return result;
}

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsWritableSection(std::string_view section) {
  return !Trim(section).empty() && !HasLineBreakOrNul(section) && section.find(']') == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
  const std::string_view trimmed = Trim(key);
  return !trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '[' && !HasLineBreakOrNul(key) &&
         key.find('=') == std::string_view::npos;
}

std::string OversizedProfileCause() {
  return "it is larger than a settings file can be (" + std::to_string(kMaxProfileFileBytes >> 20) + " MiB)";
}

// Reads a whole profile file. Only regular files are read, so that a FIFO or device put in a
// settings file's place can never block the program.
FileRead ReadProfileFile(const std::string& path, std::string& contents) {
  return ReadRegularFile(path, contents, kMaxProfileFileBytes);
}

// The value of key in section of the named file.
std::optional<std::string> LookUp(std::string_view section, std::string_view key, std::string_view fileName) {
  const std::string path = ProfilePath(fileName);
  std::string contents;
  if (path.empty() || !ReadProfileFile(path, contents).Ok()) return std::nullopt;
  return ProfileValueIn(contents, section, key);
}

}  // namespace

int16_t ProfileIntOf(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int magnitude = 0;  // saturates just beyond the 16-bit range, so any length of digits is safe
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), INT16_MAX + 1);
  return static_cast<int16_t>(std::clamp(negative ? -magnitude : magnitude, INT16_MIN, INT16_MAX));
}

std::string ProfileStringOf(std::string value, std::size_t bufferSize) {
  value.resize(std::min(value.find('\0'), value.size()));
  if (bufferSize == 0) return {};
  if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
  return value;
}

std::string ProfilePath(std::string_view fileName) {
  if (fileName.empty()) return {};
  if (fileName.find('/') != std::string_view::npos) return std::string(fileName);
  const std::string directory = SettingsDirectory();
  if (directory.empty()) return {};
  return directory + "/" + std::string(fileName);
}

int16_t GetPrivateProfileInt(std::string_view section, std::string_view key, int16_t defaultValue,
                             std::string_view fileName) {
  const auto value = LookUp(section, key, fileName);
  return value ? ProfileIntOf(*value) : defaultValue;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::size_t bufferSize, std::string_view fileName) {
  return ProfileStringOf(LookUp(section, key, fileName).value_or(std::string(defaultValue)), bufferSize);
}

FileRead ReadProfileText(std::string_view fileName, std::string& text) {
  text.clear();
  const std::string path = ProfilePath(fileName);
  if (path.empty()) return {FileRead::kMissing, ENOENT};
  return ReadProfileFile(path, text);
}

ProfileSectionIn::ProfileSectionIn(std::string_view text, std::string_view section)
    : body_(SectionBody(text, Trim(section))) {}

std::optional<std::string> ProfileSectionIn::Value(std::string_view key) const {
  if (!body_) return std::nullopt;
  const auto value = FindValueInBody(*body_, Trim(key));
  if (!value) return std::nullopt;
  return std::string(*value);
}

std::optional<std::string> ProfileValueIn(std::string_view text, std::string_view section, std::string_view key) {
  return ProfileSectionIn(text, section).Value(key);
}

std::optional<std::string> ProfileTextWith(std::string_view text, std::string_view section,
                                           const std::vector<ProfileEntry>& entries) {
  if (!IsWritableSection(section)) return std::nullopt;
  for (const ProfileEntry& entry : entries)
    if (!IsWritableKey(entry.key) || HasLineBreakOrNul(entry.value)) return std::nullopt;
  const std::string_view name = Trim(section);
  const std::string_view lineEnd = LineEndOf(text);
  // Each key changes only the lines of the first section of the name, so the entries are written
  // into that section alone and it is put back once: a large file is not copied for every key.
  std::string after(text);
  auto span = FindSection(after, name);
  std::size_t next = 0;
  if (!span && next < entries.size()) {
    // The first key adds the section at the end.
    after = WithValue(after, name, Trim(entries[next].key), Trim(entries[next].value), lineEnd);
    ++next;
    span = FindSection(after, name);
  }
  if (!span || next == entries.size()) return after;
  std::string part = after.substr(span->header, span->end - span->header);
  for (; next < entries.size(); ++next)
    part = WithValue(part, name, Trim(entries[next].key), Trim(entries[next].value), lineEnd);
  return after.replace(span->header, span->end - span->header, part);
}

bool WritePrivateProfileKeys(std::string_view section, const std::vector<ProfileEntry>& entries,
                             std::string_view fileName, NewFileMode newFile) {
  return WritePrivateProfileSections({{std::string(section), entries}}, fileName, newFile);
}

bool WritePrivateProfileSections(const std::vector<ProfileSectionEntries>& sections, std::string_view fileName,
                                 NewFileMode newFile, std::string* keptAside) {
  if (keptAside) keptAside->clear();
  // Without a settings directory the path is empty, and the write fails as for a missing directory.
  const std::string path = ProfilePath(fileName);
  // The file is read and replaced in one turn with the other writers of its directory: two
  // programs storing their sections at once both keep what they wrote.
  return EditFileAtomically(
      path,
      [&](const std::string& target) {
        std::string before;
        FileRead read = ReadProfileFile(target, before);
        if (read.outcome == FileRead::kTooLarge && keptAside) {
          // Kept beside itself under its other name before the new file takes its place.
          const std::string aside = target + std::string(kOversizedProfileSuffix);
          if (unlink(aside.c_str()) != 0 && errno != ENOENT) return FileEdit::Fail(errno);
          if (link(target.c_str(), aside.c_str()) != 0) return FileEdit::Fail(errno);
          *keptAside = aside;
          read = {FileRead::kMissing, 0};
        }
        // Never replace a file whose lines we could not keep.
        if (read.outcome == FileRead::kTooLarge) return FileEdit::Fail(0, OversizedProfileCause());
        if (read.outcome == FileRead::kNotRegular) return FileEdit::Fail(0, "it is not a regular file");
        if (read.Failed()) return FileEdit::Fail(read.error);
        std::string after = before;
        for (const ProfileSectionEntries& written : sections) {
          auto next = ProfileTextWith(after, written.section, written.entries);
          if (!next) return FileEdit::Fail(0, "a value cannot be written on one line");
          after = std::move(*next);
        }
        // A read-only file stays so.
        if (read.Ok() && access(target.c_str(), W_OK) != 0) return FileEdit::Fail(errno);
        if (read.Ok() && after == before) return FileEdit::Keep();
        return FileEdit::Replace(std::move(after));
      },
      newFile);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view fileName, NewFileMode newFile) {
  return WritePrivateProfileKeys(section, {{std::string(key), std::string(value)}}, fileName, newFile);
}

}  // namespace quillora
