// settings_directory.cpp: finding and creating the settings directory.
#include "platform/settings_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace quillora {

namespace {

std::string& ChosenDirectory() {
  static std::string directory;
  return directory;
}

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return {};
}

// mkdir -p with mode 0700 for every directory it makes.
void MakeDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return;
    if (slash == std::string::npos) return;
  }
}

}  // namespace

std::string SettingsDirectory() {
  std::string directory = ChosenDirectory();
  if (directory.empty()) {
    // A relative $XDG_CONFIG_HOME is to be ignored, as the base-directory convention asks.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
      directory = std::string(config) + "/quillora";
    } else {
      const std::string home = HomeDirectory();
      if (home.empty()) return {};
      directory = home + "/.config/quillora";
    }
  }
  MakeDirectories(directory);
  return directory;
}

void SetSettingsDirectory(std::string directory) { ChosenDirectory() = std::move(directory); }

}  // namespace quillora
