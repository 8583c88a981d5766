// screen_lookup.h: finding a base screen's file by its name without regard to letter case.
#pragma once

#include <string>

namespace quillora {

// The path of the screen file STEM.scn in the directory. Screen names ignore letter case, so a
// hand-edited "Screen=trees" still means "TREES.scn": the file of exactly that
// name when it exists, else the first file (in name order) whose name matches without regard to
// case. When none matches, the exact path, so that reading it fails as for any missing file.
std::string FindScreenFile(const std::string& directory, const std::string& stem);

// Whether two file names are the same without regard to the case of ASCII letters.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

}  // namespace quillora
