// autograph_record_target.cpp: the autograph record of any source file read, edited and written back: no byte outside
// the edited fields changes, and the file reader and the text reader agree.
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "settings/records/autograph.h"

namespace quillora::fuzz {

namespace {

// The parts of a source file's text, found by a plain scan: everything before the first "|",
// whether there is one, the pieces a "|" ends after it (at most nine, or at most nine within the
// first kMaxAutographRecordBytes of the record for what the reader shows), and the rest.
struct Parts {
  std::string_view program;
  bool bar = false;
  std::vector<std::string_view> fields;
  std::size_t shown = 0;
  std::string_view rest;
};

Parts PartsOf(std::string_view text) {
  Parts parts;
  const std::size_t bar = text.find('|');
  parts.program = text.substr(0, bar);
  if (bar == std::string_view::npos) return parts;
  parts.bar = true;
  std::string_view record = text.substr(bar + 1);
  std::size_t offset = 0;
  while (parts.fields.size() < kAutographFieldCount) {
    const std::size_t end = record.find('|', offset);
    if (end == std::string_view::npos) break;
    parts.fields.push_back(record.substr(offset, end - offset));
    if (end < kMaxAutographRecordBytes) parts.shown = parts.fields.size();
    offset = end + 1;
  }
  parts.rest = record.substr(offset);
  return parts;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1))
    pieces.push_back(text.substr(0, at));
  pieces.push_back(text);
  return pieces;
}

// The file reader sees what the text reader sees: the text goes into a file in memory that
// ReadAutograph opens by its name under /proc.
std::optional<AutographFields> ReadThroughAFile(std::string_view text) {
  static const int fd = memfd_create("autograph", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, 0) != 0) return std::nullopt;
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t got = pwrite(fd, text.data() + written, text.size() - written, static_cast<off_t>(written));
    if (got <= 0) return std::nullopt;
    written += static_cast<std::size_t>(got);
  }
  return ReadAutograph("/proc/self/fd/" + std::to_string(fd));
}

// A \2 in the source text stands for this many bytes of "x", so that short inputs reach past the
// reader's bound; at most kMostRuns of them are let out.
constexpr std::size_t kRunBytes = 16 * 1024;
constexpr int kMostRuns = 8;

std::string LetOutRuns(std::string_view text) {
  std::string out;
  int runs = 0;
  for (const char c : text) {
    if (c == '\2' && runs < kMostRuns) {
      out.append(kRunBytes, 'x');
      ++runs;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// The input: "EDIT \0 EDIT \0 ... \1 source text", EDIT i for field i: "=TEXT" sets the field to
// TEXT (empty too), anything else leaves it as read. Without a \1 it is all source text, written
// back unedited.
int FuzzAutograph(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::array<std::optional<std::string>, kAutographFieldCount> edits;
  std::string_view source = input;
  if (const std::size_t split = input.find('\1'); split != std::string_view::npos) {
    const std::vector<std::string_view> pieces = Split(input.substr(0, split), '\0');
    for (std::size_t i = 0; i < pieces.size() && i < edits.size(); ++i)
      if (!pieces[i].empty() && pieces[i].front() == '=') edits[i] = std::string(pieces[i].substr(1));
    source = input.substr(split + 1);
  }
  const std::string whole = LetOutRuns(source);
  const std::string_view text = whole;

  // Read: the fields the reader shows are the pieces within its reach, no more.
  const Parts before = PartsOf(text);
  const AutographFields read = AutographFieldsIn(text);
  for (std::size_t i = 0; i < read.size(); ++i)
    FUZZ_CHECK(read[i] == (i < before.shown ? before.fields[i] : std::string_view()));
  if (const auto fromFile = ReadThroughAFile(text)) FUZZ_CHECK(*fromFile == read);

  // Written back unedited, a record of nine fields is left byte for byte as it was.
  const std::optional<std::string> unedited = AutographTextWith(text, read);
  FUZZ_CHECK(unedited.has_value());
  if (before.bar && before.fields.size() == kAutographFieldCount) FUZZ_CHECK(*unedited == text);
  FUZZ_CHECK(AutographTextWith(*unedited, read) == unedited);

  // Edit, write back: the program text, the "|" after it, every field not edited and the rest
  // after the fields keep their bytes; the edited fields hold their new text; nothing else.
  AutographFields edited = read;
  bool bar = false, unseen = false;
  for (std::size_t i = 0; i < edits.size(); ++i) {
    if (!edits[i]) continue;
    edited[i] = *edits[i];
    bar = bar || edits[i]->find('|') != std::string::npos;
    unseen = unseen || (i >= before.shown && i < before.fields.size() && !edits[i]->empty());
  }
  AutographWrite refused;
  const std::optional<std::string> after = AutographTextWith(text, edited, &refused);
  if (bar || unseen) {
    FUZZ_CHECK(!after);
    FUZZ_CHECK(refused.outcome == (bar ? AutographWrite::kBarInField : AutographWrite::kUnseenField));
    return 0;
  }
  FUZZ_CHECK(after.has_value());
  const std::string start = std::string(before.program) + (before.bar ? "|" : " |");
  FUZZ_CHECK(after->compare(0, start.size(), start) == 0);
  const Parts written = PartsOf(std::string_view(*after).substr(start.size() - 1));
  FUZZ_CHECK(written.fields.size() == kAutographFieldCount);
  for (std::size_t i = 0; i < kAutographFieldCount; ++i) {
    // A field the reader never reached shows empty, and empty there keeps its bytes.
    const bool kept = !edits[i] || (i >= before.shown && i < before.fields.size());
    const std::string_view expected = !kept                      ? std::string_view(*edits[i])
                                      : i < before.fields.size() ? before.fields[i]
                                                                 : std::string_view();
    FUZZ_CHECK(written.fields[i] == expected);
  }
  FUZZ_CHECK(written.rest == before.rest);
  return 0;
}

}  // namespace quillora::fuzz
