// x11_idle_service.h: X11IdleService, the user's idle time from the X server's screen-saver extension.
#pragma once

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/idle/idle_service.h"

struct xcb_connection_t;

namespace quillora {

// Asks the X server of DISPLAY, through its screen-saver extension, how long ago the user's last
// input was, and wakes up exactly when the watched idle time can have been reached: once the
// remaining time has passed it asks again, and either the user has been idle that long or the
// input since then sets the next wake-up. The server's own blanking is left as it is.
class X11IdleService : public IdleService {
  Q_OBJECT

 public:
  // display: the X display to ask, DISPLAY when empty.
  explicit X11IdleService(std::string display = {});
  ~X11IdleService() override;

  bool Available() override;
  bool Watch(std::chrono::milliseconds timeout) override;
  void StopWatching() override;
  std::string Name() const override { return "the X server's screen saver extension"; }

  // How long ago the user's last input was, or nothing when the server cannot be asked.
  std::optional<std::chrono::milliseconds> IdleTime();

 private:
  bool Connect();
  // Wakes up when the watch's idle time is reached, or emits Idle when it is.
  void Arm();

  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  uint32_t root_ = 0;
  std::chrono::milliseconds timeout_{0};
  bool watching_ = false;
  QTimer wakeUp_;
};

}  // namespace quillora
