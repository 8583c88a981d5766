// stream_file_writer.h: a file writer for the engine's tests: the bytes go straight into the file through a stream.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "engine/file_writer.h"

namespace quillora::testing {

// Not atomic: the engine's tests only need the bytes it hands over on disk, and a failure
// when the file cannot be opened; the platform's writer has tests of its own.
class StreamFileWriter : public FileWriter {
 public:
  bool Replace(const std::string& path, std::string_view contents) override {
    ++writes;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return static_cast<bool>(out.flush());
  }
  int writes = 0;
};

}  // namespace quillora::testing
