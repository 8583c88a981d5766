// carried_autograph.h: the autograph record a program argument comes with, for the pictures scrawl writes.
#pragma once

#include <string>

#include "tools/scrawl/command_line.h"

namespace quillora {

// The record after the first "|" of a source file, or the one a picture carries; empty for a
// numeric ".CHR" file, standard input, -e TEXT and a file that cannot be read.
std::string AutographOf(const ProgramArgument& argument);

}  // namespace quillora
