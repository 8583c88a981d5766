// mutter_idle_test.cpp: GNOME's idle monitor, as a headless mutter on a private session bus offers it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <cstdlib>

#include "app/idle/idle_service.h"
#include "app/idle/mutter_idle_service.h"

namespace quillora {
namespace {

using std::chrono::milliseconds;

// Run by with_mutter.sh, which starts the bus and the compositor; skipped anywhere else.
bool UnderMutter() { return std::getenv("QUILLORA_UNDER_MUTTER") != nullptr; }

TEST(MutterIdleServiceTest, AnIdleWatchFiresOnceTheCompositorSawNoInputForItsInterval) {
  if (!UnderMutter()) GTEST_SKIP() << "needs with_mutter.sh (a headless mutter on a session bus of its own)";
  MutterIdleService service;
  ASSERT_TRUE(service.Available()) << service.Problem();
  int idles = 0;
  QObject::connect(&service, &IdleService::Idle, [&] { ++idles; });
  ASSERT_TRUE(service.Watch(milliseconds(400))) << service.Problem();
  ASSERT_TRUE(QTest::qWaitFor([&] { return idles == 1; }, 10000));
  // The watch is gone once it fired: a new one fires again.
  ASSERT_TRUE(service.Watch(milliseconds(400)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return idles == 2; }, 10000));
}

TEST(MutterIdleServiceTest, WithoutGnomeOnTheBusThereIsNoService) {
  if (UnderMutter()) GTEST_SKIP() << "GNOME's idle monitor is on this bus";
  MutterIdleService service(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "quillora-test"));
  if (service.Available()) GTEST_SKIP() << "this session runs GNOME";
  EXPECT_FALSE(service.Problem().empty());
}

}  // namespace
}  // namespace quillora

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
