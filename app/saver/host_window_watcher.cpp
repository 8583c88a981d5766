// host_window_watcher.cpp: structure events of the host's window through xcb.
#include "app/saver/host_window_watcher.h"

#include <xcb/xcb.h>

#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>

namespace quillora {

HostWindowWatcher::~HostWindowWatcher() {
  notifier_.reset();  // before the connection whose descriptor it watches
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

bool HostWindowWatcher::Watch(uint32_t window, std::string& error) {
  int screenNumber = 0;
  connection_ = xcb_connect(nullptr, &screenNumber);
  if (connection_ == nullptr || xcb_connection_has_error(connection_)) {
    error = "cannot open the X display";
    return false;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) {
    error = "the X display has no screen";
    return false;
  }
  root_ = screens.data->root;
  window_ = window == 0 ? root_ : window;

  // Our own event mask on the window; the host's mask on it is its own and stays.
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_generic_error_t* failure = xcb_request_check(
      connection_, xcb_change_window_attributes_checked(connection_, window_, XCB_CW_EVENT_MASK, &mask));
  xcb_get_geometry_reply_t* geometry =
      failure ? nullptr : xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), &failure);
  if (geometry == nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "there is no window 0x%x", window_);
    error = text;
    std::free(failure);
    return false;
  }
  size_ = QSize(geometry->width, geometry->height);
  std::free(geometry);

  notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &HostWindowWatcher::ReadEvents);
  // Events that came in with the replies are already queued and would not wake the notifier.
  QMetaObject::invokeMethod(this, &HostWindowWatcher::ReadEvents, Qt::QueuedConnection);
  return true;
}

void HostWindowWatcher::ReadEvents() {
  if (gone_) return;
  QSize newSize = size_;
  bool destroyed = false;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    switch (event->response_type & 0x7f) {
      case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
        if (configure->window == window_) newSize = QSize(configure->width, configure->height);
        break;
      }
      case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window_) destroyed = true;
        break;
      default: break;
    }
    std::free(event);
  }
  if (destroyed || xcb_connection_has_error(connection_)) {
    gone_ = true;
    notifier_->setEnabled(false);
    emit Gone();
    return;
  }
  // Only the last of a run of size changes counts.
  if (newSize != size_) {
    size_ = newSize;
    emit Resized(size_);
  }
}

}  // namespace quillora
