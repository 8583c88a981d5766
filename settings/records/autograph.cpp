// autograph.cpp: finding the record after the first "|", splitting its fields, and writing them back into the file's
// text with every other byte kept.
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
  ~SourceFile() {
    if (fd_ >= 0) ::close(fd_);
  }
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
  int fd_ = -1;
};

// Where the fields of a record lie: the first nine pieces of it that a "|" ends, and where the
// text after the last of them starts.
struct RecordFields {
  std::array<std::string_view, kAutographFieldCount> fields;
  int count = 0;
  std::size_t end = 0;
};

RecordFields SplitRecord(std::string_view record) {
  RecordFields split;
  for (std::size_t bar; split.count < kAutographFieldCount &&
                        (bar = record.find(kAutographSeparator, split.end)) != std::string_view::npos;) {
    split.fields[split.count++] = record.substr(split.end, bar - split.end);
    split.end = bar + 1;
  }
  return split;
}

AutographFields FieldsOf(const RecordFields& split) {
  AutographFields fields;
  for (int i = 0; i < split.count; ++i) fields[i] = std::string(split.fields[i]);
  return fields;
}

// Reads the record after the file's first "|": at most kMaxAutographRecordBytes of it, and no
// further than its ninth "|". Nothing when the file fails to read.
std::optional<std::string> ReadRecord(SourceFile& file) {
  char block[kAutographBlockBytes];
  std::string record;
  for (;;) {
    const long got = file.Read(block, sizeof block);
    if (got < 0) return std::nullopt;
    if (got == 0) return record;  // no "|": no record
    if (const auto* bar =
            static_cast<const char*>(std::memchr(block, kAutographSeparator, static_cast<std::size_t>(got)))) {
      record.assign(bar + 1, static_cast<std::size_t>(block + got - (bar + 1)));
      break;
    }
  }
  for (;;) {
    if (SplitRecord(record).count == kAutographFieldCount || record.size() >= kMaxAutographRecordBytes) break;
    const std::size_t room = kMaxAutographRecordBytes - record.size();
    const long got = file.Read(block, room < sizeof block ? room : sizeof block);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    record.append(block, static_cast<std::size_t>(got));
  }
  return record;
}

AutographWrite Refusal(AutographWrite::Outcome outcome, std::string cause = {}) { return {outcome, std::move(cause)}; }

std::string CauseOf(const FileRead& read) {
  switch (read.outcome) {
    case FileRead::kNotRegular: return "it is not a regular file";
    case FileRead::kTooLarge: return "it is larger than " + std::to_string(kMaxReadFileBytes >> 20) + " MiB";
    default: return read.error != 0 ? std::strerror(read.error) : std::string();
  }
}

}  // namespace

std::optional<AutographFields> ReadAutograph(const std::string& path) {
  SourceFile file(path);
  if (!file.IsOpen()) return std::nullopt;
  const std::optional<std::string> record = ReadRecord(file);
  if (!record) return std::nullopt;
  return FieldsOf(SplitRecord(*record));
}

AutographFields AutographFieldsIn(std::string_view text) {
  const std::size_t bar = text.find(kAutographSeparator);
  if (bar == std::string_view::npos) return {};
  return FieldsOf(SplitRecord(text.substr(bar + 1, kMaxAutographRecordBytes)));
}

std::optional<std::string> AutographTextWith(std::string_view text, const AutographFields& fields,
                                             AutographWrite* refused) {
  const auto refuse = [refused](AutographWrite::Outcome outcome) {
    if (refused) *refused = Refusal(outcome);
    return std::nullopt;
  };
  for (const std::string& field : fields)
    if (field.find(kAutographSeparator) != std::string::npos) return refuse(AutographWrite::kBarInField);
  const std::size_t bar = text.find(kAutographSeparator);
  // A first record: a blank and a bar after the program text.
  std::string written(text.substr(0, bar == std::string_view::npos ? text.size() : bar));
  written += bar == std::string_view::npos ? " |" : "|";
  const std::string_view record = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
  const RecordFields inFile = SplitRecord(record);
  // The fields the reader shows; those after them were never seen.
  const int shown = SplitRecord(record.substr(0, kMaxAutographRecordBytes)).count;
  for (int i = 0; i < kAutographFieldCount; ++i) {
    std::string_view field = fields[i];
    if (i >= shown && i < inFile.count) {
      if (!field.empty()) return refuse(AutographWrite::kUnseenField);
      field = inFile.fields[i];
    }
    written += field;
    written += kAutographSeparator;
  }
  written += record.substr(inFile.end);
  return written;
}

AutographWrite WriteAutograph(const std::string& path, const AutographFields& fields) {
  AutographWrite result;
  // The file is read and replaced in one turn with the other writers of its directory.
  const bool replaced = EditFileAtomically(path, [&](const std::string& target) {
    std::string text;
    const FileRead read = ReadRegularFile(target, text, kMaxReadFileBytes);
    if (!read.Ok()) {
      result = Refusal(AutographWrite::kUnreadable, CauseOf(read));
      return FileEdit::Fail(read.error);
    }
    // A file its owner made read-only is not rewritten, though its directory would allow it.
    if (::access(target.c_str(), W_OK) != 0) {
      const int error = errno;
      result = Refusal(AutographWrite::kReadOnly, std::strerror(error));
      return FileEdit::Fail(error);
    }
    std::optional<std::string> written = AutographTextWith(text, fields, &result);
    if (!written) return FileEdit::Fail(0, "the record cannot be written");
    return FileEdit::Replace(std::move(*written));
  });
  if (!replaced && result.Ok()) result = Refusal(AutographWrite::kNotReplaced, LastWriteFailure());
  return result;
}

}  // namespace quillora
