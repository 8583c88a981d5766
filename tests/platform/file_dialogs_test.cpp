// file_dialogs_test.cpp: file dialogs open where a file of their kind was last chosen, across runs.
#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/profile_file.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

class RememberedDirectories : public TemporarySettingsDirectory {
 protected:
  void SetUp() override {
    TemporarySettingsDirectory::SetUp();
    for (const char* folder : {"shots", "programs", "other"}) std::filesystem::create_directory(PathOf(folder));
    SetFileDialogHook([this](const FileDialogRequest& request) {
      requests_.push_back(request);
      return answer_;
    });
  }
  void TearDown() override {
    SetFileDialogHook({});
    TemporarySettingsDirectory::TearDown();
  }
  // The directory the dialog opened in.
  std::string Open(const char* pattern, std::optional<std::string> answer) {
    answer_ = std::move(answer);
    ChooseFile(nullptr, {false, {}, pattern});
    return requests_.back().directory;
  }

  std::vector<FileDialogRequest> requests_;
  std::optional<std::string> answer_;
};

TEST_F(RememberedDirectories, ScreensAndProgramsEachOpenWhereTheirKindWasLastChosen) {
  EXPECT_EQ(Open("*.scn", PathOf("shots/a.scn")), "");
  EXPECT_EQ(Open("*.src", PathOf("programs/tree.src")), "");  // programs have a place of their own
  EXPECT_EQ(Open("*.scn", std::nullopt), PathOf("shots"));
  EXPECT_EQ(Open("*.src", PathOf("other/leaf.src")), PathOf("programs"));
  EXPECT_EQ(Open("*.SRC", std::nullopt), PathOf("other"));  // a cancelled dialog changes nothing
  EXPECT_EQ(Open("*.scn", std::nullopt), PathOf("shots"));

  // Kept in the settings file, so the next run opens there too.
  EXPECT_EQ(GetPrivateProfileString("FileDialogs", "Screens", "", 4096, "SCRAWLET.INI"), PathOf("shots"));
  EXPECT_EQ(GetPrivateProfileString("FileDialogs", "Programs", "", 4096, "SCRAWLET.INI"), PathOf("other"));

  // Other kinds of file are not remembered; a directory that has gone is forgotten.
  EXPECT_EQ(Open("*", PathOf("other/notes.txt")), "");
  EXPECT_EQ(Open("*", std::nullopt), "");
  std::filesystem::remove(PathOf("shots/a.scn"));
  std::filesystem::remove(PathOf("shots"));
  EXPECT_EQ(Open("*.scn", std::nullopt), "");
}

TEST(RememberedDirectoryKey, FollowsTheExtensionOfThePattern) {
  EXPECT_EQ(RememberedDirectoryKey("*.scn"), "Screens");
  EXPECT_EQ(RememberedDirectoryKey("*.Scn"), "Screens");
  EXPECT_EQ(RememberedDirectoryKey("*.src"), "Programs");
  EXPECT_EQ(RememberedDirectoryKey("*"), "");
  EXPECT_EQ(RememberedDirectoryKey(""), "");
}

}  // namespace
}  // namespace quillora
