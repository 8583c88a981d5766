// profile_text_target.cpp: writing keys into any profile text sets exactly those keys and leaves every other key's
// value alone.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "platform/profile_file.h"

namespace quillora::fuzz {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1))
    parts.push_back(text.substr(0, at));
  parts.push_back(text);
  return parts;
}

constexpr std::size_t kMaxNames = 32;

// The first section and key names the text seems to hold, by a looser reading than the
// reader's: whatever the reader makes of them, their values must not change.
std::vector<std::pair<std::string, std::string>> NamesIn(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> names;
  std::string section;
  for (std::string_view line : Split(text, '\n')) {
    const std::string_view trimmed = Trimmed(line);
    if (!trimmed.empty() && trimmed.front() == '[' && trimmed.find(']') != std::string_view::npos) {
      section = std::string(Trimmed(trimmed.substr(1, trimmed.find(']') - 1)));
      continue;
    }
    if (const std::size_t equals = line.find('='); equals != std::string_view::npos)
      names.emplace_back(section, std::string(Trimmed(line.substr(0, equals))));
    // Each name is looked up in the whole text; a few dozen show every way a key can be missed.
    if (names.size() == kMaxNames) break;
  }
  return names;
}

}  // namespace

// The input: "section \0 key \0 value \0 key \0 value ... \1 profile text". Without a \1 it is
// all profile text, written with one fixed key.
int FuzzProfileText(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string section = "Section";
  std::vector<ProfileEntry> entries{{"Key", "Value"}};
  std::string_view text = input;
  if (const std::size_t split = input.find('\1'); split != std::string_view::npos) {
    const std::vector<std::string_view> fields = Split(input.substr(0, split), '\0');
    section = std::string(fields[0]);
    entries.clear();
    for (std::size_t i = 1; i + 1 < fields.size(); i += 2)
      entries.push_back({std::string(fields[i]), std::string(fields[i + 1])});
    text = input.substr(split + 1);
  }

  // A value is read without its surrounding blanks, and never across a line.
  for (const auto& [s, k] : NamesIn(text)) {
    if (const auto value = ProfileValueIn(text, s, k); value) {
      FUZZ_CHECK(value->find('\n') == std::string::npos);
      FUZZ_CHECK(value->empty() || (!IsBlank(value->front()) && !IsBlank(value->back())));
    }
  }

  const std::optional<std::string> after = ProfileTextWith(text, section, entries);
  if (!after) return 0;
  // Each key written reads back as its last value.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string_view expected = Trimmed(entries[i].value);
    for (std::size_t j = i + 1; j < entries.size(); ++j)
      if (SameName(Trimmed(entries[j].key), Trimmed(entries[i].key))) expected = Trimmed(entries[j].value);
    const auto value = ProfileValueIn(*after, section, entries[i].key);
    FUZZ_CHECK(value && *value == expected);
  }
  // No other key changes.
  for (const auto& [s, k] : NamesIn(text)) {
    bool written = false;
    for (const ProfileEntry& entry : entries)
      written = written || (SameName(Trimmed(s), Trimmed(section)) && SameName(k, Trimmed(entry.key)));
    if (!written) FUZZ_CHECK(ProfileValueIn(text, s, k) == ProfileValueIn(*after, s, k));
  }
  // Writing the same keys again settles: blanks before an old value may go once, then nothing changes.
  const std::optional<std::string> again = ProfileTextWith(*after, section, entries);
  FUZZ_CHECK(again && ProfileTextWith(*again, section, entries) == again);
  return 0;
}

}  // namespace quillora::fuzz
