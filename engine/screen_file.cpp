// screen_file.cpp: writing and reading screen files.
#include "engine/screen_file.h"

#include <algorithm>
#include <ios>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/load_error.h"
#include "engine/regular_file.h"
#include "engine/screen_population.h"
#include "engine/text_scan.h"

namespace quillora {

std::string ScreenLoadErrorMessage(const std::string& fileName) {
  return "Error loading screen: " + fileName;
}

std::string DamagedScreenMessage(const std::string& fileName, const std::string& copy) {
  if (copy.empty()) return ScreenLoadErrorMessage(fileName) + "\nThe file could not be copied, so it will not be saved over.";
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

bool WriteScreen(ScreenPopulation& screen, const std::string& fileName, int rows, int columns) {
  std::ostringstream text;
  WriteScreenText(screen, text, rows, columns);
  return WriteFileAtomically(fileName, text.str());
}

std::string KeepDamagedScreen(const std::string& fileName) {
  std::string contents;
  const std::string copy = fileName + kDamagedScreenSuffix;
  if (!ReadRegularFile(fileName, contents) || !WriteFileAtomically(copy, contents)) return {};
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
  if (!ReadRegularFile(fileName, contents)) return false;
  std::istringstream in(std::move(contents));
  return ReadScreenHeader(in, rows, columns);
}

namespace {

// Reads the entries into the screen's scrawlets in slot order; 0, or the first load error.
int ReadEntries(ScreenPopulation& screen, std::istream& in, std::string* programError) {
  std::streambuf& text = *in.rdbuf();
  long ignored = 0;
  ReadHeader(text, ignored, ignored);  // the grid size comes from the settings, not the file
  for (int i = 0; i < screen.Count(); ++i) {
    long flag = 0;
    if (!ReadInteger(text, flag)) {
      // The end of the text ends the entries; anything else where a flag belongs is no screen.
      SkipSeparators(text);
      return text.sgetc() == kEndOfText ? kLoadOk : kInvalidFunctionName;
    }
    Scrawlet& scrawlet = screen.At(i);
    const auto parentFlag = static_cast<int16_t>(std::clamp(flag, -32768L, 32767L));
    if (scrawlet.parentFlag != parentFlag) {
      scrawlet.parentFlag = parentFlag;
      if (scrawlet.pane) scrawlet.pane->RefreshMarks();
    }
    // A program that fails to read keeps the one the scrawlet had, and ends the read.
    if (const int error = scrawlet.Read(in, true); error != 0) {
      if (programError) *programError = LoadErrorMessage(error, scrawlet.LastToken());
      return error;
    }
  }
  return 0;
}

// The saver carries on with what it has, making sure there are parents to breed from.
int AfterRead(ScreenPopulation& screen, int error, bool saverMode) {
  if (error == 0 || !saverMode) return error;
  EnsureParents(screen);
  return 0;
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

int ReadScreen(ScreenPopulation& screen, std::istream& in, bool saverMode, std::string* programError) {
  int error = kCannotOpenFile;
  // The flags are read from the stream buffer, where a failing device throws.
  try {
    if (in && in.rdbuf()) error = ReadEntries(screen, in, programError);
  } catch (const std::ios_base::failure&) {
    error = kCannotOpenFile;
  }
  return AfterRead(screen, error, saverMode);
}

int ReadScreen(ScreenPopulation& screen, const std::string& fileName, bool saverMode, std::string* programError) {
  // Only a regular file holds a screen: a directory, a FIFO or a device is not one to open.
  std::string contents;
  if (!ReadRegularFile(fileName, contents)) return AfterRead(screen, kCannotOpenFile, saverMode);
  std::istringstream in(std::move(contents));
  return ReadScreen(screen, in, saverMode, programError);
}

}  // namespace quillora
