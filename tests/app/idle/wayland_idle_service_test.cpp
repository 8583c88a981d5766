// wayland_idle_service_test.cpp: the ext-idle-notify-v1 service against the tests' own compositor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtGlobal>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/idle/wayland_idle_service.h"
#include "tests/app/idle/idle_compositor.h"

namespace quillora {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// The service under test, and how many times it told of each thing.
struct Watched {
  Watched() {
    QObject::connect(&service, &IdleService::Idle, [this] { ++idle; });
    QObject::connect(&service, &IdleService::Lost, [this] { ++lost; });
  }
  WaylandIdleService service;
  int idle = 0;
  int lost = 0;
};

class WaylandIdleServiceTest : public ::testing::Test {
 protected:
  // Every test has a runtime directory of its own, for its compositor's socket, and starts with
  // no Wayland display named.
  void SetUp() override {
    ASSERT_TRUE(runtimeDirectory_.isValid());
    for (const char* variable : {"XDG_RUNTIME_DIR", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"}) {
      saved_.emplace_back(variable,
                          qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable)) : std::nullopt);
    }
    qputenv("XDG_RUNTIME_DIR", runtimeDirectory_.path().toLocal8Bit());
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("WAYLAND_SOCKET");
  }
  void TearDown() override {
    for (const auto& [variable, value] : saved_) {
      if (value) {
        qputenv(variable, *value);
      } else {
        qunsetenv(variable);
      }
    }
  }

  // A compositor on a socket in the runtime directory, named in WAYLAND_DISPLAY.
  static std::unique_ptr<IdleCompositor> StartCompositor(IdleCompositor::Offers offers = {}) {
    auto compositor = std::make_unique<IdleCompositor>(offers);
    EXPECT_FALSE(compositor->SocketName().empty());
    qputenv("WAYLAND_DISPLAY", QByteArray::fromStdString(compositor->SocketName()));
    return compositor;
  }

  // Runs the event loop and lets the compositor handle what it was sent, in turns, until done
  // holds; false when it does not within 100 turns. Nothing waits on the clock.
  static bool DriveUntil(IdleCompositor& compositor, const std::function<bool()>& done) {
    for (int turn = 0; turn < 100 && !done(); ++turn) {
      QCoreApplication::processEvents();
      compositor.Sync();
    }
    return done();
  }

 private:
  QTemporaryDir runtimeDirectory_;
  std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

TEST_F(WaylandIdleServiceTest, IsUnavailableWhereItCannotWatch) {
  struct Case {
    const char* name;
    std::optional<IdleCompositor::Offers> compositor;  // none: no compositor runs
    const char* display;                               // WAYLAND_DISPLAY when no compositor runs
    std::vector<std::string> problem;                  // what Problem() says, among other things
  };
  const Case cases[] = {
      {"no Wayland display", std::nullopt, nullptr, {"WAYLAND_DISPLAY is not set"}},
      {"nothing listens on the display's socket",
       std::nullopt,
       "wayland-nothing",
       {"cannot connect", "wayland-nothing"}},
      {"a compositor without the idle protocol, as sway 1.7",
       IdleCompositor::Offers{.seat = true, .idleNotifier = false},
       nullptr,
       {"does not offer ext-idle-notify-v1", "sway 1.7", "swayidle -w timeout SECONDS scrlsave"}},
      {"a compositor without a seat",
       IdleCompositor::Offers{.seat = false, .idleNotifier = true},
       nullptr,
       {"no seat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qunsetenv("WAYLAND_DISPLAY");
    if (c.display != nullptr) qputenv("WAYLAND_DISPLAY", c.display);
    std::unique_ptr<IdleCompositor> compositor = c.compositor ? StartCompositor(*c.compositor) : nullptr;
    Watched watched;
    EXPECT_FALSE(watched.service.Available());
    for (const std::string& words : c.problem) EXPECT_THAT(watched.service.Problem(), HasSubstr(words));
    EXPECT_FALSE(watched.service.Watch(10min));
    EXPECT_FALSE(watched.service.Problem().empty());
    if (compositor) {
      compositor->Sync();
      EXPECT_TRUE(compositor->Notifications().empty());
    }
  }
}

TEST_F(WaylandIdleServiceTest, WatchAsksForANotificationOnTheSeatWithTheTimeoutInMilliseconds) {
  struct Case {
    const char* name;
    std::chrono::milliseconds timeout;
    uint32_t timeoutMs;
  };
  const Case cases[] = {
      {"ten minutes", 10min, 600000},
      {"a second", 1s, 1000},
      {"a millisecond", 1ms, 1},
      {"none", 0ms, 0},
      {"a negative time, as none", -5ms, 0},
      {"longer than the protocol carries, cut to its longest", 2000h, UINT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<IdleCompositor> compositor = StartCompositor();
    Watched watched;
    ASSERT_TRUE(watched.service.Available()) << watched.service.Problem();
    EXPECT_EQ(watched.service.Problem(), "");
    ASSERT_TRUE(watched.service.Watch(c.timeout));
    compositor->Sync();
    const std::vector<IdleCompositor::Notification> made = compositor->Notifications();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].timeoutMs, c.timeoutMs);
    EXPECT_TRUE(made[0].onTheSeat);
    EXPECT_FALSE(made[0].destroyed);
    EXPECT_EQ(watched.idle, 0);
  }
}

TEST_F(WaylandIdleServiceTest, IdleIsToldOncePerWatch) {
  std::unique_ptr<IdleCompositor> compositor = StartCompositor();
  Watched watched;
  ASSERT_TRUE(watched.service.Watch(5min));
  // Idle, back and idle again, all sent before the service reads any: it tells of the first alone
  // and ends the notification.
  compositor->SendIdled(0);
  compositor->SendResumed(0);
  compositor->SendIdled(0);
  EXPECT_TRUE(DriveUntil(*compositor, [&] {
    const std::vector<IdleCompositor::Notification> made = compositor->Notifications();
    return !made.empty() && made[0].destroyed;
  }));
  EXPECT_EQ(watched.idle, 1);

  // The next Watch asks anew, and its idle time is told too.
  ASSERT_TRUE(watched.service.Watch(5min));
  compositor->SendIdled(1);
  EXPECT_TRUE(DriveUntil(*compositor, [&] { return watched.idle == 2; }));
  const std::vector<IdleCompositor::Notification> made = compositor->Notifications();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_TRUE(made[1].destroyed);
  EXPECT_EQ(watched.lost, 0);
  EXPECT_TRUE(watched.service.Available());
}

TEST_F(WaylandIdleServiceTest, AWatchEndsWithANewWatchOrStopWatching) {
  struct Case {
    const char* name;
    std::function<void(WaylandIdleService&)> end;
    size_t madeThen;  // notifications made by then
  };
  const Case cases[] = {
      {"a new Watch", [](WaylandIdleService& service) { EXPECT_TRUE(service.Watch(2min)); }, 2},
      {"StopWatching", [](WaylandIdleService& service) { service.StopWatching(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<IdleCompositor> compositor = StartCompositor();
    Watched watched;
    ASSERT_TRUE(watched.service.Watch(1min));
    // An idle time of the first watch, waiting in the socket when it ends: it is not told.
    compositor->SendIdled(0);
    c.end(watched.service);
    EXPECT_TRUE(DriveUntil(*compositor, [&] {
      const std::vector<IdleCompositor::Notification> made = compositor->Notifications();
      return made.size() == c.madeThen && made[0].destroyed;
    }));
    EXPECT_EQ(watched.idle, 0);
    std::vector<IdleCompositor::Notification> made = compositor->Notifications();
    ASSERT_EQ(made.size(), c.madeThen);
    EXPECT_EQ(made[0].timeoutMs, 60000u);
    if (c.madeThen == 2) {
      EXPECT_EQ(made[1].timeoutMs, 120000u);
      EXPECT_TRUE(made[1].onTheSeat);
      EXPECT_FALSE(made[1].destroyed);
    }

    // The service watches on: a further Watch ends whatever is left and is told of its idle time.
    ASSERT_TRUE(watched.service.Watch(3min));
    compositor->SendIdled(c.madeThen);
    EXPECT_TRUE(DriveUntil(*compositor, [&] { return watched.idle == 1; }));
    made = compositor->Notifications();
    ASSERT_EQ(made.size(), c.madeThen + 1);
    for (const IdleCompositor::Notification& notification : made) EXPECT_TRUE(notification.destroyed);
    EXPECT_EQ(made.back().timeoutMs, 180000u);
  }
}

TEST_F(WaylandIdleServiceTest, ACompositorThatGoesAwayLeavesItUnavailable) {
  struct Case {
    const char* name;
    void (IdleCompositor::*goAway)();
    const char* problem;
  };
  const Case cases[] = {
      {"the compositor ends", &IdleCompositor::Stop, "lost the connection to the Wayland compositor"},
      {"the compositor withdraws its seat", &IdleCompositor::WithdrawSeat, "withdrew its seat"},
      {"the compositor withdraws its idle notifier", &IdleCompositor::WithdrawIdleNotifier,
       "withdrew its idle notifier (ext-idle-notify-v1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<IdleCompositor> compositor = StartCompositor();
    Watched watched;
    ASSERT_TRUE(watched.service.Watch(10min));
    ((*compositor).*c.goAway)();
    EXPECT_TRUE(DriveUntil(*compositor, [&] { return !watched.service.Available(); }));
    EXPECT_EQ(watched.lost, 1);
    EXPECT_EQ(watched.idle, 0);
    EXPECT_THAT(watched.service.Problem(), HasSubstr(c.problem));
    EXPECT_FALSE(watched.service.Watch(10min));
    EXPECT_THAT(watched.service.Problem(), HasSubstr(c.problem));
    compositor->Sync();
    EXPECT_EQ(compositor->Notifications().size(), 1u);
  }
}

}  // namespace
}  // namespace quillora
