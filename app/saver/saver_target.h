// saver_target.h: where scrlsave draws: its own window, or a window a saver host gives it (--window-id,
// XSCREENSAVER_WINDOW, -root).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

struct SaverTarget {
  bool hosted = false;  // a host's window (or the root window) instead of a window of our own
  uint32_t window = 0;  // the X window to draw into; 0 with hosted: the root window
  // What of the arguments is unusable: a window id that is not one (the saver then runs on its
  // own), a delay that is not one (the configured Delay then holds); "; " between the two.
  std::string error;
  // "-delay N", "--delay N" or either with "=N" (0 to 999 seconds, the host's settings window gives it): the
  // seconds between generations for this run only, in place of the configured Delay.
  std::optional<int16_t> delay;
};

// A window id in hexadecimal with "0x" or in decimal; nothing when the text is not one.
std::optional<uint32_t> ParseWindowId(std::string_view text);

// The window of "--window-id ID", "-window-id ID" or "--window-id=ID" (or "-window-id=ID") among the arguments, else
// that of the environment variable XSCREENSAVER_WINDOW (environmentWindow, null when unset), else
// the root window when "-root" or "--root" is given; not hosted otherwise. An unusable delay is
// left out, and named in the error.
SaverTarget SaverTargetOf(const std::vector<std::string>& arguments, const char* environmentWindow);

}  // namespace quillora
