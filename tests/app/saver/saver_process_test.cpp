// saver_process_test.cpp: the scrlsave program itself, headless: its command line, its modes, and its end by a
// termination signal with the settings written.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>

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

  // Whether the process has its handler of the signal in place (its message loop is about to run).
  static bool Catches(qint64 pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1u;
    return false;
  }

  // How a run that was sent a signal ended.
  struct Ending {
    int status = -1;         // the exit code, -1 when it did not exit normally
    int signal = 0;          // the signal that ended it, 0 when it exited
    qint64 afterSignal = 0;  // milliseconds from the signal to the end
    std::string errors;      // standard error
  };

  // Starts the program with these arguments, headless, sends it the signal once it catches it and
  // settleMs more have passed, and waits for its end (for at most 30 s).
  Ending Terminate(const char* path, const QStringList& arguments, int settleMs = 0, std::string configHome = {},
                   int signal = SIGTERM) {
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
    while (!Catches(program.processId(), signal) && waited.elapsed() < 30000) QThread::msleep(5);
    QThread::msleep(settleMs);
    kill(static_cast<pid_t>(program.processId()), signal);
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    const bool finished = program.waitForFinished(30000);
    ending.afterSignal = sinceSignal.elapsed();
    if (!finished) {
      program.kill();
      program.waitForFinished();
    }
    ending.errors = program.readAllStandardError().toStdString();
    // On Unix, QProcess gives the number of the signal that ended a process as its exit code.
    if (finished && program.exitStatus() == QProcess::NormalExit) ending.status = program.exitCode();
    if (finished && program.exitStatus() == QProcess::CrashExit) ending.signal = program.exitCode();
    return ending;
  }
  Ending RunAndTerminate(const QStringList& arguments) { return Terminate(SCRLSAVE_PROGRAM, arguments); }

  // Runs the program to its end, without a display: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, so
  // that a window it tried to open would end it with status 1 and "no display" said.
  struct Answer {
    int status = -1;
    std::string output, errors;
  };
  Answer RunWithoutDisplay(const char* path, const QStringList& arguments) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XSCREENSAVER_WINDOW"})
      environment.remove(name);
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(directory_));
    program.setProcessEnvironment(environment);
    program.start(path, arguments);
    Answer answer;
    if (!program.waitForFinished(30000)) {
      program.kill();
      program.waitForFinished();
      return answer;
    }
    if (program.exitStatus() == QProcess::NormalExit) answer.status = program.exitCode();
    answer.output = program.readAllStandardOutput().toStdString();
    answer.errors = program.readAllStandardError().toStdString();
    return answer;
  }
};

constexpr const char* kNoDisplay = "no display to open windows on";

TEST_F(SaverProcessTest, TheCommandLineChoosesTheModeAndSigtermEndsEitherThroughItsClosePath) {
  struct Case {
    QStringList arguments;
    bool configuration;
  };
  const Case cases[] = {
      {{}, false},
      {{"-c", "extra"}, true},
      {{"/c"}, true},
      {{"-platform", "offscreen", "-c", "--bogus"}, true},  // Qt's option first; nothing after "-c" is read
      {{"/C"}, false},
      {{"/s"}, false},
      {{"-s"}, false},
      // What hosts pass to every hack (a host's window: see saver_hosted_test), Qt's own options.
      {{"-window", "-install", "-mono", "-pair", "-no-fps"}, false},
      {{"--fps", "--delay", "5", "-delay=6"}, false},
      {{"-geometry", "640x480", "--visual", "default", "-display", ":0"}, false},
      {{"-platform", "offscreen", "-style", "fusion", "--reverse"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    std::filesystem::remove(PathOf("quillora/SCRAWLET.INI"));
    const Ending ending = RunAndTerminate(c.arguments);
    // Its settings stored, the program ends by the signal it was sent.
    EXPECT_EQ(ending.signal, SIGTERM) << ending.errors;
    EXPECT_EQ(ending.errors.find("unrecognised"), std::string::npos) << ending.errors;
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

TEST_F(SaverProcessTest, HelpVersionAndRefusalsAnswerWithoutADisplayAndOpenNoWindow) {
  const std::string usage = "usage: scrlsave [option]...\n";
  const std::string version = std::string("scrlsave (Quillora) ") + QUILLORA_VERSION + "\n";
  const std::string tryHelp = "\nTry \"scrlsave --help\" for the options.\n";
  struct Case {
    QStringList arguments;
    int status;
    std::string output;  // what standard output starts with
    std::string errors;  // what standard error is
    bool window;         // it tries to open a window (and, without a display, cannot)
  };
  const Case cases[] = {
      {{"--help"}, 0, usage, "", false},
      {{"-h"}, 0, usage, "", false},
      {{"-root", "--bogus", "-help"}, 0, usage, "", false},
      {{"-platform", "offscreen", "--version"}, 0, version, "", false},
      {{"--version"}, 0, version, "", false},
      {{"--bogus"}, 2, "", "scrlsave: unrecognised option \"--bogus\"" + tryHelp, false},
      {{"-fps", "-foreign-switch", "42"}, 2, "", "scrlsave: unrecognised option \"-foreign-switch\"" + tryHelp, false},
      {{"-root", "TREES"}, 2, "", "scrlsave: unexpected argument \"TREES\"" + tryHelp, false},
      {{"-window-id"}, 2, "", "scrlsave: option \"-window-id\" needs a value" + tryHelp, false},
      {{"--fps=yes"}, 2, "", "scrlsave: option \"--fps\" takes no value" + tryHelp, false},
      // What does open a window says that it cannot.
      {{}, 1, "", "", true},
      {{"-fps", "-delay", "4"}, 1, "", "", true},
      {{"-c", "--bogus"}, 1, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Answer answer = RunWithoutDisplay(SCRLSAVE_PROGRAM, c.arguments);
    EXPECT_EQ(answer.status, c.status) << answer.errors;
    EXPECT_EQ(answer.output.rfind(c.output, 0), 0u) << answer.output;
    EXPECT_EQ(answer.output.empty(), c.output.empty()) << answer.output;
    EXPECT_EQ(answer.errors.find(kNoDisplay) != std::string::npos, c.window) << answer.errors;
    if (!c.window) {
      EXPECT_EQ(answer.errors, c.errors);
    }
  }
}

TEST_F(SaverProcessTest, EachTerminationSignalEndsBothProgramsByItOnceTheirSettingsAreStored) {
  for (const char* path : {SCRLSAVE_PROGRAM, SCRAWLET_PROGRAM}) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(std::string(path) + " " + strsignal(signal));
      std::filesystem::remove(PathOf("quillora/SCRAWLET.INI"));
      const Ending ending = Terminate(path, {}, 0, {}, signal);
      EXPECT_EQ(ending.signal, signal) << ending.errors;
      EXPECT_EQ(ending.status, -1);
      EXPECT_NE(Settings("SCRAWLET.INI").find("[DispParams]"), std::string::npos);
    }
  }
}

TEST_F(SaverProcessTest, TheConfigurationEndedWithoutOkStillWritesWhatItReadWithEveryKey) {
  std::filesystem::create_directories(PathOf("quillora"));
  WriteFile("quillora/SCRAWLET.INI", "[ScreenSaver]\nScreen=TREES\nDelay=7\nDisplay=2\n");
  ASSERT_EQ(RunAndTerminate({"-c"}).signal, SIGTERM);
  const std::string ini = Settings("SCRAWLET.INI");
  EXPECT_EQ(ini.rfind("[", std::string::npos), 0u) << "one section only";
  for (const char* line : {"Screen=TREES", "PasswordProtected=0", "Crossover=1", "HideParents=1", "ReverseVideo=1",
                           "Delay=7", "Display=2", "RandomOrder=0"})
    EXPECT_NE(ini.find(std::string("\n") + line + "\n"), std::string::npos) << line;
}

TEST_F(SaverProcessTest, SigtermEndsASaverStuckInADrawingWhateverTheLimits) {
  WriteStuckSaverSettings(directory_);
  const Ending ending = Terminate(SCRLSAVE_PROGRAM, {}, 1500);
  EXPECT_EQ(ending.signal, SIGTERM) << ending.errors;
  EXPECT_LT(ending.afterSignal, 5000);  // about a tenth of a second here; the margin is for loaded machines
  EXPECT_NE(Settings("SCRAWLET.INI").find("[DispParams]"), std::string::npos);
}

TEST_F(SaverProcessTest, ABadBaseScreenShowsNoBoxAndTheSaverEndsOnSigterm) {
  std::filesystem::create_directories(PathOf("quillora"));
  WriteFile("quillora/SCRAWLET.INI", "[ScreenSaver]\nScreen=NOSUCH\n");
  const Ending ending = Terminate(SCRLSAVE_PROGRAM, {}, 500);
  EXPECT_EQ(ending.signal, SIGTERM) << ending.errors;
  EXPECT_NE(ending.errors.find("showing the delivered screen STARS instead"), std::string::npos) << ending.errors;
}

TEST_F(SaverProcessTest, SigtermWhileABoxWaitsBeforeTheWindowEndsTheGarden) {
  // The garden's saved screen is damaged: its load error box is up before the window shows.
  std::filesystem::create_directories(PathOf("quillora"));
  const std::string damaged = "* 2 2 1 Forward 50 1 FOO 3 0 Forward 9 0 Forward 8";
  WriteFile("quillora/SCRAWLET.SCN", damaged);
  const Ending ending = Terminate(SCRAWLET_PROGRAM, {}, 1000);
  EXPECT_EQ(ending.signal, SIGTERM) << ending.errors;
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
  EXPECT_EQ(ending.signal, SIGTERM) << ending.errors;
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
  EXPECT_EQ(ending.signal, SIGTERM) << ending.errors;
  EXPECT_NE(ending.errors.find("scrawlet: takes no arguments; TREES.scn is ignored\n"), std::string::npos)
      << ending.errors;
  EXPECT_NE(ending.errors.find("scrawlet: takes no arguments; --bogus is ignored\n"), std::string::npos)
      << ending.errors;
}

}  // namespace
}  // namespace quillora
