// live_input.h: whether the user has touched the mouse or the keyboard lately, asked of the X server directly.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace quillora {

// The time since the user last pressed a key or a button or moved the mouse, as the X server
// counts it (its screen-saver extension), so that no input event needs to be read: while a
// drawing runs, none is. Nothing where the platform is not X11 (offscreen tests, Wayland) or the
// server lacks the extension.
std::optional<std::chrono::milliseconds> TimeSinceUserInput();

// Notes the moment from which input counts, and tells later whether any came since.
class InputSince {
 public:
  // From now on.
  void Restart();
  // Whether the X server saw input after the last Restart (false where it cannot tell).
  bool InputCame() const;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace quillora
