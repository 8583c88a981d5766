// carried_program.cpp: which file is a picture, reading one whole, and the texts a picture carries.
#include "platform/carried_program.h"

#include <cstdint>
#include <sstream>

#include "engine/chrome.h"
#include "engine/regular_file.h"

namespace quillora {

namespace {

// A source file's autograph record starts after its first "|".
constexpr char kRecordSeparator = '|';

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  text.remove_prefix(text.size() - tail.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != tail[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<PictureKind> PictureKindOf(std::string_view path) {
  if (EndsWithIgnoringCase(path, ".png")) return PictureKind::kPng;
  if (EndsWithIgnoringCase(path, ".svg")) return PictureKind::kSvg;
  if (EndsWithIgnoringCase(path, ".pdf")) return PictureKind::kPdf;
  return std::nullopt;
}

bool IsPicturePath(const std::string& path) { return PictureKindOf(path).has_value(); }

CarriedRead ReadCarriedProgram(const std::string& path) {
  std::string bytes;
  const FileRead read = ReadRegularFile(path, bytes, kMaxCarryingPictureBytes);
  if (!read.Ok()) {
    const char* why = read.Missing()                          ? "it is not there"
                      : read.outcome == FileRead::kNotRegular ? "it is not a regular file"
                      : read.outcome == FileRead::kTooLarge   ? "it is too large a picture"
                                                              : "it cannot be read";
    return {CarriedRead::kUnreadable, {}, "cannot read " + path + ": " + why};
  }
  return CarriedProgramIn(bytes, path);
}

std::string ScreenCarriedBy(const std::string& path) {
  if (PictureKindOf(path) != PictureKind::kPng) return {};
  return ReadCarriedProgram(path).screen;
}

CarriedRead CarriedProgramIn(std::string_view bytes, const std::string& name) {
  static constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
  if (bytes.substr(0, kPngSignature.size()) == kPngSignature) return CarriedProgramInPng(bytes, name);
  if (bytes.substr(0, 5) == "%PDF-") return CarriedProgramInPdf(bytes, name);
  return CarriedProgramInSvg(bytes, name);
}

std::optional<std::string> PictureCarrying(std::string_view picture, PictureKind kind, const CarriedProgram& carried) {
  switch (kind) {
    case PictureKind::kPng: return PngCarrying(picture, carried);
    case PictureKind::kSvg: return SvgCarrying(picture, carried);
    case PictureKind::kPdf: return PdfCarrying(picture, carried);
  }
  return std::nullopt;
}

CarriedProgram CarriedProgramOf(const Chrome& program, std::string autograph) {
  std::ostringstream text;
  program.WriteText(text, kLayoutFlat);
  return {text.str(), std::move(autograph)};
}

CarriedProgram CarriedProgramInSource(std::string_view text) {
  const std::size_t bar = text.find(kRecordSeparator);
  if (bar == std::string_view::npos) return {std::string(text), {}};
  return {std::string(text.substr(0, bar)), std::string(text.substr(bar + 1))};
}

std::string SourceTextOf(const CarriedProgram& carried) {
  if (carried.autograph.empty()) return carried.program;
  return carried.program + kRecordSeparator + carried.autograph;
}

}  // namespace quillora
