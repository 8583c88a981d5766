// autograph.h: the autograph record behind the program text of a source file: reading it and writing it back.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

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
// A program text longer than this before the record is not one the card rewrites.
inline constexpr std::size_t kMaxProgramTextBytes = 16 * 1024 * 1024;

// The fields of the file's record, the bytes as they are in the file; fields the record does not
// reach, or all of them when the file has no "|", are empty. Nothing when the file cannot be
// read: missing, not a regular file (a directory, a FIFO), unreadable. Reads stay bounded
// whatever the file holds.
std::optional<AutographFields> ReadAutograph(const std::string& path);

// The file's program text, every byte before its first "|" (the whole file when it has none),
// then " |" and each field followed by "|". The whole new file replaces the old one atomically,
// so on any failure (the file cannot be read, a field holds a "|", the program text is too long,
// the directory cannot be written) false is returned and the old file is left as it was.
bool WriteAutograph(const std::string& path, const AutographFields& fields);

}  // namespace quillora
