// idle_service_choice.h: which desktop service tells the user's idle time on this session.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quillora {

class IdleService;

// The first service that answers on this session: GNOME's idle monitor on the session bus (GNOME
// on Wayland and on X11), then the compositor's ext-idle-notify-v1 (other Wayland compositors:
// KWin, newer wlroots ones), then the X server's screen saver extension (any X11 session). Null
// when none answers; problems then holds why each did not.
std::unique_ptr<IdleService> ChooseIdleService(std::vector<std::string>& problems);

}  // namespace quillora
