// carried_pdf.cpp: the program in a PDF's document information, added by an incremental update and found again.
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "platform/carried_pdf.h"

namespace quillora {

namespace {

// Deeper nesting than this, or a longer chain of updates, is not a document written here.
constexpr int kMaxObjectDepth = 32;
constexpr int kMaxUpdates = 64;

bool IsWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the document's bytes that reads its objects without ever leaving them.
class PdfScanner {
 public:
  PdfScanner(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}

  std::size_t At() const { return at_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }

  void SkipWhite() {
    while (at_ < bytes_.size()) {
      if (IsWhite(bytes_[at_])) {
        ++at_;
      } else if (bytes_[at_] == '%') {
        while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
      } else {
        break;
      }
    }
  }

  // The next word: a run of bytes up to white space or a delimiter.
  std::string_view Word() {
    SkipWhite();
    const std::size_t start = at_;
    while (at_ < bytes_.size() && !IsWhite(bytes_[at_]) && !IsDelimiter(bytes_[at_])) ++at_;
    return bytes_.substr(start, at_ - start);
  }

  bool Keyword(std::string_view word) {
    const std::size_t start = at_;
    if (Word() == word) return true;
    at_ = start;
    return false;
  }

  // A non-negative integer of at most 10 digits.
  std::optional<uint64_t> Integer() {
    const std::size_t start = at_;
    const std::string_view word = Word();
    if (word.empty() || word.size() > 10) {
      at_ = start;
      return std::nullopt;
    }
    uint64_t value = 0;
    for (const char c : word) {
      if (!IsDigit(c)) {
        at_ = start;
        return std::nullopt;
      }
      value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
  }

  // Skips one object (a reference "N G R" counts as one); the bytes it spans, or nothing when
  // none stands here.
  std::optional<std::string_view> Object(int depth = 0) {
    SkipWhite();
    if (AtEnd() || depth > kMaxObjectDepth) return std::nullopt;
    const std::size_t start = at_;
    const char c = bytes_[at_];
    bool ok;
    if (c == '(') {
      ok = SkipLiteralString();
    } else if (c == '<' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '<') {
      ok = SkipDictionary(depth);
    } else if (c == '<') {
      const std::size_t end = bytes_.find('>', at_);
      ok = end != std::string_view::npos;
      if (ok) at_ = end + 1;
    } else if (c == '[') {
      ++at_;
      ok = SkipUntil(']', depth);
    } else if (c == '/') {
      ++at_;
      while (at_ < bytes_.size() && !IsWhite(bytes_[at_]) && !IsDelimiter(bytes_[at_])) ++at_;
      ok = true;
    } else if (IsDelimiter(c)) {
      ok = false;
    } else {
      ok = !Word().empty();
      // "N G R" is one object, a reference.
      const std::string_view word = bytes_.substr(start, at_ - start);
      if (ok && word.find_first_not_of("0123456789") == std::string_view::npos) {
        const std::size_t afterFirst = at_;
        if (!(Integer() && Keyword("R"))) at_ = afterFirst;
      }
    }
    if (!ok) return std::nullopt;
    return bytes_.substr(start, at_ - start);
  }

  // A dictionary's entries, each key (without its "/") with the bytes of its value; nothing when
  // no whole dictionary stands here.
  std::optional<std::vector<std::pair<std::string_view, std::string_view>>> Dictionary() {
    SkipWhite();
    if (bytes_.substr(at_, 2) != "<<") return std::nullopt;
    at_ += 2;
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    for (;;) {
      SkipWhite();
      if (AtEnd()) return std::nullopt;
      if (bytes_.substr(at_, 2) == ">>") {
        at_ += 2;
        return entries;
      }
      if (bytes_[at_] != '/') return std::nullopt;
      const std::optional<std::string_view> key = Object();
      const std::optional<std::string_view> value = Object(1);
      if (!key || !value) return std::nullopt;
      entries.emplace_back(key->substr(1), *value);
    }
  }

 private:
  bool SkipLiteralString() {
    int open = 0;
    for (; at_ < bytes_.size(); ++at_) {
      const char c = bytes_[at_];
      if (c == '\\') {
        ++at_;
      } else if (c == '(') {
        ++open;
      } else if (c == ')' && --open == 0) {
        ++at_;
        return true;
      }
    }
    return false;
  }

  bool SkipDictionary(int depth) {
    at_ += 2;
    return SkipUntil('>', depth, true);
  }

  // Objects up to the closing bracket (">>" for a dictionary).
  bool SkipUntil(char close, int depth, bool doubled = false) {
    for (;;) {
      SkipWhite();
      if (AtEnd()) return false;
      if (bytes_[at_] == close && (!doubled || bytes_.substr(at_, 2) == ">>")) {
        at_ += doubled ? 2 : 1;
        return true;
      }
      if (!Object(depth + 1)) return false;
    }
  }

  std::string_view bytes_;
  std::size_t at_;
};

using Entries = std::vector<std::pair<std::string_view, std::string_view>>;

std::optional<std::string_view> Entry(const Entries& entries, std::string_view key) {
  for (const auto& [name, value] : entries)
    if (name == key) return value;
  return std::nullopt;
}

// The object number of a reference "N G R".
std::optional<uint64_t> ReferencedObject(std::string_view value) {
  PdfScanner scanner(value, 0);
  const auto number = scanner.Integer();
  if (!number || !scanner.Integer() || !scanner.Keyword("R")) return std::nullopt;
  return number;
}

std::optional<uint64_t> IntegerValue(std::string_view value) {
  PdfScanner scanner(value, 0);
  return scanner.Integer();
}

// One cross-reference section with its trailer.
struct XrefSection {
  std::map<uint64_t, uint64_t> offsets;  // object number: where it starts
  Entries trailer;
};

std::optional<XrefSection> ReadXrefSection(std::string_view bytes, uint64_t offset) {
  if (offset >= bytes.size()) return std::nullopt;
  PdfScanner scanner(bytes, offset);
  if (!scanner.Keyword("xref")) return std::nullopt;
  XrefSection section;
  while (!scanner.Keyword("trailer")) {
    const auto first = scanner.Integer();
    const auto count = scanner.Integer();
    // An entry takes 20 bytes: a count the rest of the file cannot hold is damage.
    if (!first || !count || *count > (bytes.size() - scanner.At()) / 18) return std::nullopt;
    for (uint64_t i = 0; i < *count; ++i) {
      const auto at = scanner.Integer();
      const auto generation = scanner.Integer();
      const std::string_view kind = scanner.Word();
      if (!at || !generation || (kind != "n" && kind != "f")) return std::nullopt;
      if (kind == "n") section.offsets[*first + i] = *at;
    }
  }
  auto trailer = scanner.Dictionary();
  if (!trailer) return std::nullopt;
  section.trailer = std::move(*trailer);
  return section;
}

// The cross-reference sections from the newest back, following /Prev.
std::optional<std::vector<XrefSection>> ReadXrefChain(std::string_view bytes, uint64_t& newest) {
  const std::size_t start = bytes.rfind("startxref");
  if (start == std::string_view::npos) return std::nullopt;
  PdfScanner scanner(bytes, start + 9);
  const auto first = scanner.Integer();
  if (!first) return std::nullopt;
  newest = *first;
  std::vector<XrefSection> chain;
  std::set<uint64_t> seen;
  for (std::optional<uint64_t> offset = first; offset;) {
    if (!seen.insert(*offset).second || chain.size() >= kMaxUpdates) return std::nullopt;
    auto section = ReadXrefSection(bytes, *offset);
    if (!section) return std::nullopt;
    const auto previous = Entry(section->trailer, "Prev");
    offset = previous ? IntegerValue(*previous) : std::nullopt;
    if (previous && !offset) return std::nullopt;
    chain.push_back(std::move(*section));
  }
  return chain;
}

// The newest trailer's value under the key.
std::optional<std::string_view> TrailerEntry(const std::vector<XrefSection>& chain, std::string_view key) {
  for (const XrefSection& section : chain)
    if (const auto value = Entry(section.trailer, key)) return value;
  return std::nullopt;
}

// The dictionary of the object, as the newest section places it.
std::optional<Entries> ObjectDictionary(std::string_view bytes, const std::vector<XrefSection>& chain,
                                        uint64_t number) {
  for (const XrefSection& section : chain) {
    const auto found = section.offsets.find(number);
    if (found == section.offsets.end()) continue;
    if (found->second >= bytes.size()) return std::nullopt;
    PdfScanner scanner(bytes, found->second);
    if (scanner.Integer() != number || !scanner.Integer() || !scanner.Keyword("obj")) return std::nullopt;
    return scanner.Dictionary();
  }
  return std::nullopt;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes a string object holds: a literal string with its escapes, or a hex string.
std::optional<std::string> StringBytes(std::string_view value) {
  std::string out;
  if (value.size() >= 2 && value.front() == '<' && value.back() == '>') {
    int high = -1;
    for (const char c : value.substr(1, value.size() - 2)) {
      if (IsWhite(c)) continue;
      const int digit = HexValue(c);
      if (digit < 0) return std::nullopt;
      if (high < 0) {
        high = digit;
      } else {
        out += static_cast<char>(high * 16 + digit);
        high = -1;
      }
    }
    if (high >= 0) out += static_cast<char>(high * 16);
    return out;
  }
  if (value.size() < 2 || value.front() != '(' || value.back() != ')') return std::nullopt;
  const std::string_view body = value.substr(1, value.size() - 2);
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '\r') {  // an end of line in a literal is a line feed
      if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
      out += '\n';
      continue;
    }
    if (c != '\\' || i + 1 >= body.size()) {
      out += c;
      continue;
    }
    c = body[++i];
    switch (c) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case '\r':
        if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
        break;
      case '\n': break;
      default:
        if (c >= '0' && c <= '7') {
          int code = c - '0';
          for (int digits = 1; digits < 3 && i + 1 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '7'; ++digits)
            code = code * 8 + (body[++i] - '0');
          out += static_cast<char>(code & 0xFF);
        } else {
          out += c;
        }
    }
  }
  return out;
}

// A text string's bytes as UTF-8: UTF-16BE after its byte order mark, else each byte one
// character (PDFDocEncoding agrees with Latin-1 on the characters a program uses). Nothing for
// broken UTF-16.
std::optional<std::string> TextOfString(const std::string& bytes) {
  std::string out;
  if (bytes.size() < 2 || bytes[0] != '\xFE' || bytes[1] != '\xFF') {
    for (const char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
  }
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unit = [&](std::size_t i) {
    return static_cast<uint32_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                 static_cast<unsigned char>(bytes[i + 1]));
  };
  for (std::size_t i = 2; i < bytes.size(); i += 2) {
    uint32_t point = unit(i);
    if (point >= 0xDC00 && point <= 0xDFFF) return std::nullopt;
    if (point >= 0xD800 && point <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return std::nullopt;
      const uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    AppendUtf8(out, point);
  }
  return out;
}

// UTF-8 as a hex string of UTF-16BE after the byte order mark.
std::string Utf16HexString(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "<FEFF";
  const auto unit = [&](uint32_t value) {
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    if (point >= 0x10000) {
      unit(0xD800 + ((point - 0x10000) >> 10));
      unit(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      unit(point);
    }
  }
  return out + ">";
}

}  // namespace

std::optional<std::string> PdfCarrying(std::string_view pdf, const CarriedProgram& carried) {
  if (pdf.substr(0, 5) != "%PDF-") return std::nullopt;
  uint64_t newest = 0;
  const auto chain = ReadXrefChain(pdf, newest);
  if (!chain) return std::nullopt;
  const auto size = TrailerEntry(*chain, "Size");
  const auto root = TrailerEntry(*chain, "Root");
  const std::optional<uint64_t> number = size ? IntegerValue(*size) : std::nullopt;
  if (!number || !root) return std::nullopt;
  // The old information is kept beside the new entries.
  std::string entries;
  if (const auto info = TrailerEntry(*chain, "Info")) {
    const auto infoNumber = ReferencedObject(*info);
    const auto old = infoNumber ? ObjectDictionary(pdf, *chain, *infoNumber) : std::nullopt;
    if (!old) return std::nullopt;
    for (const auto& [key, value] : *old)
      if (key != kPdfProgramKey && key != kPdfAutographKey)
        entries += "/" + std::string(key) + " " + std::string(value) + "\n";
  }
  entries += "/" + std::string(kPdfProgramKey) + " " + Utf16HexString(CarriableText(carried.program)) + "\n";
  if (!carried.autograph.empty())
    entries += "/" + std::string(kPdfAutographKey) + " " + Utf16HexString(CarriableText(carried.autograph)) + "\n";

  std::string out(pdf);
  if (out.back() != '\n') out += '\n';
  const std::size_t objectAt = out.size();
  out += std::to_string(*number) + " 0 obj\n<<\n" + entries + ">>\nendobj\n";
  const std::size_t xrefAt = out.size();
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", objectAt);
  out += "xref\n" + std::to_string(*number) + " 1\n" + entry;
  out += "trailer\n<<\n/Size " + std::to_string(*number + 1) + "\n/Root " + std::string(*root) + "\n/Info " +
         std::to_string(*number) + " 0 R\n/Prev " + std::to_string(newest) + "\n";
  if (const auto id = TrailerEntry(*chain, "ID")) out += "/ID " + std::string(*id) + "\n";
  out += ">>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
  return out;
}

CarriedRead CarriedProgramInPdf(std::string_view bytes, const std::string& name) {
  // A document that names no program anywhere carries none, however its structure is kept.
  if (bytes.find("/" + std::string(kPdfProgramKey)) == std::string_view::npos) return NoCarriedProgram(name);
  uint64_t newest = 0;
  const auto chain = ReadXrefChain(bytes, newest);
  if (!chain) return DamagedCarriedProgram(name, "its cross-reference table cannot be read");
  const auto info = TrailerEntry(*chain, "Info");
  const auto number = info ? ReferencedObject(*info) : std::nullopt;
  if (!number) return NoCarriedProgram(name);
  const auto entries = ObjectDictionary(bytes, *chain, *number);
  if (!entries) return DamagedCarriedProgram(name, "its document information cannot be read");
  const auto programValue = Entry(*entries, kPdfProgramKey);
  if (!programValue) return NoCarriedProgram(name);
  CarriedRead read;
  const auto autographValue = Entry(*entries, kPdfAutographKey);
  for (auto [value, text] :
       {std::pair{programValue, &read.carried.program}, std::pair{autographValue, &read.carried.autograph}}) {
    if (!value) continue;
    const auto raw = StringBytes(*value);
    if (raw && raw->size() > 2 * kMaxCarriedTextBytes + 2) return OversizedCarriedProgram(name);
    const auto decoded = raw ? TextOfString(*raw) : std::nullopt;
    if (!decoded) return DamagedCarriedProgram(name, "its program is not a text string");
    const CarriedRead::Outcome checked = CheckCarriedText(*decoded);
    if (checked == CarriedRead::kTooLarge) return OversizedCarriedProgram(name);
    if (checked == CarriedRead::kDamaged) return DamagedCarriedProgram(name, "its text is not UTF-8");
    *text = std::move(*decoded);
  }
  return read;
}

}  // namespace quillora
