// autograph.h: the autograph record behind the program text of a source file: reading it and writing it back.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// The record starts after the first "|" of the file: nine fields, each a text followed by "|".
enum AutographField : int {
  kAutographName,
  kAutographAddress1,
  kAutographAddress2,
  kAutographCity,
  kAutographState,
  kAutographZip,
  kAutographReserved,  // empty in a new record, written back as read
  kAutographDate,
  kAutographNote,  // may hold line breaks
  kAutographFieldCount,
};
using AutographFields = std::array<std::string, kAutographFieldCount>;

inline constexpr char kAutographSeparator = '|';
// The files are scanned for the first "|" in blocks of this many bytes.
inline constexpr std::size_t kAutographBlockBytes = 2048;
// No more of the record than this is read: room for nine fields of 2047 characters of UTF-8,
// the most the card lets anyone type, so every record it writes reads back whole.
inline constexpr std::size_t kMaxAutographRecordBytes = 64 * 1024;

// The fields of the file's record, the bytes as they are in the file; fields the record does not
// reach within kMaxAutographRecordBytes, or all of them when the file has no "|", are empty. Text
// after the ninth "|" belongs to no field. Nothing when the file cannot be read: missing, not a
// regular file (a directory, a FIFO), unreadable. Reads stay bounded whatever the file holds.
std::optional<AutographFields> ReadAutograph(const std::string& path);

// The fields ReadAutograph reads from a file holding this text.
AutographFields AutographFieldsIn(std::string_view text);

// How a write of the record went, and why it did not.
struct AutographWrite {
  enum Outcome {
    kWritten,
    kBarInField,   // a field holds a "|", which would split it when the file is read again
    kUnreadable,   // the file is missing, not a regular file, too large or cannot be read
    kReadOnly,     // its owner made it read-only
    kUnseenField,  // new text for a field beyond what ReadAutograph reaches, whose text nobody saw
    kNotReplaced,  // the new file could not replace the old one
  };
  Outcome outcome = kWritten;
  std::string cause;  // the system's reason ("No space left on device"), or what stands in the way

  bool Ok() const { return outcome == kWritten; }
  explicit operator bool() const { return Ok(); }
};

// The text with its record's fields set to these, every other byte kept: the program text before
// the first "|" and that "|" itself, each field not given new text, and whatever follows the
// ninth "|" (or follows the last "|" of a record of fewer fields). A text without a "|" gets " |"
// and the nine fields after its program text. A field that ReadAutograph does not reach (past
// kMaxAutographRecordBytes) keeps its bytes when given empty, the only text the reader shows for
// it; new text there is refused (kUnseenField), as is a field holding a "|" (kBarInField).
std::optional<std::string> AutographTextWith(std::string_view text, const AutographFields& fields,
                                             AutographWrite* refused = nullptr);

// Writes the fields into the file as AutographTextWith makes its text. The file is read and
// replaced atomically in one turn, so on any failure it is left as it was; the result says why.
AutographWrite WriteAutograph(const std::string& path, const AutographFields& fields);

}  // namespace quillora
