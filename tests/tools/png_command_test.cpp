// png_command_test.cpp: scrawl png: the image's size, mapping, colours and the command's errors.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/scrawl/scrawl.h"

namespace quillora {
namespace {

// Drives the png subcommand inside the test process, with string streams for its input and output,
// and judges it by exit status, error text and the pixels of the file it wrote. Each test gets a
// fresh directory from SetUp(), and Png() runs the command there and leaves status_ and err_ for
// the test to read afterwards. Every call to Png() in a test writes to the same path_, so a later
// picture replaces an earlier one. Tests that need another output path, or none, call RunScrawl
// directly.
class ScrawlPng : public ::testing::Test {
 protected:
  void SetUp() override {
    // A directory of its own: the same tests may run at once from other builds.
    std::string pattern = (std::filesystem::temp_directory_path() / "scrawl_png_test_XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
    // and holds the real directory name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    path_ = (directory_ / "out.png").string();
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  // Runs "scrawl png ARGS -o OUT" and reads the image back (null when none was written).
  QImage Png(std::vector<std::string> args) {
    args.insert(args.begin(), "png");
    args.insert(args.end(), {"-o", path_});
    std::istringstream in;
    std::ostringstream out, err;
    status_ = RunScrawl(args, in, out, err);
    err_ = err.str();
    // The picture goes to the file alone, so any text on standard output is a failure in every
    // test that uses Png().
    EXPECT_EQ(out.str(), "");
    return std::filesystem::exists(path_) ? QImage(QString::fromStdString(path_)) : QImage();
  }

  std::filesystem::path directory_;
  std::string path_;
  // Starts at a value that differs from 0, so a test cannot take a command that never ran for a
  // success.
  int status_ = -1;
  std::string err_;
};

// qRgb sets alpha to 255 and pixel() returns alpha as well, so a transparent pixel matches neither
// colour.
const QRgb kBlack = qRgb(0, 0, 0), kWhite = qRgb(255, 255, 255);

// Pixels along row y from x0 to x1 inclusive, each of this colour.
void ExpectRow(const QImage& image, int y, int x0, int x1, QRgb colour) {
  for (int x = x0; x <= x1; ++x) EXPECT_EQ(image.pixel(x, y), colour) << x << "," << y;
}

TEST_F(ScrawlPng, DrawsOneWarpedPaneOf400By400AtScale400ByDefault) {
  const QImage image = Png({"-e", "(Forward 100)"});
  ASSERT_EQ(status_, 0) << err_;
  // Asserted before any pixel is read, since the coordinates below hold only for this size.
  ASSERT_EQ(image.size(), QSize(400, 400));
  // One pixel a unit, origin at the centre: the line runs from (200, 200) to (300, 200).
  ExpectRow(image, 200, 200, 300, kBlack);
  // The white runs on both ends and on the rows above and below pin the line to one pixel of
  // thickness and to columns 200 to 300 inclusive.
  ExpectRow(image, 200, 190, 199, kWhite);
  ExpectRow(image, 200, 301, 310, kWhite);
  ExpectRow(image, 199, 195, 305, kWhite);
  ExpectRow(image, 201, 195, 305, kWhite);
}

TEST_F(ScrawlPng, SizeScaleAndWarpSetTheMapping) {
  struct Case {
    std::vector<std::string> args;
    QSize size;
    int y, firstX, lastX;  // the line (Forward 100) from the centre, drawn with the thinnest pen
  };
  const std::vector<Case> cases = {
      {{"--size", "200x100"}, {200, 100}, 50, 100, 150},  // 400 units each way
      {{"--size", "200x100", "--warp"}, {200, 100}, 50, 100, 150},
      {{"--size", "200x100", "--no-warp"}, {200, 100}, 50, 100, 125},  // 400 units high
      {{"--size=100x200", "--no-warp"}, {100, 200}, 100, 50, 75},      // 400 units across
      {{"--scale", "800"}, {400, 400}, 200, 200, 250},
      {{"--scale=200", "--size", "401x401"}, {401, 401}, 200, 200, 400},
      {{"--scale", "177.78"}, {400, 400}, 200, 200, 425},  // cut at the edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-e", "(PROG4 (SetPenSize 5) (Forward 100) 0 0)"});
    const QImage image = Png(args);
    ASSERT_EQ(status_, 0) << err_;
    ASSERT_EQ(image.size(), c.size);
    const int last = std::min(c.lastX, image.width() - 1);
    ExpectRow(image, c.y, c.firstX, last, kBlack);
    EXPECT_EQ(image.pixel(c.firstX - 1, c.y), kWhite);
    if (last + 1 < image.width()) {
      EXPECT_EQ(image.pixel(last + 1, c.y), kWhite);
    }
    EXPECT_EQ(image.pixel(c.firstX + 1, c.y - 1), kWhite);
    EXPECT_EQ(image.pixel(c.firstX + 1, c.y + 1), kWhite);
  }
}

TEST_F(ScrawlPng, FirstPenIsOneUnitWide) {
  const QImage image = Png({"--scale", "100", "-e", "(Forward 10)"});  // four pixels a unit
  ASSERT_EQ(status_, 0) << err_;
  int thickness = 0;
  // Column 220 is inside the line, which covers 10 units of 4 pixels from 200 on, and the 20 rows
  // lie around the centre row 200. Each black pixel adds 1.
  for (int y = 190; y < 210; ++y) thickness += image.pixel(220, y) == kBlack;
  EXPECT_EQ(thickness, 4);
}

TEST_F(ScrawlPng, ReverseDrawsWhiteOnBlack) {
  const QImage image = Png({"--reverse", "-e", "(Forward 100)"});
  ASSERT_EQ(status_, 0) << err_;
  ExpectRow(image, 200, 200, 300, kWhite);
  ExpectRow(image, 200, 301, 399, kBlack);
  // The top row is far from the line, so it shows that the whole background is swapped and not
  // just the surroundings of the pen.
  ExpectRow(image, 0, 0, 399, kBlack);
}

TEST_F(ScrawlPng, AntialiasingOnlyWhenAskedFor) {
  // A slanted line and a curve cut through pixels, which is where smoothing gives intermediate
  // colours; a level line on the pixel grid might show none.
  const std::vector<std::string> program = {"-e", "(PROG4 (Turn 5) (Forward 100) (Ellipse 100 60) 0)"};
  auto greys = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        count += pixel != kBlack && pixel != kWhite;
      }
    return count;
  };
  EXPECT_EQ(greys(Png(program)), 0);
  std::vector<std::string> smooth = program;
  smooth.push_back("--antialias");
  EXPECT_GT(greys(Png(smooth)), 0);
}

TEST_F(ScrawlPng, UsageErrorsWriteNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"--size", "0x10"}, {"--size", "10"},        {"--size", "16385x10"}, {"--size", "axb"},
      {"--scale", "0"},   {"--scale", "-5"},       {"--scale", "abc"},     {"--scale", "40000"},
      {"--scale", "nan"}, {"--warp", "--no-warp"}, {"--full-screen"},      {"--layout", "1"},
  };
  for (const auto& options : cases) {
    SCOPED_TRACE(::testing::PrintToString(options));
    std::vector<std::string> args = options;
    args.insert(args.end(), {"-e", "(Forward 10)"});
    EXPECT_TRUE(Png(args).isNull());
    EXPECT_EQ(status_, kUsageError);
    EXPECT_NE(err_.find("usage: scrawl"), std::string::npos);
  }

  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(RunScrawl({"png", "-e", "(Forward 10)"}, in, out, err), kUsageError);  // no -o
  EXPECT_EQ(RunScrawl({"png", "-e", "(Forward 10)", "-o"}, in, out, err), kUsageError);
}

TEST_F(ScrawlPng, ProgramAndWriteErrors) {
  EXPECT_TRUE(Png({"-e", "(Forward 200)"}).isNull());
  EXPECT_EQ(status_, 5);
  EXPECT_EQ(err_, "Number Out of Bounds: 200\n");

  // What stands in the way is named.
  const std::string missing = (directory_ / "no such directory").string();
  std::ofstream((directory_ / "a file").string()) << "";
  const std::pair<std::string, std::string> cases[] = {
      {missing + "/out.png", "there is no directory " + missing},
      {directory_.string(), "it is a directory"},
      {(directory_ / "a file" / "out.png").string(), (directory_ / "a file").string() + " is not a directory"},
  };
  for (const auto& [path, obstacle] : cases) {
    path_ = path;
    for (const char* subcommand : {"png", "svg", "pdf"}) {
      std::istringstream in;
      std::ostringstream out, err;
      EXPECT_EQ(RunScrawl({subcommand, "-e", "(Forward 10)", "-o", path_}, in, out, err), 1) << subcommand;
      EXPECT_EQ(err.str(), "scrawl: cannot write " + path_ + ": " + obstacle + "\n") << subcommand;
    }
  }
  // Where nothing stands in the way, the system's reason for the failed write: a device that
  // takes no bytes, as a full disk.
  for (const char* subcommand : {"png", "svg", "pdf"}) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunScrawl({subcommand, "-e", "(Forward 10)", "-o", "/dev/full"}, in, out, err), 1) << subcommand;
    EXPECT_EQ(err.str(), "scrawl: cannot write /dev/full: No space left on device\n") << subcommand;
  }
}

// scrawl svg draws through the same pane paint as png, into an SVG drawing of --size.
TEST_F(ScrawlPng, SvgWritesTheSameDrawingAsVectors) {
  const std::string svg = (directory_ / "out.svg").string();
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(
      RunScrawl({"svg", "--size", "120x80", "-e", "PROG4 (Forward 50) (Ellipse 100 100) 0 0", "-o", svg}, in, out, err),
      0)
      << err.str();
  std::ifstream file(svg);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("viewBox=\"0 0 120 80\""), std::string::npos) << text;
  EXPECT_NE(text.find("<ellipse"), std::string::npos);
  EXPECT_NE(text.find("<polyline"), std::string::npos);

  EXPECT_EQ(RunScrawl({"svg", "-e", "(Forward 10)"}, in, out, err), kUsageError);  // no -o
  EXPECT_EQ(RunScrawl({"svg", "--screen", "STARS", "-o", svg}, in, out, err), kUsageError);
}

}  // namespace
}  // namespace quillora
