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

}  // namespace quillora
