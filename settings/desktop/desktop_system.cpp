// desktop_system.cpp: the real desktop behind DesktopSystem: /proc for processes, QProcess for commands.
#include "settings/desktop/desktop_system.h"

#include <dirent.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "settings/desktop/desktop_file_io.h"

namespace quillora {

namespace {

// How long EndProcesses waits for the processes it asked to end.
constexpr auto kEndWait = std::chrono::seconds(5);
constexpr auto kEndPoll = std::chrono::milliseconds(50);

QStringList ArgumentsOf(const std::vector<std::string>& command) {
  QStringList arguments;
  for (std::size_t i = 1; i < command.size(); ++i) arguments << QString::fromStdString(command[i]);
  return arguments;
}

std::string ReadProcFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether process pid of this user runs the program; an ended one (a zombie) has no command line.
bool Runs(const std::string& pid, std::string_view program) {
  struct stat status {};
  if (stat(("/proc/" + pid).c_str(), &status) != 0 || status.st_uid != getuid()) return false;
  const std::string commandLine = ReadProcFile("/proc/" + pid + "/cmdline");
  const std::string first = commandLine.substr(0, commandLine.find('\0'));
  const std::size_t slash = first.rfind('/');
  return (slash == std::string::npos ? first : first.substr(slash + 1)) == program;
}

std::vector<std::string> ProcessIds(std::string_view program) {
  std::vector<std::string> pids;
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return pids;
  while (const dirent* entry = readdir(processes)) {
    const std::string pid = entry->d_name;
    if (pid.find_first_not_of("0123456789") == std::string::npos && Runs(pid, program)) pids.push_back(pid);
  }
  closedir(processes);
  return pids;
}

// A variable of the environment a process started with.
std::string VariableOf(const std::string& environment, std::string_view name) {
  const std::string prefix = std::string(name) + "=";
  std::size_t start = 0;
  while (start < environment.size()) {
    std::size_t end = environment.find('\0', start);
    if (end == std::string::npos) end = environment.size();
    if (environment.compare(start, prefix.size(), prefix) == 0)
      return environment.substr(start + prefix.size(), end - start - prefix.size());
    start = end + 1;
  }
  return {};
}

class RealSystem final : public DesktopSystem {
 public:
  std::vector<SessionProcess> Processes(std::string_view program) const override {
    std::vector<SessionProcess> processes;
    for (const std::string& pid : ProcessIds(program)) {
      const std::string environment = ReadProcFile("/proc/" + pid + "/environ");
      processes.push_back({VariableOf(environment, "DISPLAY"), VariableOf(environment, "XDG_SESSION_ID")});
    }
    return processes;
  }

  bool EndProcesses(std::string_view program) override {
    std::vector<std::string> pids = ProcessIds(program);
    for (const std::string& pid : pids) kill(static_cast<pid_t>(std::stol(pid)), SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kEndWait;
    while (!pids.empty()) {
      std::erase_if(pids, [program](const std::string& pid) { return !Runs(pid, program); });
      if (pids.empty() || std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(kEndPoll);
    }
    return pids.empty();
  }

  std::string Variable(std::string_view name) const override {
    const char* value = std::getenv(std::string(name).c_str());
    return value == nullptr ? std::string() : std::string(value);
  }

  bool IsInstalled(std::string_view program) const override {
    return !QStandardPaths::findExecutable(QString::fromUtf8(program.data(), static_cast<qsizetype>(program.size())))
                .isEmpty();
  }

  CommandResult Run(const std::vector<std::string>& command) override {
    CommandResult result;
    if (command.empty()) return result;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QString::fromStdString(command[0]), ArgumentsOf(command));
    if (!process.waitForStarted(5000)) {
      result.errors = process.errorString().toStdString();
      return result;
    }
    if (!process.waitForFinished(20000)) {
      process.kill();
      process.waitForFinished(1000);
      result.errors = "it did not finish within 20 seconds";
      return result;
    }
    result.output = process.readAllStandardOutput().toStdString();
    result.errors = process.readAllStandardError().toStdString();
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
  }

  bool StartDetached(const std::vector<std::string>& command) override {
    if (command.empty()) return false;
    return QProcess::startDetached(QString::fromStdString(command[0]), ArgumentsOf(command));
  }

  int ReplaceFile(const std::string& path, std::string_view contents, mode_t newMode) override {
    return ReplaceFileContents(path, contents, newMode);
  }

  int RemoveFile(const std::string& path) override { return unlink(FollowLinks(path).c_str()) == 0 ? 0 : errno; }

  std::string HomeDirectory() const override {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return {};
  }

  uid_t UserId() const override { return getuid(); }
  bool IsRoot() const override { return geteuid() == 0; }
};

}  // namespace

DesktopSystem& RealDesktopSystem() {
  static RealSystem system;
  return system;
}

}  // namespace quillora
