// idle_compositor.cpp: the tests' Wayland server: its globals, its records of what clients ask, and its thread.
#include "tests/app/idle/idle_compositor.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <wayland-server.h>

#include <algorithm>

#include "ext-idle-notify-v1-server-protocol.h"

namespace quillora {

struct IdleCompositor::Callbacks {
  static IdleCompositor* Of(wl_resource* resource) {
    return static_cast<IdleCompositor*>(wl_resource_get_user_data(resource));
  }
  static void Destroy(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

  // A seat without devices: nothing is ever asked of it but to be named.
  static void GetDevice(wl_client*, wl_resource*, uint32_t) {}
  static void SeatGone(wl_resource* resource) { std::erase(Of(resource)->seats_, resource); }
  static void BindSeat(wl_client* client, void* data, uint32_t version, uint32_t id) {
    auto* compositor = static_cast<IdleCompositor*>(data);
    wl_resource* resource = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(resource, &seatImplementation, compositor, SeatGone);
    compositor->seats_.push_back(resource);
    wl_seat_send_capabilities(resource, 0);
  }

  static void GetIdleNotification(wl_client* client, wl_resource* notifier, uint32_t id, uint32_t timeout,
                                  wl_resource* seatResource) {
    IdleCompositor* compositor = Of(notifier);
    wl_resource* resource = wl_resource_create(client, &ext_idle_notification_v1_interface, 1, id);
    wl_resource_set_implementation(resource, &notificationImplementation, compositor, NotificationGone);
    compositor->notificationResources_.push_back(resource);
    const bool onTheSeat = std::ranges::find(compositor->seats_, seatResource) != compositor->seats_.end() &&
                           wl_resource_get_client(seatResource) == client;
    std::lock_guard lock(compositor->mutex_);
    compositor->notifications_.push_back({timeout, onTheSeat, false});
  }
  static void BindNotifier(wl_client* client, void* data, uint32_t version, uint32_t id) {
    wl_resource* resource = wl_resource_create(client, &ext_idle_notifier_v1_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(resource, &notifierImplementation, data, nullptr);
  }

  static size_t IndexOf(IdleCompositor* compositor, wl_resource* resource) {
    const auto& resources = compositor->notificationResources_;
    return static_cast<size_t>(std::ranges::find(resources, resource) - resources.begin());
  }
  static void DestroyNotification(wl_client*, wl_resource* resource) {
    IdleCompositor* compositor = Of(resource);
    {
      std::lock_guard lock(compositor->mutex_);
      compositor->notifications_[IndexOf(compositor, resource)].destroyed = true;
    }
    wl_resource_destroy(resource);
  }
  // Gone by its destroy request or with its client.
  static void NotificationGone(wl_resource* resource) {
    IdleCompositor* compositor = Of(resource);
    compositor->notificationResources_[IndexOf(compositor, resource)] = nullptr;
  }

  // Only wakes the server's thread: the commands run once the turn's requests are handled.
  static int WakeUp(int fd, uint32_t, void*) {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(fd, &count, sizeof count);
    return 0;
  }

  static constexpr struct wl_seat_interface seatImplementation { GetDevice, GetDevice, GetDevice, Destroy };
  static constexpr struct ext_idle_notifier_v1_interface notifierImplementation { Destroy, GetIdleNotification };
  static constexpr struct ext_idle_notification_v1_interface notificationImplementation { DestroyNotification };
};

IdleCompositor::IdleCompositor(Offers offers) : display_(wl_display_create()) {
  if (const char* name = wl_display_add_socket_auto(display_)) socketName_ = name;
  if (offers.seat) {
    seatGlobal_ = wl_global_create(display_, &wl_seat_interface, wl_seat_interface.version, this, Callbacks::BindSeat);
  }
  if (offers.idleNotifier) {
    notifierGlobal_ = wl_global_create(display_, &ext_idle_notifier_v1_interface, 1, this, Callbacks::BindNotifier);
  }
  wakeUpFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  wakeUp_ =
      wl_event_loop_add_fd(wl_display_get_event_loop(display_), wakeUpFd_, WL_EVENT_READABLE, Callbacks::WakeUp, this);
  thread_ = std::thread([this] { Serve(); });
}

IdleCompositor::~IdleCompositor() {
  Stop();
  wl_event_source_remove(wakeUp_);
  wl_display_destroy(display_);
  close(wakeUpFd_);
}

std::vector<IdleCompositor::Notification> IdleCompositor::Notifications() const {
  std::lock_guard lock(mutex_);
  return notifications_;
}

void IdleCompositor::Sync() {
  // The command's wake-up comes after the client's requests, and a turn runs its commands after
  // the requests it read.
  Run([] {});
}

void IdleCompositor::SendIdled(size_t notification) {
  Run([this, notification] {
    if (notification < notificationResources_.size() && notificationResources_[notification] != nullptr) {
      ext_idle_notification_v1_send_idled(notificationResources_[notification]);
    }
  });
}

void IdleCompositor::SendResumed(size_t notification) {
  Run([this, notification] {
    if (notification < notificationResources_.size() && notificationResources_[notification] != nullptr) {
      ext_idle_notification_v1_send_resumed(notificationResources_[notification]);
    }
  });
}

void IdleCompositor::WithdrawSeat() {
  Run([this] {
    if (seatGlobal_ != nullptr) wl_global_destroy(seatGlobal_);
    seatGlobal_ = nullptr;
  });
}

void IdleCompositor::WithdrawIdleNotifier() {
  Run([this] {
    if (notifierGlobal_ != nullptr) wl_global_destroy(notifierGlobal_);
    notifierGlobal_ = nullptr;
  });
}

void IdleCompositor::Stop() {
  Run([this] {
    wl_display_destroy_clients(display_);
    serving_ = false;
  });
  if (thread_.joinable()) thread_.join();
}

void IdleCompositor::Run(std::function<void()> command) {
  std::unique_lock lock(mutex_);
  if (stopped_) return;
  queue_.push_back(std::move(command));
  const uint64_t ticket = ++posted_;
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wakeUpFd_, &one, sizeof one);
  turnDone_.wait(lock, [&] { return done_ >= ticket || stopped_; });
}

void IdleCompositor::RunQueuedCommands() {
  std::vector<std::function<void()>> commands;
  {
    std::lock_guard lock(mutex_);
    commands.swap(queue_);
    ranThisTurn_ = posted_;
  }
  for (const std::function<void()>& command : commands) command();
}

void IdleCompositor::Serve() {
  wl_event_loop* loop = wl_display_get_event_loop(display_);
  while (serving_) {
    wl_event_loop_dispatch(loop, -1);
    RunQueuedCommands();
    // A command is done once what it made has been sent.
    wl_display_flush_clients(display_);
    {
      std::lock_guard lock(mutex_);
      done_ = ranThisTurn_;
    }
    turnDone_.notify_all();
  }
  std::lock_guard lock(mutex_);
  stopped_ = true;
  turnDone_.notify_all();
}

}  // namespace quillora
