// program_file.cpp: loading and saving a single program file.
#include <sstream>
#include <string>
#include <string_view>

#include "engine/chrome.h"
#include "engine/file_writer.h"
#include "engine/load_result.h"
#include "engine/regular_file.h"

namespace quillora {

namespace {

// Whether the upper-cased file name contains ".CHR": such files hold the numeric node form.
bool IsNumericProgramFile(std::string_view fileName) {
  std::string upper(fileName);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper.find(".CHR") != std::string::npos;
}

}  // namespace

LoadResult Chrome::LoadFile(const std::string& fileName) {
  // Only a regular file holds a program: a directory, a FIFO or a device is not one to open.
  std::string contents;
  if (!ReadRegularFile(fileName, contents).Ok()) return ProgramLoadResult(kCannotOpenFile);
  std::istringstream in(std::move(contents));
  return Read(in, !IsNumericProgramFile(fileName));
}

bool Chrome::WriteFile(const std::string& fileName, int layout, FileWriter& writer) const {
  std::ostringstream text;
  if (IsNumericProgramFile(fileName)) {
    // The whole array, stale tail included: one "function constant" line per node.
    for (int i = 0; i < capacity_; ++i)
      text << static_cast<int>(nodes_[i].function) << ' ' << static_cast<int>(nodes_[i].constant) << '\n';
  } else {
    WriteText(text, layout);
  }
  return writer.Replace(fileName, text.str());
}

}  // namespace quillora
