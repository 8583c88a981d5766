// scrawl.h: the scrawl command line: scripted access to programs, their text and their breeding.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quillora {

// Exit status of a usage error.
inline constexpr int kUsageError = 64;

// Runs one scrawl command line (without the program name) and returns its exit status.
int RunScrawl(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace quillora
