// mutter_idle_service.h: MutterIdleService, GNOME's idle monitor (org.gnome.Mutter.IdleMonitor) on the session bus.
#pragma once

#include <QDBusConnection>
#include <chrono>
#include <cstdint>
#include <string>

#include "app/idle/idle_service.h"

namespace quillora {

// GNOME's compositor, on Wayland and on X11, watches the user's idle time itself: AddIdleWatch
// asks it to send WatchFired once the user has been idle for an interval, RemoveWatch withdraws
// the watch. The session's own blanking and locking stay GNOME's.
class MutterIdleService : public IdleService {
  Q_OBJECT

 public:
  static constexpr const char* kService = "org.gnome.Mutter.IdleMonitor";
  static constexpr const char* kPath = "/org/gnome/Mutter/IdleMonitor/Core";
  static constexpr const char* kInterface = "org.gnome.Mutter.IdleMonitor";

  // bus: the session bus by default.
  explicit MutterIdleService(QDBusConnection bus = QDBusConnection::sessionBus());
  ~MutterIdleService() override;

  bool Available() override;
  bool Watch(std::chrono::milliseconds timeout) override;
  void StopWatching() override;
  std::string Name() const override { return "GNOME's idle monitor (org.gnome.Mutter.IdleMonitor)"; }

 private slots:
  void OnWatchFired(uint id);

 private:
  QDBusConnection bus_;
  bool subscribed_ = false;
  uint watch_ = 0;  // the watch asked for, 0 for none
};

}  // namespace quillora
