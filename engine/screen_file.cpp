// screen_file.cpp: writing and reading screen files.
#include "engine/screen_file.h"

#include <algorithm>
#include <cstring>
#include <ios>
#include <map>
#include <sstream>
#include <vector>

#include "engine/file_writer.h"
#include "engine/load_result.h"
#include "engine/regular_file.h"
#include "engine/screen_population.h"
#include "engine/text_scan.h"

namespace quillora {

std::string ScreenLoadErrorMessage(const std::string& fileName) { return "Error loading screen: " + fileName; }

std::string DamagedScreenMessage(const std::string& fileName, const std::string& copy, const std::string& why) {
  if (copy.empty())
    return ScreenLoadErrorMessage(fileName) + "\nThe file could not be copied" + (why.empty() ? "" : " (" + why + ")") +
           ", so it will not be saved over.";
  return ScreenLoadErrorMessage(fileName) + "\nThe damaged file is kept as " + copy;
}

void WriteScreenText(ScreenPopulation& screen, std::ostream& text, int rows, int columns) {
  text << "* " << rows << " " << columns;
  for (int i = 0; i < screen.Count(); ++i) {
    Scrawlet& scrawlet = screen.At(i);
    text << " " << scrawlet.parentFlag << " ";
    scrawlet.WriteText(text, kLayoutFlat);
  }
}

bool WriteScreen(ScreenPopulation& screen, const std::string& fileName, int rows, int columns, FileWriter& writer) {
  std::ostringstream text;
  WriteScreenText(screen, text, rows, columns);
  return writer.Replace(fileName, text.str());
}

std::string KeepDamagedScreen(const std::string& fileName, FileWriter& writer) {
  std::string contents;
  const std::string copy = fileName + kDamagedScreenSuffix;
  if (!ReadRegularFile(fileName, contents).Ok() || !writer.Replace(copy, contents)) return {};
  return copy;
}

namespace {

// Reads the optional "* ROWS COLUMNS" header at the very start; false when there is none.
bool ReadHeader(std::streambuf& text, long& rows, long& columns) {
  if (text.sgetc() != '*') return false;
  text.sbumpc();
  return ReadInteger(text, rows) && ReadInteger(text, columns);
}

}  // namespace

bool ReadScreenHeader(std::istream& in, int& rows, int& columns) {
  long r = 0, c = 0;
  if (!in || in.rdbuf() == nullptr || !ReadHeader(*in.rdbuf(), r, c)) return false;
  rows = static_cast<int>(r);
  columns = static_cast<int>(c);
  return true;
}

bool ReadScreenHeader(const std::string& fileName, int& rows, int& columns) {
  std::string contents;
  if (!ReadRegularFile(fileName, contents).Ok()) return false;
  std::istringstream in(std::move(contents));
  return ReadScreenHeader(in, rows, columns);
}

namespace {

void SetParentFlag(Scrawlet& scrawlet, long flag) {
  const auto parentFlag = static_cast<int16_t>(std::clamp(flag, -32768L, 32767L));
  if (scrawlet.parentFlag == parentFlag) return;
  scrawlet.parentFlag = parentFlag;
  if (scrawlet.pane) scrawlet.pane->RefreshMarks();
}

// Finds where whole entries start again after a damaged one. From an offset of the text, the
// entries that read one after another to the end of the text (each "FLAG PROGRAM" read into a
// scratch program); the count of every offset a chain passes is kept, so chains that meet are
// read once.
class EntryChains {
 public:
  EntryChains(std::istream& in, const Chrome& model) : in_(in), scratch_(model) {}

  // The entries from offset to the end of the text, or -1 when something on the way is no entry.
  int CountFrom(std::streamoff offset) {
    std::vector<std::streamoff> path;
    int count = -1;
    for (std::streamoff at = offset;;) {
      if (const auto known = counts_.find(at); known != counts_.end()) {
        count = known->second;
        break;
      }
      std::streambuf& text = *in_.rdbuf();
      text.pubseekpos(at, std::ios::in);
      SkipSeparators(text);
      long flag = 0;
      if (text.sgetc() == kEndOfText) {
        count = 0;
      } else if (ReadInteger(text, flag) && scratch_.Read(in_, true).Ok()) {
        path.push_back(at);
        at = text.pubseekoff(0, std::ios::cur, std::ios::in);
        continue;
      }
      counts_[at] = count;
      break;
    }
    for (auto step = path.rbegin(); step != path.rend(); ++step) counts_[*step] = count < 0 ? -1 : ++count;
    return count;
  }

 private:
  std::istream& in_;
  Chrome scratch_;  // a plain program: its failed reads report nothing
  std::map<std::streamoff, int> counts_;
};

// After the program of slot failed to read, starting at offset: the entries after it that still
// read whole are read into their slots. A file whose header gives its entry count has them
// placed from its end, so that slots after a damage of any length keep their own programs;
// without a header they follow the damaged slot. A text that cannot be searched is left as it is.
void RecoverAfterDamage(ScreenPopulation& screen, std::istream& in, std::streamoff offset, int slot, long entries) {
  std::streambuf& text = *in.rdbuf();
  const std::streamoff end = text.pubseekoff(0, std::ios::end, std::ios::in);
  if (offset < 0 || end < 0) return;
  EntryChains chains(in, screen.At(slot));
  for (std::streamoff at = offset + 1; at < end; ++at) {
    text.pubseekpos(at - 1, std::ios::in);
    const int before = text.sbumpc();
    const int first = text.sgetc();
    if (!IsSeparator(before) || !(IsDigit(first) || first == '-' || first == '+')) continue;
    const int count = chains.CountFrom(at);
    if (count <= 0 || (entries > 0 && count > entries - slot - 1)) continue;
    long target = entries > 0 ? entries - count : slot + 1;
    text.pubseekpos(at, std::ios::in);
    for (int k = 0; k < count && target < screen.Count(); ++k, ++target) {
      long flag = 0;
      ReadInteger(text, flag);
      Scrawlet& scrawlet = screen.At(static_cast<int>(target));
      SetParentFlag(scrawlet, flag);
      scrawlet.Read(in, true);
    }
    return;
  }
}

// Whether the text from the stream's position on holds a NUL byte. No screen text does: such a
// file was damaged (a disk's zero-filled block, say), even where the reader would take a number
// cut short by the NUL and read on. The position is left where it was; a stream that cannot
// seek is not searched.
bool HoldsNul(std::istream& in) {
  std::streambuf& text = *in.rdbuf();
  const std::streamoff start = text.pubseekoff(0, std::ios::cur, std::ios::in);
  if (start < 0) return false;
  bool found = false;
  char block[4096];
  for (std::streamsize got; !found && (got = text.sgetn(block, sizeof block)) > 0;)
    found = std::memchr(block, '\0', static_cast<std::size_t>(got)) != nullptr;
  text.pubseekpos(start, std::ios::in);
  return found;
}

// Reads the entries into the screen's scrawlets in slot order; whole, or the first failure.
LoadResult ReadEntries(ScreenPopulation& screen, std::istream& in) {
  std::streambuf& text = *in.rdbuf();
  long rows = 0, columns = 0;
  // The grid size comes from the settings, not the file; the header only tells how many
  // entries the file was written with.
  const long entries =
      ReadHeader(text, rows, columns) && rows > 0 && columns > 0 && rows <= 50 && columns <= 50 ? rows * columns : 0;
  for (int i = 0; i < screen.Count(); ++i) {
    long flag = 0;
    if (!ReadInteger(text, flag)) {
      // The end of the text ends the entries; anything else where a flag belongs is no screen.
      SkipSeparators(text);
      if (text.sgetc() == kEndOfText) return {};
      return {kInvalidFunctionName, {}, {}};
    }
    Scrawlet& scrawlet = screen.At(i);
    SetParentFlag(scrawlet, flag);
    // A program that fails to read keeps the one the scrawlet had and makes the read fail; the
    // entries after it that read whole still reach their slots.
    const std::streamoff start = text.pubseekoff(0, std::ios::cur, std::ios::in);
    if (LoadResult read = scrawlet.Read(in, true); !read.Ok()) {
      RecoverAfterDamage(screen, in, start, i, entries);
      return read;
    }
  }
  return {};
}

}  // namespace

void EnsureParents(ScreenPopulation& screen) {
  if (screen.ParentCount() != 0) return;
  for (int i : {1, 0}) {
    if (i >= screen.Count()) continue;
    screen.At(i).parentFlag = 1;
    if (screen.At(i).pane) screen.At(i).pane->RefreshMarks();
  }
}

LoadResult ReadScreen(ScreenPopulation& screen, std::istream& in) {
  // The flags are read from the stream buffer, where a failing device throws.
  try {
    if (in && in.rdbuf()) {
      const bool damaged = HoldsNul(in);
      LoadResult result = ReadEntries(screen, in);
      // What was read stays in its slots, but the read did not go cleanly.
      if (result.Ok() && damaged) return {kInvalidFunctionName, {}, {}};
      return result;
    }
  } catch (const std::ios_base::failure&) {
    // as a file that cannot be read
  }
  return {kCannotOpenFile, {}, {}};
}

LoadResult ReadScreen(ScreenPopulation& screen, const std::string& fileName) {
  // Only a regular file holds a screen: a directory, a FIFO or a device is not one to open.
  std::string contents;
  if (!ReadRegularFile(fileName, contents).Ok()) return {kCannotOpenFile, {}, {}};
  std::istringstream in(std::move(contents));
  return ReadScreen(screen, in);
}

}  // namespace quillora
