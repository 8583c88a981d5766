// screen_lookup.cpp: the case-blind search for a screen file in one directory.
#include "platform/screen_lookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quillora {

// Resolves a screen's stem to a path, trying the exact name first and scanning the directory only
// when that fails. The scan collects the regular files whose names compare equal byte by byte
// after tolower, and the smallest name wins. Filesystem errors go into error codes, so an
// unreadable directory ends as the exact path.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string FindScreenFile(const std::string& directory, const std::string& stem) {
  namespace fs = std::filesystem;
  const std::string name = stem + ".scn";
  const fs::path exact = fs::path(directory) / name;
  std::error_code error;
  if (fs::is_regular_file(exact, error)) return exact.string();
  std::vector<std::string> matches;
  for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
    const std::string candidate = entry->path().filename().string();
    std::error_code typeError;
    if (SameNameIgnoringCase(candidate, name) && entry->is_regular_file(typeError)) matches.push_back(candidate);
  }
  // Directory order is unspecified, so taking the minimum keeps the choice stable. Comparison is
  // by byte, which puts "TREES.SCN" before "Trees.scn".
  if (matches.empty()) return exact.string();
  return (fs::path(directory) / *std::min_element(matches.begin(), matches.end())).string();
}

}  // namespace quillora
