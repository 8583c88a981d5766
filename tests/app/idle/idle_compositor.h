// idle_compositor.h: IdleCompositor, a Wayland server of the tests' own that offers a seat and ext-idle-notify-v1.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct wl_display;
struct wl_event_source;
struct wl_global;
struct wl_resource;

namespace quillora {

// Listens on a socket of its own in XDG_RUNTIME_DIR (set it first) and serves it from a thread of
// its own, so that a client in the test's thread may wait on it. It records the idle
// notifications its clients make and sends their events when the test says so. Every command
// returns once the server has handled the requests sent to it before the call, carried the command
// out and sent what it made.
class IdleCompositor {
 public:
  // The globals it offers.
  struct Offers {
    bool seat = true;
    bool idleNotifier = true;
  };
  // One ext_idle_notification_v1 a client made, in the order made.
  struct Notification {
    uint32_t timeoutMs = 0;
    bool onTheSeat = false;  // made for the seat the same client bound
    bool destroyed = false;  // by the client's destroy request
  };

  explicit IdleCompositor(Offers offers);
  ~IdleCompositor();
  IdleCompositor(const IdleCompositor&) = delete;
  IdleCompositor& operator=(const IdleCompositor&) = delete;

  // The name for WAYLAND_DISPLAY; empty when no socket could be made.
  const std::string& SocketName() const { return socketName_; }
  std::vector<Notification> Notifications() const;

  // Only what every command does first: handles the requests sent to it before the call.
  void Sync();
  // The notification's events (index into Notifications()); nothing when it is destroyed.
  void SendIdled(size_t notification);
  void SendResumed(size_t notification);
  // Takes the global away, as a compositor does when a seat or a protocol goes.
  void WithdrawSeat();
  void WithdrawIdleNotifier();
  // Closes every client's connection and stops serving.
  void Stop();

 private:
  struct Callbacks;

  // Runs the command on the server's thread and returns once it ran and its events were sent.
  void Run(std::function<void()> command);
  void Serve();
  void RunQueuedCommands();

  wl_display* display_ = nullptr;
  wl_event_source* wakeUp_ = nullptr;
  int wakeUpFd_ = -1;  // an eventfd that tells the server's thread of new commands
  std::string socketName_;
  wl_global* seatGlobal_ = nullptr;
  wl_global* notifierGlobal_ = nullptr;
  // The server's thread alone touches these.
  std::vector<wl_resource*> seats_;
  std::vector<wl_resource*> notificationResources_;  // null once destroyed
  uint64_t ranThisTurn_ = 0;
  bool serving_ = true;

  mutable std::mutex mutex_;
  std::condition_variable turnDone_;
  // Guarded by mutex_.
  std::vector<Notification> notifications_;
  std::vector<std::function<void()>> queue_;
  uint64_t posted_ = 0;  // commands posted, and commands run with their events sent
  uint64_t done_ = 0;
  bool stopped_ = false;

  std::thread thread_;
};

}  // namespace quillora
