// desktop_saver_test.cpp: tests of Set Desktop and its way back on a stand-in desktop.
#include "settings/desktop/desktop_saver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings/desktop/desktop_file_io.h"
#include "settings/desktop/xscreensaver_file.h"
#include "tests/settings/xscreensaver_fixture.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

// How a fake command ends.
CommandResult Answer(int status, std::string output = {}, std::string errors = {}) {
  return {status, std::move(output), std::move(errors)};
}

// A desktop whose processes, programs, command results and failing writes the test chooses; it
// records the commands it is asked to run and the programs it is asked to end.
class FakeDesktop : public DesktopSystem {
 public:
  std::set<std::string> running, installed;
  // Where the processes of a running program run; one process that tells nothing when not given.
  std::map<std::string, std::vector<SessionProcess>> sessions;
  std::map<std::string, std::string> environment;
  std::set<std::string> stubborn;            // running programs that do not end when asked
  std::vector<std::string> ended;            // the programs asked to end
  std::map<std::string, int> failingWrites;  // a path, and the errno its writes and removals fail with
  std::string home;
  bool root = false;
  uid_t user = getuid();
  std::vector<std::vector<std::string>> ran, started;
  std::function<CommandResult(const std::vector<std::string>&)> answer = [](auto&) { return Answer(0); };

  std::vector<SessionProcess> Processes(std::string_view program) const override {
    if (running.count(std::string(program)) == 0) return {};
    const auto at = sessions.find(std::string(program));
    return at == sessions.end() ? std::vector<SessionProcess>{SessionProcess{}} : at->second;
  }
  bool EndProcesses(std::string_view program) override {
    ended.emplace_back(program);
    if (stubborn.count(std::string(program)) > 0) return false;
    running.erase(std::string(program));
    return true;
  }
  std::string Variable(std::string_view name) const override {
    const auto at = environment.find(std::string(name));
    return at == environment.end() ? std::string() : at->second;
  }
  bool IsInstalled(std::string_view program) const override { return installed.count(std::string(program)) > 0; }
  CommandResult Run(const std::vector<std::string>& command) override {
    ran.push_back(command);
    return answer(command);
  }
  bool StartDetached(const std::vector<std::string>& command) override {
    started.push_back(command);
    return true;
  }
  int ReplaceFile(const std::string& path, std::string_view contents, mode_t newMode) override {
    if (const auto failing = failingWrites.find(path); failing != failingWrites.end()) return failing->second;
    return ReplaceFileContents(path, contents, newMode);
  }
  int RemoveFile(const std::string& path) override {
    if (const auto failing = failingWrites.find(path); failing != failingWrites.end()) return failing->second;
    return unlink(FollowLinks(path).c_str()) == 0 ? 0 : errno;
  }
  std::string HomeDirectory() const override { return home; }
  uid_t UserId() const override { return user; }
  bool IsRoot() const override { return root; }
};

// gsettings for a fake desktop: "get" prints what "set" stored. While MATE's preferences window
// runs, it answers every change by writing back its own choice, the first of the themes it shows
// in single mode, as the real window does when the settings change under it.
class FakeGsettings {
 public:
  explicit FakeGsettings(FakeDesktop& desktop) : desktop_(desktop) {}
  std::map<std::string, std::string> values{{"mode", "'random'"},
                                            {"themes", "['screensavers-galaxy', 'screensavers-swirl']"}};

  CommandResult operator()(const std::vector<std::string>& command) {
    if (command[0] != "gsettings") return Answer(0);
    if (command[1] == "get") return Answer(0, values[command[3]] + "\n");
    values[command[3]] = command[4] == "single" ? "'single'" : command[4];
    if (desktop_.IsRunning("mate-screensaver-preferences")) {
      const std::string& themes = values["themes"];
      values["themes"] = themes.substr(0, themes.find(',')) + (themes.find(',') == std::string::npos ? "" : "]");
      values["mode"] = "'single'";
    }
    return Answer(0);
  }

 private:
  FakeDesktop& desktop_;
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
  EXPECT_FALSE(std::filesystem::exists(HomeFile() + ".quillora-backup"));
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
  FakeGsettings gsettings(desktop_);
  desktop_.answer = std::ref(gsettings);
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  std::vector<std::vector<std::string>> sets;
  for (const auto& command : desktop_.ran)
    if (command[1] == "set") sets.push_back(command);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0], (std::vector<std::string>{"gsettings", "set", "org.mate.screensaver", "themes",
                                               "['screensavers-scrlsave']"}));
  EXPECT_EQ(sets[1], (std::vector<std::string>{"gsettings", "set", "org.mate.screensaver", "mode", "single"}));
  EXPECT_EQ(desktop_.started.at(0)[0], "mate-screensaver-preferences");
  EXPECT_EQ(gsettings.values["themes"], "['screensavers-scrlsave']");
  desktop_.ran.clear();
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  sets.clear();
  for (const auto& command : desktop_.ran)
    if (command[1] == "set") sets.push_back(command);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].back(), "['screensavers-galaxy', 'screensavers-swirl']");
  EXPECT_EQ(sets[1].back(), "'random'");
  EXPECT_EQ(gsettings.values["mode"], "'random'");
}

// The preferences window Set Desktop opened would put its own choice back over what Unset
// restores: Unset closes it first, and refuses, changing nothing, when it will not close.
TEST_F(DesktopSaverTest, MateUnsetHoldsAgainstItsOpenPreferencesWindow) {
  desktop_.running = {"mate-screensaver"};
  desktop_.installed = {"mate-screensaver-preferences"};
  FakeGsettings gsettings(desktop_);
  desktop_.answer = std::ref(gsettings);
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  desktop_.running.insert("mate-screensaver-preferences");  // the window Set Desktop started

  desktop_.stubborn = {"mate-screensaver-preferences"};
  DesktopSaverResult result = UnsetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("(mate-screensaver-preferences) did not close"), std::string::npos) << result.message;
  EXPECT_EQ(gsettings.values["themes"], "['screensavers-scrlsave']");
  EXPECT_EQ(gsettings.values["mode"], "'single'");
  EXPECT_TRUE(DesktopSaverIsSet());

  desktop_.stubborn.clear();
  result = UnsetDesktopSaver(desktop_);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(desktop_.ended.back(), "mate-screensaver-preferences");
  EXPECT_EQ(gsettings.values["themes"], "['screensavers-galaxy', 'screensavers-swirl']");
  EXPECT_EQ(gsettings.values["mode"], "'random'");
  EXPECT_FALSE(DesktopSaverIsSet());
}

// gsettings that fails, or that does not keep what it is given (no dconf to write to), is a
// failure with its cause, never a success.
TEST_F(DesktopSaverTest, MateFailuresNameTheirCause) {
  desktop_.running = {"mate-screensaver"};
  desktop_.answer = [](const std::vector<std::string>&) {
    return Answer(1, "", "No such schema \u201corg.mate.screensaver\u201d\n");
  };
  DesktopSaverResult result = SetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message,
            "Could not read the MATE screen saver's settings (gsettings org.mate.screensaver): No such schema "
            "\u201corg.mate.screensaver\u201d. Nothing was changed.");
  EXPECT_FALSE(DesktopSaverIsSet());

  FakeGsettings forgetful(desktop_);
  desktop_.answer = [&forgetful](const std::vector<std::string>& command) {
    if (command[1] == "set") return Answer(0);
    return forgetful(command);
  };
  result = SetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("they read back as themes ['screensavers-galaxy', 'screensavers-swirl'] and mode "
                                "'random', so they were not kept"),
            std::string::npos)
      << result.message;
}

TEST_F(DesktopSaverTest, XfceThroughXfconfAndBack) {
  desktop_.running = {"xfce4-screensaver"};
  desktop_.answer = [](const std::vector<std::string>& command) {
    if (command.back() == "/saver/mode") return Answer(0, "1\n");
    if (command.back() == "/saver/themes/list")
      return Answer(0, "Value is an array with 2 items:\n\nscreensavers-a\nscreensavers-b\n");
    return Answer(0);
  };
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  const auto& themes = desktop_.ran[desktop_.ran.size() - 2];
  EXPECT_EQ(themes.back(), "screensavers-scrlsave");
  EXPECT_EQ(desktop_.ran.back(), (std::vector<std::string>{"xfconf-query", "-c", "xfce4-screensaver", "-p",
                                                           "/saver/mode", "-n", "-t", "int", "-s", "2"}));
  desktop_.ran.clear();
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  EXPECT_EQ(desktop_.ended, std::vector<std::string>{"xfce4-screensaver-preferences"});
  EXPECT_EQ(desktop_.ran[0],
            (std::vector<std::string>{"xfconf-query", "-c", "xfce4-screensaver", "-p", "/saver/themes/list", "-n", "-a",
                                      "-t", "string", "-s", "screensavers-a", "-t", "string", "-s", "screensavers-b"}));
  EXPECT_EQ(desktop_.ran[1].back(), "1");
}

// Files the host reads in its own way: a last line continued into nothing, and CRLF line ends (with
// which no line continues). Set Desktop makes our entry the one the host runs, in the file's own line
// ends; Unset gives back the bytes, or, after the user's own change, takes back only ours.
TEST_F(DesktopSaverTest, SetOnFilesTheHostReadsInItsOwnWay) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"last line continued", "timeout:\t0:10:00\nprograms:\t\\\n\tmaze -root \\n\\\n\tqix -root \\n\\\n"},
      {"last line continued without a separator",
       "timeout:\t0:10:00\nprograms:\t\\\n\tmaze -root \\n\\\n\tqix -root\\\n"},
      {"continued into a missing newline", "timeout:\t0:10:00\nmode:\t\trandom\nprograms:\t\\\n\tqix -root \\n\\"},
      {"a comment continued over the keys", "timeout:\t0:10:00\n# old \\\nmode: one\nprograms:\tmaze -root\n"},
      {"CRLF as the host writes it",
       "timeout:\t0:10:00\r\nmode:\t\trandom\r\nselected:\t-1\r\nprograms:\t\\\r\n\tmaze -root \\n\\\r\n\tqix -root "
       "\\n\r\n\r\nlock:\t\tFalse\r\n"},
      {"CRLF with the list on the key's line", "timeout:\t0:10:00\r\nprograms:\tmaze -root \\n qix -root\r\n"},
      {"CRLF with a final separator", "timeout:\t0:10:00\r\nprograms:\tmaze -root \\n qix -root \\n\\\r\n"},
      {"CRLF without a list", "timeout:\t0:10:00\r\nmode:\t\trandom\r\n"},
      {"CRLF without a final newline", "timeout:\t0:10:00\r\nprograms:\tmaze -root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteHome(c.text);
    const DesktopSaverResult set = SetDesktopSaver(desktop_);
    ASSERT_TRUE(set.ok) << set.message;
    const std::string written = ReadHome();
    EXPECT_EQ(HostSelectedProgram(written), "\"Quillora\" scrlsave -root") << written;
    EXPECT_EQ(HostSettings(written)["timeout"], "0:10:00");
    if (std::string(c.text).find("\r\n") != std::string::npos) {
      // Every line the file gained ends as the file's own lines do.
      for (std::size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1))
        EXPECT_EQ(written[at - 1], '\r') << written;
    }
    const DesktopSaverResult unset = UnsetDesktopSaver(desktop_);
    ASSERT_TRUE(unset.ok) << unset.message;
    EXPECT_EQ(ReadHome(), c.text);
    EXPECT_FALSE(std::filesystem::exists(HomeFile() + ".quillora-backup"));

    // The user changes the timeout after Set Desktop: Unset keeps that and takes back the rest.
    ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
    std::string changed = ReadHome();
    changed.replace(changed.find("0:10:00"), 7, "0:05:00");
    WriteHome(changed);
    ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
    std::string expected = c.text;
    expected.replace(expected.find("0:10:00"), 7, "0:05:00");
    EXPECT_EQ(ReadHome(), expected);
    EXPECT_FALSE(std::filesystem::exists(HomeFile() + ".quillora-backup"));
  }
}

// A file the user may not rewrite is refused and left exactly as it is, before and after Set Desktop.
TEST_F(DesktopSaverTest, AReadOnlyFileIsRefusedAndLeftAsItIs) {
  const std::string original = "mode:\t\trandom\nprograms:\tmaze -root\n";
  WriteHome(original);
  chmod(HomeFile().c_str(), 0444);
  DesktopSaverResult result = SetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Could not change " + HomeFile() + ": it is read-only (mode 0444). Nothing was changed.");
  EXPECT_EQ(ReadHome(), original);
  EXPECT_EQ(ModeOf(HomeFile()), 0444u);
  EXPECT_FALSE(DesktopSaverIsSet());
  EXPECT_FALSE(std::filesystem::exists(HomeFile() + ".quillora-backup"));
  EXPECT_TRUE(desktop_.started.empty());

  // Made read-only after Set Desktop: Unset refuses it too and keeps what it needs to try again.
  chmod(HomeFile().c_str(), 0644);
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  const std::string set = ReadHome();
  chmod(HomeFile().c_str(), 0400);
  result = UnsetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("read-only (mode 0400)"), std::string::npos) << result.message;
  EXPECT_EQ(ReadHome(), set);
  EXPECT_TRUE(DesktopSaverIsSet());
  chmod(HomeFile().c_str(), 0644);
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  EXPECT_EQ(ReadHome(), original);
}

// A state file that is not what Set Desktop wrote is trusted by neither Unset nor Set: nothing changes.
TEST_F(DesktopSaverTest, ADamagedStateFileIsRefused) {
  const std::string original = "mode:\t\trandom\nselected:\t3\nprograms:\t\\\n\tmaze -root \\n\\\n\tqix -root \\n\n";
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> damage;
  };
  const Case cases[] = {
      {"cut short", [](const std::string& state) { return state.substr(0, state.size() / 2); }},
      {"a value changed",
       [](const std::string& state) {
         std::string damaged = state;
         damaged.replace(damaged.find("Mode=random"), 11, "Mode=randxm");
         return damaged;
       }},
      {"a line lost", [](const std::string& state) { return state.substr(state.find('\n', 20) + 1); }},
      {"emptied", [](const std::string&) { return std::string(); }},
      {"only a host", [](const std::string&) { return std::string("[SetDesktop]\nHost=xscreensaver\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteHome(original);
    ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
    const std::string set = ReadHome();
    const std::string damaged = c.damage(ReadFile("DESKTOP.INI"));
    WriteFile("DESKTOP.INI", damaged);
    DesktopSaverResult result = UnsetDesktopSaver(desktop_);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(PathOf("DESKTOP.INI") + " is damaged"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(HomeFile() + ".quillora-backup"), std::string::npos) << result.message;
    EXPECT_EQ(ReadHome(), set);
    EXPECT_EQ(ReadFile("DESKTOP.INI"), damaged);
    EXPECT_TRUE(std::filesystem::exists(HomeFile() + ".quillora-backup"));
    // Nor does Set Desktop write over it, which would lose the way back.
    result = SetDesktopSaver(desktop_);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("is damaged"), std::string::npos) << result.message;
    EXPECT_EQ(ReadHome(), set);
    EXPECT_EQ(ReadFile("DESKTOP.INI"), damaged);
    std::filesystem::remove(PathOf("DESKTOP.INI"));
    std::filesystem::remove(HomeFile() + ".quillora-backup");
  }
}

// A file Set Desktop cannot read is refused with the reason it cannot.
TEST_F(DesktopSaverTest, AnUnreadableFileIsRefusedWithItsCause) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* cause;
  };
  const Case cases[] = {
      {"larger than a settings file",
       [](const std::string& path) {
         std::ofstream(path) << "mode:\t\trandom\n";
         std::filesystem::resize_file(path, std::size_t{20} << 20);
       },
       "it is larger than 4 MiB, more than a settings file holds"},
      {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); },
       "it is not a regular file"},
      {"a pipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(HomeFile());
    const DesktopSaverResult result = SetDesktopSaver(desktop_);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Could not read " + HomeFile() + ": " + c.cause + ". Nothing was changed.");
    EXPECT_FALSE(DesktopSaverIsSet());
    std::filesystem::remove(HomeFile());
  }
}

// With hosts running for one user on several displays, the host is the one of this display or
// login session; one that runs only elsewhere is not this session's.
TEST_F(DesktopSaverTest, HostIsTheOneOfThisDisplayOrSession) {
  struct Case {
    const char* name;
    std::string display, session;       // this process's DISPLAY and XDG_SESSION_ID
    SessionProcess xscreensaver, mate;  // where each host runs
    SaverHost expected;
  };
  const Case cases[] = {
      {"xscreensaver on this display", ":1", "", {":1", ""}, {":0", ""}, SaverHost::kXScreenSaver},
      {"MATE on this display", ":0", "", {":1", ""}, {":0", ""}, SaverHost::kMate},
      {"a display named with its screen", ":1", "", {":1.0", ""}, {":0.0", ""}, SaverHost::kXScreenSaver},
      {"this session, whatever the display", "", "c4", {":1", "c4"}, {":0", "c2"}, SaverHost::kXScreenSaver},
      {"no display to tell by: the first that runs", "", "", {":1", ""}, {":0", ""}, SaverHost::kMate},
      {"the host here cannot tell, the other runs elsewhere", ":1", "", {"", ""}, {":0", ""}, SaverHost::kXScreenSaver},
      {"both elsewhere, xscreensaver installed with its file",
       ":2",
       "",
       {":1", ""},
       {":0", ""},
       SaverHost::kXScreenSaver},
  };
  WriteHome("mode:\t\trandom\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop_.running = {"xscreensaver", "mate-screensaver"};
    desktop_.environment = {{"DISPLAY", c.display}, {"XDG_SESSION_ID", c.session}};
    desktop_.sessions = {{"xscreensaver", {c.xscreensaver}}, {"mate-screensaver", {c.mate}}};
    EXPECT_EQ(FindSaverHost(desktop_), c.expected);
  }
  // MATE running only on another display, and no xscreensaver file: no host here.
  std::filesystem::remove(HomeFile());
  desktop_.running = {"mate-screensaver"};
  desktop_.environment = {{"DISPLAY", ":1"}};
  desktop_.sessions = {{"mate-screensaver", {{":0", ""}}}};
  EXPECT_EQ(FindSaverHost(desktop_), SaverHost::kNone);
}

// Someone else's file in the user's home is not replaced by one the user owns.
TEST_F(DesktopSaverTest, SomeoneElsesFileIsRefusedAndLeftAsItIs) {
  const std::string original = "mode:\t\trandom\nprograms:\tmaze -root\n";
  WriteHome(original);
  struct stat before {};
  stat(HomeFile().c_str(), &before);
  desktop_.user = before.st_uid + 1;
  const DesktopSaverResult result = SetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message.rfind("Could not change " + HomeFile() + ": it belongs to another user (", 0), 0u)
      << result.message;
  EXPECT_NE(result.message.find("). Nothing was changed."), std::string::npos) << result.message;
  struct stat after {};
  stat(HomeFile().c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadHome(), original);
  EXPECT_FALSE(DesktopSaverIsSet());
  EXPECT_FALSE(std::filesystem::exists(HomeFile() + ".quillora-backup"));
}

// A write that fails (here a full disk) is reported with its cause and leaves everything as it
// was, whichever of Set Desktop's three files it is.
TEST_F(DesktopSaverTest, AFailedWriteNamesItsCauseAndChangesNothing) {
  const std::string original = "mode:\t\trandom\nprograms:\tmaze -root\n";
  for (const std::string& failing :
       {HomeFile(), HomeFile() + ".quillora-backup", PathOf(std::string(kDesktopStateFile))}) {
    SCOPED_TRACE(failing);
    WriteHome(original);
    desktop_.failingWrites = {{failing, ENOSPC}};
    const DesktopSaverResult result = SetDesktopSaver(desktop_);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Could not write " + failing + ": No space left on device. Nothing was changed.");
    EXPECT_EQ(ReadHome(), original);
    EXPECT_FALSE(std::filesystem::exists(PathOf(std::string(kDesktopStateFile))));
    EXPECT_FALSE(std::filesystem::exists(HomeFile() + ".quillora-backup"));
    EXPECT_TRUE(desktop_.started.empty());
  }
  // And on the way back: the file stays as Set Desktop left it, and Unset can be tried again.
  desktop_.failingWrites.clear();
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  const std::string set = ReadHome();
  desktop_.failingWrites = {{HomeFile(), ENOSPC}};
  const DesktopSaverResult result = UnsetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Could not write " + HomeFile() + ": No space left on device. Nothing was changed.");
  EXPECT_EQ(ReadHome(), set);
  EXPECT_TRUE(DesktopSaverIsSet());
  desktop_.failingWrites.clear();
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);
  EXPECT_EQ(ReadHome(), original);
}

// What Unset needs is never written over: neither a Set Desktop in force for another host, nor
// a backup left from before that holds something else.
TEST_F(DesktopSaverTest, SetKeepsTheWayBack) {
  desktop_.running = {"mate-screensaver"};
  FakeGsettings gsettings(desktop_);
  desktop_.answer = std::ref(gsettings);
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  desktop_.running = {"xscreensaver"};
  WriteHome("mode:\t\trandom\n");
  DesktopSaverResult result = SetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message,
            "Set Desktop is still in force for the MATE screen saver. Undo it there first, then choose Set Desktop "
            "again. Nothing was changed.");
  EXPECT_EQ(ReadHome(), "mode:\t\trandom\n");
  ASSERT_TRUE(UnsetDesktopSaver(desktop_).ok);  // MATE's settings come back from any session
  EXPECT_EQ(gsettings.values["mode"], "'random'");

  std::ofstream(HomeFile() + ".quillora-backup") << "mode:\t\tblank\n";
  result = SetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find(HomeFile() + ".quillora-backup is left from before"), std::string::npos)
      << result.message;
  EXPECT_EQ(ReadHome(), "mode:\t\trandom\n");
  EXPECT_FALSE(DesktopSaverIsSet());
}

// A ~/.xscreensaver the user removed after Set Desktop: nothing is left to take back, and the
// backup stays, for it is all that is left of the file.
TEST_F(DesktopSaverTest, UnsetAfterTheFileWasRemovedKeepsTheBackup) {
  WriteHome("mode:\t\trandom\n");
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  std::filesystem::remove(HomeFile());
  const DesktopSaverResult result = UnsetDesktopSaver(desktop_);
  EXPECT_TRUE(result.ok);
  EXPECT_NE(result.message.find("is in " + HomeFile() + ".quillora-backup"), std::string::npos) << result.message;
  EXPECT_TRUE(std::filesystem::exists(HomeFile() + ".quillora-backup"));
  EXPECT_FALSE(DesktopSaverIsSet());
}

TEST_F(DesktopSaverTest, UnsetWithNothingSetSaysSo) {
  const DesktopSaverResult result = UnsetDesktopSaver(desktop_);
  EXPECT_TRUE(result.ok);
  EXPECT_NE(result.message.find("nothing to undo"), std::string::npos);
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

// A desktop without a saver host: the idle watcher, from an autostart entry.
class IdleDesktopTest : public DesktopSaverTest {
 protected:
  void SetUp() override {
    DesktopSaverTest::SetUp();
    desktop_.running.clear();
    desktop_.installed = {"scrlsave"};
    desktop_.environment = {{"XDG_CONFIG_HOME", desktop_.home + "/.config"}};
    desktop_.answer = [](const std::vector<std::string>& command) {
      return command.size() == 2 && command[1] == "--idle-service"
                 ? Answer(0, "the X server's screen saver extension\n")
                 : Answer(0);
    };
  }
  std::string Entry() const { return desktop_.home + "/.config/autostart/quillora-when-idle.desktop"; }
  std::string ReadEntry() const {
    std::ifstream in(Entry(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// The service is the one the watcher itself would choose ("scrlsave --idle-service"), named in
// the message; Unset takes back all Set Desktop did.
TEST_F(IdleDesktopTest, SetDesktopNamesTheServiceTheWatcherWillAskAndUnsetLeavesNoTrace) {
  const char* services[] = {"GNOME's idle monitor (org.gnome.Mutter.IdleMonitor)",
                            "the Wayland compositor's idle notifier (ext-idle-notify-v1)",
                            "the X server's screen saver extension"};
  desktop_.environment["WAYLAND_DISPLAY"] = "wayland-0";
  for (const char* service : services) {
    SCOPED_TRACE(service);
    desktop_.started.clear();
    desktop_.ran.clear();
    desktop_.answer = [service](const std::vector<std::string>& command) {
      return command == std::vector<std::string>{"scrlsave", "--idle-service"} ? Answer(0, std::string(service) + "\n")
                                                                               : Answer(0);
    };
    const DesktopSaverResult set = SetDesktopSaver(desktop_);
    ASSERT_TRUE(set.ok) << set.message;
    EXPECT_NE(set.message.find(std::string("as ") + service + " tells"), std::string::npos) << set.message;
    EXPECT_NE(set.message.find("after 10 minutes"), std::string::npos) << set.message;
    EXPECT_NE(ReadEntry().find("\nExec=scrlsave --when-idle\n"), std::string::npos);
    ASSERT_EQ(desktop_.started.size(), 1u);
    EXPECT_EQ(desktop_.started[0], (std::vector<std::string>{"scrlsave", "--when-idle"}));
    EXPECT_TRUE(DesktopSaverIsSet());

    const DesktopSaverResult unset = UnsetDesktopSaver(desktop_);
    ASSERT_TRUE(unset.ok) << unset.message;
    EXPECT_FALSE(std::filesystem::exists(Entry())) << "Unset leaves no trace";
    EXPECT_FALSE(DesktopSaverIsSet());
  }
}

// sway 1.7 offers no idle notifications: a watcher would end at once, so nothing is set up, and
// the user is told why and what to do instead.
TEST_F(IdleDesktopTest, WhenNoIdleServiceAnswersNothingIsSetUpAndTheReasonsAreGiven) {
  desktop_.environment["WAYLAND_DISPLAY"] = "wayland-1";
  const std::string reasons =
      "the Wayland compositor's idle notifier (ext-idle-notify-v1): the Wayland compositor does not offer "
      "ext-idle-notify-v1; on an older compositor such as sway 1.7, start the saver from swayidle instead\n";
  desktop_.answer = [&](const std::vector<std::string>&) { return Answer(1, {}, reasons); };
  const DesktopSaverResult set = SetDesktopSaver(desktop_);
  EXPECT_FALSE(set.ok);
  EXPECT_NE(set.message.find("swayidle"), std::string::npos) << set.message;
  EXPECT_NE(set.message.find("Nothing was changed."), std::string::npos) << set.message;
  EXPECT_FALSE(std::filesystem::exists(Entry()));
  EXPECT_TRUE(desktop_.started.empty());
  EXPECT_FALSE(DesktopSaverIsSet());
}

// The delay is the configuration's: the entry names none, so a change there needs no new entry.
TEST_F(IdleDesktopTest, TheMessageGivesTheConfiguredIdleMinutes) {
  desktop_.environment["DISPLAY"] = ":0";
  WriteFile("SCRAWLET.INI", "[ScreenSaver]\nIdleMinutes=1\n");
  const DesktopSaverResult set = SetDesktopSaver(desktop_);
  ASSERT_TRUE(set.ok) << set.message;
  EXPECT_NE(set.message.find("after 1 minute without input"), std::string::npos) << set.message;
  EXPECT_EQ(ReadEntry().find("--when-idle 1"), std::string::npos);
}

TEST_F(IdleDesktopTest, WithoutADisplayOrTheProgramItSaysWhatToDoAndWritesNothing) {
  DesktopSaverResult result = SetDesktopSaver(desktop_);  // no display variable at all
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("swayidle"), std::string::npos);
  desktop_.environment["DISPLAY"] = ":0";
  desktop_.installed.clear();
  result = SetDesktopSaver(desktop_);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(std::filesystem::exists(Entry()));
  EXPECT_TRUE(desktop_.started.empty());
}

TEST_F(IdleDesktopTest, AnEntryThatIsNotOursIsNeverWrittenOverOrRemoved) {
  desktop_.environment["DISPLAY"] = ":0";
  std::filesystem::create_directories(desktop_.home + "/.config/autostart");
  std::ofstream(Entry()) << "[Desktop Entry]\nExec=something-else\n";
  const DesktopSaverResult refused = SetDesktopSaver(desktop_);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.message.find("is there already"), std::string::npos);
  EXPECT_EQ(ReadEntry(), "[Desktop Entry]\nExec=something-else\n");

  // Ours, then changed by the user: Unset leaves it and says so.
  std::filesystem::remove(Entry());
  ASSERT_TRUE(SetDesktopSaver(desktop_).ok);
  std::ofstream(Entry(), std::ios::app) << "Hidden=true\n";
  const DesktopSaverResult unset = UnsetDesktopSaver(desktop_);
  EXPECT_TRUE(unset.ok);
  EXPECT_NE(unset.message.find("left as it is"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(Entry()));
}

}  // namespace
}  // namespace quillora
