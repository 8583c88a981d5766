// picture_export_test.cpp: a scrawlet written as PNG and as SVG, the two showing the same drawing.
#include "platform/picture_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <memory>
#include <sstream>
#include <sys/stat.h>

#include "drawing/scrawlet_function_set.h"
#include "drawing/tick_clock.h"
#include "engine/scrawlet.h"

namespace quillora {
namespace {

// A wide pen, an outlined circle, a line, a rectangle, an ellipse in colour, an arc and a curve.
constexpr const char* kFixture =
    "PROG4 (SetPenSize 5) (CircleBig 100) (PROG4 (Forward 90) (Rectangle 80 60) (SetColor 3) "
    "(Ellipse 40 70)) (PROG4 (ArcTo 120 60) (Turn 10) (Forward 90) (Curve 50 60 30))";

class PictureExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    params.LoadPreset(BreedPreset::kCreate);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
    scrawlet_ = std::make_unique<Scrawlet>(params, functions);
    std::istringstream text(kFixture);
    ASSERT_EQ(scrawlet_->Read(text, true).code, 0);
    paint.params = &params;
    paint.clock = &clock;  // never moves: the drawing always runs to its end
    ASSERT_TRUE(directory.isValid());
  }
  QString PathOf(const char* name) const { return directory.filePath(QString::fromLatin1(name)); }

  ScrawletFunctionSet functions;
  BreedParams params;
  std::unique_ptr<Scrawlet> scrawlet_;  // made once the parameters know the vocabulary
  Scrawlet& scrawlet() { return *scrawlet_; }
  ManualTickClock clock;
  PanePaint paint;
  QTemporaryDir directory;
};

// Whether every pixel of a that is not background has a pixel of b within reach that is not
// either: the two drawings agree up to antialiasing and half-pixel rounding.
int PixelsWithoutCounterpart(const QImage& a, const QImage& b, int reach) {
  // A grey below 200 counts as ink, so the faint fringe of a smoothed edge is not demanded of the
  // other picture.
  auto inked = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 200; };
  int missing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (!inked(a, x, y)) continue;
      bool found = false;
      // With reach 2 this searches the 5 by 5 square round the pixel and stops at the first ink.
      // The bounds are tested ahead of inked(), since pixels near the edge have neighbours outside
      // the image.
      for (int dy = -reach; dy <= reach && !found; ++dy)
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          found = u >= 0 && v >= 0 && u < b.width() && v < b.height() && inked(b, u, v);
        }
      if (!found) ++missing;
    }
  return missing;
}

TEST(PictureFormatTest, TheExtensionChoosesTheFormatInAnyCase) {
  // The last extension of the file name decides: the svg in the directory name dir.svg is ignored,
  // d.svg.txt counts as txt, and a bare png without a dot has no extension.
  const struct {
    const char* path;
    std::optional<PictureFormat> format;
  } cases[] = {{"a.png", PictureFormat::kPng}, {"dir.svg/A.PNG", PictureFormat::kPng},
               {"b.Svg", PictureFormat::kSvg}, {"c.jpg", std::nullopt},
               {"png", std::nullopt},          {"d.svg.txt", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(PictureFormatOf(QString::fromLatin1(c.path)), c.format) << c.path;
}

TEST(PictureFormatTest, SizesAreBoundedOnEachSide) {
  EXPECT_TRUE(IsPictureSize(QSize(1, 1)));
  // The limit itself is allowed and applies to each side alone, so the largest square passes while
  // one pixel more on one side fails.
  EXPECT_TRUE(IsPictureSize(QSize(kMaxPictureSide, kMaxPictureSide)));
  EXPECT_FALSE(IsPictureSize(QSize(0, 10)));
  EXPECT_FALSE(IsPictureSize(QSize(10, kMaxPictureSide + 1)));
}

TEST_F(PictureExportTest, TheSvgKeepsShapesAsVectorsAndShowsThePngsDrawing) {
  const QSize size(300, 200);
  ASSERT_TRUE(ExportPicture(scrawlet(), PathOf("p.png"), PictureFormat::kPng, size, paint));
  ASSERT_TRUE(ExportPicture(scrawlet(), PathOf("p.svg"), PictureFormat::kSvg, size, paint));

  QFile svgFile(PathOf("p.svg"));
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  const QByteArray svg = svgFile.readAll();
  EXPECT_TRUE(svg.contains("<ellipse")) << "circles and ellipses stay ellipses";
  EXPECT_TRUE(svg.contains("<polyline")) << "lines stay lines";
  // A viewBox of the picture's size makes one SVG unit one PNG pixel, which the comparison below
  // relies on.
  EXPECT_TRUE(svg.contains("viewBox=\"0 0 300 200\""));

  const QImage png(PathOf("p.png"));
  ASSERT_EQ(png.size(), size);
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage rendered(size, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and the ink test needs a light ground wherever the SVG
  // paints nothing.
  rendered.fill(Qt::white);
  {
    QPainter painter(&rendered);
    renderer.render(&painter);
  }
  int inked = 0;
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) inked += qGray(png.pixel(x, y)) < 200;
  // Two blank pictures would agree perfectly, so the comparison means something only once there is
  // ink.
  ASSERT_GT(inked, 500) << "the fixture draws";
  // Both directions are needed: the first finds ink of the PNG that the SVG lacks, the second
  // finds ink that the SVG adds.
  EXPECT_EQ(PixelsWithoutCounterpart(png, rendered, 2), 0);
  EXPECT_EQ(PixelsWithoutCounterpart(rendered, png, 2), 0);
}

TEST_F(PictureExportTest, ReverseVideoAndTheSizeReachThePicture) {
  paint.reverseNow = true;
  ASSERT_TRUE(ExportPicture(scrawlet(), PathOf("r.png"), PictureFormat::kPng, QSize(64, 48), paint));
  const QImage png(PathOf("r.png"));
  EXPECT_EQ(png.size(), QSize(64, 48));
  // The corner shows the background, which is black in reverse video.
  EXPECT_EQ(png.pixel(0, 0), qRgb(0, 0, 0));
}

TEST_F(PictureExportTest, AFailedWriteSaysWhyAndLeavesTheOldFile) {
  const QString path = PathOf("keep.png");
  ASSERT_TRUE(ExportPicture(scrawlet(), path, PictureFormat::kPng, QSize(40, 40), paint));
  QFile before(path);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray old = before.readAll();
  before.close();

  QString error;
  EXPECT_FALSE(
      ExportPicture(scrawlet(), PathOf("missing/dir/x.svg"), PictureFormat::kSvg, QSize(40, 40), paint, &error));
  EXPECT_TRUE(error.startsWith("cannot write ")) << error.toStdString();
  EXPECT_FALSE(ExportPicture(scrawlet(), path, PictureFormat::kPng, QSize(0, 40), paint, &error));
  QFile after(path);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), old);
}

}  // namespace
}  // namespace quillora
