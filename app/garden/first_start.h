// first_start.h: the garden's first start opens on a copy of a delivered screen, its parents marked.
#pragma once

#include <string>
#include <string_view>

namespace quillora {

// The delivered screen a newcomer's garden starts from.
inline constexpr std::string_view kFirstStartScreen = "STARS";

// Whether the garden has never run with these settings: no automatic screen saved on exit and
// no animation settings written by an earlier garden (the saver writes its own section, so
// trying the saver first still leaves the garden's first start to come).
bool IsFirstGardenStart(const std::string& autoScreenPath);

// Writes the delivered first-start screen as the automatic screen; false when there is no such
// screen or the file cannot be written.
bool CopyFirstStartScreen(const std::string& autoScreenPath);

}  // namespace quillora
