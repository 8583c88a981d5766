// breed_test.cpp: scrawl breed and scrawl png on whole screens.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temporary_settings_directory.h"
#include "tools/scrawl/scrawl.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// Screens, pictures and the settings file all live in the test's own settings directory.
class ScrawlScreens : public TemporarySettingsDirectory {
 protected:
  std::string Contents(const std::string& name) const { return ReadFile(name); }
  int Scrawl(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunScrawl(args, in, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }
  std::string out_, err_;
};

TEST_F(ScrawlScreens, BreedingIsReproducibleFromItsSeed) {
  for (const char* run : {"a", "b"}) {
    const std::string out = std::string(run) + ".scn", frames = std::string(run) + "-frames";
    ASSERT_EQ(Scrawl({"breed", PathOf("missing.scn"), "--seed", "5", "--generations", "3", "-o", PathOf(out),
                      "--frames", PathOf(frames), "--size", "160x120", "--crossover", "one"}),
              0)
        << err_;
  }
  EXPECT_EQ(Contents("a.scn"), Contents("b.scn"));
  for (const char* frame : {"frame-0001.png", "frame-0002.png", "frame-0003.png"})
    EXPECT_EQ(Contents("a-frames/" + std::string(frame)), Contents("b-frames/" + std::string(frame))) << frame;
  EXPECT_FALSE(fs::exists(PathOf("a-frames/frame-0004.png")));
}

TEST_F(ScrawlScreens, AMissingScreenBreedsFromARandomOneWithTwoParents) {
  ASSERT_EQ(Scrawl({"breed", PathOf("missing.scn"), "--seed", "9", "--generations", "0", "-o", PathOf("out.scn")}), 0);
  const std::string screen = Contents("out.scn");
  EXPECT_EQ(screen.rfind("* 4 4 1  ", 0), 0u) << screen.substr(0, 40);
  EXPECT_EQ(screen.find('\n'), std::string::npos);
}

TEST_F(ScrawlScreens, TheGridComesFromTheHeaderElseFromTheDisplaySettings) {
  std::ofstream(PathOf("three.scn")) << "* 3 3 1 Xpos 0 Ypos 0 7 0 8 1 Variable 0 9 0 10 0 11 0 12";
  ASSERT_EQ(
      Scrawl({"breed", PathOf("three.scn"), "--generations", "4", "--crossover", "none", "-o", PathOf("out.scn")}), 0);
  const std::string bred = Contents("out.scn");
  EXPECT_EQ(bred.rfind("* 3 3 ", 0), 0u);
  // The parents breed and are never overwritten.
  EXPECT_NE(bred.find(" 1  Xpos "), std::string::npos) << bred;
  EXPECT_NE(bred.find(" 1  Variable "), std::string::npos) << bred;

  std::ofstream(PathOf("SCRAWLET.INI")) << "[DispParams]\nRows=2\nColumns=3\n";
  std::ofstream(PathOf("plain.scn")) << "1 Xpos 0 1 0 2 0 3 0 4 0 5";
  ASSERT_EQ(Scrawl({"breed", PathOf("plain.scn"), "--generations", "1", "-o", PathOf("plain-out.scn")}), 0);
  EXPECT_EQ(Contents("plain-out.scn").rfind("* 2 3 1  Xpos ", 0), 0u) << Contents("plain-out.scn");
  // The display settings are read through the garden's record, and never stored back.
  EXPECT_EQ(Contents("SCRAWLET.INI"), "[DispParams]\nRows=2\nColumns=3\n");
}

TEST_F(ScrawlScreens, StatsCountTheCellsThatDrawAndTheDistinctPictures) {
  // Two equal squares, a blank cell, a dot, a short stroke, a circle: three cells draw, and they
  // show two pictures.
  std::ofstream(PathOf("known.scn")) << "* 2 3 1 SquareBig 120 0 SquareBig 120 0 0 0 Square 1 0 Forward 100 "
                                        "0 CircleBig 120";
  ASSERT_EQ(Scrawl({"breed", PathOf("known.scn"), "--generations", "0", "--stats"}), 0) << err_;
  EXPECT_EQ(out_, "generation 0: 3/6 cells drew something, 2 distinct pictures\n");

  // On black the drawings start in white and are counted alike; a drawing in the background's
  // own colour is not seen.
  ASSERT_EQ(Scrawl({"breed", PathOf("known.scn"), "--generations", "0", "--stats", "--reverse"}), 0) << err_;
  EXPECT_EQ(out_, "generation 0: 3/6 cells drew something, 2 distinct pictures\n");
  std::ofstream(PathOf("dark.scn")) << "* 1 2 1 PROG4 SetColorRGB 0 0 0 SquareBig 120 0 0 0 CircleBig 120";
  ASSERT_EQ(Scrawl({"breed", PathOf("dark.scn"), "--generations", "0", "--stats", "--reverse"}), 0) << err_;
  EXPECT_EQ(out_, "generation 0: 1/2 cells drew something, 1 distinct pictures\n");

  // One line per bred generation, then the summary over them. With every cell a parent the
  // generations change nothing.
  std::ofstream(PathOf("parents.scn")) << "* 2 2 1 SquareBig 120 1 0 1 Square 1 1 CircleBig 120";
  ASSERT_EQ(Scrawl({"breed", PathOf("parents.scn"), "--generations", "2", "--stats", "--seed", "3"}), 0) << err_;
  EXPECT_EQ(out_,
            "generation 0: 2/4 cells drew something, 2 distinct pictures\n"
            "generation 1: 2/4 cells drew something, 2 distinct pictures\n"
            "generation 2: 2/4 cells drew something, 2 distinct pictures\n"
            "over 2 generations: 50.0% drew something (fewest 2), 50.0% distinct (fewest 2)\n");
}

// Reads "over N generations: D% drew something (fewest F), P% distinct (fewest G)".
struct StatsSummary {
  double drawn = 0, distinct = 0;
};
StatsSummary ParseSummary(const std::string& out) {
  StatsSummary summary;
  const size_t over = out.rfind("over ");
  if (over == std::string::npos) return summary;
  std::istringstream line(out.substr(out.find(':', over) + 1));
  std::string word;
  line >> summary.drawn >> word >> word >> word >> word >> word >> summary.distinct;
  return summary;
}

TEST_F(ScrawlScreens, EveryDeliveredScreenKeepsItsPicturesAsTheSaverBreedsIt) {
  // The saver's defaults: hidden parents, so every cell shows offspring, on black.
  for (const char* name : {"STARS", "SPIRALS", "FLOWERS", "TREES", "MOSAIC", "WILD"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Scrawl({"breed", "--screen", name, "--generations", "0", "--stats", "--reverse"}), 0) << err_;
    // As delivered, every cell draws a picture of its own.
    const std::string first = out_.substr(out_.find(": ") + 2);
    const int cells = std::stoi(first.substr(first.find('/') + 1));
    EXPECT_EQ(first, std::to_string(cells) + "/" + std::to_string(cells) + " cells drew something, " +
                         std::to_string(cells) + " distinct pictures\n");
    ASSERT_EQ(Scrawl({"breed", "--screen", name, "--generations", "8", "--stats", "--hide-parents", "--reverse",
                      "--seed", "2"}),
              0)
        << err_;
    const StatsSummary summary = ParseSummary(out_);
    EXPECT_GE(summary.drawn, 90.0) << out_;
    EXPECT_GE(summary.distinct, 80.0) << out_;
  }
}

TEST_F(ScrawlScreens, PngLaysTheScreenOutInItsGrid) {
  std::ofstream(PathOf("grid.scn")) << "* 2 2 1 (Forward 100) 0 1 0 2 0 3";
  ASSERT_EQ(Scrawl({"png", PathOf("grid.scn"), "--size", "200x100", "-o", PathOf("grid.png")}), 0) << err_;
  const QImage image(QString::fromStdString(PathOf("grid.png")));
  ASSERT_EQ(image.size(), QSize(200, 100));
  // Cell 0 is the top left pane: its line runs right from the pane's centre (51, 26) across
  // half its half width; the other panes are blank.
  EXPECT_NE(image.pixel(70, 26), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(70, 76), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(170, 26), qRgb(255, 255, 255));
}

TEST_F(ScrawlScreens, ScreenNamesAreFoundInTheSettingsDirectoryThenAmongTheDeliveredInAnyCase) {
  std::ofstream(PathOf("Mine.SCN")) << "* 1 2 1 SquareBig 120 0 0";
  ASSERT_EQ(Scrawl({"breed", "--screen", "mine", "--generations", "0", "--stats"}), 0) << err_;
  EXPECT_EQ(out_, "generation 0: 1/2 cells drew something, 1 distinct pictures\n");
  ASSERT_EQ(Scrawl({"breed", "--screen", "stars", "--generations", "0", "-o", PathOf("stars.scn")}), 0) << err_;
  EXPECT_EQ(Contents("stars.scn").rfind("* 4 4 ", 0), 0u);
}

TEST_F(ScrawlScreens, WritingThroughALinkReplacesTheFileItNamesAndKeepsItsMode) {
  WriteFile("mine.scn", "* 1 2 1 Forward 50 1 Circle 40");
  ASSERT_EQ(chmod(PathOf("mine.scn").c_str(), 0600), 0);
  fs::create_symlink(PathOf("mine.scn"), PathOf("link.scn"));
  ASSERT_EQ(Scrawl({"breed", PathOf("link.scn"), "--generations", "1", "--seed", "5", "-o", PathOf("link.scn")}), 0)
      << err_;
  EXPECT_TRUE(fs::is_symlink(PathOf("link.scn")));
  EXPECT_EQ(Contents("mine.scn").rfind("* 1 2 1 ", 0), 0u) << Contents("mine.scn");
  EXPECT_NE(Contents("mine.scn"), "* 1 2 1 Forward 50 1 Circle 40");  // bred and written
  EXPECT_EQ(fs::status(PathOf("mine.scn")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ScrawlScreens, ScreenErrorsAreReported) {
  EXPECT_EQ(Scrawl({"png", "--screen", "NO-SUCH-SCREEN", "-o", PathOf("x.png")}), kUsageError);
  std::ofstream(PathOf("bad.scn")) << "* 1 2 0 FOO 0 1";
  EXPECT_EQ(Scrawl({"png", PathOf("bad.scn"), "-o", PathOf("x.png")}), 1);
  EXPECT_NE(err_.find("scrawl: Error loading screen: " + PathOf("bad.scn")), std::string::npos) << err_;
  // The program that stopped the read says why, on standard error; breed carries on as the saver.
  EXPECT_NE(err_.find("Invalid Function Name: FOO"), std::string::npos) << err_;
  EXPECT_EQ(Scrawl({"breed", PathOf("bad.scn"), "--generations", "1"}), 0);
  EXPECT_NE(err_.find("Invalid Function Name: FOO"), std::string::npos) << err_;
  EXPECT_NE(err_.find("Error loading screen: " + PathOf("bad.scn")), std::string::npos) << err_;
  // A screen that is there but does not read is said so too; only a missing one starts fresh
  // without a word.
  std::ofstream(PathOf("garbage.scn")) << "garbage";
  fs::create_directory(PathOf("folder.scn"));
  for (const char* name : {"garbage.scn", "folder.scn"}) {
    EXPECT_EQ(Scrawl({"breed", PathOf(name), "--generations", "1"}), 0) << name;
    EXPECT_NE(err_.find("scrawl: Error loading screen: " + PathOf(name)), std::string::npos) << err_;
  }
  // One that cannot be read says why.
  EXPECT_NE(err_.find("Error loading screen: " + PathOf("folder.scn") + ": it is not a regular file;"),
            std::string::npos)
      << err_;
  EXPECT_EQ(Scrawl({"png", PathOf("folder.scn"), "-o", PathOf("x.png")}), 1);
  EXPECT_EQ(err_, "scrawl: Error loading screen: " + PathOf("folder.scn") + ": it is not a regular file\n");
  EXPECT_EQ(Scrawl({"breed", PathOf("missing.scn"), "--generations", "1"}), 0);
  EXPECT_EQ(err_, "");
  EXPECT_EQ(Scrawl({"breed", PathOf("a.scn"), PathOf("b.scn")}), kUsageError);
  EXPECT_EQ(Scrawl({"breed", "--generations", "-3", PathOf("a.scn")}), kUsageError);
  EXPECT_EQ(Scrawl({"breed", "--display", "sideways", PathOf("a.scn")}), kUsageError);
  // An output that cannot be written says what stands in its way, before anything is bred.
  EXPECT_EQ(Scrawl({"breed", "--screen", "STARS", "--generations", "200", "--stats", "-o", PathOf("none/out.scn")}), 1);
  EXPECT_EQ(out_, "");
  EXPECT_EQ(err_,
            "scrawl: cannot write " + PathOf("none/out.scn") + ": there is no directory " + PathOf("none") + "\n");
  EXPECT_EQ(Scrawl({"breed", "--screen", "STARS", "--generations", "200", "--stats", "--png", PathOf("none/out.png")}),
            1);
  EXPECT_EQ(out_, "");
  EXPECT_EQ(err_,
            "scrawl: cannot write " + PathOf("none/out.png") + ": there is no directory " + PathOf("none") + "\n");
  // Nothing to be seen in the way, and the system's reason for the failed write is told.
  for (const char* option : {"-o", "--png"}) {
    EXPECT_EQ(Scrawl({"breed", "--screen", "STARS", "--generations", "1", option, "/dev/full"}), 1) << option;
    EXPECT_EQ(err_, "scrawl: cannot write /dev/full: No space left on device\n") << option;
  }
  WriteFile("plain", "");
  EXPECT_EQ(Scrawl({"breed", "--screen", "STARS", "--generations", "1", "--frames", PathOf("plain/frames")}), 1);
  EXPECT_EQ(err_, "scrawl: cannot make " + PathOf("plain/frames") + ": " + PathOf("plain") + " is not a directory\n");
}

TEST_F(ScrawlScreens, AScreenWithoutParentsIsRefusedAsTheGardenRefusesToAnimateIt) {
  const std::string screen = "* 1 3 0 Forward 50 0 Circle 40 0 Square 20";
  WriteFile("orphans.scn", screen);
  for (const char* generations : {"0", "5"}) {
    EXPECT_EQ(Scrawl({"breed", PathOf("orphans.scn"), "--generations", generations, "--seed", "2", "-o",
                      PathOf("orphans.scn"), "--png", PathOf("out.png"), "--frames", PathOf("frames")}),
              1)
        << generations;
    EXPECT_EQ(err_, "scrawl: Cannot Animate This Screen: Screen must have at least one parent with buttons\n");
    EXPECT_EQ(out_, "");
    EXPECT_EQ(Contents("orphans.scn"), screen);
    EXPECT_FALSE(fs::exists(PathOf("out.png")));
    EXPECT_FALSE(fs::exists(PathOf("frames")));
  }
  // One parent is enough.
  WriteFile("one.scn", "* 1 3 0 Forward 50 1 Circle 40 0 Square 20");
  EXPECT_EQ(Scrawl({"breed", PathOf("one.scn"), "--generations", "1", "-o", PathOf("one.scn")}), 0) << err_;
}

TEST_F(ScrawlScreens, AScreenComesFromOneFileOrOneNameAndNothingElse) {
  WriteFile("mine.scn", "* 1 2 1 Forward 50 1 Circle 40");
  const std::string out = PathOf("out.scn"), png = PathOf("out.png");
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  const Case cases[] = {
      {{"breed", "--screen", "STARS", PathOf("mine.scn"), "-o", out},
       "--screen STARS and a screen file exclude each other"},
      {{"breed", "--screen", "STARS", "-e", "Circle 5", "-o", out}, "exclude each other"},
      {{"png", "--screen", "STARS", PathOf("mine.scn"), "-o", png}, "exclude each other"},
      {{"png", "--screen", "STARS", "-e", "Circle 5", "-o", png}, "exclude each other"},
      {{"breed", "-e", "Circle 5", "-o", out}, "not from - or -e"},
      {{"breed", "-", "-o", out}, "not from - or -e"},
      {{"png", "-e", "Circle 5", "-e", "Circle 6", "-o", png}, "png takes one program or one screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(Scrawl(c.args), kUsageError);
    EXPECT_NE(err_.find(c.problem), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(png));
  }
}

TEST_F(ScrawlScreens, APictureThatCannotBeWrittenWholeLeavesNothingTornBehind) {
  WriteFile("old.png", "the old picture");
  const std::string frames = PathOf("frames");
  // Files may grow to 4 KiB only, far less than a 1280x960 picture: every write of one fails
  // part way, as on a full disk.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit before = limit;
  limit.rlim_cur = 4096;
  const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int pngStatus = Scrawl({"breed", "--screen", "STARS", "--generations", "0", "--png", PathOf("old.png")});
  const std::string pngErrors = err_;
  const int framesStatus = Scrawl({"breed", "--screen", "STARS", "--generations", "1", "--frames", frames});
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, oldSignal);

  EXPECT_EQ(pngStatus, 1);
  EXPECT_NE(pngErrors.find("cannot write " + PathOf("old.png") + ": File too large"), std::string::npos) << pngErrors;
  const std::string left = Contents("old.png");
  EXPECT_TRUE(left == "the old picture") << left.size() << " bytes of another picture";
  EXPECT_EQ(framesStatus, 1);
  EXPECT_FALSE(fs::exists(frames + "/frame-0001.png"));
}

}  // namespace
}  // namespace quillora
