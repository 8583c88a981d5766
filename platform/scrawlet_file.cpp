// scrawlet_file.cpp: pictures through their carried program, every other file through LoadFile.
#include "platform/scrawlet_file.h"

#include <sstream>

#include "engine/chrome.h"
#include "platform/carried_program.h"

namespace quillora {

LoadResult LoadScrawletFile(Chrome& target, const std::string& path) {
  if (!IsPicturePath(path)) return target.LoadFile(path);
  CarriedRead read = ReadCarriedProgram(path);
  if (!read.Ok()) return {kCannotOpenFile, {}, std::move(read.problem)};
  std::istringstream text(std::move(read.carried.program));
  return target.Read(text, true);
}

bool IsScrawletFilePath(const std::string& path) {
  std::string upper = path;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const bool source = upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".SRC") == 0;
  return source || upper.find(".CHR") != std::string::npos || IsPicturePath(path);
}

}  // namespace quillora
