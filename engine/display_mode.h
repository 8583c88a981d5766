// display_mode.h: the ways an animating screen shows its offspring, each with the one rule that says what it does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillora {

// The stored values are those of the "Display" setting.
enum class DisplayMode : int16_t { kNormal = 0, kOverflow = 1, kSolo = 2, kGraffiti = 3 };

// How the panes of a window are arranged while they paint.
enum class PaneArrangement {
  kNormal,   // each pane in its cell of the grid, painting a clean drawing
  kOverlap,  // every pane covers the whole window, its drawing centred on its own cell, piling up
  kSolo,     // one pane covers the window and shows each offspring, the grid hidden behind it
};

// What a display does while the screen animates with its parents hidden; with the parents
// shown every display behaves as Normal.
struct DisplayRule {
  PaneArrangement arrangement = PaneArrangement::kNormal;
  bool clearsEachTick = false;   // the window is cleared before every generation
  bool drawsOverWindow = false;  // the animation starts on what the window shows, and a
                                 // relayout repaints nothing
};

struct DisplayModeEntry {
  DisplayMode mode;
  std::string_view name;  // as the command line spells it
  DisplayRule rule;
};

// One row per display: a new display is one value and one row here.
inline constexpr std::array<DisplayModeEntry, 4> kDisplayModes = {{
    {DisplayMode::kNormal, "normal", {}},
    {DisplayMode::kOverflow, "overflow", {PaneArrangement::kOverlap, true, false}},
    {DisplayMode::kSolo, "solo", {PaneArrangement::kSolo, false, false}},
    {DisplayMode::kGraffiti, "graffiti", {PaneArrangement::kOverlap, false, true}},
}};

// The display's rule; a stored value that names no display behaves as Normal.
constexpr DisplayRule RuleOf(DisplayMode mode) {
  for (const DisplayModeEntry& entry : kDisplayModes)
    if (entry.mode == mode) return entry.rule;
  return {};
}

// A stored "Display" value as a display; any 16-bit value is kept, unknown ones behave as Normal.
constexpr DisplayMode DisplayModeFrom(int16_t stored) { return static_cast<DisplayMode>(stored); }

std::optional<DisplayMode> DisplayModeNamed(std::string_view name);

}  // namespace quillora
