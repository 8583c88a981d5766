// write_failure.h: the messages for files scrawl could not write or read, with the reason the system gives.
#pragma once

#include <string>

namespace quillora {

// What stands in the way of writing a file at the path, as far as can be told after the write
// failed: "it is a directory", "there is no directory D", "D is not a directory", "permission
// denied in D"; empty when nothing can be seen (a full disk, say).
std::string WriteObstacle(const std::string& path);

// "cannot write PATH: " and why, told right after the write that failed: the obstacle when one is
// seen, else the system's reason for the write's failure ("No space left on device"); without
// either, "cannot write PATH".
std::string CannotWrite(const std::string& path);

// Why the file at the path cannot be read whole, in the system's words ("No such file or
// directory", "Permission denied") or as what it is ("it is not a regular file"); empty when it
// can be.
std::string ReadFailureCause(const std::string& path);

}  // namespace quillora
