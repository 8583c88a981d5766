// saver_process_test.cpp: the scrlsave program itself, headless: its modes, and its end on SIGTERM with the settings written.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

  // Starts scrlsave with these arguments, headless, sends it SIGTERM once it is running and
  // returns its exit code (-1 when it did not exit normally).
  int RunAndTerminate(const QStringList& arguments) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(directory_));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(SCRLSAVE_PROGRAM, arguments);
    if (!program.waitForStarted(10000)) return -1;
    QElapsedTimer waited;
    waited.start();
    while (!CatchesSigterm(program.processId()) && waited.elapsed() < 30000) QThread::msleep(5);
    kill(static_cast<pid_t>(program.processId()), SIGTERM);
    if (!program.waitForFinished(30000)) {
      program.kill();
      program.waitForFinished();
      return -1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  }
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

}  // namespace
}  // namespace quillora
