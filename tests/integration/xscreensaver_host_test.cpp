// xscreensaver_host_test.cpp: the real xscreensaver runs scrlsave on its window when activated and ends it when
// deactivated.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/processes.h"
#include "tests/support/x_server.h"

namespace quillora {
namespace {

// The ordinary user the daemon runs as when the test runs as root: xscreensaver runs no saver for root.
constexpr const char* kTestUser = "quillora-saver-test";

// Runs the installed xscreensaver daemon on a private X server and checks that it starts our saver
// on its own window and ends it again. SetUp prepares an ordinary user's ids, the server, and a
// temporary home holding a copy of the saver and a configuration naming it. The test then starts
// the daemon, controls it through xscreensaver-command, and watches the result from outside
// through /proc and grabbed window images. Waiting is done by polling with a limit, since the
// daemon and saver run as separate processes. Where a needed program or user is unavailable, the
// test is skipped.
bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

void Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// A process that runs this program.
std::optional<LiveProcess> FindProcess(const std::string& program) {
  for (LiveProcess& process : LiveProcesses())
    if (process.command[0] == program) return std::move(process);
  return std::nullopt;
}

class XScreenSaverHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("xscreensaver") || !OnPath("xscreensaver-command"))
      GTEST_SKIP() << "xscreensaver is not installed (Debian package xscreensaver)";
    if (geteuid() == 0) {
      if (getpwnam(kTestUser) == nullptr &&
          std::system((std::string("useradd -M -d /nonexistent -s /usr/sbin/nologin ") + kTestUser + " >/dev/null 2>&1")
                          .c_str()) != 0)
        GTEST_SKIP() << "running as root, and no ordinary user could be made for xscreensaver (useradd failed)";
      const passwd* user = getpwnam(kTestUser);
      if (user == nullptr) GTEST_SKIP() << "the user " << kTestUser << " cannot be found";
      uid_ = user->pw_uid;
      gid_ = user->pw_gid;
    } else {
      uid_ = getuid();
      gid_ = getgid();
    }
    server_ = std::make_unique<XServer>(QSize(640, 480), true);
    if (!server_->Started()) GTEST_SKIP() << "Xvfb is not installed";

    // A home of the user's own, with a copy of the saver the user can run wherever the build is;
    // with QUILLORA_INSTALLED_HACK set, the saver the package installed, found by the daemon in its
    // own hacks directory under the bare name Set Desktop writes.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillora-xscreensaver-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    if (const char* installed = std::getenv("QUILLORA_INSTALLED_HACK"); installed && *installed) {
      saver_ = "scrlsave";
    } else {
      saver_ = home_ + "/scrlsave";
      std::filesystem::copy_file(SCRLSAVE_PROGRAM, saver_);
      chmod(saver_.c_str(), 0755);
    }
    std::ofstream(home_ + "/.xscreensaver") << "timeout:\t0:30:00\nlock:\t\tFalse\nsplash:\t\tFalse\nfade:\t\tFalse\n"
                                               "unfade:\t\tFalse\nmode:\t\tone\nselected:\t0\nprograms:\t\\\n"
                                               "\t\"Quillora\" "
                                            << saver_ << " --root \\n\n";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_))
      ASSERT_EQ(lchown(entry.path().c_str(), uid_, gid_), 0);
    ASSERT_EQ(chown(home_.c_str(), uid_, gid_), 0);
    setenv("DISPLAY", server_->Display().c_str(), 1);
  }

  void TearDown() override {
    if (daemon_ > 0) {
      kill(daemon_, SIGTERM);
      waitpid(daemon_, nullptr, 0);
    }
    if (const std::optional<LiveProcess> left = saver_.empty() ? std::nullopt : FindProcess(saver_))
      kill(left->pid, SIGKILL);
    server_.reset();
    if (!home_.empty()) std::filesystem::remove_all(home_);
  }

  // Starts the daemon as the user, in the user's home.
  void StartDaemon() {
    daemon_ = fork();
    if (daemon_ == 0) {
      // Groups and group id are changed before the user id, because after setuid the process no
      // longer has the right to change them. The child leaves with _exit so that it does not run
      // the test program's exit handlers.
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0)) _exit(126);
      setenv("HOME", home_.c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the saver of a sanitizer build
      // An inherited value is removed so that the one the test later reads from the saver's
      // environment was set by the host.
      unsetenv("XSCREENSAVER_WINDOW");
      unsetenv("QT_QPA_PLATFORM");
      execlp("xscreensaver", "xscreensaver", "-no-splash", static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  static bool Command(const char* argument) {
    return std::system((std::string("xscreensaver-command ") + argument + " >/dev/null 2>&1").c_str()) == 0;
  }

  uid_t uid_ = 0;
  gid_t gid_ = 0;
  std::unique_ptr<XServer> server_;
  std::string home_, saver_;
  pid_t daemon_ = -1;
};

TEST_F(XScreenSaverHostTest, ActivateRunsOurSaverOnTheHostsWindowAndDeactivateEndsIt) {
  StartDaemon();
  bool answering = false;
  for (int i = 0; i < 100 && !answering; ++i, Sleep(200)) answering = Command("-version");
  ASSERT_TRUE(answering) << "the xscreensaver daemon did not come up";

  ASSERT_TRUE(Command("-activate"));
  std::optional<LiveProcess> running;
  for (int i = 0; i < 150 && !running; ++i, Sleep(200)) running = FindProcess(saver_);
  ASSERT_TRUE(running) << "xscreensaver did not start scrlsave";
  const std::string window = running->Environment("XSCREENSAVER_WINDOW");
  ASSERT_FALSE(window.empty());
  const uint32_t id = static_cast<uint32_t>(std::stoul(window, nullptr, 0));

  // The grid's lines and the scrawlets' colours on the host's window.
  QImage image;
  for (int i = 0; i < 150 && ColoursIn(image) < 4; ++i, Sleep(200)) image = server_->Grab(id);
  if (const char* directory = std::getenv("QUILLORA_SCREENSHOTS")) image.save(QString(directory) + "/xscreensaver.png");
  EXPECT_GE(ColoursIn(image), 4) << "nothing drawn on window " << window;
  EXPECT_EQ(image.size(), QSize(640, 480));

  ASSERT_TRUE(Command("-deactivate"));
  bool gone = false;
  for (int i = 0; i < 100 && !gone; ++i, Sleep(200)) gone = !FindProcess(saver_);
  EXPECT_TRUE(gone) << "scrlsave still runs after -deactivate";
}

}  // namespace
}  // namespace quillora
