// autograph.cpp: finding the record after the first "|", splitting its fields, and writing a new file with them.
#include "settings/records/autograph.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/regular_file.h"
#include "platform/atomic_file.h"

namespace quillora {

namespace {

// A source file opened for reading; only a regular file counts (OpenRegularFile: a FIFO never
// blocks the open, and it is refused like a directory or a device).
class SourceFile {
 public:
  explicit SourceFile(const std::string& path) {
    FileRead opened;
    fd_ = OpenRegularFile(path, opened);
  }
  ~SourceFile() { Close(); }
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }

  // Up to size bytes into buffer; the count read, 0 at the end of the file, -1 on an error.
  long Read(char* buffer, std::size_t size) {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
  }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;
};

// Reads the file from its start up to its first "|" (consumed) or its end, block by block.
// The bytes before it go to programText when one is given, at most limit of them.
enum class Scan { kFoundSeparator, kEndOfFile, kFailed };
Scan ScanToSeparator(SourceFile& file, std::string* programText, std::size_t limit, std::string& afterSeparator) {
  char block[kAutographBlockBytes];
  std::size_t before = 0;
  for (;;) {
    const long got = file.Read(block, sizeof block);
    if (got < 0) return Scan::kFailed;
    if (got == 0) return Scan::kEndOfFile;
    const auto* bar = static_cast<const char*>(std::memchr(block, kAutographSeparator, static_cast<std::size_t>(got)));
    const std::size_t kept = bar != nullptr ? static_cast<std::size_t>(bar - block) : static_cast<std::size_t>(got);
    before += kept;
    if (programText != nullptr) {
      if (before > limit) return Scan::kFailed;
      programText->append(block, kept);
    }
    if (bar != nullptr) {
      // What the block held after the "|" is the start of the record.
      afterSeparator.assign(bar + 1, static_cast<std::size_t>(block + got - (bar + 1)));
      return Scan::kFoundSeparator;
    }
  }
}

}  // namespace

std::optional<AutographFields> ReadAutograph(const std::string& path) {
  SourceFile file(path);
  if (!file.IsOpen()) return std::nullopt;
  std::string record;
  const Scan scan = ScanToSeparator(file, nullptr, 0, record);
  if (scan == Scan::kFailed) return std::nullopt;

  AutographFields fields;
  if (scan == Scan::kEndOfFile) return fields;
  // Field by field until nine have been taken, the record's bound is reached or the file ends;
  // text after the last "|" read belongs to no field.
  int field = 0;
  std::size_t start = 0;
  char block[kAutographBlockBytes];
  for (;;) {
    for (std::size_t bar = record.find(kAutographSeparator, start);
         bar != std::string::npos && field < kAutographFieldCount; bar = record.find(kAutographSeparator, start)) {
      fields[field++] = record.substr(start, bar - start);
      start = bar + 1;
    }
    if (field == kAutographFieldCount || record.size() >= kMaxAutographRecordBytes) break;
    const std::size_t room = kMaxAutographRecordBytes - record.size();
    const long got = file.Read(block, room < sizeof block ? room : sizeof block);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    record.append(block, static_cast<std::size_t>(got));
  }
  return fields;
}

bool WriteAutograph(const std::string& path, const AutographFields& fields) {
  for (const std::string& text : fields)
    if (text.find(kAutographSeparator) != std::string::npos) return false;
  // A file its owner made read-only is not rewritten, though its directory would allow it.
  if (::access(path.c_str(), W_OK) != 0) return false;
  std::string contents;
  {
    SourceFile file(path);
    if (!file.IsOpen()) return false;
    std::string ignored;
    if (ScanToSeparator(file, &contents, kMaxProgramTextBytes, ignored) == Scan::kFailed) return false;
  }
  contents += " |";
  for (const std::string& text : fields) {
    contents += text;
    contents += kAutographSeparator;
  }
  return WriteFileAtomically(path, contents);
}

}  // namespace quillora
