// xscreensaver_file_test.cpp: tests of reading and editing ~/.xscreensaver's keys and program list.
#include "settings/desktop/xscreensaver_file.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/settings/xscreensaver_fixture.h"

namespace quillora {
namespace {

// Whether every line of the text ends with this line end.
bool EveryLineEndsWith(const std::string& text, const std::string& end) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    if ((at > 0 && text[at - 1] == '\r') != (end == "\r\n")) return false;
  return true;
}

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

// Lines as xscreensaver 6.06 reads them, seen with its daemon: the selected value and the
// entries it counts. The code and the fixture's model of the host agree with what it did.
TEST(XScreenSaverFileTest, ReadsTheFileAsTheHostDoes) {
  struct Case {
    const char* name;
    const char* text;
    const char* selected;  // "" when the host sees no "selected:"
    std::size_t programs;  // the entries the host counts
  };
  const Case cases[] = {
      {"a later key wins", "selected: 0\nselected: 2\nprograms: a \\n b \\n c\n", "2", 3},
      {"keys in any case", "Selected: 2\nPROGRAMS: a \\n b\n", "2", 2},
      {"a comment continued swallows the next line", "selected: 0\n# old \\\nselected: 2\nprograms: a\n", "0", 1},
      {"an escaped backslash is no separator", "selected: 1\nprograms: a \\\\n b \\n c\n", "1", 2},
      {"CRLF values", "selected:\t1\r\nprograms:\ta \\n b \\n c\\\r\n", "1", 3},
      {"CRLF lines do not continue", "selected:\t1\r\nprograms:\t\\\r\n\ta \\n\\\r\n\tb \\n\r\n", "1", 0},
      {"a line continued into the end", "selected: 2\nprograms: \\\n a \\n\\\n b \\n\\\n c \\n\\\n", "2", 3},
      {"a continued key", "sel\\\nected: 2\nprograms: a\n", "2", 1},
      {"a continuation of continuations", "programs: \\\n a \\n\\\n b \\n\\\nselected: 1\n", "", 3},
      {"no newline at the end", "selected: 1\nprograms: a \\n b", "1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const XScreenSaverFile file(c.text);
    std::map<std::string, std::string> host = HostSettings(c.text);
    EXPECT_EQ(host.count("selected") ? host["selected"] : "", c.selected);
    EXPECT_EQ(file.Value("selected").value_or(""), c.selected);
    EXPECT_EQ(HostPrograms(host["programs"]).size(), c.programs);
    EXPECT_EQ(file.Programs().size(), c.programs);
  }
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
      {"last line continued into the end", "programs:\t\\\n\tmaze -root \\n\\\n\tqix -root \\n\\\n", 2},
      {"last line continued, no separator", "programs:\t\\\n\tmaze -root \\n\\\n\tqix -root\\\n", 2},
      {"continued into a missing newline", "programs:\t\\\n\tqix -root \\n\\", 1},
      {"CRLF, the list on the key's line", "programs:\tmaze -root \\n qix -root\r\nlock: False\r\n", 2},
      {"CRLF, a final separator", "programs:\tmaze -root \\n qix -root \\n\\\r\nlock: False\r\n", 2},
      {"CRLF, an empty list", "programs:\t\\\r\n\tmaze -root \\n\\\r\nlock: False\r\n", 0},
      {"CRLF, no newline at the end", "lock: False\r\nprograms:\tmaze -root", 1},
  };
  for (const Case& c : cases) {
    XScreenSaverFile file(c.text);
    ASSERT_EQ(file.Programs().size(), c.count) << c.name;
    const int index = file.AppendProgram("\"Quillora\" scrlsave -root");
    EXPECT_EQ(index, static_cast<int>(c.count)) << c.name;
    const XScreenSaverFile reread(file.Text());
    EXPECT_EQ(reread.Programs().size(), c.count + 1) << c.name;
    EXPECT_EQ(reread.FindProgram("scrlsave"), index) << c.name;
    // The host counts it where the code does, and every line keeps the file's own line end.
    const std::vector<std::string> host = HostPrograms(HostSettings(file.Text())["programs"]);
    ASSERT_EQ(host.size(), c.count + 1) << c.name;
    EXPECT_EQ(host.back(), "\"Quillora\" scrlsave -root") << c.name;
    const bool crlf = std::string(c.text).find('\r') != std::string::npos;
    EXPECT_TRUE(EveryLineEndsWith(file.Text(), crlf ? "\r\n" : "\n")) << c.name;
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

// A key the file gains reads as a key of its own, in the file's line ends, and goes again without a trace.
TEST(XScreenSaverFileTest, AddedKeysStandApartAndGoWithoutATrace) {
  struct Case {
    const char* name;
    const char* text;
    const char* added;  // the file with "mode" set to "one"
  };
  const Case cases[] = {
      {"a plain end", "lock:\tFalse\n", "lock:\tFalse\nmode:\t\tone\n"},
      {"no newline at the end", "lock:\tFalse", "lock:\tFalse\nmode:\t\tone"},
      {"a last line continued into the end", "lock:\tFalse\nprograms:\t\\\n\tmaze -root \\n\\\n",
       "lock:\tFalse\nmode:\t\tone\nprograms:\t\\\n\tmaze -root \\n\\\n"},
      {"continued into a missing newline", "programs:\t\\\n\tmaze -root \\n\\",
       "mode:\t\tone\nprograms:\t\\\n\tmaze -root \\n\\"},
      {"CRLF", "lock:\tFalse\r\n", "lock:\tFalse\r\nmode:\t\tone\r\n"},
      {"CRLF ending in a backslash", "programs:\tmaze -root\\\r\n", "programs:\tmaze -root\\\r\nmode:\t\tone\r\n"},
      {"a comment continued into the end", "lock:\tFalse\n# old \\\n", "lock:\tFalse\nmode:\t\tone\n# old \\\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XScreenSaverFile file(c.text);
    file.SetValue("mode", "one");
    EXPECT_EQ(file.Text(), c.added);
    EXPECT_EQ(HostSettings(file.Text())["mode"], "one");
    file.RemoveKey("mode");
    EXPECT_EQ(file.Text(), c.text);
  }
}

TEST(XScreenSaverFileTest, ValuesAreChangedOnTheirOwnLinesAndLineEnds) {
  XScreenSaverFile file("mode:\t\trandom\r\nselected:\t\\\r\n-1\r\nsel\\\nected: 4\nlock: False");
  file.SetValue("mode", "one");
  file.SetValue("selected", "12");  // the later of the two
  file.SetValue("lock", "True");
  EXPECT_EQ(file.Text(), "mode:\t\tone\r\nselected:\t\\\r\n-1\r\nsel\\\nected: 12\nlock: True");
  EXPECT_EQ(HostSettings(file.Text())["selected"], "12");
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
