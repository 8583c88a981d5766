// pdf_creation_date.cpp: the creation date rewritten in place, and the byte offsets it moves.
#include "tools/scrawl/pdf_creation_date.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace quillora {

SourceDateEpoch ReadSourceDateEpoch(const char* value) {
  SourceDateEpoch epoch;
  if (value == nullptr || *value == '\0') return epoch;
  const std::string text(value);
  int64_t seconds = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  const bool digitsOnly = text.find_first_not_of("0123456789") == std::string::npos;
  if (!digitsOnly || problem != std::errc() || end != text.data() + text.size() || seconds > kLatestPdfDate) {
    epoch.error = "SOURCE_DATE_EPOCH takes a whole number of seconds since 1970-01-01 00:00 UTC, at most " +
                  std::to_string(kLatestPdfDate) + ", not \"" + text + "\"";
    return epoch;
  }
  epoch.seconds = seconds;
  return epoch;
}

std::string PdfDate(int64_t seconds) {
  const auto when = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[80];
  std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

namespace {

// The number that starts at the position (after any spaces and line ends); -1 when none does.
qsizetype NumberAt(const QByteArray& document, qsizetype& at) {
  while (at < document.size() && (document[at] == ' ' || document[at] == '\r' || document[at] == '\n')) ++at;
  const qsizetype start = at;
  while (at < document.size() && document[at] >= '0' && document[at] <= '9') ++at;
  if (at == start || at - start > 12) return -1;
  return document.mid(start, at - start).toLongLong();
}

// Adds delta to every offset in the table at xref that lies past the changed place. A table is
// "xref", then sections of "FIRST COUNT" and COUNT entries of 20 bytes, "OFFSET GEN n" or "f".
bool MoveOffsets(QByteArray& document, qsizetype xref, qsizetype changedAt, qsizetype delta) {
  if (!document.mid(xref).startsWith("xref")) return false;
  qsizetype at = xref + 4;
  while (true) {
    qsizetype probe = at;
    if (NumberAt(document, probe) < 0) return true;  // "trailer": the table has ended
    const qsizetype count = NumberAt(document, probe);
    if (count < 0) return false;
    while (probe < document.size() && (document[probe] == ' ' || document[probe] == '\r' || document[probe] == '\n'))
      ++probe;
    for (qsizetype entry = 0; entry < count; ++entry, probe += 20) {
      if (probe + 20 > document.size() || document[probe + 10] != ' ' || document[probe + 16] != ' ') return false;
      if (document[probe + 17] != 'n') continue;
      const qsizetype offset = document.mid(probe, 10).toLongLong();
      if (offset <= changedAt) continue;
      char digits[16];
      std::snprintf(digits, sizeof digits, "%010lld", static_cast<long long>(offset + delta));
      document.replace(probe, 10, digits, 10);
    }
    at = probe;
  }
}

}  // namespace

bool SetPdfCreationDate(QByteArray& document, int64_t seconds) {
  static const QByteArray kKey("/CreationDate (");
  const qsizetype key = document.indexOf(kKey);
  if (key < 0 || document.indexOf(kKey, key + 1) >= 0) return false;
  const qsizetype start = key + kKey.size();
  const qsizetype end = document.indexOf(')', start);
  if (end < 0) return false;
  const QByteArray date = QByteArray::fromStdString(PdfDate(seconds));
  const qsizetype delta = date.size() - (end - start);

  QByteArray changed = document;
  changed.replace(start, end - start, date);
  if (delta != 0) {
    // The last startxref names the table; the number after it is the table's offset.
    const qsizetype startxref = changed.lastIndexOf("startxref");
    if (startxref < 0) return false;
    qsizetype at = startxref + 9;
    const qsizetype numberStart = at;
    const qsizetype xref = NumberAt(changed, at);
    if (xref < 0 || xref <= start) return false;
    if (!MoveOffsets(changed, xref + delta, start, delta)) return false;
    const QByteArray moved = QByteArray::number(xref + delta);
    changed.replace(numberStart, at - numberStart, "\n" + moved);
  }
  document = changed;
  return true;
}

}  // namespace quillora
