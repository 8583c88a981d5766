// saver_hosted_test.cpp: scrlsave inside a host's window on a private Xvfb display: it draws there, follows its size
// and ends only as a host ends it.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/support/temporary_settings_directory.h"
#include "tests/support/x_server.h"

namespace quillora {
namespace {

constexpr uint32_t kHostColour = 0x305070;  // what the host window shows before the saver draws

// How many colours the image shows, counted up to a few.
int ColoursIn(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 8; y += 2)
    for (int x = 0; x < image.width() && colours.size() < 8; x += 2) colours.insert(image.pixel(x, y) & 0xffffff);
  return static_cast<int>(colours.size());
}

// Whether the process has ended (an orphan's zombie, not yet reaped, counts as ended).
bool HasEnded(pid_t pid) {
  if (kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string line{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

class SaverHostedTest : public TemporarySettingsDirectory {
 protected:
  void SetUp() override {
    TemporarySettingsDirectory::SetUp();
    server_ = std::make_unique<XServer>();
    if (!server_->Started()) GTEST_SKIP() << "Xvfb is not installed; the hosted saver needs an X display";
  }
  void TearDown() override {
    if (saver_.state() != QProcess::NotRunning) {
      saver_.kill();
      saver_.waitForFinished();
    }
    server_.reset();
    TemporarySettingsDirectory::TearDown();
  }

  void Start(const QStringList& arguments, const QString& environmentWindow = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");  // the saver must choose xcb itself
    environment.insert("DISPLAY", QString::fromStdString(server_->Display()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(directory_));
    environment.remove("XSCREENSAVER_WINDOW");
    environment.insert("LSAN_OPTIONS", "print_suppressions=0:suppressions=" LSAN_SUPPRESSIONS);
    if (!environmentWindow.isEmpty()) environment.insert("XSCREENSAVER_WINDOW", environmentWindow);
    saver_.setProcessEnvironment(environment);
    saver_.setProcessChannelMode(QProcess::ForwardedChannels);
    saver_.start(SCRLSAVE_PROGRAM, arguments);
    ASSERT_TRUE(saver_.waitForStarted(10000));
  }

  // Waits until the window shows the saver's drawing: the host's colour covered and more than
  // one colour (the background and the scrawlets' lines) on it.
  bool WaitForDrawing(uint32_t window, const char* screenshotName = nullptr) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && saver_.state() == QProcess::Running) {
      const QImage image = server_->Grab(window);
      if (ShareNotOfColour(image, kHostColour) > 0.99 && ColoursIn(image) >= 2) {
        // Once more, after the first generation has had time to draw.
        QThread::msleep(1500);
        const QImage settled = server_->Grab(window);
        if (screenshotName != nullptr && qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS"))
          settled.save(QDir(qEnvironmentVariable("QUILLORA_SCREENSHOTS")).filePath(screenshotName));
        return ShareNotOfColour(settled, kHostColour) > 0.99 && ColoursIn(settled) >= 2;
      }
      QThread::msleep(50);
    }
    return false;
  }

  // Whether the saver ends within the time, with status 0 (its close path ran).
  bool EndsCleanly(int milliseconds = 15000) {
    if (!saver_.waitForFinished(milliseconds)) return false;
    return saver_.exitStatus() == QProcess::NormalExit && saver_.exitCode() == 0;
  }
  // Whether the saver ends within the time by the signal it was sent, as a host expects of a hack
  // (its close path ran first: the settings are stored). On Unix, QProcess gives the number of the
  // signal that ended a process as its exit code.
  bool EndsBy(int signal, int milliseconds = 15000) {
    if (!saver_.waitForFinished(milliseconds)) return false;
    return saver_.exitStatus() == QProcess::CrashExit && saver_.exitCode() == signal;
  }

  void Signal(int number) { kill(static_cast<pid_t>(saver_.processId()), number); }

  std::unique_ptr<XServer> server_;
  QProcess saver_;
};

TEST_F(SaverHostedTest, DrawsIntoTheWindowGivenInHexInDecimalOrByTheEnvironment) {
  for (const int way : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(way);
    const uint32_t host = server_->MakeWindow(QSize(400, 300), kHostColour);
    const QString hex = "0x" + QString::number(host, 16), decimal = QString::number(host);
    if (way == 0) Start({"--window-id", hex});
    if (way == 1) Start({"-window-id", decimal});
    if (way == 2) Start({"-root"}, hex);
    // With the options hosts pass to every hack: the display is Qt's, the rest is ignored or used.
    if (way == 3)
      Start({"-window-id=" + decimal, "--fps", "-window", "-install", "-mono", "-pair", "-visual", "default",
             "-geometry", "640x480", "-display", QString::fromStdString(server_->Display())});
    if (way == 4) Start({"--root", "--delay", "1", "-fps", "-no-fps"}, hex);
    EXPECT_TRUE(WaitForDrawing(host, way == 0 ? "hosted-400x300.png" : nullptr));
    Signal(SIGTERM);
    EXPECT_TRUE(EndsBy(SIGTERM));
    // The close path stored the settings.
    EXPECT_NE(ReadFile("quillora/SCRAWLET.INI").find("[DispParams]"), std::string::npos);
    server_->Destroy(host);
  }
}

TEST_F(SaverHostedTest, ASmallPreviewWindowShowsTheWholeGridSmall) {
  const uint32_t host = server_->MakeWindow(QSize(160, 120), kHostColour);
  Start({"-window-id", "0x" + QString::number(host, 16)});
  EXPECT_TRUE(WaitForDrawing(host, "hosted-preview-160x120.png"));
  Signal(SIGTERM);
  EXPECT_TRUE(EndsBy(SIGTERM));
}

TEST_F(SaverHostedTest, FollowsTheHostWindowsSize) {
  const uint32_t host = server_->MakeWindow(QSize(200, 150), kHostColour);
  Start({"--window-id", QString::number(host), "-delay", "1"});
  ASSERT_TRUE(WaitForDrawing(host));
  server_->Resize(host, QSize(520, 380));
  EXPECT_TRUE(WaitForDrawing(host, "hosted-resized-520x380.png"));
  Signal(SIGTERM);
  EXPECT_TRUE(EndsBy(SIGTERM));
  // The host's delay was for this run only.
  EXPECT_NE(ReadFile("quillora/SCRAWLET.INI").find("Delay=3\n"), std::string::npos);
}

TEST_F(SaverHostedTest, IgnoresKeysAndMotionAndEndsOnHangUp) {
  const uint32_t host = server_->MakeWindow(QSize(400, 300), kHostColour);
  Start({"--window-id", QString::number(host)});
  ASSERT_TRUE(WaitForDrawing(host));
  for (int step = 0; step < 20; ++step) server_->MovePointer(20 + step * 15, 30 + step * 10);
  for (const uint8_t key : {uint8_t(38), uint8_t(36), uint8_t(9)}) server_->PressKey(key);  // a, Return, Escape
  EXPECT_FALSE(saver_.waitForFinished(2000));
  // The host switches the display off and on again: the saver goes on.
  Signal(SIGSTOP);
  QThread::msleep(1000);
  Signal(SIGCONT);
  EXPECT_FALSE(saver_.waitForFinished(1000));
  EXPECT_TRUE(WaitForDrawing(host));
  Signal(SIGHUP);
  EXPECT_TRUE(EndsBy(SIGHUP));
}

TEST_F(SaverHostedTest, EndsWhenTheHostWindowIsDestroyed) {
  const uint32_t host = server_->MakeWindow(QSize(300, 200), kHostColour);
  Start({"-window-id", QString::number(host)});
  ASSERT_TRUE(WaitForDrawing(host));
  server_->Destroy(host);
  EXPECT_TRUE(EndsCleanly());
}

TEST_F(SaverHostedTest, EndsWhenTheHostProcessDies) {
  const uint32_t host = server_->MakeWindow(QSize(300, 200), kHostColour);
  // A stand-in host: a shell that starts the saver, says its process id and waits.
  QProcess shell;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QString::fromStdString(server_->Display()));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(directory_));
  environment.insert("LSAN_OPTIONS", "print_suppressions=0:suppressions=" LSAN_SUPPRESSIONS);
  shell.setProcessEnvironment(environment);
  shell.start("/bin/sh", {"-c", "\"$0\" -window-id \"$1\" & echo $!; wait", SCRLSAVE_PROGRAM, QString::number(host)});
  ASSERT_TRUE(shell.waitForReadyRead(10000));
  const pid_t saver = static_cast<pid_t>(shell.readLine().trimmed().toLong());
  ASSERT_GT(saver, 0);
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 30000 && ColoursIn(server_->Grab(host)) < 2) QThread::msleep(50);
  ASSERT_GE(ColoursIn(server_->Grab(host)), 2);
  shell.kill();  // SIGKILL: the host has no chance to end its saver
  shell.waitForFinished();
  bool gone = false;
  for (waited.restart(); waited.elapsed() < 15000 && !gone; QThread::msleep(50)) gone = HasEnded(saver);
  EXPECT_TRUE(gone) << "the saver outlived its host";
  if (!gone) kill(saver, SIGKILL);
}

TEST_F(SaverHostedTest, AWindowThatIsNotThereEndsWithAnError) {
  Start({"-window-id", "0x7ffffff0"});
  ASSERT_TRUE(saver_.waitForFinished(15000));
  EXPECT_NE(saver_.exitCode(), 0);
}

}  // namespace
}  // namespace quillora
