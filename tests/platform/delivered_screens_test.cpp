// delivered_screens_test.cpp: the compiled-in base screens, and installing them beside the user's.
#include "platform/delivered_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// Checks the compiled-in screens by name and form: a lookup ignores case, an unknown name gives no
// value, and the text of STARS is a single line.
TEST(DeliveredScreens, StarsAndTheOthersAreCompiledIn) {
  const auto names = DeliveredScreenNames();
  EXPECT_GE(names.size(), 6u);
  EXPECT_NE(std::find(names.begin(), names.end(), "STARS"), names.end());
  const auto stars = DeliveredScreen("stars");  // any case
  ASSERT_TRUE(stars.has_value());
  // Finding the text at position 0 when searching back from 0 is a starts-with test.
  EXPECT_EQ(stars->rfind("* 4 4 ", 0), 0u);
  EXPECT_EQ(stars->find('\n'), std::string::npos);
  EXPECT_FALSE(DeliveredScreen("NOSUCH").has_value());
}

class DeliveredScreensInstall : public TemporarySettingsDirectory {};

TEST_F(DeliveredScreensInstall, InstallingNeverReplacesTheUsersFiles) {
  const fs::path directory = directory_;
  // Written before installing, so that the installer meets a name differing from STARS.scn only in
  // case.
  std::ofstream(directory / "stars.scn") << "my own";  // the user's, under another case

  const int installed = InstallDeliveredScreens(directory.string());
  // One fewer than the names, since the user's file counts as STARS already present: six screens
  // would give five installed.
  EXPECT_EQ(installed, static_cast<int>(DeliveredScreenNames().size()) - 1);
  EXPECT_FALSE(fs::exists(directory / "STARS.scn"));
  std::ifstream mine(directory / "stars.scn");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mine), {}), "my own");
  EXPECT_TRUE(fs::exists(directory / "SPIRALS.scn"));

  // A second run finds everything in place.
  EXPECT_EQ(InstallDeliveredScreens(directory.string()), 0);
}

}  // namespace
}  // namespace quillora
