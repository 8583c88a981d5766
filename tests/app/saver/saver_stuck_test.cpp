// saver_stuck_test.cpp: the full-screen saver on a private Xvfb, in the middle of a drawing that would run for half an
// hour, ends on a key or a move.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "tests/app/saver/stuck_saver.h"
#include "tests/support/temporary_settings_directory.h"
#include "tests/support/x_server.h"

namespace quillora {
namespace {

class SaverStuckTest : public TemporarySettingsDirectory {
 protected:
  void SetUp() override {
    TemporarySettingsDirectory::SetUp();
    server_ = std::make_unique<XServer>();
    if (!server_->Started()) GTEST_SKIP() << "Xvfb is not installed";
    WriteStuckSaverSettings(directory_);
  }
  void TearDown() override {
    if (saver_.state() != QProcess::NotRunning) {
      saver_.kill();
      saver_.waitForFinished();
    }
    server_.reset();
    TemporarySettingsDirectory::TearDown();
  }

  // Starts the saver on the private display and gives it time to be deep in its drawing.
  void StartStuck() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", QString::fromStdString(server_->Display()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(directory_));
    environment.remove("XSCREENSAVER_WINDOW");
    environment.insert("LSAN_OPTIONS", "print_suppressions=0:suppressions=" LSAN_SUPPRESSIONS);
    saver_.setProcessEnvironment(environment);
    saver_.setProcessChannelMode(QProcess::ForwardedChannels);
    saver_.start(SCRLSAVE_PROGRAM, {});
    ASSERT_TRUE(saver_.waitForStarted(10000));
    QThread::msleep(2500);
    ASSERT_EQ(saver_.state(), QProcess::Running);
  }

  // Milliseconds from the input to the saver's end (-1 when it did not end within 30 s).
  qint64 EndsAfter(const std::function<void()>& input) {
    QElapsedTimer since;
    since.start();
    input();
    server_->Sync();
    if (!saver_.waitForFinished(30000)) return -1;
    return since.elapsed();
  }

  std::unique_ptr<XServer> server_;
  QProcess saver_;
};

TEST_F(SaverStuckTest, AKeyEndsItInTheMiddleOfItsDrawing) {
  StartStuck();
  const qint64 after = EndsAfter([this] { server_->PressKey(38); });  // "a"
  EXPECT_GE(after, 0);
  RecordProperty("ms_to_end", static_cast<int>(after));
  EXPECT_LT(after, 5000);  // about a tenth of a second here; the margin is for loaded machines
  EXPECT_EQ(saver_.exitStatus(), QProcess::NormalExit);
}

TEST_F(SaverStuckTest, AMoveEndsItInTheMiddleOfItsDrawing) {
  StartStuck();
  const qint64 after = EndsAfter([this] { server_->MovePointer(400, 300); });
  EXPECT_GE(after, 0);
  RecordProperty("ms_to_end", static_cast<int>(after));
  EXPECT_LT(after, 5000);
  EXPECT_EQ(saver_.exitStatus(), QProcess::NormalExit);
}

}  // namespace
}  // namespace quillora
