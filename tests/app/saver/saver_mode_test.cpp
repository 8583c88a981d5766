// saver_mode_test.cpp: the mode decision of scrlsave, from the command line's first two characters.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "app/saver/hack_options.h"
#include "app/saver/start_mode.h"

namespace quillora {
namespace {

struct ModeCase {
  const char* commandLine;
  StartMode expected;
};

TEST(SaverModeTest, OnlySlashOrDashLowerCaseCOpensTheConfiguration) {
  const ModeCase cases[] = {
      {"/c", StartMode::kConfiguration},
      {"-c", StartMode::kConfiguration},
      {"-c extra", StartMode::kConfiguration},
      {"/c:1234", StartMode::kConfiguration},  // nothing after the first two characters counts
      {"/C", StartMode::kSaver},
      {"-C", StartMode::kSaver},
      {" /c", StartMode::kSaver},
      {"", StartMode::kSaver},
      {"/", StartMode::kSaver},
      {"c", StartMode::kSaver},
      {"/s", StartMode::kSaver},
      {"-root", StartMode::kSaver},
      {"-window-id 42", StartMode::kSaver},
  };
  for (const ModeCase& c : cases) EXPECT_EQ(DecideMode(c.commandLine), c.expected) << '"' << c.commandLine << '"';
}

TEST(SaverModeTest, TheCommandLineIsTheArgumentsAfterTheProgramJoinedByBlanks) {
  EXPECT_EQ(CommandLineOf({"scrlsave"}), "");
  EXPECT_EQ(CommandLineOf({"scrlsave", "-c", "extra"}), "-c extra");
  EXPECT_EQ(CommandLineOf({"scrlsave", " /c"}), " /c");
  EXPECT_EQ(CommandLineOf({"scrlsave", "-window-id", "42"}), "-window-id 42");
  // The toolkit's options are not the saver's, whether the toolkit has taken them or not (Qt
  // takes -display only on X11); a host's options are.
  EXPECT_EQ(CommandLineOf({"scrlsave", "-platform", "offscreen", "-c"}), "-c");
  EXPECT_EQ(CommandLineOf({"scrlsave", "-display", ":0", "-c"}), "-c");
  EXPECT_EQ(CommandLineOf({"scrlsave", "-root", "-c"}), "-root -c");
}

}  // namespace
}  // namespace quillora
