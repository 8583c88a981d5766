// xscreensaver_file.h: the ~/.xscreensaver settings file: its keys, its list of programs, edited byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// One entry of the "programs:" list: [-] [visual:] ["Name"] command. Entries are numbered from
// 0 in the order of the list, disabled ones included; "selected:" counts the same way.
struct XScreenSaverProgram {
  bool enabled = true;
  std::string name;     // the quoted name, without its quotes; empty when there is none
  std::string command;  // the command line, as it stands
  int firstLine = 0;    // the physical lines of the file that hold the entry
  int lastLine = 0;
  bool ownLines = false;  // nothing but this entry and its separator is on those lines
};

// The file as physical lines, each with its own line end ("\n", "\r\n", or none at the end of
// the file), with the keys read as xscreensaver reads them: a line whose last characters are a
// backslash and "\n" goes on with the next line (so "\\\r\n" ends its line), backslash escapes
// are decoded ("\n", "\r", "\t", any other character as itself), a line opening with "!" or "#"
// is a comment (its continuations too), any other with a colon is "key: value", a key given
// twice has its later value, and "\n" (backslash, n) separates the entries of "programs:". Every
// edit touches only the lines it must, and a line the file gains ends as the file's lines do, so
// the text comes back byte for byte where nothing was changed.
class XScreenSaverFile {
 public:
  explicit XScreenSaverFile(std::string_view text = {});

  std::string Text() const;

  // The value of a key, continuations joined, escapes decoded and blanks around it dropped;
  // nothing when the key is missing.
  std::optional<std::string> Value(std::string_view key) const;
  // Changes the value of the key's line, keeping the blanks between the key and its value, or
  // adds "key:<tab>value" at the end of the file (before a last line that is continued into
  // nothing, which would take it in).
  void SetValue(std::string_view key, std::string_view value);
  // Removes the key's line or lines.
  void RemoveKey(std::string_view key);

  std::vector<XScreenSaverProgram> Programs() const;
  // The index of the first entry whose command runs this program (its first word, with any
  // directory in front of it, is this name); -1 when there is none. Comments never count.
  int FindProgram(std::string_view programName) const;
  // Adds an entry at the end of "programs:" (a "programs:" key is added when there is none), so
  // that no other entry's index moves: on a line of its own that the list's last line continues
  // into, or, where that line cannot go on (a "\r\n" line end), on that same line. Returns its index.
  int AppendProgram(std::string_view entryText);
  // Removes entry index, with the separator and line end that AppendProgram gave it; false when
  // it shares its lines with other text in a way that cannot be taken apart.
  bool RemoveProgram(int index);
  // Clears the "-" in front of entry index, when it has one.
  void EnableProgram(int index);

 private:
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\n", "\r\n", or "" for a last line without one
  };
  // Where a decoded character came from: the physical line and column of its first raw
  // character, and the column just after its last (an escape is two raw characters).
  struct Origin {
    int line = 0;
    std::size_t column = 0, endColumn = 0;
    bool escaped = false;
  };
  // One line as the host reads it: physical lines first to last, decoded.
  struct Setting {
    int first = 0, last = 0;
    std::string text;
    std::vector<Origin> origins;  // one for each character of text
    std::size_t colon = 0;        // the index of the colon after the key in text
  };
  struct Entry {
    std::size_t begin = 0, end = 0;  // its characters in the setting's text, blanks left out
    XScreenSaverProgram program;
  };

  bool Continues(int line) const;
  Setting Decode(int first, int last) const;
  std::vector<Setting> Settings() const;
  std::optional<Setting> Find(std::string_view key) const;
  std::vector<Entry> Entries(const Setting& programs) const;
  // Where a line the file gains goes: the end, or before a last setting continued into nothing.
  int NewLinePlace() const;
  void InsertLines(int at, const std::vector<std::string>& texts);
  void EraseLines(int first, int last);

  std::vector<Line> lines_;
  std::string lineEnd_ = "\n";  // the file's own line end, for the lines it gains
};

// The text of a minimal settings file that runs one entry.
std::string MinimalXScreenSaverFile(std::string_view entryText);

}  // namespace quillora
