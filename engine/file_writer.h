// file_writer.h: what the engine hands the bytes of a file it saves to; the platform's writer puts them on disk.
#pragma once

#include <string>
#include <string_view>

namespace quillora {

// Replaces a file's contents as one step: afterwards the file holds either its old contents or
// the new ones, never a part.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // False when the file could not be replaced; the old file is then as it was.
  virtual bool Replace(const std::string& path, std::string_view contents) = 0;
};

}  // namespace quillora
