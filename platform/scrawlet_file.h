// scrawlet_file.h: the one way a pane reads a file: a program file, or a picture that carries one.
#pragma once

#include <string>

#include "engine/load_result.h"

namespace quillora {

class Chrome;

// Reads the file into the target: a picture (PNG, SVG, PDF by its extension) through the program
// it carries, read as text; any other file as Chrome::LoadFile reads it (".CHR" the numeric
// form). A picture that carries no program, or cannot be read for one, gives code
// kCannotOpenFile with a message saying so, naming the path (such as "PATH is a picture that
// carries no Quillora program"). On any failure the target keeps its program.
LoadResult LoadScrawletFile(Chrome& target, const std::string& path);

// Whether LoadScrawletFile reads the file as a program: a source file (".src"), a numeric one
// (".CHR" in its upper-cased name) or a picture, by its name in any case.
bool IsScrawletFilePath(const std::string& path);

// The file dialog's filter for the files LoadScrawletFile reads.
inline constexpr const char* kScrawletFileFilter =
    "Scrawlets and pictures (*.src *.SRC *.chr *.CHR *.png *.PNG *.svg *.SVG *.pdf *.PDF)";

}  // namespace quillora
