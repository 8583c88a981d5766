// carried_program_target.cpp: any bytes read as a picture for the program it carries, and any texts carried by a
// picture of each kind and read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "platform/carried_program.h"

namespace quillora::fuzz {

namespace {

// A white picture of one pixel, whole and checked.
constexpr std::string_view kPng(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00"
    "\x00\x90\x77\x53\xDE\x00\x00\x00\x0C\x49\x44\x41\x54\x78\x9C\x63\xF8\xFF\xFF\x3F\x00\x05\xFE\x02\xFE\x0D\xEF\x46"
    "\xB8\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    69);

constexpr std::string_view kSvg =
    "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"></svg>\n";

// A document of one empty page with its information, its cross-reference table laid out by
// counting.
std::string Pdf() {
  const std::string objects[] = {
      "<< /Title (Quillora) /Creator (Quillora) >>",
      "<< /Type /Catalog /Pages 3 0 R >>",
      "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 10 10] >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::string xref = "xref\n0 5\n0000000000 65535 f \n";
  for (std::size_t i = 0; i < std::size(objects); ++i) {
    std::string offset = std::to_string(pdf.size());
    xref += std::string(10 - offset.size(), '0') + offset + " 00000 n \n";
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xrefAt = pdf.size();
  return pdf + xref + "trailer\n<< /Size 5 /Info 1 0 R /Root 2 0 R >>\nstartxref\n" + std::to_string(xrefAt) +
         "\n%%EOF\n";
}

void CheckRead(const CarriedRead& read, const std::string& name) {
  FUZZ_CHECK(read.problem.empty() == read.Ok());
  if (!read.Ok()) {
    FUZZ_CHECK(read.problem.compare(0, name.size(), name) == 0);
    return;
  }
  for (const std::string* text : {&read.carried.program, &read.carried.autograph}) {
    FUZZ_CHECK(text->size() <= kMaxCarriedTextBytes);
    FUZZ_CHECK(IsUtf8(*text));
  }
}

// The texts carried by the picture read back as CarriableText makes them, or refused as too long
// when that makes them longer than a picture may carry.
void CheckCarried(std::string_view picture, PictureKind kind, const CarriedProgram& carried, const std::string& name) {
  const auto carrying = PictureCarrying(picture, kind, carried);
  FUZZ_CHECK(carrying.has_value());
  const CarriedRead back = CarriedProgramIn(*carrying, name);
  const std::string program = CarriableText(carried.program), autograph = CarriableText(carried.autograph);
  if (program.size() > kMaxCarriedTextBytes || autograph.size() > kMaxCarriedTextBytes) {
    FUZZ_CHECK(back.outcome == CarriedRead::kTooLarge);
    return;
  }
  FUZZ_CHECK(back.Ok());
  FUZZ_CHECK(back.carried.program == program);
  FUZZ_CHECK(back.carried.autograph == autograph);
}

}  // namespace

// The input, read as a picture: whatever it carries is bounded UTF-8, and carried again by a
// picture of any kind it reads back the same (up to CarriableText). Split at its first \0 into a program and an
// autograph, it is carried by a picture of each kind and reads back as CarriableText makes it.
int FuzzCarriedProgram(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string name = "fuzz.pic";
  static const std::string pdf = Pdf();
  const std::string_view pictures[] = {kPng, kSvg, pdf};
  constexpr PictureKind kinds[] = {PictureKind::kPng, PictureKind::kSvg, PictureKind::kPdf};

  const CarriedRead read = CarriedProgramIn(input, name);
  CheckRead(read, name);
  if (read.Ok()) {
    for (std::size_t k = 0; k < std::size(kinds); ++k) CheckCarried(pictures[k], kinds[k], read.carried, name);
    // A picture read whole takes the program again in its own kind.
    if (input.substr(0, 5) == "%PDF-" || input.substr(0, 4) == "\x89PNG") {
      const PictureKind own = input[0] == '%' ? PictureKind::kPdf : PictureKind::kPng;
      if (const auto recarried = PictureCarrying(input, own, {"Forward 1", ""})) {
        const CarriedRead back = CarriedProgramIn(*recarried, name);
        CheckRead(back, name);
      }
    }
  }

  const std::size_t split = input.find('\0');
  const CarriedProgram carried = {std::string(input.substr(0, split)), split == std::string_view::npos
                                                                           ? std::string()
                                                                           : std::string(input.substr(split + 1))};
  for (std::size_t k = 0; k < std::size(kinds); ++k) CheckCarried(pictures[k], kinds[k], carried, name);
  return 0;
}

}  // namespace quillora::fuzz
