// wayland_idle_service.h: WaylandIdleService, the user's idle time from the compositor's ext-idle-notify-v1.
#pragma once

#include <QSocketNotifier>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/idle/idle_service.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;

namespace quillora {

// Connects to the compositor of WAYLAND_DISPLAY with libwayland-client itself (so it needs no Qt
// platform plugin), binds its first seat and its idle notifier, and asks for one idle
// notification at a time. The connection's socket is watched by the event loop; every event is
// read and dispatched as it comes. A connection that breaks, or a compositor that withdraws the
// seat or the notifier, leaves the service unavailable, with Problem() saying why, and emits Lost.
class WaylandIdleService : public IdleService {
  Q_OBJECT

 public:
  WaylandIdleService();
  ~WaylandIdleService() override;
  WaylandIdleService(const WaylandIdleService&) = delete;
  WaylandIdleService& operator=(const WaylandIdleService&) = delete;

  bool Available() override { return notifier_ != nullptr && seat_ != nullptr; }
  // The compositor's timeout is in whole milliseconds, up to 2^32 - 1; a longer one is cut to that.
  bool Watch(std::chrono::milliseconds timeout) override;
  void StopWatching() override;
  std::string Name() const override { return "the Wayland compositor's idle notifier (ext-idle-notify-v1)"; }

 private:
  // The listeners libwayland-client calls, with this service as their data.
  struct Callbacks;

  // Connects, binds the globals and sets problem_ when any is missing.
  void Connect();
  // Reads what the compositor sent, dispatches it and sends what the handlers asked; then tells
  // of an idle notification or a lost service, as the last thing it does.
  void OnReadable();
  // Sends the requests made since the last flush; false, with the service given up, on a broken
  // connection.
  bool Flush();
  // Gives the service up: every object and the connection go, and problem_ says why.
  void GiveUp(std::string problem);
  void DestroyNotification();

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  uint32_t seatName_ = 0;  // the registry's names of the bound globals
  ext_idle_notifier_v1* notifier_ = nullptr;
  uint32_t notifierName_ = 0;
  ext_idle_notification_v1* notification_ = nullptr;
  std::unique_ptr<QSocketNotifier> readable_;
  // Set by the listeners while events are dispatched, acted on once dispatching is over.
  bool idled_ = false;
  std::string withdrawn_;
};

}  // namespace quillora
