// screen_file_test.cpp: writing screens and reading them back into grids of any size.
#include "engine/screen_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/test_function_set.h"
#include "engine/load_result.h"
#include "engine/random.h"
#include "engine/screen_population.h"
#include "tests/support/fake_pane.h"
#include "tests/support/stream_file_writer.h"

namespace quillora {
namespace {

std::string Text(Chrome& program) {
  std::ostringstream text;
  program.WriteText(text, kLayoutFlat);
  return text.str();
}

class ScreenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedRandom(77);
    params.LoadPreset(BreedPreset::kCreate);
    // A directory of its own: the same tests may run at once from other builds.
    std::string pattern = (std::filesystem::temp_directory_path() / "screen_file_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory); }
  std::unique_ptr<ScreenPopulation> MakeScreen(int count) {
    return std::make_unique<ScreenPopulation>(functions, params, count, panes);
  }
  std::string PathOf(const std::string& name) { return (directory / name).string(); }
  void WriteFile(const std::string& name, const std::string& contents) {
    std::ofstream(PathOf(name), std::ios::binary) << contents;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testing::TestFunctionSet functions;
  BreedParams params;
  testing::FakePaneFactory panes;
  testing::StreamFileWriter writer;
  std::filesystem::path directory;
};

TEST_F(ScreenFileTest, WritesOneLineAndReadsBackEveryProgramAndFlag) {
  auto screen = MakeScreen(4);
  screen->At(0).parentFlag = 1;
  screen->At(3).parentFlag = 1;
  ASSERT_TRUE(WriteScreen(*screen, PathOf("a.scn"), 2, 2, writer));
  const std::string file = ReadFile("a.scn");
  EXPECT_EQ(file.rfind("* 2 2 1  ", 0), 0u) << file;
  EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos);

  auto copy = MakeScreen(4);
  EXPECT_TRUE(ReadScreen(*copy, PathOf("a.scn")).Ok());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Text(copy->At(i)), Text(screen->At(i))) << i;
    EXPECT_EQ(copy->At(i).parentFlag, screen->At(i).parentFlag) << i;
  }
}

TEST_F(ScreenFileTest, FillsAsManySlotsAsTheFileAndTheGridHave) {
  auto small = MakeScreen(9);
  small->At(2).parentFlag = 1;
  ASSERT_TRUE(WriteScreen(*small, PathOf("small.scn"), 3, 3, writer));

  // Into a larger grid: the first nine slots, whatever the header says; the rest untouched.
  auto large = MakeScreen(16);
  const std::string untouched = Text(large->At(12));
  EXPECT_TRUE(ReadScreen(*large, PathOf("small.scn")).Ok());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Text(large->At(i)), Text(small->At(i))) << i;
  EXPECT_EQ(Text(large->At(12)), untouched);
  EXPECT_TRUE(large->At(2).IsParent());

  // Into a smaller grid: the extra entries are not read.
  auto tiny = MakeScreen(2);
  EXPECT_TRUE(ReadScreen(*tiny, PathOf("small.scn")).Ok());
  EXPECT_EQ(Text(tiny->At(1)), Text(small->At(1)));
}

TEST_F(ScreenFileTest, AcceptsFilesWithoutHeaderAndWithLineBreaksAndColons) {
  WriteFile("plain.scn", "1 ADD 1 2\n0\r\n (Circle\n : 5) :\n 1 Xpos");
  auto screen = MakeScreen(3);
  EXPECT_TRUE(ReadScreen(*screen, PathOf("plain.scn")).Ok());
  EXPECT_EQ(Text(screen->At(0)), " ADD 1 2");
  EXPECT_EQ(Text(screen->At(1)), " Circle 5");
  EXPECT_EQ(Text(screen->At(2)), " Xpos");
  EXPECT_EQ(screen->At(0).parentFlag, 1);
  EXPECT_EQ(screen->At(1).parentFlag, 0);
}

TEST_F(ScreenFileTest, ChangedFlagsRefreshTheirPanes) {
  WriteFile("flags.scn", "* 1 2 1 1 0 2");
  auto screen = MakeScreen(2);
  screen->At(1).parentFlag = 0;
  panes.log.events.clear();
  EXPECT_TRUE(ReadScreen(*screen, PathOf("flags.scn")).Ok());
  EXPECT_EQ(panes.log.events, std::vector<std::string>({"marks 0"}));
}

TEST_F(ScreenFileTest, ABadProgramFailsTheReadAndKeepsItsPreviousProgram) {
  WriteFile("bad.scn", "* 1 3 0 ADD 1 2 1 FOO 0 Xpos");
  auto screen = MakeScreen(3);
  const std::string second = Text(screen->At(1));
  const LoadResult read = ReadScreen(*screen, PathOf("bad.scn"));
  EXPECT_FALSE(read.Ok());
  EXPECT_EQ(Text(screen->At(0)), " ADD 1 2");
  EXPECT_EQ(Text(screen->At(1)), second);
  EXPECT_EQ(Text(screen->At(2)), " Xpos");  // the entry after it still reads
  EXPECT_EQ(read.message, "Invalid Function Name: FOO");
  // A good screen has no message, and neither has a screen that cannot be opened.
  WriteFile("good.scn", "* 1 1 0 Xpos");
  EXPECT_EQ(ReadScreen(*screen, PathOf("good.scn")).message, "");
  const LoadResult missing = ReadScreen(*screen, PathOf("missing.scn"));
  EXPECT_FALSE(missing.Ok());
  EXPECT_EQ(missing.message, "");
}

TEST_F(ScreenFileTest, AfterAFailureEnsureParentsMarksTwoParents) {
  struct Case {
    int count;
    std::vector<int> parents;
  };
  for (const Case& c : {Case{4, {0, 1}}, Case{1, {0}}}) {
    auto screen = MakeScreen(c.count);
    EXPECT_FALSE(ReadScreen(*screen, PathOf("missing.scn")).Ok());
    EXPECT_EQ(screen->ParentCount(), 0);  // the read itself marks none
    panes.log.events.clear();
    EnsureParents(*screen);
    for (int i = 0; i < c.count; ++i)
      EXPECT_EQ(screen->At(i).IsParent(), std::count(c.parents.begin(), c.parents.end(), i) == 1) << i;
    EXPECT_EQ(panes.log.events.size(), c.parents.size());  // each new parent's marks are refreshed
  }
  EXPECT_EQ(ScreenLoadErrorMessage("x.scn"), "Error loading screen: x.scn");

  // A failed read with parents already marked keeps them.
  auto screen = MakeScreen(4);
  WriteFile("bad.scn", "0 Xpos 0 Xpos 1 ADD 1");
  EXPECT_FALSE(ReadScreen(*screen, PathOf("bad.scn")).Ok());
  EnsureParents(*screen);
  EXPECT_EQ(screen->ParentCount(), 1);
  EXPECT_TRUE(screen->At(2).IsParent());
}

TEST_F(ScreenFileTest, TheEntriesAfterADamagedProgramStillReachTheirSlots) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> expected;  // "" for a slot that keeps its random program
  };
  const Case cases[] = {
      {"a NUL byte in slot 2",
       std::string("* 2 3 1 Xpos 1 Ypos 0 Go\0 5 0 Forward 3 0 Turn 9 0 ADD 1 2", 59),
       {" Xpos", " Ypos", "", " Forward 3", " Turn 9", " ADD 1 2"}},
      // The damage runs into the next entry: the header's count keeps the others in place.
      {"damage over two entries",
       "* 2 3 1 Xpos 0 Go FOO Forward 3 0 Turn 9 0 ADD 1 2 0 Ypos",
       {" Xpos", "", "", " Turn 9", " ADD 1 2", " Ypos"}},
      // Without a header the entries follow the damaged slot.
      {"no header", "1 Xpos 0 FOO 0 Turn 9 0 Ypos", {" Xpos", "", " Turn 9", " Ypos", "", ""}},
      {"the last entry damaged", "* 1 3 1 Xpos 0 Ypos 0 ADD FOO", {" Xpos", " Ypos", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("d.scn", c.text);
    auto screen = MakeScreen(static_cast<int>(c.expected.size()));
    std::vector<std::string> before;
    for (int i = 0; i < screen->Count(); ++i) before.push_back(Text(screen->At(i)));
    EXPECT_FALSE(ReadScreen(*screen, PathOf("d.scn")).Ok());  // still a damaged file
    for (int i = 0; i < screen->Count(); ++i)
      EXPECT_EQ(Text(screen->At(i)), c.expected[i].empty() ? before[i] : c.expected[i]) << "slot " << i;
  }
}

TEST_F(ScreenFileTest, OnlyARegularFileIsReadAsAScreen) {
  std::filesystem::create_directory(PathOf("folder.scn"));
  ASSERT_EQ(mkfifo(PathOf("pipe.scn").c_str(), 0600), 0);  // no writer: opening it to read would wait forever
  for (const char* name : {"folder.scn", "pipe.scn", "missing.scn"}) {
    SCOPED_TRACE(name);
    int rows = -1, columns = -1;
    bool header = true;
    EXPECT_NO_THROW(header = ReadScreenHeader(PathOf(name), rows, columns));
    EXPECT_FALSE(header);
    auto screen = MakeScreen(2);
    LoadResult read;
    EXPECT_NO_THROW(read = ReadScreen(*screen, PathOf(name)));
    EXPECT_EQ(read.code, kCannotOpenFile);
  }
}

TEST_F(ScreenFileTest, TextThatIsNoScreenIsALoadErrorAndAnEmptyFileIsAScreen) {
  struct Case {
    const char* text;
    bool screen;
  };
  const Case cases[] = {
      {"", true},                      // no entries
      {" \r\n: ", true},               // separators only
      {"* 4 4", true},                 // a header and no entries
      {"* 4 4 1 Xpos \n", true},       // fewer entries than slots
      {"not a screen at all", false},  // not even the first entry reads
      {"* 4 4 garbage", false},
      {"* 4 4 1 Xpos 0 Ypos )", false},  // junk where the next entry belongs
      {"\x89PNG\r\n\x1a\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile("s.scn", c.text);
    auto screen = MakeScreen(4);
    EXPECT_EQ(ReadScreen(*screen, PathOf("s.scn")).Ok(), c.screen);
  }
}

// A NUL byte is in no screen's text: wherever it stands, even where it would only cut a number
// short, the read reports the file damaged, while what it could read still reaches the slots.
TEST_F(ScreenFileTest, ANulByteAnywhereMakesTheReadFail) {
  using namespace std::string_literals;
  struct Case {
    const char* label;
    std::string text;
    const char* first;  // slot 0 after the read
  };
  const Case cases[] = {
      {"inside a number", "* 1 2 1 ADD 2\0\0\03 4 0 Xpos"s, " ADD 2 4"},
      {"after the last number", "* 1 2 1 Xpos 0 5\0\0\0"s, " Xpos"},
      {"past the slots the grid has", "* 1 3 1 Ypos 0 Xpos 0 Xpos\0"s, " Ypos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile("s.scn", c.text);
    auto screen = MakeScreen(2);
    const LoadResult fromFile = ReadScreen(*screen, PathOf("s.scn"));
    EXPECT_EQ(fromFile.code, kInvalidFunctionName);
    EXPECT_EQ(fromFile.message, "");
    EXPECT_EQ(Text(screen->At(0)), c.first);
    std::istringstream text(c.text);
    EXPECT_FALSE(ReadScreen(*MakeScreen(2), text).Ok());
  }
}

TEST_F(ScreenFileTest, ADamagedScreenIsKeptBesideItOnRequest) {
  const std::string damaged("* 1 3 0 ADD 1 2 1 Go\0 5 0 Xpos", 30);
  WriteFile("SCRAWLET.SCN", damaged);
  EXPECT_EQ(KeepDamagedScreen(PathOf("SCRAWLET.SCN"), writer), PathOf("SCRAWLET.SCN.damaged"));
  EXPECT_EQ(ReadFile("SCRAWLET.SCN.damaged"), damaged);
  EXPECT_EQ(ReadFile("SCRAWLET.SCN"), damaged);
  EXPECT_EQ(DamagedScreenMessage("x.scn", "x.scn.damaged"),
            "Error loading screen: x.scn\nThe damaged file is kept as x.scn.damaged");
  // Nothing to keep, or nowhere to keep it.
  EXPECT_EQ(KeepDamagedScreen(PathOf("missing.scn"), writer), "");
  WriteFile("b.scn", "x");
  std::filesystem::create_directory(PathOf("b.scn.damaged"));
  EXPECT_EQ(KeepDamagedScreen(PathOf("b.scn"), writer), "");
}

TEST_F(ScreenFileTest, AFailedWriteReportsItAndLeavesTheOldFile) {
  auto screen = MakeScreen(2);
  EXPECT_FALSE(WriteScreen(*screen, PathOf("no/such/dir/x.scn"), 1, 2, writer));
  WriteFile("keep.scn", "old");
  std::filesystem::create_directory(PathOf("keep.scn.dir"));
  // The target is a directory: the writer's failure is the screen's, and nothing else changes.
  EXPECT_FALSE(WriteScreen(*screen, PathOf("keep.scn.dir"), 1, 2, writer));
  EXPECT_EQ(ReadFile("keep.scn"), "old");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++files;
  EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace quillora
