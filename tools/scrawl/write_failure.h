// write_failure.h: the message for an output file scrawl could not write, with the reason when one can be seen.
#pragma once

#include <string>

namespace quillora {

// What stands in the way of writing a file at the path, as far as can be told after the write
// failed: "it is a directory", "there is no directory D", "D is not a directory", "permission
// denied in D"; empty when nothing can be seen (a full disk, say).
std::string WriteObstacle(const std::string& path);

// "cannot write PATH", followed by ": " and the obstacle when one is seen.
std::string CannotWrite(const std::string& path);

}  // namespace quillora
