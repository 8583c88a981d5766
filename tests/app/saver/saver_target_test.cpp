// saver_target_test.cpp: tests of reading the host's window from the arguments and XSCREENSAVER_WINDOW.
#include "app/saver/saver_target.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(SaverTargetTest, WindowIdsInHexOrDecimal) {
  EXPECT_EQ(ParseWindowId("0x2a00007"), 0x2a00007u);
  EXPECT_EQ(ParseWindowId("0X2A00007"), 0x2a00007u);
  EXPECT_EQ(ParseWindowId("44040199"), 44040199u);
  EXPECT_EQ(ParseWindowId("0xffffffff"), 0xffffffffu);
  for (const char* bad : {"", "0x", "0", "0x0", "12ab", "-5", "0x1ffffffff", "4294967296", " 42", "0xg"})
    EXPECT_EQ(ParseWindowId(bad), std::nullopt) << bad;
}

TEST(SaverTargetTest, TheArgumentsThenTheEnvironmentThenRoot) {
  struct Case {
    std::vector<std::string> arguments;
    const char* environment;
    bool hosted;
    uint32_t window;
    bool error;
  };
  const Case cases[] = {
      {{}, nullptr, false, 0, false},
      {{"-window-id", "0x10"}, nullptr, true, 16, false},
      {{"--window-id", "17"}, "0x99", true, 17, false},  // the option before the environment
      {{"--window-id=0x12"}, nullptr, true, 18, false},
      {{"-window-id=19"}, nullptr, true, 19, false},
      {{"-root"}, "0x20", true, 32, false},
      {{}, "0x21", true, 33, false},
      {{"--root"}, nullptr, true, 0, false},  // the root window
      {{"-root"}, "", true, 0, false},
      {{"-window-id", "nonsense"}, nullptr, false, 0, true},
      {{"-window-id"}, nullptr, false, 0, true},
      {{"-root", "-window-id", "zz"}, nullptr, true, 0, true},
      {{"-c"}, nullptr, false, 0, false},
  };
  for (const Case& c : cases) {
    const SaverTarget target = SaverTargetOf(c.arguments, c.environment);
    const std::string trace = (c.arguments.empty() ? std::string("(none)") : c.arguments[0]) + " / " +
                              (c.environment ? c.environment : "unset");
    EXPECT_EQ(target.hosted, c.hosted) << trace;
    EXPECT_EQ(target.window, c.window) << trace;
    EXPECT_EQ(!target.error.empty(), c.error) << trace;
  }
}

TEST(SaverTargetTest, TheHostsDelayForThisRun) {
  EXPECT_EQ(SaverTargetOf({"-root", "-delay", "7"}, nullptr).delay, 7);
  EXPECT_EQ(SaverTargetOf({"--delay", "0", "-root"}, nullptr).delay, 0);
  EXPECT_EQ(SaverTargetOf({"--delay=999"}, nullptr).delay, 999);
  EXPECT_EQ(SaverTargetOf({"-delay=12"}, nullptr).delay, 12);
  for (const char* bad : {"1000", "-3", "x", ""}) {
    const SaverTarget target = SaverTargetOf({"-root", "-delay", bad}, nullptr);
    EXPECT_EQ(target.delay, std::nullopt) << bad;
    // Said, not silently dropped; the saver still runs, on the configured Delay.
    EXPECT_EQ(target.error, "not a delay of 0 to 999 seconds: \"" + std::string(bad) + "\"") << bad;
    EXPECT_TRUE(target.hosted);
  }
  EXPECT_EQ(SaverTargetOf({"-root", "--delay=abc"}, nullptr).error, "not a delay of 0 to 999 seconds: \"abc\"");
  EXPECT_EQ(SaverTargetOf({"-root", "-delay"}, nullptr).error, "not a delay of 0 to 999 seconds: \"\"");
  EXPECT_EQ(SaverTargetOf({"-window-id", "zz", "-delay", "x"}, nullptr).error,
            "not a window id: \"zz\"; not a delay of 0 to 999 seconds: \"x\"");
}

}  // namespace
}  // namespace quillora
