// carried_read.cpp: the texts a picture carries checked and made carriable, and the sentences of a failed read.
#include "platform/carried_read.h"

#include <cstdint>
#include <string>

namespace quillora {

namespace {

// The length of the UTF-8 sequence at the start of text, or 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length;
  uint32_t point;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    point = (point << 6) | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  if (overlong || surrogate || point > 0x10FFFF) return 0;
  return length;
}

bool IsCarriedControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F; }

}  // namespace

CarriedRead NoCarriedProgram(const std::string& name) {
  return {CarriedRead::kNoProgram, {}, name + " is a picture that carries no Quillora program"};
}

CarriedRead DamagedCarriedProgram(const std::string& name, std::string_view why) {
  return {CarriedRead::kDamaged, {}, name + " cannot be read for a Quillora program: " + std::string(why)};
}

CarriedRead OversizedCarriedProgram(const std::string& name) {
  return {CarriedRead::kTooLarge,
          {},
          name + " carries a Quillora program longer than " + std::to_string(kMaxCarriedTextBytes) +
              " bytes, which is not read"};
}

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

void AppendUtf8(std::string& out, uint32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

CarriedRead::Outcome CheckCarriedText(std::string_view text) {
  if (text.size() > kMaxCarriedTextBytes) return CarriedRead::kTooLarge;
  return IsUtf8(text) ? CarriedRead::kCarried : CarriedRead::kDamaged;
}

std::string CarriableText(std::string_view text) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string carried;
  carried.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0 || (length == 1 && IsCarriedControl(static_cast<unsigned char>(text[0])))) {
      carried += kReplacement;
      text.remove_prefix(1);
    } else {
      carried += text.substr(0, length);
      text.remove_prefix(length);
    }
  }
  return carried;
}

}  // namespace quillora
