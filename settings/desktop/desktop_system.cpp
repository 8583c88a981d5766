// desktop_system.cpp: the real desktop behind DesktopSystem: /proc for processes, QProcess for commands.
#include "settings/desktop/desktop_system.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace quillora {

namespace {

QStringList ArgumentsOf(const std::vector<std::string>& command) {
  QStringList arguments;
  for (std::size_t i = 1; i < command.size(); ++i) arguments << QString::fromStdString(command[i]);
  return arguments;
}

class RealSystem final : public DesktopSystem {
 public:
  bool IsRunning(std::string_view program) const override {
    DIR* processes = opendir("/proc");
    if (processes == nullptr) return false;
    bool found = false;
    const uid_t me = getuid();
    while (!found) {
      const dirent* entry = readdir(processes);
      if (entry == nullptr) break;
      const std::string pid = entry->d_name;
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      struct stat status {};
      if (stat(("/proc/" + pid).c_str(), &status) != 0 || status.st_uid != me) continue;
      std::ifstream in("/proc/" + pid + "/cmdline", std::ios::binary);
      std::string first;
      std::getline(in, first, '\0');
      const std::size_t slash = first.rfind('/');
      found = (slash == std::string::npos ? first : first.substr(slash + 1)) == program;
    }
    closedir(processes);
    return found;
  }

  bool IsInstalled(std::string_view program) const override {
    return !QStandardPaths::findExecutable(QString::fromUtf8(program.data(), static_cast<qsizetype>(program.size())))
                .isEmpty();
  }

  int Run(const std::vector<std::string>& command, std::string* output) override {
    if (command.empty()) return -1;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    if (output == nullptr) process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QString::fromStdString(command[0]), ArgumentsOf(command));
    if (!process.waitForStarted(5000)) return -1;
    if (!process.waitForFinished(20000)) {
      process.kill();
      process.waitForFinished(1000);
      return -1;
    }
    if (output != nullptr) *output = process.readAllStandardOutput().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  bool StartDetached(const std::vector<std::string>& command) override {
    if (command.empty()) return false;
    return QProcess::startDetached(QString::fromStdString(command[0]), ArgumentsOf(command));
  }

  std::string HomeDirectory() const override {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return {};
  }

  bool IsRoot() const override { return geteuid() == 0; }
};

}  // namespace

DesktopSystem& RealDesktopSystem() {
  static RealSystem system;
  return system;
}

}  // namespace quillora
