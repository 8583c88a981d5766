// saver_process_test.cpp: the scrlsave program itself, headless: its modes, and its end on SIGTERM with the settings
// written.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/saver/stuck_saver.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

class SaverProcessTest : public TemporarySettingsDirectory {
 protected:
  // The program's settings directory, under the temporary XDG_CONFIG_HOME.
  std::string Settings(const std::string& name) const { return ReadFile("quillora/" + name); }

  // Whether the process has its SIGTERM handler in place (its message loop is about to run).
  static bool CatchesSigterm(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1u;
    return false;
  }

  // How a run that was sent SIGTERM ended.
  struct Ending {
    int status = -1;         // the exit code, -1 when it did not exit normally
    qint64 afterSignal = 0;  // milliseconds from SIGTERM to the exit
    std::string errors;      // standard error
  };

  // Starts the program with these arguments, headless, sends it SIGTERM once it catches it and
  // settleMs more have passed, and waits for its end (for at most 30 s).
  Ending Terminate(const char* path, const QStringList& arguments, int settleMs = 0, std::string configHome = {}) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configHome.empty() ? directory_ : configHome));
    program.setProcessEnvironment(environment);
    program.start(path, arguments);
    Ending ending;
    if (!program.waitForStarted(10000)) return ending;
    QElapsedTimer waited;
    waited.start();
    while (!CatchesSigterm(program.processId()) && waited.elapsed() < 30000) QThread::msleep(5);
    QThread::msleep(settleMs);
    kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    const bool finished = program.waitForFinished(30000);
    ending.afterSignal = sinceSignal.elapsed();
    if (!finished) {
      program.kill();
      program.waitForFinished();
    }
    ending.errors = program.readAllStandardError().toStdString();
    if (finished && program.exitStatus() == QProcess::NormalExit) ending.status = program.exitCode();
    return ending;
  }
  int RunAndTerminate(const QStringList& arguments) { return Terminate(SCRLSAVE_PROGRAM, arguments).status; }
};

TEST_F(SaverProcessTest, TheCommandLineChoosesTheModeAndSigtermEndsEitherThroughItsClosePath) {
  struct Case {
    QStringList arguments;
    bool configuration;
  };
  const Case cases[] = {
      {{}, false},
      {{"-c", "extra"}, true},
      {{"/c"}, true},
      {{"/C"}, false},
      {{"-foreign-switch", "42"}, false},  // a host's window id: see saver_hosted_test
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    std::filesystem::remove(PathOf("quillora/SCRAWLET.INI"));
    EXPECT_EQ(RunAndTerminate(c.arguments), 0);
    const std::string ini = Settings("SCRAWLET.INI");
    EXPECT_NE(ini.find("[ScreenSaver]"), std::string::npos);
    // The saver window writes the display and breeding settings too; the configuration only its own.
    EXPECT_EQ(ini.find("[DispParams]") != std::string::npos, !c.configuration);
    EXPECT_EQ(ini.find("[BreedParams]") != std::string::npos, !c.configuration);
    // The delivered screens are in place before the saver loads "STARS".
    EXPECT_FALSE(Settings("STARS.scn").empty());
    if (!c.configuration) {
      EXPECT_NE(ini.find("Rows=4\nColumns=4\n"), std::string::npos);
    }
  }
}

TEST_F(SaverProcessTest, TheConfigurationEndedWithoutOkStillWritesWhatItReadWithEveryKey) {
  std::filesystem::create_directories(PathOf("quillora"));
  WriteFile("quillora/SCRAWLET.INI", "[ScreenSaver]\nScreen=TREES\nDelay=7\nDisplay=2\n");
  ASSERT_EQ(RunAndTerminate({"-c"}), 0);
  const std::string ini = Settings("SCRAWLET.INI");
  EXPECT_EQ(ini.rfind("[", std::string::npos), 0u) << "one section only";
  for (const char* line : {"Screen=TREES", "PasswordProtected=0", "Crossover=1", "HideParents=1", "ReverseVideo=1",
                           "Delay=7", "Display=2", "RandomOrder=0"})
    EXPECT_NE(ini.find(std::string("\n") + line + "\n"), std::string::npos) << line;
}

TEST_F(SaverProcessTest, SigtermEndsASaverStuckInADrawingWhateverTheLimits) {
  WriteStuckSaverSettings(directory_);
  const Ending ending = Terminate(SCRLSAVE_PROGRAM, {}, 1500);
  EXPECT_EQ(ending.status, 0) << ending.errors;
  EXPECT_LT(ending.afterSignal, 5000);  // about a tenth of a second here; the margin is for loaded machines
  EXPECT_NE(Settings("SCRAWLET.INI").find("[DispParams]"), std::string::npos);
}

TEST_F(SaverProcessTest, ABadBaseScreenShowsNoBoxAndTheSaverEndsOnSigterm) {
  std::filesystem::create_directories(PathOf("quillora"));
  WriteFile("quillora/SCRAWLET.INI", "[ScreenSaver]\nScreen=NOSUCH\n");
  const Ending ending = Terminate(SCRLSAVE_PROGRAM, {}, 500);
  EXPECT_EQ(ending.status, 0) << ending.errors;
  EXPECT_NE(ending.errors.find("showing the delivered screen STARS instead"), std::string::npos) << ending.errors;
}

TEST_F(SaverProcessTest, SigtermWhileABoxWaitsBeforeTheWindowEndsTheGarden) {
  // The garden's saved screen is damaged: its load error box is up before the window shows.
  std::filesystem::create_directories(PathOf("quillora"));
  const std::string damaged = "* 2 2 1 Forward 50 1 FOO 3 0 Forward 9 0 Forward 8";
  WriteFile("quillora/SCRAWLET.SCN", damaged);
  const Ending ending = Terminate(SCRAWLET_PROGRAM, {}, 1000);
  EXPECT_EQ(ending.status, 0) << ending.errors;
  EXPECT_LT(ending.afterSignal, 5000);
  // Its close path ran: the settings are stored, and the damaged screen was kept before the
  // screen was saved over it.
  const std::string ini = Settings("SCRAWLET.INI");
  for (const char* section : {"[DispParams]", "[BreedParams]", "[AnParams]"})
    EXPECT_NE(ini.find(section), std::string::npos) << section;
  EXPECT_EQ(Settings("SCRAWLET.SCN.damaged"), damaged);
  EXPECT_EQ(Settings("SCRAWLET.SCN").rfind("* 2 2 ", 0), 0u) << Settings("SCRAWLET.SCN");
}

TEST_F(SaverProcessTest, AfterSigtermAFailedSaveGoesToStandardErrorAndTheProgramEnds) {
  // No settings directory can be made under a regular file: the screen cannot be saved at exit.
  WriteFile("not-a-directory", "");
  const Ending ending = Terminate(SCRAWLET_PROGRAM, {}, 1000, PathOf("not-a-directory/config"));
  EXPECT_EQ(ending.status, 0) << ending.errors;
  EXPECT_LT(ending.afterSignal, 5000);  // well within a second here
  EXPECT_NE(ending.errors.find("Error saving screen"), std::string::npos) << ending.errors;
}

TEST_F(SaverProcessTest, WithoutADisplayBothProgramsSaySoAndExitWithStatus1) {
  struct Case {
    const char* display;  // null: not set
    std::string message;
  };
  const Case cases[] = {
      {nullptr, "no display to open windows on: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {":987654", "cannot open the display DISPLAY=:987654"},
  };
  for (const char* path : {SCRLSAVE_PROGRAM, SCRAWLET_PROGRAM}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(path) + " " + (c.display ? c.display : "unset"));
      QProcess program;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XSCREENSAVER_WINDOW"})
        environment.remove(name);
      if (c.display) environment.insert("DISPLAY", c.display);
      environment.insert("XDG_CONFIG_HOME", QString::fromStdString(directory_));
      program.setProcessEnvironment(environment);
      program.start(path, {});
      ASSERT_TRUE(program.waitForFinished(30000));
      EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(program.exitCode(), 1);
      const std::string errors = program.readAllStandardError().toStdString();
      const std::string name = std::filesystem::path(path).filename().string();
      EXPECT_NE(errors.find(name + ": " + c.message + "\n"), std::string::npos) << errors;
      EXPECT_EQ(errors.find("Reinstalling"), std::string::npos) << errors;
    }
  }
}

TEST_F(SaverProcessTest, TheGardenAnswersHelpAndNamesTheArgumentsItIgnores) {
  QProcess help;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DISPLAY");  // help needs no display
  environment.remove("WAYLAND_DISPLAY");
  environment.remove("QT_QPA_PLATFORM");
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(directory_));
  help.setProcessEnvironment(environment);
  help.start(SCRAWLET_PROGRAM, {"--help"});
  ASSERT_TRUE(help.waitForFinished(30000));
  EXPECT_EQ(help.exitCode(), 0);
  EXPECT_EQ(help.readAllStandardOutput().toStdString().rfind("usage: scrawlet\n", 0), 0u);

  const Ending ending = Terminate(SCRAWLET_PROGRAM, {"TREES.scn", "--bogus"}, 500);
  EXPECT_EQ(ending.status, 0) << ending.errors;
  EXPECT_NE(ending.errors.find("scrawlet: takes no arguments; TREES.scn is ignored\n"), std::string::npos)
      << ending.errors;
  EXPECT_NE(ending.errors.find("scrawlet: takes no arguments; --bogus is ignored\n"), std::string::npos)
      << ending.errors;
}

}  // namespace
}  // namespace quillora
