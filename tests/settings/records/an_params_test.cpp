// an_params_test.cpp: tests of sections "ScreenSaver" and "AnParams".
#include "settings/records/an_params.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/profile_file.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

using AnParamsTest = TemporarySettingsDirectory;

TEST_F(AnParamsTest, SaverSectionDefaultsAndStoreOrder) {
  {
    AnParams params(true);
    EXPECT_EQ(params.Section(), "ScreenSaver");
    EXPECT_EQ(params.HideParents, 1);
    EXPECT_EQ(params.ReverseVideo, 1);
    EXPECT_EQ(params.Delay, 3);
    EXPECT_EQ(params.Display, 0);
    EXPECT_EQ(params.Crossover, 1);
    EXPECT_EQ(params.RandomOrder, 0);
    EXPECT_EQ(params.PasswordProtected, 0);
    EXPECT_EQ(params.Screen, "STARS");
    EXPECT_EQ(params.IdleMinutes, 10);
    EXPECT_TRUE(params.Store());
  }
  EXPECT_EQ(ReadFile("SCRAWLET.INI"),
            "[ScreenSaver]\nScreen=STARS\nPasswordProtected=0\nCrossover=1\nHideParents=1\n"
            "ReverseVideo=1\nDelay=3\nDisplay=0\nRandomOrder=0\nIdleMinutes=10\n");
}

// The idle watcher's delay: a hand-edited value it cannot use counts as the default, never as
// "start at once" or a wait of years.
TEST_F(AnParamsTest, IdleMinutesOutsideOneTo999CountAsTheDefault) {
  const struct {
    const char* stored;
    int usable;
  } cases[] = {{"1", 1}, {"25", 25}, {"999", 999}, {"0", 10}, {"-5", 10}, {"1000", 10}, {"soon", 10}};
  for (const auto& c : cases) {
    WriteFile("SCRAWLET.INI", std::string("[ScreenSaver]\nIdleMinutes=") + c.stored + "\n");
    EXPECT_EQ(ReadSaverIdleMinutes(), c.usable) << c.stored;
  }
  std::filesystem::remove(PathOf("SCRAWLET.INI"));
  EXPECT_EQ(ReadSaverIdleMinutes(), 10);
}

TEST_F(AnParamsTest, InteractiveSectionDefaultsStoreOrderAndNoSaverKeys) {
  const std::string saverPart = "[ScreenSaver]\nScreen=MINE\nHideParents=0\n";
  WriteFile("SCRAWLET.INI", saverPart);
  {
    AnParams params(false);
    EXPECT_EQ(params.Section(), "AnParams");
    EXPECT_EQ(params.HideParents, 0);  // the "ScreenSaver" values are not read
    EXPECT_EQ(params.ReverseVideo, 0);
    EXPECT_EQ(params.Delay, 3);
    EXPECT_EQ(params.Crossover, 1);
    params.Screen = "OTHER";
    params.PasswordProtected = 1;
    EXPECT_TRUE(params.Store());
  }
  EXPECT_EQ(
      ReadFile("SCRAWLET.INI"),
      saverPart + "\n[AnParams]\nCrossover=1\nHideParents=0\nReverseVideo=0\nDelay=3\nDisplay=0\nRandomOrder=0\n");
}

TEST_F(AnParamsTest, AnAnParamsSectionNeverGainsScreenOrPasswordProtected) {
  WriteFile("SCRAWLET.INI", "[AnParams]\nDelay=10\n");
  { EXPECT_TRUE(AnParams(false).Store()); }
  { EXPECT_TRUE(AnParams(false).Store()); }
  const std::string written = ReadFile("SCRAWLET.INI");
  EXPECT_EQ(written.find("Screen"), std::string::npos);
  EXPECT_EQ(written.find("PasswordProtected"), std::string::npos);
  EXPECT_NE(written.find("Delay=10\n"), std::string::npos);
}

TEST_F(AnParamsTest, StoredValuesReadBack) {
  WriteFile("SCRAWLET.INI",
            "[screensaver]\nscreen=  GALAXY  \nPasswordProtected=1\nCrossover=3\nDelay=999\nDisplay=2\n");
  {
    AnParams params(true);
    EXPECT_EQ(params.Screen, "GALAXY");
    EXPECT_EQ(params.PasswordProtected, 1);
    EXPECT_EQ(params.Crossover, 3);
    EXPECT_EQ(params.Delay, 999);
    EXPECT_EQ(params.Display, 2);
    EXPECT_EQ(params.HideParents, 1);
    params.Screen = "NEBULA";
    ASSERT_TRUE(params.Store());
  }
  EXPECT_EQ(ReadSaverScreen(), "NEBULA");
  EXPECT_EQ(ReadSaverPasswordProtected(), 1);
}

TEST_F(AnParamsTest, ALongScreenIsCutTo15Characters) {
  WriteFile("SCRAWLET.INI", "[ScreenSaver]\nScreen=ABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
  EXPECT_EQ(ReadSaverScreen(), "ABCDEFGHIJKLMNO");
  {
    AnParams params(true);
    EXPECT_EQ(params.Screen, "ABCDEFGHIJKLMNO");
    ASSERT_TRUE(params.Store());
  }
  EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Screen", "", 80, "SCRAWLET.INI"), "ABCDEFGHIJKLMNO");
}

TEST_F(AnParamsTest, DirectReadsDefaultWithoutAFile) {
  EXPECT_EQ(ReadSaverScreen(), "STARS");
  EXPECT_EQ(ReadSaverPasswordProtected(), 0);
}

TEST(AnParamsScreenStemTest, OnlyPlainFileStemsAreUsed) {
  struct Case {
    std::string stem, usable;
  };
  const Case cases[] = {
      {"STARS", "STARS"},
      {"my screen", "my screen"},
      {"a.b", "a.b"},
      {"", "STARS"},
      {".", "STARS"},
      {"..", "STARS"},
      {"../x", "STARS"},
      {"/etc/pw", "STARS"},
      {"a/b", "STARS"},
      {"tab\there", "STARS"},
      {std::string("a\0b", 3), "STARS"},
  };
  for (const Case& c : cases) EXPECT_EQ(UsableScreenStem(c.stem), c.usable) << "stem \"" << c.stem << "\"";
}

}  // namespace
}  // namespace quillora
