// desktop_saver.cpp: Set Desktop for xscreensaver, MATE and Xfce, the state file that remembers, and the way back.
#include "settings/desktop/desktop_saver.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/settings_directory.h"
#include "settings/desktop/desktop_file_io.h"
#include "settings/desktop/idle_autostart.h"
#include "settings/records/an_params.h"
#include "settings/desktop/xscreensaver_file.h"

namespace quillora {

namespace {

using State = std::map<std::string, std::string>;

constexpr const char* kStateSection = "[SetDesktop]";
constexpr const char* kStateCheck = "Check";  // the hash of every line above it
constexpr const char* kMateSchema = "org.mate.screensaver";
constexpr const char* kMatePreferences = "mate-screensaver-preferences";
constexpr const char* kXfceChannel = "xfce4-screensaver";
constexpr const char* kXfcePreferences = "xfce4-screensaver-preferences";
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

std::string Because(int error) { return std::strerror(error); }

const char* HostName(SaverHost host) {
  switch (host) {
    case SaverHost::kXScreenSaver: return "xscreensaver";
    case SaverHost::kMate: return "mate";
    case SaverHost::kXfce: return "xfce";
    case SaverHost::kNone: break;
  }
  return "";
}

// The host as the user knows it, by the name the state file keeps.
std::string HostTitle(const std::string& name) {
  if (name == "idle") return "the idle watcher";
  if (name == "mate") return "the MATE screen saver";
  if (name == "xfce") return "the Xfce screen saver";
  return name;
}

// ---- the state file

std::string StatePath() {
  const std::string directory = SettingsDirectory();
  return directory.empty() ? std::string() : directory + "/" + std::string(kDesktopStateFile);
}

// Values keep to one line: a backslash, a newline and a carriage return are written escaped.
std::string EscapeState(std::string_view value) {
  std::string text;
  for (const char c : value) {
    if (c == '\\')
      text += "\\\\";
    else if (c == '\n')
      text += "\\n";
    else if (c == '\r')
      text += "\\r";
    else
      text += c;
  }
  return text;
}

std::optional<std::string> UnescapeState(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      value += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    if (text[i] == '\\')
      value += '\\';
    else if (text[i] == 'n')
      value += '\n';
    else if (text[i] == 'r')
      value += '\r';
    else
      return std::nullopt;
  }
  return value;
}

std::string StateText(const State& state) {
  std::string text = std::string(kStateSection) + "\n";
  for (const auto& [key, value] : state) text += key + "=" + EscapeState(value) + "\n";
  return text + kStateCheck + "=" + Hash(text) + "\n";
}

bool IsFlag(const std::string& value) { return value == "0" || value == "1"; }
bool IsHash(const std::string& value) {
  return value.size() == 16 && value.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Whether the state has exactly the keys Set Desktop writes for its host, each of its form.
bool IsWhole(const State& state) {
  const auto host = state.find("Host");
  if (host == state.end()) return false;
  std::set<std::string> keys;
  for (const auto& entry : state) keys.insert(entry.first);
  const auto at = [&state](const char* key) { return state.at(key); };
  if (host->second == "xscreensaver") {
    if (keys != std::set<std::string>{"AddedEntry", "AddedList", "Before", "Exact", "HadFile", "HadMode", "HadSelected",
                                      "Host", "Mode", "Selected", "Written"})
      return false;
    for (const char* flag : {"AddedEntry", "AddedList", "Exact", "HadFile", "HadMode", "HadSelected"})
      if (!IsFlag(at(flag))) return false;
    if (!IsHash(at("Written"))) return false;
    if (at("HadFile") == "1" ? !IsHash(at("Before")) : !at("Before").empty()) return false;
    if (at("HadMode") == "0" && !at("Mode").empty()) return false;
    return at("HadSelected") == "1" || at("Selected").empty();
  }
  if (host->second == "mate")
    return keys == std::set<std::string>{"Host", "Mode", "Themes"} && !at("Mode").empty() && !at("Themes").empty();
  if (host->second == "xfce") return keys == std::set<std::string>{"Host", "Mode", "Themes"};
  if (host->second == "idle")
    return keys == std::set<std::string>{"Autostart", "Host", "Written"} && IsHash(at("Written")) &&
           !at("Autostart").empty() && at("Autostart").front() == '/';
  return false;
}

struct StoredState {
  enum Kind { kNone, kWhole, kDamaged } kind = kNone;
  State state;
};

StoredState LoadState() {
  const std::string path = StatePath();
  std::string text;
  const FileRead read = path.empty() ? FileRead{FileRead::kMissing, ENOENT} : ReadRegularFile(path, text, 1u << 20);
  if (read.Missing()) return {};
  StoredState damaged{StoredState::kDamaged, {}};
  // The last line holds the check of all before it.
  const std::string checkLine = std::string(kStateCheck) + "=";
  const std::size_t checkAt = text.rfind("\n" + checkLine);
  if (!read.Ok() || checkAt == std::string::npos) return damaged;
  const std::string body = text.substr(0, checkAt + 1);
  if (text.substr(checkAt + 1) != checkLine + Hash(body) + "\n") return damaged;
  const std::string section = std::string(kStateSection) + "\n";
  if (body.compare(0, section.size(), section) != 0) return damaged;
  State state;
  std::size_t start = section.size();
  while (start < body.size()) {
    const std::size_t end = body.find('\n', start);
    const std::string line = body.substr(start, end - start);
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) return damaged;
    const std::optional<std::string> value = UnescapeState(std::string_view(line).substr(equals + 1));
    if (!value || !state.emplace(line.substr(0, equals), *value).second) return damaged;
    start = end + 1;
  }
  if (!IsWhole(state)) return damaged;
  return {StoredState::kWhole, state};
}

// Writes the state; the errno of the failure, or 0.
int WriteState(DesktopSystem& system, const State& state) {
  const std::string path = StatePath();
  if (path.empty()) return ENOENT;
  return system.ReplaceFile(path, StateText(state), 0600);
}

DesktopSaverResult StateWriteFailure(int error) {
  return {false, "Could not write " + StatePath() + ": " + Because(error) + ". Nothing was changed."};
}

std::string TrimLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// Why a command failed: the first line it wrote to its error output, else how it ended.
std::string CauseOf(const CommandResult& result, const std::string& program) {
  std::string first = result.errors.substr(0, result.errors.find('\n'));
  first = TrimLine(first);
  if (!first.empty()) return first;
  if (result.status < 0) return program + " could not be run";
  return program + " ended with status " + std::to_string(result.status);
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

DesktopSaverResult WriteFailure(const std::string& path, int error) {
  return {false, "Could not write " + path + ": " + Because(error) + ". Nothing was changed."};
}

// Whether the settings make our entry, at index, the one the host runs.
bool RunsOurEntry(const std::string& text, int index) {
  const XScreenSaverFile file(text);
  return file.Value("mode") == "one" && file.Value("selected") == std::to_string(index) &&
         file.FindProgram(kSaverProgram) == index;
}

DesktopSaverResult SetXScreenSaver(DesktopSystem& system, const std::optional<State>& previous) {
  const std::string path = XScreenSaverPath(system);
  std::string before;
  const FileRead read = ReadRegularFile(path, before, kMaxDesktopFileBytes);
  if (read.Failed())
    return {false, "Could not read " + path + ": " + ReadFailureCause(read) + ". Nothing was changed."};
  const bool stillOurs = previous.has_value();
  if (stillOurs && previous->at("Written") == Hash(before) && read.Ok())
    return Done(StartSettingsProgram(system, {"xscreensaver-settings", "xscreensaver-demo"}));
  if (const std::string refusal = ReplaceRefusal(path, system.UserId()); !refusal.empty())
    return {false, "Could not change " + path + ": " + refusal + ". Nothing was changed."};

  State state;
  if (stillOurs) {
    state = *previous;  // what was there before the first Set Desktop stays what Unset restores
  } else {
    state = {{"Host", "xscreensaver"},
             {"HadFile", read.Ok() ? "1" : "0"},
             {"Before", read.Ok() ? Hash(before) : ""},
             {"HadMode", "0"},
             {"Mode", ""},
             {"HadSelected", "0"},
             {"Selected", ""},
             {"AddedEntry", "1"},
             {"AddedList", "1"}};
  }

  std::string after;
  int index = 0;
  if (read.Missing()) {
    after = MinimalXScreenSaverFile(kXScreenSaverEntry);
  } else {
    XScreenSaverFile file(before);
    if (!stillOurs) {
      const auto mode = file.Value("mode");
      const auto selected = file.Value("selected");
      state["HadMode"] = mode ? "1" : "0";
      state["Mode"] = mode.value_or("");
      state["HadSelected"] = selected ? "1" : "0";
      state["Selected"] = selected.value_or("");
      state["AddedList"] = file.Value("programs") ? "0" : "1";
    }
    index = file.FindProgram(kSaverProgram);
    if (index < 0) {
      index = file.AppendProgram(kXScreenSaverEntry);
    } else {
      file.EnableProgram(index);
      if (!stillOurs) state["AddedEntry"] = "0";
    }
    file.SetValue("mode", "one");
    file.SetValue("selected", std::to_string(index));
    after = file.Text();
  }
  // Never reported as done unless the host will run our entry.
  if (!RunsOurEntry(after, index))
    return {false,
            "Could not change " + path +
                ": Set Desktop found no way to add its entry that xscreensaver would read. Nothing was changed."};
  state["Exact"] = stillOurs ? "0" : "1";
  state["Written"] = Hash(after);

  // The one backup: the file as it was before Set Desktop. One left from before that holds
  // something else is the user's to keep.
  const std::string backup = BackupPathOf(path);
  bool wroteBackup = false;
  if (!stillOurs && read.Ok()) {
    std::string kept;
    const FileRead keptRead = ReadRegularFile(backup, kept, kMaxDesktopFileBytes);
    if (!keptRead.Missing() && !(keptRead.Ok() && kept == before))
      return {false, "Could not set the desktop's screen saver: " + backup +
                         " is left from before and holds something else, and Set Desktop does not write over it. "
                         "Move it away, then choose Set Desktop again. Nothing was changed."};
    if (const int error = system.ReplaceFile(backup, before, 0600); error != 0) return WriteFailure(backup, error);
    wroteBackup = keptRead.Missing();
  }
  if (const int error = WriteState(system, state); error != 0) {
    if (wroteBackup) system.RemoveFile(backup);
    return StateWriteFailure(error);
  }
  if (const int error = system.ReplaceFile(path, after, 0644); error != 0) {
    // The state goes back to what it was, and so does the backup.
    if (stillOurs)
      WriteState(system, *previous);
    else
      system.RemoveFile(StatePath());
    if (wroteBackup) system.RemoveFile(backup);
    return WriteFailure(path, error);
  }
  return Done(StartSettingsProgram(system, {"xscreensaver-settings", "xscreensaver-demo"}));
}

// After a successful Unset the backup goes, when it still holds what Set Desktop kept there.
DesktopSaverResult RemoveBackup(DesktopSystem& system, const State& state, const std::string& backup) {
  std::string kept;
  const FileRead read = ReadRegularFile(backup, kept, kMaxDesktopFileBytes);
  if (read.Missing()) return {true, {}};
  if (!read.Ok() || Hash(kept) != state.at("Before"))
    return {true, "Your screen saver is back as it was before Set Desktop. " + backup +
                      " was left as it is: it no longer holds what Set Desktop kept there."};
  if (const int error = system.RemoveFile(backup); error != 0 && error != ENOENT)
    return {true, "Your screen saver is back as it was before Set Desktop, but its backup " + backup +
                      " could not be removed: " + Because(error) + "."};
  return {true, {}};
}

DesktopSaverResult UnsetXScreenSaver(DesktopSystem& system, State& state) {
  const std::string path = XScreenSaverPath(system);
  const std::string backup = BackupPathOf(path);
  std::string now;
  const FileRead read = ReadRegularFile(path, now, kMaxDesktopFileBytes);
  if (read.Failed())
    return {false, "Could not read " + path + ": " + ReadFailureCause(read) + ". Nothing was changed."};
  if (read.Missing()) {
    // Nothing of ours is left to take away; a backup stays, for it is all that is left of the file.
    if (ReadRegularFile(backup, now, kMaxDesktopFileBytes).Missing()) return {true, {}};
    return {true, path + " is gone, and Set Desktop's changes with it. The file as it was before Set Desktop is in " +
                      backup + "."};
  }
  if (const std::string refusal = ReplaceRefusal(path, system.UserId()); !refusal.empty())
    return {false, "Could not change " + path + ": " + refusal + ". Nothing was changed."};

  if (state["Exact"] == "1" && state["Written"] == Hash(now)) {
    if (state["HadFile"] != "1") {
      if (const int error = system.RemoveFile(path); error != 0)
        return {false, "Could not remove " + path + ": " + Because(error) + ". Nothing was changed."};
      return {true, {}};
    }
    std::string before;
    if (ReadRegularFile(backup, before, kMaxDesktopFileBytes).Ok() && Hash(before) == state["Before"]) {
      if (const int error = system.ReplaceFile(path, before, 0644); error != 0) return WriteFailure(path, error);
      return RemoveBackup(system, state, backup);
    }
  }
  // The file changed since, or its backup did: take back our own changes only.
  XScreenSaverFile file(now);
  const int index = file.FindProgram(kSaverProgram);
  const bool entryStays = state["AddedEntry"] == "1" && index >= 0 && !file.RemoveProgram(index);
  if (state["AddedList"] == "1" && file.Programs().empty()) file.RemoveKey("programs");
  if (state["HadMode"] == "1")
    file.SetValue("mode", state["Mode"]);
  else
    file.RemoveKey("mode");
  if (state["HadSelected"] == "1")
    file.SetValue("selected", state["Selected"]);
  else
    file.RemoveKey("selected");
  if (const int error = system.ReplaceFile(path, file.Text(), 0644); error != 0) return WriteFailure(path, error);
  DesktopSaverResult result =
      state["HadFile"] == "1" ? RemoveBackup(system, state, backup) : DesktopSaverResult{true, {}};
  if (entryStays)
    result.message =
        (result.message.empty() ? "Your screen saver is back as it was before Set Desktop." : result.message) +
        " The Quillora entry shares its line in " + path + " with other text and was left in the list.";
  return result;
}

// ---- MATE

// The two settings as gsettings prints them; false, with the cause, when they cannot be read.
bool ReadMate(DesktopSystem& system, std::string& mode, std::string& themes, std::string& cause) {
  const CommandResult modeRead = system.Run({"gsettings", "get", kMateSchema, "mode"});
  const CommandResult themesRead = system.Run({"gsettings", "get", kMateSchema, "themes"});
  for (const CommandResult* read : {&modeRead, &themesRead}) {
    if (read->status != 0 || TrimLine(read->output).empty()) {
      cause = read->status != 0 ? CauseOf(*read, "gsettings") : "gsettings printed nothing";
      return false;
    }
  }
  mode = TrimLine(modeRead.output);
  themes = TrimLine(themesRead.output);
  return true;
}

// Sets the themes, then the mode, and reads them back: a settings store that does not keep
// them (no dconf to write to) is a failure, not a success. Empty, or the cause of the failure.
std::string WriteMate(DesktopSystem& system, const std::string& themes, const std::string& mode) {
  for (const auto& [key, value] : {std::pair{"themes", themes}, std::pair{"mode", mode}}) {
    const CommandResult result = system.Run({"gsettings", "set", kMateSchema, key, value});
    if (result.status != 0) return CauseOf(result, "gsettings");
  }
  std::string modeNow, themesNow, cause;
  if (!ReadMate(system, modeNow, themesNow, cause)) return cause;
  // gsettings prints a value as it takes it: a string in single quotes, a list of them.
  const std::string modePrinted = mode.front() == '\'' ? mode : "'" + mode + "'";
  if (themesNow != themes || modeNow != modePrinted)
    return "they read back as themes " + themesNow + " and mode " + modeNow + ", so they were not kept";
  return {};
}

DesktopSaverResult SetMate(DesktopSystem& system, const std::optional<State>& previous) {
  State state;
  if (previous) {
    state = *previous;
  } else {
    std::string mode, themes, cause;
    if (!ReadMate(system, mode, themes, cause))
      return {false, "Could not read the MATE screen saver's settings (gsettings " + std::string(kMateSchema) +
                         "): " + cause + ". Nothing was changed."};
    state = {{"Host", "mate"}, {"Mode", mode}, {"Themes", themes}};
  }
  if (const int error = WriteState(system, state); error != 0) return StateWriteFailure(error);
  const std::string themes = "['" + std::string(kSaverTheme) + "']";
  if (const std::string cause = WriteMate(system, themes, "single"); !cause.empty())
    return {false, "Could not change the MATE screen saver's settings (gsettings set " + std::string(kMateSchema) +
                       "): " + cause + "."};
  return Done(StartSettingsProgram(system, {kMatePreferences}));
}

// An open preferences window writes its own choice back when the settings change under it, so
// it is closed before they are restored.
DesktopSaverResult ClosePreferences(DesktopSystem& system, const char* program, const char* host) {
  if (system.EndProcesses(program)) return {true, {}};
  return {false, "The " + std::string(host) + " screen saver's preferences window (" + program +
                     ") did not close, and it would write its own choice back over the settings Unset restores. "
                     "Close it, then undo Set Desktop again. Nothing was changed."};
}

DesktopSaverResult UnsetMate(DesktopSystem& system, State& state) {
  if (DesktopSaverResult closed = ClosePreferences(system, kMatePreferences, "MATE"); !closed.ok) return closed;
  if (const std::string cause = WriteMate(system, state["Themes"], state["Mode"]); !cause.empty())
    return {false, "Could not restore the MATE screen saver's settings (gsettings set " + std::string(kMateSchema) +
                       "): " + cause + "."};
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

CommandResult XfceSetThemes(DesktopSystem& system, const std::string& items) {
  std::vector<std::string> command = {"xfconf-query", "-c", kXfceChannel, "-p", "/saver/themes/list"};
  if (items.empty()) {
    command.push_back("-r");
    return system.Run(command);
  }
  command.insert(command.end(), {"-n", "-a"});
  std::size_t start = 0;
  while (start <= items.size()) {
    std::size_t end = items.find(';', start);
    if (end == std::string::npos) end = items.size();
    command.insert(command.end(), {"-t", "string", "-s", items.substr(start, end - start)});
    start = end + 1;
  }
  return system.Run(command);
}

CommandResult XfceSetMode(DesktopSystem& system, const std::string& mode) {
  std::vector<std::string> command = {"xfconf-query", "-c", kXfceChannel, "-p", "/saver/mode"};
  if (mode.empty())
    command.push_back("-r");
  else
    command.insert(command.end(), {"-n", "-t", "int", "-s", mode});
  return system.Run(command);
}

// Sets the themes, then the mode: empty, or the cause of the failure.
std::string WriteXfce(DesktopSystem& system, const std::string& themes, const std::string& mode) {
  if (const CommandResult result = XfceSetThemes(system, themes); result.status != 0)
    return CauseOf(result, "xfconf-query");
  if (const CommandResult result = XfceSetMode(system, mode); result.status != 0)
    return CauseOf(result, "xfconf-query");
  return {};
}

DesktopSaverResult SetXfce(DesktopSystem& system, const std::optional<State>& previous) {
  State state;
  if (previous) {
    state = *previous;
  } else {
    // A property that is not set makes xfconf-query fail: then there is nothing to restore.
    const CommandResult mode = system.Run({"xfconf-query", "-c", kXfceChannel, "-p", "/saver/mode"});
    const CommandResult themes = system.Run({"xfconf-query", "-c", kXfceChannel, "-p", "/saver/themes/list"});
    state = {{"Host", "xfce"},
             {"Mode", mode.status == 0 ? TrimLine(mode.output) : ""},
             {"Themes", themes.status == 0 ? XfceArrayItems(themes.output) : ""}};
  }
  if (const int error = WriteState(system, state); error != 0) return StateWriteFailure(error);
  if (const std::string cause = WriteXfce(system, std::string(kSaverTheme), std::to_string(kXfceSingleMode));
      !cause.empty())
    return {false, "Could not change the Xfce screen saver's settings (xfconf-query -c " + std::string(kXfceChannel) +
                       "): " + cause + "."};
  return Done(StartSettingsProgram(system, {kXfcePreferences}));
}

DesktopSaverResult UnsetXfce(DesktopSystem& system, State& state) {
  if (DesktopSaverResult closed = ClosePreferences(system, kXfcePreferences, "Xfce"); !closed.ok) return closed;
  if (const std::string cause = WriteXfce(system, state["Themes"], state["Mode"]); !cause.empty())
    return {false, "Could not restore the Xfce screen saver's settings (xfconf-query -c " + std::string(kXfceChannel) +
                       "): " + cause + "."};
  return {true, {}};
}

// ---- which host

// A display as "host:number": ":0.0", "unix:0" and ":0" are one display.
std::string DisplayKey(const std::string& display) {
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return display;
  std::string host = display.substr(0, colon);
  if (host == "unix") host.clear();
  const std::string rest = display.substr(colon + 1);
  return host + ":" + rest.substr(0, rest.find('.'));
}

enum class Where { kNotRunning, kElsewhere, kUnknown, kHere };

// Where the program's processes run as seen from this process: on this display or in this
// session, only on others, or where that cannot be told.
Where WhereRuns(const DesktopSystem& system, std::string_view program) {
  const std::vector<SessionProcess> processes = system.Processes(program);
  if (processes.empty()) return Where::kNotRunning;
  const std::string display = system.Variable("DISPLAY");
  const std::string ourDisplay = display.empty() ? std::string() : DisplayKey(display);
  const std::string ourSession = system.Variable("XDG_SESSION_ID");
  Where where = Where::kElsewhere;
  for (const SessionProcess& process : processes) {
    const bool sameSession = !ourSession.empty() && process.sessionId == ourSession;
    const bool sameDisplay =
        !ourDisplay.empty() && !process.display.empty() && DisplayKey(process.display) == ourDisplay;
    if (sameSession || sameDisplay) return Where::kHere;
    const bool told =
        (!ourSession.empty() && !process.sessionId.empty()) || (!ourDisplay.empty() && !process.display.empty());
    if (!told) where = Where::kUnknown;
  }
  return where;
}

}  // namespace

SaverHost FindSaverHost(const DesktopSystem& system) {
  const std::pair<SaverHost, const char*> hosts[] = {{SaverHost::kXfce, "xfce4-screensaver"},
                                                     {SaverHost::kMate, "mate-screensaver"},
                                                     {SaverHost::kXScreenSaver, "xscreensaver"}};
  SaverHost unknown = SaverHost::kNone;
  for (const auto& [host, program] : hosts) {
    const Where where = WhereRuns(system, program);
    if (where == Where::kHere) return host;
    if (where == Where::kUnknown && unknown == SaverHost::kNone) unknown = host;
  }
  if (unknown != SaverHost::kNone) return unknown;
  std::string contents;
  const std::string home = system.HomeDirectory();
  if (system.IsInstalled("xscreensaver") && !home.empty() &&
      !ReadRegularFile(home + "/.xscreensaver", contents, kMaxDesktopFileBytes).Missing())
    return SaverHost::kXScreenSaver;
  return SaverHost::kNone;
}

// No saver host: the idle watcher, started now and at each login from an autostart entry.
DesktopSaverResult SetIdleWatcher(DesktopSystem& system, const std::optional<State>& previous) {
  if (!SessionHasDisplay(system) || !system.IsInstalled(kSaverProgram)) return {false, kNoHostMessage};
  // A watcher that would find no service ends at once: nothing is set up for it.
  const IdleServiceAnswer service = AskIdleService(system, kSaverProgram);
  if (!service.answers)
    return {false,
            "No screen saver host runs on this desktop, and no idle service answers that would tell Quillora "
            "when you are away:\n" +
                (service.text.empty() ? std::string("scrlsave --idle-service named none") : service.text) +
                "\nNothing was changed."};
  if (previous && previous->at("Host") != "idle")
    return {false, "Set Desktop is still in force for " + HostTitle(previous->at("Host")) +
                       ". Undo it there first, then choose Set Desktop again. Nothing was changed."};
  const std::string path = IdleAutostartPath(system);
  const std::string text = IdleAutostartText();
  std::string existing;
  const FileRead read = ReadRegularFile(path, existing, kMaxDesktopFileBytes);
  const bool ours = read.Ok() && (existing == text || (previous && Hash(existing) == previous->at("Written")));
  if (!read.Missing() && !ours)
    return {false, "Could not set the desktop's screen saver: " + path +
                       " is there already and is not the one Set Desktop writes. Nothing was changed."};
  std::error_code made;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), made);
  if (made)
    return {false, "Could not make " + std::filesystem::path(path).parent_path().string() + ": " + made.message() +
                       ". Nothing was changed."};
  const State state = {{"Autostart", path}, {"Host", "idle"}, {"Written", Hash(text)}};
  if (const int error = WriteState(system, state); error != 0) return StateWriteFailure(error);
  if (const int error = system.ReplaceFile(path, text, 0644); error != 0) {
    system.RemoveFile(StatePath());
    return {false, "Could not write " + path + ": " + Because(error) + ". Nothing was changed."};
  }
  // A watcher already running keeps its old delay: the new one takes its place.
  StopIdleWatcher();
  const int minutes = ReadSaverIdleMinutes();
  const bool started = system.StartDetached({std::string(kSaverProgram), "--when-idle"});
  DesktopSaverResult result{true, {}};
  result.message = "No screen saver host runs on this desktop, so Quillora now starts after " +
                   std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes") + " without input (Idle Minutes " +
                   "in its configuration), as " + service.text + " tells, from " + path + " at each login" +
                   (started ? ", and from now on." : "; it could not be started now, so it starts at the next login.") +
                   " The desktop's own blanking and locking stay as they are. Unset Desktop removes it.";
  return result;
}

DesktopSaverResult UnsetIdleWatcher(DesktopSystem& system, const State& state) {
  const std::string path = state.at("Autostart");
  std::string existing;
  const FileRead read = ReadRegularFile(path, existing, kMaxDesktopFileBytes);
  std::string kept;
  if (read.Ok() && Hash(existing) == state.at("Written")) {
    if (const int error = system.RemoveFile(path); error != 0 && error != ENOENT)
      return {false, "Could not remove " + path + ": " + Because(error) + ". Nothing was changed."};
  } else if (!read.Missing()) {
    kept = " " + path + " was changed since Set Desktop wrote it, so it is left as it is.";
  }
  const bool stopped = StopIdleWatcher();
  return {true, "Quillora no longer starts when the desktop is idle." + kept +
                    (stopped ? "" : " The watcher that runs now did not end; it ends when you log out.")};
}

DesktopSaverResult SetDesktopSaver(DesktopSystem& system) {
  if (system.IsRoot())
    return {false,
            "Set Desktop chooses the screen saver of one user. Run it as that user, not as root; nothing was changed."};
  if (system.HomeDirectory().empty() || SettingsDirectory().empty())
    return {false, "There is no home directory to keep the screen saver's settings in; nothing was changed."};
  const StoredState stored = LoadState();
  if (stored.kind == StoredState::kDamaged)
    return {false, "Could not set the desktop's screen saver: " + StatePath() +
                       " is damaged (it is not what Set Desktop wrote), and writing over it would lose the way back. "
                       "Remove it to start afresh. Nothing was changed."};
  const SaverHost host = FindSaverHost(system);
  std::optional<State> previous;
  if (stored.kind == StoredState::kWhole) {
    const std::string recorded = stored.state.at("Host");
    if (host != SaverHost::kNone && recorded != HostName(host))
      return {false, "Set Desktop is still in force for " + HostTitle(recorded) +
                         ". Undo it there first, then choose Set Desktop again. Nothing was changed."};
    previous = stored.state;
  }
  switch (host) {
    case SaverHost::kXScreenSaver: return SetXScreenSaver(system, previous);
    case SaverHost::kMate: return SetMate(system, previous);
    case SaverHost::kXfce: return SetXfce(system, previous);
    case SaverHost::kNone: break;
  }
  return SetIdleWatcher(system, previous);
}

DesktopSaverResult UnsetDesktopSaver(DesktopSystem& system) {
  if (system.IsRoot()) return {false, "Run this as the user whose screen saver Set Desktop chose, not as root."};
  StoredState stored = LoadState();
  if (stored.kind == StoredState::kNone)
    return {true, "Quillora was not set as the desktop's screen saver; there is nothing to undo."};
  if (stored.kind == StoredState::kDamaged) {
    std::string message = "Could not undo Set Desktop: " + StatePath() +
                          " is damaged (it is not what Set Desktop wrote), so nothing was changed.";
    std::string kept;
    const std::string backup = BackupPathOf(XScreenSaverPath(system));
    if (!system.HomeDirectory().empty() && !ReadRegularFile(backup, kept, kMaxDesktopFileBytes).Missing())
      message += " Your ~/.xscreensaver as it was before Set Desktop is kept in " + backup + ".";
    return {false, message};
  }
  DesktopSaverResult result;
  State& state = stored.state;
  const std::string host = state["Host"];
  if (host == HostName(SaverHost::kXScreenSaver))
    result = UnsetXScreenSaver(system, state);
  else if (host == HostName(SaverHost::kMate))
    result = UnsetMate(system, state);
  else if (host == "idle")
    result = UnsetIdleWatcher(system, state);
  else
    result = UnsetXfce(system, state);
  if (!result.ok) return result;
  if (const int error = system.RemoveFile(StatePath()); error != 0 && error != ENOENT)
    result.message =
        (result.message.empty() ? "Your screen saver is back as it was before Set Desktop." : result.message) + " " +
        StatePath() + " could not be removed: " + Because(error) + ".";
  return result;
}

bool DesktopSaverIsSet() { return LoadState().kind == StoredState::kWhole; }

}  // namespace quillora
