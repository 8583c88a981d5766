// idle_watcher_test.cpp: the watcher's turns with a service of the test's own, and the X server's idle time under Xvfb.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/idle/configured_idle_delay.h"
#include "app/idle/idle_service.h"
#include "app/idle/idle_watcher.h"
#include "app/idle/x11_idle_service.h"
#include "platform/settings_directory.h"
#include "settings/records/an_params.h"
#include "tests/support/x_server.h"

namespace quillora {
namespace {

using std::chrono::milliseconds;

// Says Idle when the test says so, and records the watches asked of it.
class ScriptedIdleService : public IdleService {
 public:
  bool Available() override { return available; }
  bool Watch(milliseconds timeout) override {
    watches.push_back(timeout);
    return available;
  }
  void StopWatching() override {}
  std::string Name() const override { return "the test's idle service"; }
  void BecomeIdle() { emit Idle(); }

  bool available = true;
  std::vector<milliseconds> watches;
};

// A saver that writes a line to a file each time it runs, then ends at once or waits for SIGTERM.
class IdleWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = (std::filesystem::temp_directory_path() / ("quillora-idle-" + std::to_string(getpid()))).string();
    std::filesystem::remove(log_);
  }
  void TearDown() override { std::filesystem::remove(log_); }

  SaverProcess Saver(bool waits) const {
    const QString script =
        QStringLiteral("echo ran >> '%1'%2").arg(QString::fromStdString(log_), waits ? "; exec sleep 60" : "");
    return {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}};
  }
  int Runs() const {
    std::ifstream in(log_);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }

  std::string log_;
};

TEST_F(IdleWatcherTest, IdleStartsTheSaverAndItsEndStartsTheWaitAgain) {
  ScriptedIdleService service;
  SaverProcess saver = Saver(false);
  IdleWatcher watcher(service, saver, std::chrono::minutes(10));
  ASSERT_TRUE(watcher.Start());
  ASSERT_EQ(service.watches, std::vector<milliseconds>{milliseconds(600000)});

  service.BecomeIdle();
  EXPECT_EQ(watcher.SaversStarted(), 1);
  // The saver ends at once: the watcher asks for the next idle time.
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.watches.size() == 2; }, 5000));
  EXPECT_EQ(Runs(), 1);
  service.BecomeIdle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.watches.size() == 3; }, 5000));
  EXPECT_EQ(Runs(), 2);
}

TEST_F(IdleWatcherTest, IdleWhileTheSaverRunsStartsNoSecondSaver) {
  ScriptedIdleService service;
  SaverProcess saver = Saver(true);
  IdleWatcher watcher(service, saver, milliseconds(1000));
  ASSERT_TRUE(watcher.Start());
  service.BecomeIdle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Runs() == 1; }, 5000));
  service.BecomeIdle();
  EXPECT_EQ(watcher.SaversStarted(), 1);
  EXPECT_EQ(service.watches.size(), 1u) << "nothing is asked while the saver runs";
  saver.Stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.watches.size() == 2; }, 5000));
}

// A delay changed in the configuration: a waiting watcher waits anew with it; a running saver is
// left alone, and the wait after it has the new delay.
TEST_F(IdleWatcherTest, ANewDelayRestartsTheWaitButNeverTheSaver) {
  ScriptedIdleService service;
  SaverProcess saver = Saver(true);
  IdleWatcher watcher(service, saver, milliseconds(60000));
  ASSERT_TRUE(watcher.Start());
  watcher.SetDelay(milliseconds(120000));
  EXPECT_EQ(service.watches, (std::vector<milliseconds>{milliseconds(60000), milliseconds(120000)}));

  service.BecomeIdle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Runs() == 1; }, 5000));
  watcher.SetDelay(milliseconds(180000));
  EXPECT_EQ(service.watches.size(), 2u) << "nothing is asked while the saver runs";
  saver.Stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.watches.size() == 3; }, 5000));
  EXPECT_EQ(service.watches.back(), milliseconds(180000));
}

// The delay follows the settings file as the configuration dialog replaces it.
TEST(ConfiguredIdleDelayTest, FollowsIdleMinutesAsTheSettingsFileChanges) {
  char pattern[] = "/tmp/quillora-idle-settings-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  SetSettingsDirectory(pattern);
  {
    AnParams params(true);
    params.IdleMinutes = 5;
    ASSERT_TRUE(params.Store());
  }
  ConfiguredIdleDelay delay;
  EXPECT_EQ(delay.Minutes(), 5);
  std::vector<int> changes;
  QObject::connect(&delay, &ConfiguredIdleDelay::Changed, [&](int minutes) { changes.push_back(minutes); });
  {
    AnParams params(true);
    params.IdleMinutes = 7;
    ASSERT_TRUE(params.Store());
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.empty(); }, 5000));
  EXPECT_EQ(changes, std::vector<int>{7});
  EXPECT_EQ(delay.Minutes(), 7);
  {
    AnParams params(true);
    params.Delay = 9;  // another key: no new delay
    ASSERT_TRUE(params.Store());
  }
  QTest::qWait(200);
  EXPECT_EQ(changes, std::vector<int>{7});
  SetSettingsDirectory({});
  std::filesystem::remove_all(pattern);
}

TEST_F(IdleWatcherTest, AServiceThatDoesNotAnswerDoesNotStart) {
  ScriptedIdleService service;
  service.available = false;
  SaverProcess saver = Saver(false);
  IdleWatcher watcher(service, saver, milliseconds(1000));
  EXPECT_FALSE(watcher.Start());
  EXPECT_TRUE(service.watches.empty());
}

TEST(X11IdleServiceTest, TellsIdleOnceTheXServerHasSeenNoInputForTheTimeout) {
  XServer server;
  if (!server.Started()) GTEST_SKIP() << "Xvfb is not installed";
  X11IdleService service(server.Display());
  ASSERT_TRUE(service.Available()) << service.Problem();

  server.PressKey(38);
  server.Sync();
  const std::optional<milliseconds> afterInput = service.IdleTime();
  ASSERT_TRUE(afterInput);

  int idles = 0;
  QObject::connect(&service, &IdleService::Idle, [&] { ++idles; });
  ASSERT_TRUE(service.Watch(milliseconds(300)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return idles == 1; }, 10000));
  EXPECT_GE(*service.IdleTime(), milliseconds(300));
  QTest::qWait(50);
  EXPECT_EQ(idles, 1) << "a watch tells once";

  // Input starts the count again.
  server.MovePointer(10, 10);
  server.Sync();
  EXPECT_LT(*service.IdleTime(), milliseconds(300));
}

TEST(X11IdleServiceTest, NoDisplayIsNoService) {
  X11IdleService service(":9999");
  EXPECT_FALSE(service.Available());
  EXPECT_NE(service.Problem().find(":9999"), std::string::npos);
}

}  // namespace
}  // namespace quillora
