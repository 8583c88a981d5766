// x11_idle_service.cpp: the X server's idle time, asked when the watched time can have been reached.
#include "app/idle/x11_idle_service.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace quillora {

X11IdleService::X11IdleService(std::string display) : display_(std::move(display)) {
  wakeUp_.setSingleShot(true);
  connect(&wakeUp_, &QTimer::timeout, this, &X11IdleService::Arm);
}

X11IdleService::~X11IdleService() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

bool X11IdleService::Connect() {
  if (connection_ != nullptr) return true;
  const char* name = display_.empty() ? std::getenv("DISPLAY") : display_.c_str();
  if (name == nullptr || *name == '\0') {
    problem_ = "there is no X display (DISPLAY is not set)";
    return false;
  }
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(name, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    problem_ = std::string("the X display ") + name + " cannot be reached";
    return false;
  }
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
  if (extension == nullptr || !extension->present) {
    xcb_disconnect(connection);
    problem_ = std::string("the X server of ") + name + " has no screen saver extension";
    return false;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) {
    xcb_disconnect(connection);
    problem_ = std::string("the X display ") + name + " has no such screen";
    return false;
  }
  root_ = screens.data->root;
  connection_ = connection;
  problem_.clear();
  return true;
}

bool X11IdleService::Available() { return Connect(); }

std::optional<std::chrono::milliseconds> X11IdleService::IdleTime() {
  if (!Connect()) return std::nullopt;
  xcb_screensaver_query_info_reply_t* info =
      xcb_screensaver_query_info_reply(connection_, xcb_screensaver_query_info(connection_, root_), nullptr);
  if (info == nullptr) {
    problem_ = "the X server does not tell the idle time";
    return std::nullopt;
  }
  const std::chrono::milliseconds idle(info->ms_since_user_input);
  std::free(info);
  return idle;
}

bool X11IdleService::Watch(std::chrono::milliseconds timeout) {
  if (!Connect()) return false;
  timeout_ = timeout;
  watching_ = true;
  wakeUp_.start(0);  // from the event loop: Idle never comes from inside Watch
  return true;
}

void X11IdleService::StopWatching() {
  watching_ = false;
  wakeUp_.stop();
}

void X11IdleService::Arm() {
  if (!watching_) return;
  const std::optional<std::chrono::milliseconds> idle = IdleTime();
  if (!idle) {
    StopWatching();
    return;
  }
  if (*idle >= timeout_) {
    watching_ = false;
    emit Idle();
    return;
  }
  // The earliest moment the user can have been idle for the timeout.
  wakeUp_.start(timeout_ - *idle);
}

}  // namespace quillora
