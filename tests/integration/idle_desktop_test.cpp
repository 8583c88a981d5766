// idle_desktop_test.cpp: Set Desktop where no saver host runs, end to end: the watcher it starts runs the saver once
// the desktop's own idle service says so, input ends the saver, and Unset leaves nothing behind. Run by
// idle_desktop.sh as an ordinary user (Set Desktop refuses root), with scrlsave on the PATH.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/processes.h"
#include "tests/support/x_server.h"

namespace quillora {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether a scrlsave process with exactly these arguments runs with this home (tests of the same
// user run side by side, each with a home of its own).
bool ScrlsaveRuns(const std::vector<std::string>& arguments, const std::string& home) {
  for (const LiveProcess& process : LiveProcesses())
    if (std::filesystem::path(process.command[0]).filename() == "scrlsave" &&
        std::vector<std::string>(process.command.begin() + 1, process.command.end()) == arguments &&
        process.Environment("HOME") == home)
      return true;
  return false;
}

// Waits for the condition up to the time, letting Qt's events run; whether it came.
bool WaitFor(const std::function<bool()>& condition, seconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  while (!condition()) {
    if (Clock::now() > end) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return true;
}

// A home of the test's own, with the saver's configuration asking for one idle minute, and the
// commands a user gives.
class IdleDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() == 0) GTEST_SKIP() << "Set Desktop refuses root: run by idle_desktop.sh as an ordinary user";
    if (QStandardPaths::findExecutable(QStringLiteral("scrlsave")).isEmpty())
      GTEST_SKIP() << "scrlsave is not on the PATH (idle_desktop.sh puts it there)";
    std::string pattern = (std::filesystem::temp_directory_path() / "quillora-idle-desktop-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    std::filesystem::create_directories(home_ + "/.config/quillora");
    std::ofstream(home_ + "/.config/quillora/SCRAWLET.INI") << "[ScreenSaver]\nIdleMinutes=1\n";
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
    // The saver draws on the session's display, not offscreen.
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("XDG_CURRENT_DESKTOP");
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  }

  void TearDown() override {
    if (home_.empty()) return;
    // Whatever a failed test left running goes with it.
    Scrlsave({"--unset-desktop"});
    std::filesystem::remove_all(home_);
  }

  // Runs scrlsave with these arguments to its end; its exit status, and what it said in output.
  // Its output is a pipe that goes once it has ended, as a program that runs Set Desktop and reads
  // its answer gives it: the watcher it starts, and the savers the watcher starts, must outlive it.
  int Scrlsave(const QStringList& arguments, QString* output = nullptr) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("scrlsave"), arguments);
    process.waitForFinished(60000);
    if (output) *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  std::string Entry() const { return home_ + "/.config/autostart/quillora-when-idle.desktop"; }
  bool WatcherRuns() const { return ScrlsaveRuns({"--when-idle"}, home_); }
  bool SaverRuns() const { return ScrlsaveRuns({}, home_); }

  // Set Desktop: the entry written, the watcher started, the service named.
  void SetDesktop(const QString& service) {
    QString said;
    ASSERT_EQ(Scrlsave({QStringLiteral("--set-desktop")}, &said), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(service)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("after 1 minute without input"))) << said.toStdString();
    EXPECT_NE(ReadAll(Entry()).find("\nExec=scrlsave --when-idle\n"), std::string::npos);
    ASSERT_TRUE(WaitFor([&] { return WatcherRuns(); }, seconds(10))) << "Set Desktop started no watcher";
  }

  // Waits out the idle minute: no saver well before it, the saver soon after.
  void ExpectTheSaverAfterOneIdleMinute(Clock::time_point lastInput) {
    std::this_thread::sleep_until(lastInput + seconds(45));
    EXPECT_FALSE(SaverRuns()) << "the saver started before the idle minute was up";
    ASSERT_TRUE(WaitFor([&] { return SaverRuns(); }, seconds(40))) << "no saver after a minute without input";
  }

  // Unset: the entry, the record, the watcher, its lock and the saver all gone.
  void UnsetLeavesNoTrace() {
    QString said;
    EXPECT_EQ(Scrlsave({QStringLiteral("--unset-desktop")}, &said), 0) << said.toStdString();
    EXPECT_FALSE(std::filesystem::exists(Entry()));
    EXPECT_FALSE(std::filesystem::exists(home_ + "/.config/quillora/DESKTOP.INI"));
    EXPECT_FALSE(std::filesystem::exists(home_ + "/.config/quillora/IDLEWATCH.LCK"));
    EXPECT_TRUE(WaitFor([&] { return !WatcherRuns() && !SaverRuns(); }, seconds(10)));
  }

  std::string home_;
};

// A bare X session: the X server's screen saver extension, input through XTEST as real devices give it.
TEST_F(IdleDesktopTest, OnABareXSessionTheSaverComesAfterTheIdleMinuteGoesOnInputAndComesAgain) {
  XServer server(QSize(640, 480));
  if (!server.Started()) GTEST_SKIP() << "Xvfb is not installed";
  setenv("DISPLAY", server.Display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  server.PressKey(38);
  Clock::time_point lastInput = Clock::now();
  SetDesktop(QStringLiteral("the X server's screen saver extension"));

  ExpectTheSaverAfterOneIdleMinute(lastInput);
  QImage screen;
  WaitFor([&] { return ColoursIn(screen = server.GrabScreen()) >= 4; }, seconds(20));
  if (const char* directory = std::getenv("QUILLORA_SCREENSHOTS"))
    screen.save(QDir(QString::fromLocal8Bit(directory)).filePath(QStringLiteral("idle-x11.png")));
  EXPECT_GE(ColoursIn(screen), 4) << "the saver drew nothing on the screen";

  server.MovePointer(300, 200);
  server.PressKey(38);
  lastInput = Clock::now();
  EXPECT_TRUE(WaitFor([&] { return !SaverRuns(); }, seconds(10))) << "input did not end the saver";
  EXPECT_TRUE(WatcherRuns());
  ExpectTheSaverAfterOneIdleMinute(lastInput);

  UnsetLeavesNoTrace();
}

// GNOME: a headless mutter (with_mutter.sh) is the compositor and its IdleMonitor the service; a key
// comes through mutter's remote desktop interface, the way mutter's own input reaches the focused window.
class GnomeKeyboard {
 public:
  GnomeKeyboard() : bus_(QDBusConnection::sessionBus()) {
    QDBusInterface desktop(QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                           QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                           QStringLiteral("org.gnome.Mutter.RemoteDesktop"), bus_);
    const QDBusReply<QDBusObjectPath> session = desktop.call(QStringLiteral("CreateSession"));
    if (!session.isValid()) return;
    session_ =
        std::make_unique<QDBusInterface>(QStringLiteral("org.gnome.Mutter.RemoteDesktop"), session.value().path(),
                                         QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"), bus_);
    started_ = QDBusReply<void>(session_->call(QStringLiteral("Start"))).isValid();
  }
  bool Ready() const { return started_; }
  // A press and release of the key with this evdev code.
  void Press(unsigned code) {
    session_->call(QStringLiteral("NotifyKeyboardKeycode"), code, true);
    session_->call(QStringLiteral("NotifyKeyboardKeycode"), code, false);
  }

 private:
  QDBusConnection bus_;
  std::unique_ptr<QDBusInterface> session_;
  bool started_ = false;
};

// What mutter shows on its monitor, through its screen cast interface: a PipeWire stream of the
// monitor, one frame of which gst-launch writes as a PNG file. Null when mutter, PipeWire or
// GStreamer's PipeWire source cannot give one here.
class StreamAnnouncement : public QObject {
  Q_OBJECT

 public:
  std::optional<unsigned> node;

 public slots:
  void Added(unsigned id) { node = id; }
};

QImage GnomeScreenshot(const QString& path) {
  if (QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0")).isEmpty()) return {};
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QString service = QStringLiteral("org.gnome.Mutter.ScreenCast");
  QDBusInterface cast(service, QStringLiteral("/org/gnome/Mutter/ScreenCast"), service, bus);
  const QDBusReply<QDBusObjectPath> session = cast.call(QStringLiteral("CreateSession"), QVariantMap());
  if (!session.isValid()) return {};
  QDBusInterface recording(service, session.value().path(), service + QStringLiteral(".Session"), bus);
  // A headless mutter names its first virtual monitor Meta-0.
  const QDBusReply<QDBusObjectPath> stream =
      recording.call(QStringLiteral("RecordMonitor"), QStringLiteral("Meta-0"), QVariantMap());
  if (!stream.isValid()) return {};
  StreamAnnouncement announced;
  bus.connect(service, stream.value().path(), service + QStringLiteral(".Stream"),
              QStringLiteral("PipeWireStreamAdded"), &announced, SLOT(Added(uint)));
  recording.call(QStringLiteral("Start"));
  WaitFor([&] { return announced.node.has_value(); }, seconds(10));
  QImage frame;
  if (announced.node) {
    QProcess capture;
    capture.start(QStringLiteral("gst-launch-1.0"),
                  {QStringLiteral("-q"), QStringLiteral("pipewiresrc"), QStringLiteral("path=%1").arg(*announced.node),
                   QStringLiteral("num-buffers=5"), QStringLiteral("!"), QStringLiteral("videoconvert"),
                   QStringLiteral("!"), QStringLiteral("pngenc"), QStringLiteral("snapshot=true"), QStringLiteral("!"),
                   QStringLiteral("filesink"), QStringLiteral("location=") + path});
    if (!capture.waitForFinished(30000)) capture.kill();
    frame.load(path);
  }
  recording.call(QStringLiteral("Stop"));
  // QtDBus keeps a hook left connected past the program's end.
  bus.disconnect(service, stream.value().path(), service + QStringLiteral(".Stream"),
                 QStringLiteral("PipeWireStreamAdded"), &announced, SLOT(Added(uint)));
  return frame;
}

TEST_F(IdleDesktopTest, OnGnomeTheSaverComesWhenMutterSaysIdleAndGoesOnAKey) {
  if (std::getenv("QUILLORA_UNDER_MUTTER") == nullptr) GTEST_SKIP() << "needs with_mutter.sh (a headless mutter)";
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  setenv("XDG_SESSION_TYPE", "wayland", 1);
  unsetenv("DISPLAY");
  GnomeKeyboard keyboard;
  ASSERT_TRUE(keyboard.Ready()) << "mutter's remote desktop session did not start";
  keyboard.Press(30);
  const Clock::time_point lastInput = Clock::now();
  SetDesktop(QStringLiteral("GNOME's idle monitor"));

  ExpectTheSaverAfterOneIdleMinute(lastInput);
  std::this_thread::sleep_for(seconds(3));
  EXPECT_TRUE(SaverRuns()) << "the saver ended by itself";
  // The saver's drawings on mutter's monitor, as the compositor shows them.
  const QString shot = QString::fromStdString(home_ + "/gnome.png");
  const QImage screen = GnomeScreenshot(shot);
  if (screen.isNull()) {
    std::fprintf(stderr, "mutter's screen cast gave no picture here (PipeWire and GStreamer's pipewiresrc needed)\n");
  } else {
    EXPECT_EQ(screen.size(), QSize(1280, 800));
    EXPECT_GE(ColoursIn(screen), 4) << "the saver drew nothing on mutter's monitor";
    if (const char* directory = std::getenv("QUILLORA_SCREENSHOTS"))
      screen.save(QDir(QString::fromLocal8Bit(directory)).filePath(QStringLiteral("idle-gnome.png")));
  }
  // The saver has the keyboard's focus once its window is up: the key reaches it and ends it.
  keyboard.Press(30);
  EXPECT_TRUE(WaitFor([&] { return !SaverRuns(); }, seconds(10))) << "a key did not end the saver";
  EXPECT_TRUE(WatcherRuns());

  UnsetLeavesNoTrace();
}

}  // namespace
}  // namespace quillora

#include "idle_desktop_test.moc"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
