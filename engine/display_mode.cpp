// display_mode.cpp: finding a display by its command-line name.
#include "engine/display_mode.h"

namespace quillora {

std::optional<DisplayMode> DisplayModeNamed(std::string_view name) {
  for (const DisplayModeEntry& entry : kDisplayModes)
    if (entry.name == name) return entry.mode;
  return std::nullopt;
}

}  // namespace quillora
