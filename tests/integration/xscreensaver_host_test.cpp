// xscreensaver_host_test.cpp: the real xscreensaver runs scrlsave on its window when activated and ends it when
// deactivated.
#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QSet>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/x_server.h"

namespace quillora {
namespace {

// The ordinary user the daemon runs as when the test runs as root: xscreensaver runs no saver for root.
constexpr const char* kTestUser = "quillora-saver-test";

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

void Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The processes whose first argument is this program.
std::optional<pid_t> FindProcess(const std::string& program) {
  DIR* processes = opendir("/proc");
  std::optional<pid_t> found;
  while (const dirent* entry = processes ? readdir(processes) : nullptr) {
    const std::string pid = entry->d_name;
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string commandLine = ReadAll("/proc/" + pid + "/cmdline");
    if (commandLine.substr(0, commandLine.find('\0')) == program) {
      // A zombie has gone already.
      const std::string status = ReadAll("/proc/" + pid + "/stat");
      const std::size_t close = status.rfind(')');
      if (close != std::string::npos && close + 2 < status.size() && status[close + 2] == 'Z') continue;
      found = static_cast<pid_t>(std::stol(pid));
      break;
    }
  }
  if (processes) closedir(processes);
  return found;
}

// The value of a variable in a process's environment.
std::string EnvironmentOf(pid_t pid, const std::string& name) {
  const std::string environment = ReadAll("/proc/" + std::to_string(pid) + "/environ");
  std::size_t start = 0;
  while (start < environment.size()) {
    const std::size_t end = environment.find('\0', start);
    const std::string entry = environment.substr(start, end - start);
    if (entry.rfind(name + "=", 0) == 0) return entry.substr(name.size() + 1);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

int ColoursIn(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 16; y += 3)
    for (int x = 0; x < image.width() && colours.size() < 16; x += 3) colours.insert(image.pixel(x, y) & 0xffffff);
  return static_cast<int>(colours.size());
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
    if (const std::optional<pid_t> left = saver_.empty() ? std::nullopt : FindProcess(saver_)) kill(*left, SIGKILL);
    server_.reset();
    if (!home_.empty()) std::filesystem::remove_all(home_);
  }

  // Starts the daemon as the user, in the user's home.
  void StartDaemon() {
    daemon_ = fork();
    if (daemon_ == 0) {
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0)) _exit(126);
      setenv("HOME", home_.c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the saver of a sanitizer build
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
  std::optional<pid_t> running;
  for (int i = 0; i < 150 && !running; ++i, Sleep(200)) running = FindProcess(saver_);
  ASSERT_TRUE(running) << "xscreensaver did not start scrlsave";
  const std::string window = EnvironmentOf(*running, "XSCREENSAVER_WINDOW");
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
