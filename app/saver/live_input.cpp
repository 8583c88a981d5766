// live_input.cpp: the X server's idle time through the application's own X connection.
#include "app/saver/live_input.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

namespace quillora {

std::optional<std::chrono::milliseconds> TimeSinceUserInput() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return std::nullopt;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (screen == nullptr) return std::nullopt;
  xcb_screensaver_query_info_reply_t* info =
      xcb_screensaver_query_info_reply(connection, xcb_screensaver_query_info(connection, screen->root), nullptr);
  if (info == nullptr) return std::nullopt;  // no such extension
  const std::chrono::milliseconds idle(info->ms_since_user_input);
  std::free(info);
  return idle;
}

void InputSince::Restart() { start_ = std::chrono::steady_clock::now(); }

bool InputSince::InputCame() const {
  const std::optional<std::chrono::milliseconds> idle = TimeSinceUserInput();
  if (!idle) return false;
  // Without input since the start, the server has been idle at least that long. A margin covers
  // the two clocks' different grain.
  constexpr std::chrono::milliseconds kMargin(20);
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
  return *idle + kMargin < since;
}

}  // namespace quillora
