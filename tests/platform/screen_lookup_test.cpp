// screen_lookup_test.cpp: finding STEM.scn in a directory without regard to letter case.
#include "platform/screen_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

class ScreenLookupTest : public TemporarySettingsDirectory {};

TEST_F(ScreenLookupTest, TheExactNameWinsThenAnyCaseThenTheExactPathForAMissingFile) {
  WriteFile("TREES.scn", "t");
  WriteFile("Stars.SCN", "s");
  WriteFile("stars.Scn", "s2");
  std::filesystem::create_directory(PathOf("spirals.scn"));  // a directory is no screen file
  WriteFile("SPIRALS.SCN", "p");

  const struct {
    const char* stem;
    const char* found;
  } cases[] = {
      {"TREES", "TREES.scn"},     {"trees", "TREES.scn"},
      {"Trees", "TREES.scn"},     {"stars", "Stars.SCN"},  // of two matches the first in name order
      {"spirals", "SPIRALS.SCN"}, {"wild", "wild.scn"},    // nothing matches: the exact path, which fails to read
  };
  for (const auto& c : cases) EXPECT_EQ(FindScreenFile(directory_, c.stem), PathOf(c.found)) << c.stem;
}

TEST(SameNameIgnoringCase, ComparesAsciiLettersWithoutCase) {
  EXPECT_TRUE(SameNameIgnoringCase("TREES.scn", "trees.SCN"));
  EXPECT_FALSE(SameNameIgnoringCase("TREES.scn", "TREES.scn "));
  EXPECT_FALSE(SameNameIgnoringCase("TREE5.scn", "TREES.scn"));
}

}  // namespace
}  // namespace quillora
