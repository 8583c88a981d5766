// xscreensaver_file.cpp: reading and editing the keys and program entries of ~/.xscreensaver line by line.
#include "settings/desktop/xscreensaver_file.h"

#include <algorithm>

namespace quillora {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool Continues(const std::string& line) { return !line.empty() && line.back() == '\\'; }

bool IsCommentOrBlank(const std::string& line) {
  const std::string_view text = Trim(line);
  return text.empty() || text.front() == '!' || text.front() == '#';
}

bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The key of a line that starts a setting ("mode:\t\tone" gives "mode").
std::optional<std::string_view> KeyOf(const std::string& line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string_view key = Trim(std::string_view(line).substr(0, colon));
  if (key.empty() || key.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  return key;
}

// An entry's text split into its parts: [-] [visual:] ["Name"] command.
void ParseEntry(std::string_view text, XScreenSaverProgram& program) {
  text = Trim(text);
  if (!text.empty() && text.front() == '-') {
    program.enabled = false;
    text = Trim(text.substr(1));
  }
  const std::size_t wordEnd = text.find_first_of(" \t");
  const std::string_view firstWord = text.substr(0, wordEnd);
  if (!firstWord.empty() && firstWord.front() != '"' && firstWord.back() == ':')
    text = Trim(wordEnd == std::string_view::npos ? std::string_view() : text.substr(wordEnd));
  if (!text.empty() && text.front() == '"') {
    const std::size_t close = text.find('"', 1);
    if (close != std::string_view::npos) {
      program.name = std::string(text.substr(1, close - 1));
      text = Trim(text.substr(close + 1));
    }
  }
  program.command = std::string(text);
}

std::string_view ProgramOf(std::string_view command) {
  const std::string_view word = command.substr(0, command.find_first_of(" \t"));
  const std::size_t slash = word.rfind('/');
  return slash == std::string_view::npos ? word : word.substr(slash + 1);
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

XScreenSaverFile::XScreenSaverFile(std::string_view text) {
  endsWithNewline_ = text.empty() || text.back() == '\n';
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines_.emplace_back(text.substr(start));
      break;
    }
    lines_.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string XScreenSaverFile::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    if (i + 1 < lines_.size() || endsWithNewline_) text += '\n';
  }
  return text;
}

XScreenSaverFile::KeyLines XScreenSaverFile::Find(std::string_view key) const {
  const int count = static_cast<int>(lines_.size());
  for (int i = 0; i < count;) {
    if (IsCommentOrBlank(lines_[i])) {
      ++i;
      continue;
    }
    int last = i;
    while (last + 1 < count && Continues(lines_[last])) ++last;
    const auto found = KeyOf(lines_[i]);
    if (found && SameKey(*found, key)) return {i, last};
    i = last + 1;
  }
  return {};
}

std::optional<std::string> XScreenSaverFile::Value(std::string_view key) const {
  const KeyLines at = Find(key);
  if (at.first < 0) return std::nullopt;
  std::string joined;
  for (int i = at.first; i <= at.last; ++i) {
    std::string_view line = lines_[i];
    if (i == at.first) line.remove_prefix(line.find(':') + 1);
    if (i < at.last) line.remove_suffix(1);
    joined += line;
  }
  return std::string(Trim(joined));
}

void XScreenSaverFile::SetValue(std::string_view key, std::string_view value) {
  const KeyLines at = Find(key);
  if (at.first < 0) {
    lines_.push_back(std::string(key) + ":\t\t" + std::string(value));
    return;
  }
  std::string& line = lines_[at.first];
  std::size_t valueStart = line.find(':') + 1;
  while (valueStart < line.size() && IsBlank(line[valueStart])) ++valueStart;
  line = line.substr(0, valueStart) + std::string(value);
  lines_.erase(lines_.begin() + at.first + 1, lines_.begin() + at.last + 1);
}

void XScreenSaverFile::RemoveKey(std::string_view key) {
  const KeyLines at = Find(key);
  if (at.first >= 0) lines_.erase(lines_.begin() + at.first, lines_.begin() + at.last + 1);
}

std::vector<XScreenSaverProgram> XScreenSaverFile::Programs() const {
  std::vector<XScreenSaverProgram> programs;
  const KeyLines at = Find("programs");
  if (at.first < 0) return programs;
  // The value's characters, each with the line it stands on.
  std::string joined;
  std::vector<int> lineOf;
  for (int i = at.first; i <= at.last; ++i) {
    std::string_view line = lines_[i];
    if (i == at.first) line.remove_prefix(line.find(':') + 1);
    if (i < at.last) line.remove_suffix(1);
    joined += line;
    lineOf.insert(lineOf.end(), line.size(), i);
  }
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t end = joined.find("\\n", start);
    if (end == std::string::npos) end = joined.size();
    std::size_t first = start, last = end;
    while (first < last && IsBlank(joined[first])) ++first;
    while (last > first && IsBlank(joined[last - 1])) --last;
    if (first < last) {
      XScreenSaverProgram program;
      ParseEntry(std::string_view(joined).substr(first, last - first), program);
      program.firstLine = lineOf[first];
      program.lastLine = lineOf[last - 1];
      program.ownLines = program.firstLine != at.first;
      programs.push_back(std::move(program));
    }
    start = end + 2;
  }
  // An entry has its lines to itself when no neighbour reaches onto them.
  for (std::size_t i = 0; i < programs.size(); ++i) {
    if (i > 0 && programs[i - 1].lastLine >= programs[i].firstLine) programs[i].ownLines = false;
    if (i + 1 < programs.size() && programs[i + 1].firstLine <= programs[i].lastLine) programs[i].ownLines = false;
  }
  return programs;
}

int XScreenSaverFile::FindProgram(std::string_view programName) const {
  const std::vector<XScreenSaverProgram> programs = Programs();
  for (std::size_t i = 0; i < programs.size(); ++i)
    if (ProgramOf(programs[i].command) == programName) return static_cast<int>(i);
  return -1;
}

int XScreenSaverFile::AppendProgram(std::string_view entryText) {
  const KeyLines at = Find("programs");
  const std::string entryLine = "\t\t\t\t" + std::string(entryText) + "\t\t\t    \\n";
  if (at.first < 0) {
    lines_.push_back("programs:\t\t\t\t\t\t\t\t      \\");
    lines_.push_back(entryLine);
    return static_cast<int>(Programs().size()) - 1;
  }
  const std::optional<std::string> value = Value("programs");
  const std::size_t lastSeparator = value->rfind("\\n");
  const std::string_view tail = lastSeparator == std::string::npos ? std::string_view(*value)
                                                                   : std::string_view(*value).substr(lastSeparator + 2);
  const bool needsSeparator = !Trim(tail).empty();
  std::string& lastLine = lines_[at.last];
  lastLine += needsSeparator ? " \\n\\" : "\\";
  // The new last line ends as the list ended, with or without a final separator.
  lines_.insert(lines_.begin() + at.last + 1, needsSeparator ? "\t\t\t\t" + std::string(entryText) : entryLine);
  return static_cast<int>(Programs().size()) - 1;
}

bool XScreenSaverFile::RemoveProgram(int index) {
  const std::vector<XScreenSaverProgram> programs = Programs();
  if (index < 0 || index >= static_cast<int>(programs.size()) || !programs[index].ownLines) return false;
  const XScreenSaverProgram& program = programs[index];
  const KeyLines at = Find("programs");
  const bool wasLast = program.lastLine == at.last;
  const bool endedWithSeparator = EndsWith(Trim(lines_[program.lastLine]), "\\n");
  lines_.erase(lines_.begin() + program.firstLine, lines_.begin() + program.lastLine + 1);
  if (wasLast) {
    // The line before now ends the list: no continuation, and no separator the list did not have.
    std::string& line = lines_[program.firstLine - 1];
    if (Continues(line)) line.pop_back();
    if (!endedWithSeparator) {
      if (EndsWith(line, " \\n"))
        line.resize(line.size() - 3);
      else if (EndsWith(line, "\\n"))
        line.resize(line.size() - 2);
    }
  }
  return true;
}

void XScreenSaverFile::EnableProgram(int index) {
  const std::vector<XScreenSaverProgram> programs = Programs();
  if (index < 0 || index >= static_cast<int>(programs.size())) return;
  const XScreenSaverProgram& program = programs[index];
  if (program.enabled || !program.ownLines) return;
  std::string& line = lines_[program.firstLine];
  const std::size_t dash = line.find_first_not_of(" \t");
  if (dash != std::string::npos && line[dash] == '-') line.erase(dash, 1);
}

std::string MinimalXScreenSaverFile(std::string_view entryText) {
  return "# XScreenSaver settings, written by Quillora's Set Desktop to run its saver alone.\n"
         "mode:\t\tone\n"
         "selected:\t0\n"
         "programs:\t\t\t\t\t\t\t\t      \\\n"
         "\t\t\t\t" +
         std::string(entryText) + "\t\t\t    \\n\n";
}

}  // namespace quillora
