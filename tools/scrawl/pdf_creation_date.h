// pdf_creation_date.h: a PDF's /CreationDate set to a given time, for documents made
// reproducibly under SOURCE_DATE_EPOCH.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>

namespace quillora {

// The latest time a PDF date can say: 9999-12-31 23:59:59 UTC.
inline constexpr int64_t kLatestPdfDate = 253402300799;

// What SOURCE_DATE_EPOCH asks for: unset or empty, nothing; else a whole decimal number of seconds
// since 1970-01-01 00:00 UTC, 0 to kLatestPdfDate. A value that is neither is refused, as builds
// that honour the variable refuse it: error then says why.
struct SourceDateEpoch {
  std::optional<int64_t> seconds;
  std::string error;
};
SourceDateEpoch ReadSourceDateEpoch(const char* value);

// The seconds as a PDF date in UTC, "D:YYYYMMDDHHmmSSZ".
std::string PdfDate(int64_t seconds);

// Replaces the date of the document's one /CreationDate entry with PdfDate(seconds), moving the
// cross-reference table's offsets of what follows by the change in length. False, the document
// unchanged, when it has no such entry or its cross-reference table cannot be read.
bool SetPdfCreationDate(QByteArray& document, int64_t seconds);

}  // namespace quillora
