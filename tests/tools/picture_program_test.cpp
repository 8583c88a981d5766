// picture_program_test.cpp: the pictures scrawl writes carry their program, and scrawl reads it back from them.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/carried_program.h"
#include "tests/support/temporary_settings_directory.h"
#include "tools/scrawl/scrawl.h"

namespace quillora {
namespace {

constexpr const char* kProgram = "PROG4 (SetPenSize 4) (CircleBig 60) (Forward 80) (Rectangle 40 30)";
constexpr const char* kRecord = "Ann Lee|1 Main St||Leeds|||\r\n|2026-12-31|drawn by hand\r\n|";

class ScrawlPictures : public TemporarySettingsDirectory {
 protected:
  int Scrawl(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunScrawl(args, in, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }
  // What scrawl format prints for the program.
  std::string Formatted(const std::vector<std::string>& program) {
    std::vector<std::string> args = {"format"};
    args.insert(args.end(), program.begin(), program.end());
    EXPECT_EQ(Scrawl(args), 0) << err_;
    return out_;
  }
  std::string out_, err_;
};

TEST_F(ScrawlPictures, EachPictureCarriesItsProgramAndAutographAndFormatPrintsIt) {
  std::ofstream(PathOf("tree.src"), std::ios::binary) << kProgram << " |" << kRecord;
  const std::string expected = Formatted({"-e", kProgram});
  const struct {
    const char* command;
    const char* out;
  } cases[] = {{"png", "tree.png"}, {"svg", "tree.svg"}, {"pdf", "tree.pdf"}};
  for (const auto& c : cases) {
    ASSERT_EQ(Scrawl({c.command, PathOf("tree.src"), "-o", PathOf(c.out)}), 0) << c.command << ": " << err_;
    const CarriedRead read = ReadCarriedProgram(PathOf(c.out));
    ASSERT_TRUE(read.Ok()) << read.problem;
    EXPECT_EQ(read.carried.program + "\n", expected) << c.command;
    EXPECT_EQ(read.carried.autograph, kRecord) << c.command;
    EXPECT_EQ(Formatted({PathOf(c.out)}), expected) << c.command;
  }
  // A program given as text has no autograph.
  ASSERT_EQ(Scrawl({"png", "-e", kProgram, "-o", PathOf("text.png")}), 0) << err_;
  EXPECT_EQ(ReadCarriedProgram(PathOf("text.png")).carried.autograph, "");
}

TEST_F(ScrawlPictures, AProgramReadFromItsPictureDrawsTheSamePixels) {
  ASSERT_EQ(Scrawl({"png", "-e", kProgram, "-o", PathOf("first.png"), "--size", "200x150"}), 0) << err_;
  ASSERT_EQ(Scrawl({"png", PathOf("first.png"), "-o", PathOf("second.png"), "--size", "200x150"}), 0) << err_;
  const QImage first(QString::fromStdString(PathOf("first.png")));
  const QImage second(QString::fromStdString(PathOf("second.png")));
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first, second);
  EXPECT_NE(first.pixel(100, 75), first.pixel(0, 0)) << "the picture shows a drawing";
}

TEST_F(ScrawlPictures, PicturesWithoutAProgramAreRefusedByName) {
  QImage plain(8, 8, QImage::Format_RGB32);
  plain.fill(Qt::white);
  ASSERT_TRUE(plain.save(QString::fromStdString(PathOf("plain.png"))));
  EXPECT_EQ(Scrawl({"format", PathOf("plain.png")}), 1);
  EXPECT_EQ(err_, "scrawl: " + PathOf("plain.png") + " is a picture that carries no Quillora program\n");
  EXPECT_EQ(out_, "");

  std::ofstream(PathOf("broken.svg")) << "<svg><metadata><quillora:program>Forward 3";
  EXPECT_EQ(Scrawl({"format", PathOf("broken.svg")}), 1);
  EXPECT_NE(err_.find(PathOf("broken.svg") + " cannot be read for a Quillora program"), std::string::npos) << err_;
}

TEST_F(ScrawlPictures, PicturesOfWholeScreensCarryTheScreen) {
  // A screen of 4 by 4 random programs.
  ASSERT_EQ(Scrawl({"breed", PathOf("missing.scn"), "--seed", "2", "--generations", "0", "-o", PathOf("two.scn")}), 0);
  ASSERT_EQ(Scrawl({"png", PathOf("two.scn"), "-o", PathOf("two.png"), "--size", "80x40"}), 0) << err_;
  ASSERT_EQ(Scrawl({"breed", PathOf("two.scn"), "--generations", "1", "--seed", "3", "--png", PathOf("bred.png"),
                    "--frames", PathOf("frames"), "--size", "80x40"}),
            0)
      << err_;
  for (const char* picture : {"two.png", "bred.png", "frames/frame-0001.png"}) {
    const QImage image(QString::fromStdString(PathOf(picture)));
    const std::string screen = image.text(QStringLiteral("Quillora Screen")).toStdString();
    EXPECT_EQ(screen.rfind("* 4 4 ", 0), 0u) << picture << ": " << screen;
    const CarriedRead read = ReadCarriedProgram(PathOf(picture));
    EXPECT_EQ(read.outcome, CarriedRead::kNoProgram) << picture;
    EXPECT_NE(read.problem.find("a picture of a whole screen"), std::string::npos) << read.problem;
    EXPECT_EQ(read.screen, screen) << picture;
  }
  const QImage two(QString::fromStdString(PathOf("two.png")));
  EXPECT_EQ(two.text(QStringLiteral("Quillora Screen")).toStdString(), ReadFile("two.scn"));
}

}  // namespace
}  // namespace quillora
