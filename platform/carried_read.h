// carried_read.h: what a picture carries, the keys and bounds it is kept under, and how reading it went.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillora {

// What a picture carries: the program text, and the autograph record as a source file holds it
// after the first "|" (empty when there is none). A source file's text is the program, "|" and
// the record.
struct CarriedProgram {
  std::string program;
  std::string autograph;
};

// The keys the texts are kept under: PNG iTXt keywords, and the names of the PDF document
// information (PDF names hold no space).
inline constexpr std::string_view kPngProgramKey = "Quillora Program";
inline constexpr std::string_view kPngAutographKey = "Quillora Autograph";
// A picture of a whole screen carries the screen file's text instead of one program.
inline constexpr std::string_view kPngScreenKey = "Quillora Screen";
inline constexpr std::string_view kPdfProgramKey = "QuilloraProgram";
inline constexpr std::string_view kPdfAutographKey = "QuilloraAutograph";
// SVG keeps them in its metadata, as elements of this namespace.
inline constexpr std::string_view kSvgNamespace = "urn:x-quillora:scrawlet";
inline constexpr std::string_view kSvgProgramElement = "quillora:program";
inline constexpr std::string_view kSvgAutographElement = "quillora:autograph";

// Each carried text is at most this long; a picture carrying a longer one is refused. A program
// of the largest capacity in its flat layout takes well under a tenth of it.
inline constexpr std::size_t kMaxCarriedTextBytes = std::size_t{1} << 20;
// No picture larger than this is read for its program.
inline constexpr std::size_t kMaxCarryingPictureBytes = std::size_t{256} << 20;

// How reading a picture's program went.
struct CarriedRead {
  enum Outcome {
    kCarried,     // the program was read
    kNoProgram,   // a picture that carries no Quillora program
    kUnreadable,  // missing, not a regular file, larger than kMaxCarryingPictureBytes, unreadable
    kDamaged,     // not a picture of a kind read here, or its program's record is damaged
    kTooLarge,    // a carried text longer than kMaxCarriedTextBytes
  };
  Outcome outcome = kCarried;
  CarriedProgram carried;
  // Why nothing was read, a sentence naming the picture; empty when the program was read.
  std::string problem;
  // A PNG picture of a whole screen (kNoProgram): the screen file's text it carries.
  std::string screen = {};

  bool Ok() const { return outcome == kCarried; }
};

// The text as carried: valid UTF-8, every byte that is not, and every control character but tab,
// line feed and carriage return, replaced by U+FFFD.
std::string CarriableText(std::string_view text);

// The reads that found no program, each with the sentence that says why (what the readers of
// the kinds share, with the three below).
CarriedRead NoCarriedProgram(const std::string& name);
CarriedRead DamagedCarriedProgram(const std::string& name, std::string_view why);
CarriedRead OversizedCarriedProgram(const std::string& name);

// Whether the text is valid UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsUtf8(std::string_view text);

// Appends the code point (at most U+10FFFF) in UTF-8.
void AppendUtf8(std::string& out, uint32_t point);

// A text read back as carried: the outcome that refuses it (kTooLarge, kDamaged when not
// UTF-8), or kCarried.
CarriedRead::Outcome CheckCarriedText(std::string_view text);

}  // namespace quillora
