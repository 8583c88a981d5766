// carried_png.h: PNG: the program in iTXt chunks right after IHDR.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/carried_read.h"

namespace quillora {

// The picture's bytes with the program added (PNG iTXt chunks right after IHDR). Text that is not UTF-8, and
// control characters but tab, line feed and carriage return, are carried as U+FFFD. Nothing when
// the bytes are not such a picture.
std::optional<std::string> PngCarrying(std::string_view png, const CarriedProgram& carried);
// The picture of a whole screen with the screen file's text in an iTXt chunk under kPngScreenKey.
std::optional<std::string> PngCarryingScreen(std::string_view png, std::string_view screen);
// The program the picture's bytes carry; problems name the picture by name.
CarriedRead CarriedProgramInPng(std::string_view bytes, const std::string& name);

}  // namespace quillora
