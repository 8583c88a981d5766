// xscreensaver_fixture.h: a ~/.xscreensaver as xscreensaver's settings program writes it, and the file read as its
// daemon reads it.
#pragma once

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace quillora {

// The header and keys of the host's file, then "programs:" with count entries: entry 1 is
// disabled with a visual, entry 2 has a name, entry 3 is continued over two lines, the rest
// alternate between enabled and disabled ones; keys follow the list.
inline std::string HostWrittenXScreenSaverFile(int count) {
  std::string text =
      "# XScreenSaver Preferences File\n"
      "# Written by xscreensaver-settings 6.06 for user on Wed Dec 23 20:00:00 2026.\n"
      "# https://www.jwz.org/xscreensaver/\n"
      "\n"
      "timeout:\t0:10:00\n"
      "cycle:\t\t0:10:00\n"
      "lock:\t\tFalse\n"
      "mode:\t\trandom\n"
      "selected:\t-1\n"
      "textProgram:\tfortune\n"
      "\n"
      "programs:\t\t\t\t\t\t\t\t      \\\n";
  for (int i = 0; i < count; ++i) {
    switch (i) {
      case 0: text += "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"; break;
      case 1: text += "- GL: \t\t\t\thack1 -root\t\t\t    \\n\\\n"; break;
      case 2: text += "\t\t\t\t\"Named Hack\" hack2 -root -delay 10\t    \\n\\\n"; break;
      case 3: text += "\t\t\t\thack3 -root -a 1\t\t\t\t\\\n\t\t\t\t  -b 2\t\t\t    \\n\\\n"; break;
      default:
        text += std::string(i % 2 ? "-" : "") + "\t\t\t\thack" + std::to_string(i) + " -root\t\t\t    \\n";
        text += i + 1 < count ? "\\\n" : "\n";
    }
  }
  text += "\n\npointerHysteresis:\t10\nauthWarningSlack:\t20\n";
  return text;
}

// The settings as xscreensaver 6's daemon reads the file, written apart from the code under test: a line
// whose last two characters are a backslash and "\n" goes on with the next line (both are dropped, so
// "\\\r\n" does not continue); then each backslash escape is decoded ("\n", "\r", "\t", any other
// character as itself); the line is stripped of white space; an empty line, or one opening with "#" or
// "!", is a comment; any other is "key: value" when it has a colon. A later key replaces an earlier
// one; keys are compared in lower case.
inline std::map<std::string, std::string> HostSettings(const std::string& text) {
  const auto strip = [](std::string s) {
    std::size_t first = 0, last = s.size();
    while (first < last && std::isspace(static_cast<unsigned char>(s[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(s[last - 1]))) --last;
    return s.substr(first, last - first);
  };
  std::map<std::string, std::string> settings;
  std::size_t at = 0;
  while (at < text.size()) {
    std::string line;
    for (;;) {
      const std::size_t end = text.find('\n', at);
      std::string piece = text.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
      at = end == std::string::npos ? text.size() : end + 1;
      line += piece;
      if (line.size() >= 2 && line.back() == '\n' && line[line.size() - 2] == '\\') {
        line.resize(line.size() - 2);
        if (at < text.size()) continue;
      }
      break;
    }
    std::string decoded;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '\\') {
        decoded += line[i];
        continue;
      }
      if (++i == line.size()) break;
      decoded += line[i] == 'n' ? '\n' : line[i] == 'r' ? '\r' : line[i] == 't' ? '\t' : line[i];
    }
    decoded = strip(decoded);
    if (decoded.empty() || decoded[0] == '#' || decoded[0] == '!') continue;
    const std::size_t colon = decoded.find(':');
    if (colon == std::string::npos) continue;
    std::string key = strip(decoded.substr(0, colon));
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    settings[key] = strip(decoded.substr(colon + 1));
  }
  return settings;
}

// The entries of a "programs:" value as the host counts them: split at its newlines, each stripped,
// blank ones dropped; disabled ones ("-" in front) count too.
inline std::vector<std::string> HostPrograms(const std::string& value) {
  std::vector<std::string> programs;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find('\n', start);
    if (end == std::string::npos) end = value.size();
    std::size_t first = start, last = end;
    while (first < last && std::isspace(static_cast<unsigned char>(value[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(value[last - 1]))) --last;
    if (first < last) programs.push_back(value.substr(first, last - first));
    start = end + 1;
  }
  return programs;
}

// The entry the host runs when "mode:" is "one": the one "selected:" counts to; empty in any other case.
inline std::string HostSelectedProgram(const std::string& text) {
  std::map<std::string, std::string> settings = HostSettings(text);
  if (settings["mode"] != "one") return {};
  const std::vector<std::string> programs = HostPrograms(settings["programs"]);
  const std::string& selected = settings["selected"];
  if (selected.empty() || selected.find_first_not_of("0123456789") != std::string::npos) return {};
  const std::size_t index = std::stoul(selected);
  return index < programs.size() ? programs[index] : std::string();
}

}  // namespace quillora
