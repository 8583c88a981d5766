// carried_autograph.cpp: a program file read again for its autograph record.
#include "tools/scrawl/carried_autograph.h"

#include "engine/regular_file.h"
#include "platform/carried_program.h"

namespace quillora {

std::string AutographOf(const ProgramArgument& argument) {
  if (argument.source != ProgramArgument::Source::kFile) return {};
  const std::string& path = argument.value;
  if (IsPicturePath(path)) return ReadCarriedProgram(path).carried.autograph;
  std::string upper = path;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper.find(".CHR") != std::string::npos) return {};
  std::string text;
  if (!ReadRegularFile(path, text).Ok()) return {};
  return CarriedProgramInSource(text).autograph;
}

}  // namespace quillora
