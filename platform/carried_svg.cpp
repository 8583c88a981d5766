// carried_svg.cpp: the program in an SVG drawing's metadata, escaped as XML text, and found again.
#include <cstdint>

#include "platform/carried_svg.h"

namespace quillora {

namespace {

// The text as XML character data; a carriage return as a reference, so a reader's line-end
// handling keeps it.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

// The code point of a character reference's digits ("#13", "#x0D"), or nothing.
std::optional<uint32_t> ReferencedPoint(std::string_view digits) {
  if (digits.size() < 2 || digits[0] != '#') return std::nullopt;
  const bool hex = digits[1] == 'x';
  digits.remove_prefix(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t point = 0;
  for (const char c : digits) {
    int value;
    if (c >= '0' && c <= '9')
      value = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      value = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      value = c - 'A' + 10;
    else
      return std::nullopt;
    point = point * (hex ? 16 : 10) + static_cast<uint32_t>(value);
  }
  if (point == 0 || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
  return point;
}

// XML character data back to its text: the five named entities and character references; the
// line ends a reader normalises, carriage return and line feed, as one line feed.
std::optional<std::string> Unescaped(std::string_view data) {
  std::string out;
  out.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '\r') {
      out += '\n';
      if (i + 1 < data.size() && data[i + 1] == '\n') ++i;
      continue;
    }
    if (c == '<') return std::nullopt;  // markup inside the text: not ours
    if (c != '&') {
      out += c;
      continue;
    }
    const std::size_t end = data.find(';', i);
    if (end == std::string_view::npos || end - i > 12) return std::nullopt;
    const std::string_view name = data.substr(i + 1, end - i - 1);
    if (name == "amp")
      out += '&';
    else if (name == "lt")
      out += '<';
    else if (name == "gt")
      out += '>';
    else if (name == "quot")
      out += '"';
    else if (name == "apos")
      out += '\'';
    else if (const auto point = ReferencedPoint(name))
      AppendUtf8(out, *point);
    else
      return std::nullopt;
    i = end;
  }
  return out;
}

// The text of the first element of this name, or nothing when there is none; damaged is set when
// there is one whose text cannot be read.
std::optional<std::string> ElementText(std::string_view svg, std::string_view element, bool& damaged) {
  const std::string open = "<" + std::string(element);
  std::size_t start = svg.find(open);
  // "<quillora:programs" is another element.
  while (start != std::string_view::npos) {
    const std::size_t after = start + open.size();
    if (after < svg.size() && (svg[after] == '>' || svg[after] == ' ' || svg[after] == '\t' || svg[after] == '\n' ||
                               svg[after] == '\r' || svg[after] == '/'))
      break;
    start = svg.find(open, after);
  }
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t tagEnd = svg.find('>', start);
  if (tagEnd == std::string_view::npos) {
    damaged = true;
    return std::nullopt;
  }
  if (svg[tagEnd - 1] == '/') return std::string();  // an empty element
  const std::string close = "</" + std::string(element) + ">";
  const std::size_t end = svg.find(close, tagEnd);
  if (end == std::string_view::npos) {
    damaged = true;
    return std::nullopt;
  }
  auto text = Unescaped(svg.substr(tagEnd + 1, end - tagEnd - 1));
  if (!text) damaged = true;
  return text;
}

}  // namespace

std::optional<std::string> SvgCarrying(std::string_view svg, const CarriedProgram& carried) {
  std::size_t open = svg.find("<svg");
  while (open != std::string_view::npos && open + 4 < svg.size() && svg[open + 4] != ' ' && svg[open + 4] != '\n' &&
         svg[open + 4] != '\t' && svg[open + 4] != '\r' && svg[open + 4] != '>')
    open = svg.find("<svg", open + 4);
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t tagEnd = svg.find('>', open);
  if (tagEnd == std::string_view::npos || svg[tagEnd - 1] == '/') return std::nullopt;
  const std::string space = " xmlns:quillora=\"" + std::string(kSvgNamespace) + "\"";
  const auto element = [&](std::string_view name, const std::string& text) {
    return "<" + std::string(name) + space + ">" + Escaped(CarriableText(text)) + "</" + std::string(name) + ">\n";
  };
  std::string metadata = "\n<metadata>\n" + element(kSvgProgramElement, carried.program);
  if (!carried.autograph.empty()) metadata += element(kSvgAutographElement, carried.autograph);
  metadata += "</metadata>";
  std::string out(svg.substr(0, tagEnd + 1));
  out += metadata;
  out += svg.substr(tagEnd + 1);
  return out;
}

CarriedRead CarriedProgramInSvg(std::string_view bytes, const std::string& name) {
  if (bytes.find("<svg") == std::string_view::npos)
    return DamagedCarriedProgram(name, "it is not a PNG, SVG or PDF picture");
  bool damaged = false;
  std::optional<std::string> program = ElementText(bytes, kSvgProgramElement, damaged);
  if (damaged) return DamagedCarriedProgram(name, "its program element is malformed");
  if (!program) return NoCarriedProgram(name);
  std::optional<std::string> autograph = ElementText(bytes, kSvgAutographElement, damaged);
  if (damaged) return DamagedCarriedProgram(name, "its autograph element is malformed");
  CarriedRead read{CarriedRead::kCarried, {std::move(*program), autograph ? std::move(*autograph) : std::string()}, {}};
  for (const std::string* text : {&read.carried.program, &read.carried.autograph}) {
    const CarriedRead::Outcome checked = CheckCarriedText(*text);
    if (checked == CarriedRead::kTooLarge) return OversizedCarriedProgram(name);
    if (checked == CarriedRead::kDamaged) return DamagedCarriedProgram(name, "its text is not UTF-8");
  }
  return read;
}

}  // namespace quillora
