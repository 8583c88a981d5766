// wayland_idle_service.cpp: the compositor's idle notifications, read from its socket as they come.
#include "app/idle/wayland_idle_service.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "ext-idle-notify-v1-client-protocol.h"

namespace quillora {

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

struct WaylandIdleService::Callbacks {
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* service = static_cast<WaylandIdleService*>(data);
    // Version 1 of both is all the service asks of them.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && service->seat_ == nullptr) {
      service->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
      service->seatName_ = name;
    } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0 && service->notifier_ == nullptr) {
      service->notifier_ =
          static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
      service->notifierName_ = name;
    }
  }

  static void GlobalRemove(void* data, wl_registry*, uint32_t name) {
    auto* service = static_cast<WaylandIdleService*>(data);
    if (service->seat_ != nullptr && name == service->seatName_) {
      service->withdrawn_ = "the Wayland compositor withdrew its seat";
    } else if (service->notifier_ != nullptr && name == service->notifierName_) {
      service->withdrawn_ = "the Wayland compositor withdrew its idle notifier (ext-idle-notify-v1)";
    }
  }

  static void Idled(void* data, ext_idle_notification_v1*) {
    auto* service = static_cast<WaylandIdleService*>(data);
    // libwayland-client drops the events of a notification already destroyed, so this is the
    // current one. One idle time, one notification: the next Watch asks anew.
    service->DestroyNotification();
    service->idled_ = true;
  }

  // The user came back: nothing to do, the watch ended with idled.
  static void Resumed(void*, ext_idle_notification_v1*) {}

  static constexpr wl_registry_listener registryListener{Global, GlobalRemove};
  static constexpr ext_idle_notification_v1_listener notificationListener{Idled, Resumed};
};

WaylandIdleService::WaylandIdleService() { Connect(); }

WaylandIdleService::~WaylandIdleService() { GiveUp({}); }

void WaylandIdleService::Connect() {
  // libwayland-client would fall back on "wayland-0"; a session that names no display has none.
  if (!Set("WAYLAND_DISPLAY") && !Set("WAYLAND_SOCKET")) {
    problem_ = "there is no Wayland display: WAYLAND_DISPLAY is not set";
    return;
  }
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) {
    const int error = errno;
    const std::string name = Set("WAYLAND_SOCKET") ? "given in WAYLAND_SOCKET" : std::getenv("WAYLAND_DISPLAY");
    problem_ = "cannot connect to the Wayland display " + name + ": " + std::strerror(error);
    return;
  }
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &Callbacks::registryListener, this);
  // One round trip: the compositor has announced all of its globals by its answer.
  if (wl_display_roundtrip(display_) < 0) {
    GiveUp(std::string("the Wayland compositor did not answer: ") + std::strerror(wl_display_get_error(display_)));
    return;
  }
  if (notifier_ == nullptr) {
    GiveUp(
        "the Wayland compositor does not offer ext-idle-notify-v1; on an older compositor such as sway 1.7, "
        "start the saver from swayidle instead: swayidle -w timeout SECONDS scrlsave");
    return;
  }
  if (seat_ == nullptr) {
    GiveUp("the Wayland compositor offers no seat to watch");
    return;
  }
  if (!withdrawn_.empty()) {
    GiveUp(withdrawn_);
    return;
  }
  readable_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
  connect(readable_.get(), &QSocketNotifier::activated, this, &WaylandIdleService::OnReadable);
}

bool WaylandIdleService::Watch(std::chrono::milliseconds timeout) {
  if (!Available()) return false;
  DestroyNotification();
  using Count = std::chrono::milliseconds::rep;
  const auto milliseconds =
      static_cast<uint32_t>(std::clamp<Count>(timeout.count(), 0, std::numeric_limits<uint32_t>::max()));
  notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, milliseconds, seat_);
  ext_idle_notification_v1_add_listener(notification_, &Callbacks::notificationListener, this);
  return Flush();
}

void WaylandIdleService::StopWatching() {
  if (notification_ == nullptr) return;
  DestroyNotification();
  Flush();
}

void WaylandIdleService::OnReadable() {
  // Events queued already (prepare_read refuses then) are dispatched with the ones read now.
  if (wl_display_prepare_read(display_) == 0) wl_display_read_events(display_);
  if (wl_display_dispatch_pending(display_) < 0 || wl_display_get_error(display_) != 0) {
    const int error = wl_display_get_error(display_);
    std::string problem = "lost the connection to the Wayland compositor (" + std::string(std::strerror(error)) + ")";
    if (error == EPROTO) {
      const wl_interface* interface = nullptr;
      const uint32_t code = wl_display_get_protocol_error(display_, &interface, nullptr);
      problem = "the Wayland compositor ended the connection for protocol error " + std::to_string(code) + " on " +
                (interface != nullptr ? interface->name : "the display");
    }
    GiveUp(std::move(problem));
    emit Lost();
    return;
  }
  if (!withdrawn_.empty()) {
    GiveUp(withdrawn_);
    emit Lost();
    return;
  }
  const bool idled = std::exchange(idled_, false);
  if (!Flush()) {
    emit Lost();
    return;
  }
  // Last: a slot may watch again, or delete this service.
  if (idled) emit Idle();
}

bool WaylandIdleService::Flush() {
  if (wl_display_flush(display_) >= 0) return true;
  const int error = errno;
  // The socket is full: what is left goes with the next flush.
  if (error == EAGAIN) return true;
  GiveUp("lost the connection to the Wayland compositor (" + std::string(std::strerror(error)) + ")");
  return false;
}

void WaylandIdleService::GiveUp(std::string problem) {
  readable_.reset();
  DestroyNotification();
  if (notifier_ != nullptr) ext_idle_notifier_v1_destroy(notifier_);
  notifier_ = nullptr;
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  seat_ = nullptr;
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  registry_ = nullptr;
  if (display_ != nullptr) wl_display_disconnect(display_);
  display_ = nullptr;
  problem_ = std::move(problem);
}

void WaylandIdleService::DestroyNotification() {
  if (notification_ != nullptr) ext_idle_notification_v1_destroy(notification_);
  notification_ = nullptr;
}

}  // namespace quillora
