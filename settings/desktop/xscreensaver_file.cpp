// xscreensaver_file.cpp: reading and editing the keys and program entries of ~/.xscreensaver line by line.
#include "settings/desktop/xscreensaver_file.h"

#include <algorithm>

namespace quillora {

namespace {

// White space as the host strips it from lines and entries.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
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

// A value as it is written into the file, so that the host decodes it back.
std::string Escape(std::string_view value) {
  std::string text;
  for (const char c : value) {
    if (c == '\\')
      text += "\\\\";
    else if (c == '\n')
      text += "\\n";
    else
      text += c;
  }
  return text;
}

}  // namespace

XScreenSaverFile::XScreenSaverFile(std::string_view text) {
  std::size_t start = 0, crlf = 0, lf = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines_.push_back({std::string(text.substr(start)), ""});
      break;
    }
    Line line{std::string(text.substr(start, end - start)), "\n"};
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.end = "\r\n";
      ++crlf;
    } else {
      ++lf;
    }
    lines_.push_back(std::move(line));
    start = end + 1;
  }
  if (crlf > lf) lineEnd_ = "\r\n";
}

std::string XScreenSaverFile::Text() const {
  std::string text;
  for (const Line& line : lines_) text += line.text + line.end;
  return text;
}

bool XScreenSaverFile::Continues(int line) const {
  const Line& at = lines_[line];
  return !at.text.empty() && at.text.back() == '\\' && at.end == "\n";
}

XScreenSaverFile::Setting XScreenSaverFile::Decode(int first, int last) const {
  // The raw characters the host joins: each continued line without its backslash and "\n", the
  // last with its line end (a line continued into the end of the file has none).
  struct Raw {
    char c;
    int line;
    std::size_t column;
  };
  std::vector<Raw> raw;
  for (int i = first; i <= last; ++i) {
    const Line& line = lines_[i];
    const bool continued = Continues(i);
    const std::size_t length = continued ? line.text.size() - 1 : line.text.size();
    for (std::size_t column = 0; column < length; ++column) raw.push_back({line.text[column], i, column});
    if (!continued)
      for (std::size_t k = 0; k < line.end.size(); ++k) raw.push_back({line.end[k], i, line.text.size() + k});
  }
  Setting setting;
  setting.first = first;
  setting.last = last;
  for (std::size_t k = 0; k < raw.size(); ++k) {
    if (raw[k].c != '\\') {
      setting.text += raw[k].c;
      setting.origins.push_back({raw[k].line, raw[k].column, raw[k].column + 1, false});
      continue;
    }
    if (k + 1 == raw.size()) break;  // a backslash at the very end stands for nothing
    const char c = raw[k + 1].c;
    setting.text += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    // An escape split over two lines ends where its line does.
    const std::size_t endColumn =
        raw[k + 1].line == raw[k].line ? raw[k + 1].column + 1 : lines_[raw[k].line].text.size();
    setting.origins.push_back({raw[k].line, raw[k].column, endColumn, true});
    ++k;
  }
  setting.colon = setting.text.find(':');
  return setting;
}

std::vector<XScreenSaverFile::Setting> XScreenSaverFile::Settings() const {
  std::vector<Setting> settings;
  const int count = static_cast<int>(lines_.size());
  for (int i = 0; i < count;) {
    int last = i;
    while (last + 1 < count && Continues(last)) ++last;
    Setting setting = Decode(i, last);
    const std::string_view text = Trim(setting.text);
    // Comments and lines without a colon are no settings, whatever they continue over.
    if (!text.empty() && text.front() != '#' && text.front() != '!' && setting.colon != std::string::npos &&
        !Trim(std::string_view(setting.text).substr(0, setting.colon)).empty())
      settings.push_back(std::move(setting));
    i = last + 1;
  }
  return settings;
}

std::optional<XScreenSaverFile::Setting> XScreenSaverFile::Find(std::string_view key) const {
  std::optional<Setting> found;
  // The host keeps the later of two settings of one key.
  for (Setting& setting : Settings())
    if (SameKey(Trim(std::string_view(setting.text).substr(0, setting.colon)), key)) found = std::move(setting);
  return found;
}

std::optional<std::string> XScreenSaverFile::Value(std::string_view key) const {
  const std::optional<Setting> setting = Find(key);
  if (!setting) return std::nullopt;
  return std::string(Trim(std::string_view(setting->text).substr(setting->colon + 1)));
}

int XScreenSaverFile::NewLinePlace() const {
  int place = static_cast<int>(lines_.size());
  if (place == 0) return 0;
  const Line& last = lines_[place - 1];
  const bool open =
      !last.text.empty() && last.text.back() == '\\' && (last.end == "\n" || (last.end.empty() && lineEnd_ == "\n"));
  if (!open) return place;
  --place;
  while (place > 0 && Continues(place - 1)) --place;
  return place;
}

void XScreenSaverFile::InsertLines(int at, const std::vector<std::string>& texts) {
  std::vector<Line> added;
  for (const std::string& text : texts) added.push_back({text, lineEnd_});
  // At the end of a file without a final line end, the new last line goes without one.
  if (at == static_cast<int>(lines_.size()) && at > 0 && lines_[at - 1].end.empty()) {
    lines_[at - 1].end = lineEnd_;
    added.back().end.clear();
  }
  lines_.insert(lines_.begin() + at, added.begin(), added.end());
}

void XScreenSaverFile::EraseLines(int first, int last) {
  const bool toTheEnd = last + 1 == static_cast<int>(lines_.size());
  if (toTheEnd && first > 0 && lines_[last].end.empty()) lines_[first - 1].end.clear();
  lines_.erase(lines_.begin() + first, lines_.begin() + last + 1);
}

void XScreenSaverFile::SetValue(std::string_view key, std::string_view value) {
  const std::optional<Setting> setting = Find(key);
  if (!setting) {
    InsertLines(NewLinePlace(), {std::string(key) + ":\t\t" + Escape(value)});
    return;
  }
  // The value starts after the colon and its blanks on the colon's line, before any backslash
  // that continues that line.
  const Origin& colon = setting->origins[setting->colon];
  std::string& text = lines_[colon.line].text;
  const std::size_t limit = Continues(colon.line) ? text.size() - 1 : text.size();
  std::size_t valueStart = colon.endColumn;
  while (valueStart < limit && (text[valueStart] == ' ' || text[valueStart] == '\t')) ++valueStart;
  text = text.substr(0, valueStart) + Escape(value);
  lines_[colon.line].end = lines_[setting->last].end;
  lines_.erase(lines_.begin() + colon.line + 1, lines_.begin() + setting->last + 1);
}

void XScreenSaverFile::RemoveKey(std::string_view key) {
  const std::optional<Setting> setting = Find(key);
  if (setting) EraseLines(setting->first, setting->last);
}

std::vector<XScreenSaverFile::Entry> XScreenSaverFile::Entries(const Setting& programs) const {
  const std::string& text = programs.text;
  const auto isSeparator = [&](std::size_t i) { return text[i] == '\n' && programs.origins[i].escaped; };
  std::vector<Entry> entries;
  std::size_t start = programs.colon + 1;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t first = start, last = end;
    while (first < last && IsSpace(text[first])) ++first;
    while (last > first && IsSpace(text[last - 1])) --last;
    if (first < last) {
      Entry entry{first, last, {}};
      ParseEntry(std::string_view(text).substr(first, last - first), entry.program);
      entry.program.firstLine = programs.origins[first].line;
      entry.program.lastLine = programs.origins[last - 1].line;
      entries.push_back(std::move(entry));
    }
    start = end + 1;
  }
  // An entry has its lines to itself when nothing but it, blanks and the separator after it
  // stands on them.
  for (Entry& entry : entries) {
    std::size_t separator = entry.end;
    while (separator < text.size() && IsSpace(text[separator]) && !isSeparator(separator)) ++separator;
    // The characters on those lines follow each other, as the lines do.
    const auto byLine = [](const Origin& origin, int line) { return origin.line < line; };
    const auto from =
        std::lower_bound(programs.origins.begin(), programs.origins.end(), entry.program.firstLine, byLine);
    const auto to = std::lower_bound(from, programs.origins.end(), entry.program.lastLine + 1, byLine);
    bool own = true;
    for (auto i = static_cast<std::size_t>(from - programs.origins.begin());
         i < static_cast<std::size_t>(to - programs.origins.begin()) && own; ++i) {
      const bool ofTheEntry = (i >= entry.begin && i < entry.end) || i == separator;
      own = ofTheEntry || (IsSpace(text[i]) && !isSeparator(i));
    }
    entry.program.ownLines = own;
  }
  return entries;
}

std::vector<XScreenSaverProgram> XScreenSaverFile::Programs() const {
  std::vector<XScreenSaverProgram> programs;
  const std::optional<Setting> setting = Find("programs");
  if (!setting) return programs;
  for (Entry& entry : Entries(*setting)) programs.push_back(std::move(entry.program));
  return programs;
}

int XScreenSaverFile::FindProgram(std::string_view programName) const {
  const std::vector<XScreenSaverProgram> programs = Programs();
  for (std::size_t i = 0; i < programs.size(); ++i)
    if (ProgramOf(programs[i].command) == programName) return static_cast<int>(i);
  return -1;
}

int XScreenSaverFile::AppendProgram(std::string_view entryText) {
  const std::string entry(entryText);
  const std::optional<Setting> setting = Find("programs");
  if (!setting) {
    if (lineEnd_ == "\n")
      InsertLines(NewLinePlace(), {"programs:\t\t\t\t\t\t\t\t      \\", "\t\t\t\t" + entry + "\t\t\t    \\n"});
    else
      InsertLines(NewLinePlace(), {"programs:\t" + entry});
    return static_cast<int>(Programs().size()) - 1;
  }
  // The list ends after its last mark: the last character that is no blank (a separator is one).
  const std::string& text = setting->text;
  std::size_t mark = text.size();
  while (mark > 0 && IsSpace(text[mark - 1]) && !(text[mark - 1] == '\n' && setting->origins[mark - 1].escaped)) --mark;
  const bool empty = mark <= setting->colon + 1;
  const bool endsWithSeparator = !empty && text[mark - 1] == '\n';
  const bool needsSeparator = !empty && !endsWithSeparator;

  Line& last = lines_[setting->last];
  if (last.end == "\n" || (last.end.empty() && lineEnd_ == "\n")) {
    // A line of its own, which the list's last line goes on with. A last line that already goes
    // on into the end of the file keeps going on after the new one.
    std::string added = "\t\t\t\t" + entry + (needsSeparator ? "" : "\t\t\t    \\n");
    if (!last.text.empty() && last.text.back() == '\\') {
      if (needsSeparator) last.text.insert(last.text.size() - 1, " \\n");
      added += '\\';
    } else {
      last.text += needsSeparator ? " \\n\\" : "\\";
    }
    const Line line{added, last.end};
    last.end = "\n";
    lines_.insert(lines_.begin() + setting->last + 1, line);
  } else {
    // A "\r\n" line cannot go on: the entry joins the last line, after the list's last mark.
    const Origin& at = setting->origins[mark - 1];
    const std::string added = empty ? " " + entry : endsWithSeparator ? " " + entry + " \\n" : " \\n " + entry;
    lines_[at.line].text.insert(at.endColumn, added);
  }
  return static_cast<int>(Programs().size()) - 1;
}

bool XScreenSaverFile::RemoveProgram(int index) {
  const std::optional<Setting> setting = Find("programs");
  if (!setting) return false;
  const std::vector<Entry> entries = Entries(*setting);
  if (index < 0 || index >= static_cast<int>(entries.size())) return false;
  const Entry& entry = entries[index];
  const std::string& text = setting->text;
  const auto isSeparator = [&](std::size_t i) { return text[i] == '\n' && setting->origins[i].escaped; };
  const auto isBlank = [&](std::size_t i) { return IsSpace(text[i]) && !isSeparator(i); };
  std::size_t after = entry.end;
  while (after < text.size() && isBlank(after)) ++after;
  const bool followedBySeparator = after < text.size() && isSeparator(after);

  if (entry.program.ownLines) {
    const int first = entry.program.firstLine, lastLine = entry.program.lastLine;
    const bool wasLast = lastLine == setting->last;
    const Line removed = lines_[lastLine];
    lines_.erase(lines_.begin() + first, lines_.begin() + lastLine + 1);
    if (wasLast) {
      // The line before now ends the list as the removed line did: going on or not, with a
      // separator only when the list had one, with the removed line's line end.
      Line& line = lines_[first - 1];
      if (!line.text.empty() && line.text.back() == '\\') line.text.pop_back();
      if (!followedBySeparator) {
        if (EndsWith(line.text, " \\n"))
          line.text.resize(line.text.size() - 3);
        else if (EndsWith(line.text, "\\n"))
          line.text.resize(line.text.size() - 2);
      }
      if (!removed.text.empty() && removed.text.back() == '\\') line.text += '\\';
      line.end = removed.end;
    }
    return true;
  }
  // An entry on a shared line goes with one separator: the one after it, or else the one before.
  const std::size_t floor = setting->colon + 1;
  std::size_t begin = entry.begin, end = entry.end;
  while (begin > floor && isBlank(begin - 1)) --begin;
  if (followedBySeparator) {
    end = after + 1;
  } else if (begin > floor && isSeparator(begin - 1)) {
    --begin;
    while (begin > floor && isBlank(begin - 1)) --begin;
  }
  const Origin& from = setting->origins[begin];
  const Origin& to = setting->origins[end - 1];
  if (from.line != to.line || to.endColumn < from.column) return false;
  lines_[from.line].text.erase(from.column, to.endColumn - from.column);
  return true;
}

void XScreenSaverFile::EnableProgram(int index) {
  const std::optional<Setting> setting = Find("programs");
  if (!setting) return;
  const std::vector<Entry> entries = Entries(*setting);
  if (index < 0 || index >= static_cast<int>(entries.size()) || entries[index].program.enabled) return;
  const Origin& dash = setting->origins[entries[index].begin];
  std::string& text = lines_[dash.line].text;
  if (!dash.escaped && dash.column < text.size() && text[dash.column] == '-') text.erase(dash.column, 1);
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
