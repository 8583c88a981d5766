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
  bool ownLines = false;  // nothing but this entry is on those lines
};

// The file as physical lines, with the keys read as the host reads them: "key: value" lines,
// a backslash at a line's end continuing it on the next line, "!" or "#" opening a comment
// line, and "\n" (backslash, n) separating the entries of "programs:". Every edit touches only
// the lines it must, so the text comes back byte for byte where nothing was changed.
class XScreenSaverFile {
 public:
  explicit XScreenSaverFile(std::string_view text = {});

  std::string Text() const;

  // The value of a key, continuations joined and blanks around it dropped; nothing when the key
  // is missing.
  std::optional<std::string> Value(std::string_view key) const;
  // Changes the value of the key's line, keeping the blanks between the key and its value, or
  // adds "key:<tab>value" at the end of the file.
  void SetValue(std::string_view key, std::string_view value);
  // Removes the key's line or lines.
  void RemoveKey(std::string_view key);

  std::vector<XScreenSaverProgram> Programs() const;
  // The index of the first entry whose command runs this program (its first word, with any
  // directory in front of it, is this name); -1 when there is none. Comments never count.
  int FindProgram(std::string_view programName) const;
  // Adds an entry on a line of its own at the end of "programs:" (a "programs:" key is added when
  // there is none), so that no other entry's index moves. Returns its index.
  int AppendProgram(std::string_view entryText);
  // Removes entry index when it has lines of its own; false otherwise.
  bool RemoveProgram(int index);
  // Clears the "-" in front of entry index, when it has one and is alone on its line.
  void EnableProgram(int index);

 private:
  struct KeyLines {
    int first = -1, last = -1;  // physical lines; -1 when the key is missing
  };
  KeyLines Find(std::string_view key) const;

  std::vector<std::string> lines_;  // without their "\n"
  bool endsWithNewline_ = true;
};

// The text of a minimal settings file that runs one entry.
std::string MinimalXScreenSaverFile(std::string_view entryText);

}  // namespace quillora
