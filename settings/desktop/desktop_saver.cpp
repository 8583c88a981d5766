// desktop_saver.cpp: Set Desktop for xscreensaver, MATE and Xfce, the state file that remembers, and the way back.
#include "settings/desktop/desktop_saver.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/settings_directory.h"
#include "settings/desktop/desktop_file_io.h"
#include "settings/desktop/xscreensaver_file.h"

namespace quillora {

namespace {

using State = std::map<std::string, std::string>;

constexpr const char* kStateSection = "[SetDesktop]";
constexpr const char* kMateSchema = "org.mate.screensaver";
constexpr const char* kXfceChannel = "xfce4-screensaver";
constexpr int kXfceSingleMode = 2;  // xfce4-screensaver's /saver/mode: 0 blank, 1 random, 2 one theme

constexpr const char* kNoHostMessage =
    "No screen saver host was found on this desktop (xscreensaver, or the MATE or Xfce screen "
    "saver), so nothing was changed.\n\n"
    "Start scrlsave from the program that watches for idle time instead, for example:\n"
    "  X11 (GNOME, KDE, a bare X session):  xset s 600 && xss-lock -- scrlsave\n"
    "  sway and other Wayland desktops:  swayidle -w timeout 600 scrlsave\n"
    "or install xscreensaver, start it, and choose Set Desktop again.";

std::string Hash(std::string_view bytes) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a, 64 bits
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string StatePath() {
  const std::string directory = SettingsDirectory();
  return directory.empty() ? std::string() : directory + "/" + std::string(kDesktopStateFile);
}

std::optional<State> ReadState() {
  const std::string path = StatePath();
  std::string text;
  if (path.empty() || !ReadRegularFile(path, text, 1u << 20).Ok()) return std::nullopt;
  State state;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos && line.front() != '[') state[line.substr(0, equals)] = line.substr(equals + 1);
    start = end + 1;
  }
  if (state.find("Host") == state.end()) return std::nullopt;
  return state;
}

bool WriteState(const State& state, std::string& error) {
  const std::string path = StatePath();
  std::string text = std::string(kStateSection) + "\n";
  for (const auto& [key, value] : state) text += key + "=" + value + "\n";
  if (!path.empty() && ReplaceFileContents(path, text, 0600)) return true;
  error = "Could not write " + (path.empty() ? std::string(kDesktopStateFile) : path) + ": " + std::strerror(errno);
  return false;
}

void ForgetState() {
  const std::string path = StatePath();
  if (!path.empty()) unlink(path.c_str());
}

std::string TrimLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

const char* HostName(SaverHost host) {
  switch (host) {
    case SaverHost::kXScreenSaver: return "xscreensaver";
    case SaverHost::kMate: return "mate";
    case SaverHost::kXfce: return "xfce";
    case SaverHost::kNone: break;
  }
  return "";
}

// Starts the first of the host's settings programs that is installed; whether one started.
bool StartSettingsProgram(DesktopSystem& system, std::initializer_list<const char*> programs) {
  for (const char* program : programs)
    if (system.IsInstalled(program)) return system.StartDetached({program});
  return false;
}

DesktopSaverResult Done(bool settingsStarted) { return {true, {}, settingsStarted}; }

// ---- xscreensaver

std::string XScreenSaverPath(const DesktopSystem& system) { return system.HomeDirectory() + "/.xscreensaver"; }

std::string BackupPathOf(const std::string& path) { return FollowLinks(path) + ".quillora-backup"; }

DesktopSaverResult WriteFailure(const std::string& path) {
  return {false, "Could not write " + path + ": " + std::strerror(errno) + ". Nothing was changed."};
}

DesktopSaverResult SetXScreenSaver(DesktopSystem& system, std::optional<State> previous) {
  const std::string path = XScreenSaverPath(system);
  std::string before;
  const FileRead read = ReadRegularFile(path, before, kMaxDesktopFileBytes);
  if (read.Failed())
    return {false, "Could not read " + path + ": it is not a readable settings file. Nothing was changed."};

  State state;
  const bool stillOurs = previous && (*previous)["Host"] == "xscreensaver";
  if (stillOurs) {
    state = *previous;  // what was there before the first Set Desktop stays what Unset restores
    if (state["Written"] == Hash(before) && read.Ok()) {
      return Done(StartSettingsProgram(system, {"xscreensaver-settings", "xscreensaver-demo"}));
    }
    state["Exact"] = "0";
  } else {
    state["Host"] = "xscreensaver";
    state["HadFile"] = read.Ok() ? "1" : "0";
  }

  std::string after;
  if (read.Missing()) {
    after = MinimalXScreenSaverFile(kXScreenSaverEntry);
    if (!stillOurs) {
      state["AddedEntry"] = "1";
      state["Exact"] = "1";
    }
  } else {
    XScreenSaverFile file(before);
    if (!stillOurs) {
      const auto mode = file.Value("mode");
      const auto selected = file.Value("selected");
      state["HadMode"] = mode ? "1" : "0";
      state["Mode"] = mode.value_or("");
      state["HadSelected"] = selected ? "1" : "0";
      state["Selected"] = selected.value_or("");
    }
    int index = file.FindProgram(kSaverProgram);
    if (index < 0) {
      index = file.AppendProgram(kXScreenSaverEntry);
      if (!stillOurs) state["AddedEntry"] = "1";
    } else {
      file.EnableProgram(index);
      if (!stillOurs) state["AddedEntry"] = "0";
    }
    file.SetValue("mode", "one");
    file.SetValue("selected", std::to_string(index));
    after = file.Text();
    if (!stillOurs) {
      // The one backup: the file as it was before Set Desktop.
      if (!ReplaceFileContents(BackupPathOf(path), before, 0600)) return WriteFailure(BackupPathOf(path));
      state["Exact"] = "1";
    }
  }
  state["Written"] = Hash(after);
  std::string error;
  if (!WriteState(state, error)) return {false, error + ". Nothing was changed."};
  if (!ReplaceFileContents(path, after, 0644)) {
    const DesktopSaverResult failure = WriteFailure(path);
    if (!stillOurs) ForgetState();
    return failure;
  }
  return Done(StartSettingsProgram(system, {"xscreensaver-settings", "xscreensaver-demo"}));
}

DesktopSaverResult UnsetXScreenSaver(DesktopSystem& system, State& state) {
  const std::string path = XScreenSaverPath(system);
  std::string now;
  const FileRead read = ReadRegularFile(path, now, kMaxDesktopFileBytes);
  if (read.Failed()) return {false, "Could not read " + path + "; nothing was changed."};
  if (read.Missing()) return {true, {}};  // nothing of ours is left to take away

  if (state["Exact"] == "1" && state["Written"] == Hash(now)) {
    if (state["HadFile"] != "1") {
      if (unlink(FollowLinks(path).c_str()) != 0) return WriteFailure(path);
      return {true, {}};
    }
    std::string before;
    if (ReadRegularFile(BackupPathOf(path), before, kMaxDesktopFileBytes).Ok()) {
      if (!ReplaceFileContents(path, before)) return WriteFailure(path);
      return {true, {}};
    }
  }
  // The file changed since: take back our own changes only.
  XScreenSaverFile file(now);
  const int index = file.FindProgram(kSaverProgram);
  if (state["AddedEntry"] == "1" && index >= 0) file.RemoveProgram(index);
  if (state["HadMode"] == "1")
    file.SetValue("mode", state["Mode"]);
  else
    file.RemoveKey("mode");
  if (state["HadSelected"] == "1")
    file.SetValue("selected", state["Selected"]);
  else
    file.RemoveKey("selected");
  if (!ReplaceFileContents(path, file.Text())) return WriteFailure(path);
  return {true, {}};
}

// ---- MATE

DesktopSaverResult SetMate(DesktopSystem& system, std::optional<State> previous) {
  State state;
  if (previous && (*previous)["Host"] == "mate") {
    state = *previous;
  } else {
    std::string mode, themes;
    if (system.Run({"gsettings", "get", kMateSchema, "mode"}, &mode) != 0 ||
        system.Run({"gsettings", "get", kMateSchema, "themes"}, &themes) != 0)
      return {false, "Could not read the MATE screen saver's settings (gsettings " + std::string(kMateSchema) +
                         "). Nothing was changed."};
    state = {{"Host", "mate"}, {"Mode", TrimLine(mode)}, {"Themes", TrimLine(themes)}};
  }
  std::string error;
  if (!WriteState(state, error)) return {false, error + ". Nothing was changed."};
  const std::string themes = "['" + std::string(kSaverTheme) + "']";
  if (system.Run({"gsettings", "set", kMateSchema, "themes", themes}, nullptr) != 0 ||
      system.Run({"gsettings", "set", kMateSchema, "mode", "single"}, nullptr) != 0)
    return {false,
            "Could not change the MATE screen saver's settings (gsettings set " + std::string(kMateSchema) + ")."};
  return Done(StartSettingsProgram(system, {"mate-screensaver-preferences"}));
}

DesktopSaverResult UnsetMate(DesktopSystem& system, State& state) {
  if (system.Run({"gsettings", "set", kMateSchema, "themes", state["Themes"]}, nullptr) != 0 ||
      system.Run({"gsettings", "set", kMateSchema, "mode", state["Mode"]}, nullptr) != 0)
    return {false,
            "Could not restore the MATE screen saver's settings (gsettings set " + std::string(kMateSchema) + ")."};
  return {true, {}};
}

// ---- Xfce

// The items of an xfconf array as xfconf-query prints them, joined by ";".
std::string XfceArrayItems(const std::string& printed) {
  std::string items;
  std::size_t start = printed.find("\n\n");
  start = start == std::string::npos ? 0 : start + 2;
  while (start < printed.size()) {
    std::size_t end = printed.find('\n', start);
    if (end == std::string::npos) end = printed.size();
    const std::string item = printed.substr(start, end - start);
    if (!item.empty()) items += (items.empty() ? "" : ";") + item;
    start = end + 1;
  }
  return items;
}

int XfceSetThemes(DesktopSystem& system, const std::string& items) {
  std::vector<std::string> command = {"xfconf-query", "-c", kXfceChannel, "-p", "/saver/themes/list"};
  if (items.empty()) {
    command.push_back("-r");
    return system.Run(command, nullptr);
  }
  command.insert(command.end(), {"-n", "-a"});
  std::size_t start = 0;
  while (start <= items.size()) {
    std::size_t end = items.find(';', start);
    if (end == std::string::npos) end = items.size();
    command.insert(command.end(), {"-t", "string", "-s", items.substr(start, end - start)});
    start = end + 1;
  }
  return system.Run(command, nullptr);
}

int XfceSetMode(DesktopSystem& system, const std::string& mode) {
  std::vector<std::string> command = {"xfconf-query", "-c", kXfceChannel, "-p", "/saver/mode"};
  if (mode.empty())
    command.push_back("-r");
  else
    command.insert(command.end(), {"-n", "-t", "int", "-s", mode});
  return system.Run(command, nullptr);
}

DesktopSaverResult SetXfce(DesktopSystem& system, std::optional<State> previous) {
  State state;
  if (previous && (*previous)["Host"] == "xfce") {
    state = *previous;
  } else {
    // A property that is not set makes xfconf-query fail: then there is nothing to restore.
    std::string mode, themes;
    if (system.Run({"xfconf-query", "-c", kXfceChannel, "-p", "/saver/mode"}, &mode) != 0) mode.clear();
    if (system.Run({"xfconf-query", "-c", kXfceChannel, "-p", "/saver/themes/list"}, &themes) != 0) themes.clear();
    state = {{"Host", "xfce"}, {"Mode", TrimLine(mode)}, {"Themes", XfceArrayItems(themes)}};
  }
  std::string error;
  if (!WriteState(state, error)) return {false, error + ". Nothing was changed."};
  if (XfceSetThemes(system, std::string(kSaverTheme)) != 0 || XfceSetMode(system, std::to_string(kXfceSingleMode)) != 0)
    return {false,
            "Could not change the Xfce screen saver's settings (xfconf-query -c " + std::string(kXfceChannel) + ")."};
  return Done(StartSettingsProgram(system, {"xfce4-screensaver-preferences"}));
}

DesktopSaverResult UnsetXfce(DesktopSystem& system, State& state) {
  if (XfceSetThemes(system, state["Themes"]) != 0 || XfceSetMode(system, state["Mode"]) != 0)
    return {false,
            "Could not restore the Xfce screen saver's settings (xfconf-query -c " + std::string(kXfceChannel) + ")."};
  return {true, {}};
}

}  // namespace

SaverHost FindSaverHost(const DesktopSystem& system) {
  if (system.IsRunning("xfce4-screensaver")) return SaverHost::kXfce;
  if (system.IsRunning("mate-screensaver")) return SaverHost::kMate;
  if (system.IsRunning("xscreensaver")) return SaverHost::kXScreenSaver;
  std::string contents;
  const std::string home = system.HomeDirectory();
  if (system.IsInstalled("xscreensaver") && !home.empty() &&
      !ReadRegularFile(home + "/.xscreensaver", contents, kMaxDesktopFileBytes).Missing())
    return SaverHost::kXScreenSaver;
  return SaverHost::kNone;
}

DesktopSaverResult SetDesktopSaver(DesktopSystem& system) {
  if (system.IsRoot())
    return {false,
            "Set Desktop chooses the screen saver of one user. Run it as that user, not as root; nothing was changed."};
  if (system.HomeDirectory().empty() || SettingsDirectory().empty())
    return {false, "There is no home directory to keep the screen saver's settings in; nothing was changed."};
  const std::optional<State> previous = ReadState();
  switch (FindSaverHost(system)) {
    case SaverHost::kXScreenSaver: return SetXScreenSaver(system, previous);
    case SaverHost::kMate: return SetMate(system, previous);
    case SaverHost::kXfce: return SetXfce(system, previous);
    case SaverHost::kNone: break;
  }
  return {false, kNoHostMessage};
}

DesktopSaverResult UnsetDesktopSaver(DesktopSystem& system) {
  if (system.IsRoot()) return {false, "Run this as the user whose screen saver Set Desktop chose, not as root."};
  std::optional<State> state = ReadState();
  if (!state) return {true, "Quillora was not set as the desktop's screen saver; there is nothing to undo."};
  DesktopSaverResult result;
  const std::string host = (*state)["Host"];
  if (host == HostName(SaverHost::kXScreenSaver))
    result = UnsetXScreenSaver(system, *state);
  else if (host == HostName(SaverHost::kMate))
    result = UnsetMate(system, *state);
  else if (host == HostName(SaverHost::kXfce))
    result = UnsetXfce(system, *state);
  else
    result = {true, {}};
  if (result.ok) ForgetState();
  return result;
}

bool DesktopSaverIsSet() { return ReadState().has_value(); }

}  // namespace quillora
