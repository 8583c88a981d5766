// carried_program.h: the program a PNG, SVG or PDF picture carries: which files are pictures, writing it, reading it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/carried_pdf.h"
#include "platform/carried_png.h"
#include "platform/carried_read.h"
#include "platform/carried_svg.h"

namespace quillora {

class Chrome;

enum class PictureKind { kPng, kSvg, kPdf };

// The kind a path names by its extension (".png", ".svg", ".pdf", in any case).
std::optional<PictureKind> PictureKindOf(std::string_view path);
// Whether the path names a picture: a PNG, SVG or PDF file by its extension, in any case.
bool IsPicturePath(const std::string& path);

// The program the picture file carries. The file is read whole through ReadRegularFile, bounded.
CarriedRead ReadCarriedProgram(const std::string& path);
// The screen file's text a PNG picture of a whole screen carries, or empty for any other file.
std::string ScreenCarriedBy(const std::string& path);
// The program carried by a picture's bytes, whose kind their first bytes tell (the PNG signature,
// "%PDF-", else an SVG drawing). Problems name the picture by name. Never reads outside bytes,
// whatever they hold.
CarriedRead CarriedProgramIn(std::string_view bytes, const std::string& name);

// The picture's bytes with the program added as PngCarrying, SvgCarrying or PdfCarrying adds it.
std::optional<std::string> PictureCarrying(std::string_view picture, PictureKind kind, const CarriedProgram& carried);

// The program's text as a picture carries it (the flat layout a saved program has), with this
// autograph record.
CarriedProgram CarriedProgramOf(const Chrome& program, std::string autograph = {});
// A source file's text split into its program and its record; the text of a carried program as
// a source file holds it (the record after a "|", when there is one).
CarriedProgram CarriedProgramInSource(std::string_view text);
std::string SourceTextOf(const CarriedProgram& carried);

}  // namespace quillora
