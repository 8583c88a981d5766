// xscreensaver_file_test.cpp: tests of reading and editing ~/.xscreensaver's keys and program list.
#include "settings/desktop/xscreensaver_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/settings/xscreensaver_fixture.h"

namespace quillora {
namespace {

TEST(XScreenSaverFileTest, ReadsKeysAndEntriesAsTheHostWritesThem) {
  const XScreenSaverFile file(HostWrittenXScreenSaverFile(300));
  EXPECT_EQ(file.Value("mode"), "random");
  EXPECT_EQ(file.Value("selected"), "-1");
  EXPECT_EQ(file.Value("timeout"), "0:10:00");
  EXPECT_EQ(file.Value("missing"), std::nullopt);
  const auto programs = file.Programs();
  ASSERT_EQ(programs.size(), 300u);
  EXPECT_EQ(programs[0].command, "maze -root");
  EXPECT_TRUE(programs[0].enabled);
  EXPECT_FALSE(programs[1].enabled);  // "- GL:" entries are disabled and still counted
  EXPECT_EQ(programs[1].command, "hack1 -root");
  EXPECT_EQ(programs[2].name, "Named Hack");
  EXPECT_EQ(programs[2].command, "hack2 -root -delay 10");
  // An entry continued over two lines is one entry.
  EXPECT_EQ(programs[3].command, "hack3 -root -a 1\t\t\t\t\t\t\t\t  -b 2");
  EXPECT_TRUE(programs[3].ownLines);
  EXPECT_EQ(programs[3].lastLine, programs[3].firstLine + 1);
}

TEST(XScreenSaverFileTest, UnchangedTextComesBackByteForByte) {
  for (const std::string& text :
       {HostWrittenXScreenSaverFile(250), std::string("mode: one"), std::string(), std::string("a:\\\n b\n\n")}) {
    EXPECT_EQ(XScreenSaverFile(text).Text(), text);
  }
}

TEST(XScreenSaverFileTest, ProgramIsFoundByItsCommandNeverByAComment) {
  const std::string text =
      "# scrlsave -root is mentioned in this comment\n"
      "! and \"Quillora\" scrlsave -root in this one\n"
      "programs:\t\\\n"
      "\t\tmaze -root \\n\\\n"
      "- \t\t\"Quillora\" /usr/local/bin/scrlsave -root \\n\\\n"
      "\t\tscrlsavefake -root \\n\n";
  const XScreenSaverFile file(text);
  EXPECT_EQ(file.FindProgram("scrlsave"), 1);
  EXPECT_EQ(XScreenSaverFile("# scrlsave -root\nprograms: maze -root\n").FindProgram("scrlsave"), -1);
}

TEST(XScreenSaverFileTest, AppendingKeepsEveryOtherIndexAndTheRestOfTheFile) {
  const std::string text = HostWrittenXScreenSaverFile(300);
  XScreenSaverFile file(text);
  const auto before = file.Programs();
  const int index = file.AppendProgram("\"Quillora\" scrlsave -root");
  EXPECT_EQ(index, 300);
  const XScreenSaverFile reread(file.Text());
  const auto after = reread.Programs();
  ASSERT_EQ(after.size(), 301u);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].command, before[i].command) << i;
  EXPECT_EQ(after[300].name, "Quillora");
  EXPECT_EQ(after[300].command, "scrlsave -root");
  EXPECT_EQ(reread.FindProgram("scrlsave"), 300);
  // The keys after the list are still keys of their own.
  EXPECT_EQ(reread.Value("pointerHysteresis"), "10");
  // Removing it gives back the bytes.
  file.RemoveProgram(index);
  EXPECT_EQ(file.Text(), text);
}

TEST(XScreenSaverFileTest, AppendingAndRemovingOnListsOfEveryEnding) {
  struct Case {
    const char* name;
    const char* text;
    std::size_t count;  // entries before the append
  };
  const Case cases[] = {
      {"final separator", "programs:\t\\\n\tmaze -root \\n\\\n\tqix -root \\n\nlock: False\n", 2},
      {"no final separator", "programs:\t\\\n\tmaze -root \\n\\\n\tqix -root\nlock: False\n", 2},
      {"entry on the key's line", "programs: maze -root\nlock: False\n", 1},
      {"empty list", "programs:\nlock: False\n", 0},
      {"no newline at the end", "programs:\t\\\n\tmaze -root \\n", 1},
  };
  for (const Case& c : cases) {
    XScreenSaverFile file(c.text);
    ASSERT_EQ(file.Programs().size(), c.count) << c.name;
    const int index = file.AppendProgram("\"Quillora\" scrlsave -root");
    EXPECT_EQ(index, static_cast<int>(c.count)) << c.name;
    const XScreenSaverFile reread(file.Text());
    EXPECT_EQ(reread.Programs().size(), c.count + 1) << c.name;
    EXPECT_EQ(reread.FindProgram("scrlsave"), index) << c.name;
    if (std::string(c.text).find("lock:") != std::string::npos) {
      EXPECT_EQ(reread.Value("lock"), "False") << c.name;
    }
    EXPECT_TRUE(file.RemoveProgram(index)) << c.name;
    EXPECT_EQ(file.Text(), c.text) << c.name;
  }
}

TEST(XScreenSaverFileTest, WithoutProgramsTheListIsAdded) {
  XScreenSaverFile file("timeout:\t0:10:00\nmode:\t\trandom\n");
  EXPECT_EQ(file.AppendProgram("\"Quillora\" scrlsave -root"), 0);
  const XScreenSaverFile reread(file.Text());
  EXPECT_EQ(reread.FindProgram("scrlsave"), 0);
  EXPECT_EQ(reread.Value("timeout"), "0:10:00");
}

TEST(XScreenSaverFileTest, SettingAndRemovingKeys) {
  XScreenSaverFile file("mode:\t\trandom\nselected:\t-1\n");
  file.SetValue("mode", "one");
  file.SetValue("selected", "12");
  file.SetValue("lock", "False");
  EXPECT_EQ(file.Text(), "mode:\t\tone\nselected:\t12\nlock:\t\tFalse\n");
  file.RemoveKey("lock");
  file.SetValue("mode", "random");
  file.SetValue("selected", "-1");
  EXPECT_EQ(file.Text(), "mode:\t\trandom\nselected:\t-1\n");
}

TEST(XScreenSaverFileTest, ADisabledEntryOfOursIsEnabled) {
  XScreenSaverFile file("programs:\t\\\n\tmaze -root \\n\\\n-\t\"Quillora\" scrlsave -root \\n\n");
  ASSERT_FALSE(file.Programs()[1].enabled);
  file.EnableProgram(1);
  EXPECT_TRUE(XScreenSaverFile(file.Text()).Programs()[1].enabled);
}

TEST(XScreenSaverFileTest, TheMinimalFileRunsOurEntryAlone) {
  const XScreenSaverFile file(MinimalXScreenSaverFile("\"Quillora\" scrlsave -root"));
  EXPECT_EQ(file.Value("mode"), "one");
  EXPECT_EQ(file.Value("selected"), "0");
  ASSERT_EQ(file.Programs().size(), 1u);
  EXPECT_EQ(file.FindProgram("scrlsave"), 0);
}

}  // namespace
}  // namespace quillora
