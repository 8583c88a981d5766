// temporary_settings_directory.h: a test fixture giving each test an empty settings directory of its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/settings_directory.h"

namespace quillora {

// Makes a uniquely named directory under the system's temporary path before the test body, points
// the settings code at it, and undoes both afterwards. The file helpers resolve names against that
// directory, so they are usable only once SetUp has run.
class TemporarySettingsDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillora-settings-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    SetSettingsDirectory(directory_);
  }
  void TearDown() override {
    SetSettingsDirectory({});
    std::filesystem::remove_all(directory_);
  }

  std::string PathOf(const std::string& name) const { return directory_ + "/" + name; }

  void WriteFile(const std::string& name, const std::string& contents) const {
    std::ofstream(PathOf(name), std::ios::binary) << contents;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string directory_;
};

}  // namespace quillora
