// carried_svg.h: SVG: the program in metadata elements right after the opening svg tag.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/carried_read.h"

namespace quillora {

// The picture's bytes with the program added (SVG elements in a metadata element right after the opening svg tag). Text
// that is not UTF-8, and control characters but tab, line feed and carriage return, are carried as U+FFFD. Nothing when
// the bytes are not such a picture.
std::optional<std::string> SvgCarrying(std::string_view svg, const CarriedProgram& carried);
// The program the picture's bytes carry; problems name the picture by name.
CarriedRead CarriedProgramInSvg(std::string_view bytes, const std::string& name);

}  // namespace quillora
