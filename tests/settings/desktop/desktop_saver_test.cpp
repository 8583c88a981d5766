// desktop_saver_test.cpp: tests of Set Desktop and its way back on a stand-in desktop.
#include "settings/desktop/desktop_saver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "settings/desktop/xscreensaver_file.h"
#include "tests/settings/xscreensaver_fixture.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

// A desktop whose processes, programs and command results the test chooses; it records the
// commands it is asked to run.
class FakeDesktop : public DesktopSystem {
 public:
  std::set<std::string> running, installed;
  std::string home;
  bool root = false;
  std::vector<std::vector<std::string>> ran, started;
  std::function<int(const std::vector<std::string>&, std::string*)> answer = [](auto&, std::string*) { return 0; };

  bool IsRunning(std::string_view program) const override { return running.count(std::string(program)) > 0; }
  bool IsInstalled(std::string_view program) const override { return installed.count(std::string(program)) > 0; }
  int Run(const std::vector<std::string>& command, std::string* output) override {
    ran.push_back(command);
    return answer(command, output);
  }
  bool StartDetached(const std::vector<std::string>& command) override {
    started.push_back(command);
    return true;
  }
  std::string HomeDirectory() const override { return home; }
  bool IsRoot() const override { return root; }
};

class DesktopSaverTest : public TemporarySettingsDirectory {
 protected:
  void SetUp() override {
    TemporarySettingsDirectory::SetUp();
    desktop_.home = directory_ + "/home";
    std::filesystem::create_directory(desktop_.home);
    desktop_.running = {"xscreensaver"};
    desktop_.installed = {"xscreensaver", "xscreensaver-settings"};
  }
  std::string HomeFile() const { return desktop_.home + "/.xscreensaver"; }
  void WriteHome(const std::string& text) const { std::ofstream(HomeFile(), std::ios::binary) << text; }
  std::string ReadHome() const {
    std::ifstream in(HomeFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
  }

  FakeDesktop desktop_;
};

TEST_F(DesktopSaverTest, HostIsTheOneThatRuns) {
  EXPECT_EQ(FindSaverHost(desktop_), SaverHost::kXScreenSaver);
  desktop_.running.insert("mate-screensaver");
  EXPECT_EQ(FindSaverHost(desktop_), SaverHost::kMate);
  desktop_.running = {"xfce4-screensaver"};
  EXPECT_EQ(FindSaverHost(desktop_), SaverHost::kXfce);
  // Installed but not running: only for a user who already has its settings file.
  desktop_.running.clear();
  EXPECT_EQ(FindSaverHost(desktop_), SaverHost::kNone);
  WriteHome("mode: random\n");
  EXPECT_EQ(FindSaverHost(desktop_), SaverHost::kXScreenSaver);
}

TEST_F(DesktopSaverTest, HostWrittenFileGetsOurEntryAtTheEndAndUnsetGivesBackTheBytes) {
  const std::string original = HostWrittenXScreenSaverFile(300);
  WriteHome(original);
  chmod(HomeFile().c_str(), 0640);
  const DesktopSaverResult set = SetDesktopSaver(desktop_);
  ASSERT_TRUE(set.ok) << set.message;
  const XScreenSaverFile written(ReadHome());
  EXPECT_EQ(written.Value("mode"), "one");
  EXPECT_EQ(written.Value("selected"), "300");
  EXPECT_EQ(written.FindProgram("scrlsave"), 300);
  EXPECT_EQ(written.Programs()[300].name, "Quillora");
  EXPECT_EQ(written.Programs()[300].command, "scrlsave -root");
  EXPECT_EQ(written.Value("pointerHysteresis"), "10");
  EXPECT_EQ(ModeOf(HomeFile()), 0640u);
  EXPECT_TRUE(std::filesystem::exists(HomeFile() + ".quillora-backup"));
  ASSERT_EQ(desktop_.started.size(), 1u);
  EXPECT_EQ(desktop_.started[0], std::vector<std::string>{"xscreensaver-settings"});
  EXPECT_TRUE(DesktopSaverIsSet());

  // A second Set Desktop changes nothing more.
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  EXPECT_EQ(XScreenSaverFile(ReadHome()).Programs().size(), 301u);

  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  EXPECT_EQ(ReadHome(), original);
  EXPECT_EQ(ModeOf(HomeFile()), 0640u);
  EXPECT_FALSE(DesktopSaverIsSet());
}

TEST_F(DesktopSaverTest, UnsetAfterOtherChangesTakesBackOnlyOurs) {
  WriteHome("timeout:\t0:10:00\nmode:\t\trandom\nselected:\t-1\nprograms:\t\\\n\tmaze -root \\n\\\n\tqix -root \\n\n");
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  // The user changes the timeout meanwhile.
  XScreenSaverFile changed(ReadHome());
  changed.SetValue("timeout", "0:05:00");
  WriteHome(changed.Text());
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  EXPECT_EQ(ReadHome(),
            "timeout:\t0:05:00\nmode:\t\trandom\nselected:\t-1\nprograms:\t\\\n\tmaze -root \\n\\\n\tqix -root \\n\n");
}

TEST_F(DesktopSaverTest, NoFileGetsAMinimalOneAndUnsetRemovesIt) {
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  const XScreenSaverFile written(ReadHome());
  EXPECT_EQ(written.Value("mode"), "one");
  EXPECT_EQ(written.Value("selected"), "0");
  EXPECT_EQ(written.FindProgram("scrlsave"), 0);
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  EXPECT_FALSE(std::filesystem::exists(HomeFile()));
}

TEST_F(DesktopSaverTest, FileWithoutProgramsAndFileWithOurEntryAlready) {
  WriteHome("timeout:\t0:10:00\n");
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  EXPECT_EQ(XScreenSaverFile(ReadHome()).Value("selected"), "0");
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  EXPECT_EQ(ReadHome(), "timeout:\t0:10:00\n");

  const std::string present =
      "mode:\t\tblank\nselected:\t0\nprograms:\t\\\n\tmaze -root \\n\\\n-\t\"Quillora\" scrlsave -root \\n\\\n\tqix "
      "-root \\n\n";
  WriteHome(present);
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  const XScreenSaverFile written(ReadHome());
  EXPECT_EQ(written.Programs().size(), 3u);  // found again, not added twice
  EXPECT_EQ(written.Value("selected"), "1");
  EXPECT_TRUE(written.Programs()[1].enabled);
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  EXPECT_EQ(ReadHome(), present);
}

TEST_F(DesktopSaverTest, SymbolicLinkIsFollowedAndStaysALink) {
  const std::string real = desktop_.home + "/dotfiles-xscreensaver";
  std::ofstream(real) << "mode:\t\trandom\n";
  std::filesystem::create_symlink(real, HomeFile());
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  EXPECT_TRUE(std::filesystem::is_symlink(HomeFile()));
  EXPECT_EQ(XScreenSaverFile(ReadHome()).Value("mode"), "one");
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  EXPECT_TRUE(std::filesystem::is_symlink(HomeFile()));
  EXPECT_EQ(ReadHome(), "mode:\t\trandom\n");
}

TEST_F(DesktopSaverTest, AFailedWriteIsReportedAndChangesNothing) {
  // A home that is gone: the file reads as missing, and the new one cannot be written.
  desktop_.home = directory_ + "/gone";
  const DesktopSaverResult result = SetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("Could not write " + HomeFile()), std::string::npos) << result.message;
  EXPECT_FALSE(DesktopSaverIsSet());
  EXPECT_TRUE(desktop_.started.empty());
}

TEST_F(DesktopSaverTest, NoHostAndRootWriteNothing) {
  desktop_.running.clear();
  desktop_.installed.clear();
  DesktopSaverResult result = SetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("xss-lock"), std::string::npos);
  EXPECT_NE(result.message.find("swayidle"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(HomeFile()));
  EXPECT_FALSE(DesktopSaverIsSet());

  desktop_.running = {"xscreensaver"};
  desktop_.root = true;
  result = SetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("root"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(HomeFile()));
}

TEST_F(DesktopSaverTest, MateThroughGsettingsAndBack) {
  desktop_.running = {"mate-screensaver"};
  desktop_.installed = {"mate-screensaver-preferences"};
  desktop_.answer = [](const std::vector<std::string>& command, std::string* output) {
    if (output && command[1] == "get") *output = command[3] == "mode" ? "'random'\n" : "['screensavers-gltext']\n";
    return 0;
  };
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  const std::vector<std::vector<std::string>> setCommands(desktop_.ran.end() - 2, desktop_.ran.end());
  EXPECT_EQ(setCommands[0], (std::vector<std::string>{"gsettings", "set", "org.mate.screensaver", "themes",
                                                      "['screensavers-scrlsave']"}));
  EXPECT_EQ(setCommands[1], (std::vector<std::string>{"gsettings", "set", "org.mate.screensaver", "mode", "single"}));
  EXPECT_EQ(desktop_.started.at(0)[0], "mate-screensaver-preferences");
  desktop_.ran.clear();
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  ASSERT_EQ(desktop_.ran.size(), 2u);
  EXPECT_EQ(desktop_.ran[0].back(), "['screensavers-gltext']");
  EXPECT_EQ(desktop_.ran[1].back(), "'random'");
}

TEST_F(DesktopSaverTest, XfceThroughXfconfAndBack) {
  desktop_.running = {"xfce4-screensaver"};
  desktop_.answer = [](const std::vector<std::string>& command, std::string* output) {
    if (output && command.back() == "/saver/mode") *output = "1\n";
    if (output && command.back() == "/saver/themes/list") {
      *output = "Value is an array with 2 items:\n\nscreensavers-a\nscreensavers-b\n";
    }
    return 0;
  };
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  const auto& themes = desktop_.ran[desktop_.ran.size() - 2];
  EXPECT_EQ(themes.back(), "screensavers-scrlsave");
  EXPECT_EQ(desktop_.ran.back(), (std::vector<std::string>{"xfconf-query", "-c", "xfce4-screensaver", "-p",
                                                           "/saver/mode", "-n", "-t", "int", "-s", "2"}));
  desktop_.ran.clear();
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  EXPECT_EQ(desktop_.ran[0],
            (std::vector<std::string>{"xfconf-query", "-c", "xfce4-screensaver", "-p", "/saver/themes/list", "-n", "-a",
                                      "-t", "string", "-s", "screensavers-a", "-t", "string", "-s", "screensavers-b"}));
  EXPECT_EQ(desktop_.ran[1].back(), "1");
}

TEST_F(DesktopSaverTest, UnsetWithNothingSetSaysSo) {
  const DesktopSaverResult result = UnsetDesktopSaver(desktop_);
  EXPECT_TRUE(result.ok);
  EXPECT_NE(result.message.find("nothing to undo"), std::string::npos);
}

}  // namespace
}  // namespace quillora
