// processes.cpp: /proc read process by process; a process that goes meanwhile reads as empty.
#include "tests/support/processes.h"

#include <dirent.h>

#include <exception>
#include <fstream>
#include <iterator>

namespace quillora {

namespace {

// The file's bytes; empty for a process's file once the process has gone.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  try {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  } catch (const std::exception&) {
    return {};
  }
}

// The NUL-separated parts of a /proc file.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\0', start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

bool IsZombie(const std::string& pid) {
  const std::string stat = ReadAll("/proc/" + pid + "/stat");
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

}  // namespace

std::string LiveProcess::Environment(const std::string& name) const {
  for (const std::string& variable : Split(ReadAll("/proc/" + std::to_string(pid) + "/environ")))
    if (variable.rfind(name + "=", 0) == 0) return variable.substr(name.size() + 1);
  return {};
}

std::vector<LiveProcess> LiveProcesses() {
  std::vector<LiveProcess> live;
  DIR* processes = opendir("/proc");
  while (const dirent* entry = processes ? readdir(processes) : nullptr) {
    const std::string pid = entry->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::vector<std::string> command = Split(ReadAll("/proc/" + pid + "/cmdline"));
    if (command.empty() || IsZombie(pid)) continue;
    live.push_back({static_cast<pid_t>(std::stol(pid)), std::move(command)});
  }
  if (processes) closedir(processes);
  return live;
}

}  // namespace quillora
