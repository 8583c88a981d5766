// pane_painter_test.cpp: the pane painter's border, background, first pen, clipping and touched rectangle.
#include "platform/pane_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "drawing/scrawlet_function_set.h"
#include "drawing/tick_clock.h"
#include "engine/breed_params.h"
#include "engine/scrawlet.h"

namespace quillora {
namespace {

const QRgb kBorder = qRgb(64, 64, 64);

class PanePainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    params.LoadPreset(BreedPreset::kCreate);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
    image.fill(qRgb(10, 200, 30));  // neither background nor ink
  }
  void Program(const std::string& text) {
    scrawlet = std::make_unique<Scrawlet>(params, functions);
    std::istringstream in(text);
    ASSERT_EQ(scrawlet->Chrome::Read(in, true).code, 0);
  }
  PanePainted Paint(const QRect& client, bool reverse = false, bool clean = true) {
    QPainter painter(&image);
    PanePaint paint;
    paint.reverseNow = reverse;
    paint.clean = clean;
    paint.params = &params;
    paint.clock = &clock;
    return PaintPane(painter, client, *scrawlet, paint);
  }

  ScrawletFunctionSet functions;
  BreedParams params;
  std::unique_ptr<Scrawlet> scrawlet;
  ManualTickClock clock;
  QImage image{40, 30, QImage::Format_RGB32};
};

TEST_F(PanePainterTest, TheBorderIsOnePixelOfDarkGreyAroundTheClientArea) {
  QPainter painter(&image);
  const QRect outer(5, 4, 20, 10);
  // The border takes one pixel on each side: x 5 + 1 = 6, y 4 + 1 = 5, width 20 - 2 = 18, height
  // 10 - 2 = 8.
  EXPECT_EQ(PaintPaneBorder(painter, outer), QRect(6, 5, 18, 8));
  painter.end();
  for (int x = outer.left(); x <= outer.right(); ++x) {
    EXPECT_EQ(image.pixel(x, outer.top()), kBorder) << x;
    EXPECT_EQ(image.pixel(x, outer.bottom()), kBorder) << x;
  }
  for (int y = outer.top(); y <= outer.bottom(); ++y) {
    EXPECT_EQ(image.pixel(outer.left(), y), kBorder) << y;
    EXPECT_EQ(image.pixel(outer.right(), y), kBorder) << y;
  }
  // Inside and outside stay as they were.
  EXPECT_EQ(image.pixel(6, 5), qRgb(10, 200, 30));
  EXPECT_EQ(image.pixel(4, 4), qRgb(10, 200, 30));
  // The outer rectangle ends at x 24 and y 13, so this is the first pixel beyond its corner.
  EXPECT_EQ(image.pixel(25, 14), qRgb(10, 200, 30));
}

// The frame is the outline a one-pixel pen draws along the inside of the pane, wherever the pane
// lies (partly off the image, under a clip, through a translated painter) and however small.
TEST_F(PanePainterTest, TheBorderCoversExactlyWhatAOnePixelPenOutlineCovers) {
  struct Case {
    QRect outer;
    QRect clip;  // empty: none
    QPoint shift;
  };
  const Case cases[] = {
      {{5, 4, 20, 10}, {}, {}},
      {{0, 0, 40, 30}, {}, {}},
      {{-3, -2, 12, 9}, {}, {}},
      {{30, 20, 25, 25}, {}, {}},
      {{7, 7, 3, 3}, {}, {}},
      {{7, 7, 1, 1}, {}, {}},
      {{7, 7, 2, 5}, {}, {}},
      {{7, 7, 5, 2}, {}, {}},
      {{2, 3, 30, 20}, {8, 0, 9, 30}, {}},
      {{2, 3, 30, 20}, {}, {4, -3}},
      {{-50, -50, 200, 200}, {}, {}},
      {{39, 29, 4, 4}, {}, {}},
      {{10, 10, 16, 4}, {12, 11, 3, 2}, {-1, 2}},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Every way across the image's edges, on both sides.
  for (int x : {-4, -1, 0, 1, 30, 37, 38})
    for (int y : {-4, -1, 0, 1, 20, 27, 28})
      for (QSize size : {QSize(3, 3), QSize(6, 5), QSize(45, 35)}) all.push_back({{QPoint(x, y), size}, {}, {}});
  for (const Case& c : all) {
    SCOPED_TRACE(::testing::Message() << c.outer.x() << "," << c.outer.y() << " " << c.outer.width() << "x"
                                      << c.outer.height());
    QImage expected = image;
    {
      QPainter painter(&expected);
      painter.translate(c.shift);
      if (!c.clip.isEmpty()) painter.setClipRect(c.clip);
      painter.setPen(QColor(kBorder));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(c.outer.adjusted(0, 0, -1, -1));
    }
    QImage painted = image;
    {
      QPainter painter(&painted);
      painter.translate(c.shift);
      if (!c.clip.isEmpty()) painter.setClipRect(c.clip);
      PaintPaneBorder(painter, c.outer);
    }
    EXPECT_EQ(painted, expected);
  }
}

TEST_F(PanePainterTest, APaneTooSmallForAClientAreaHasNone) {
  QPainter painter(&image);
  // Two pixels each way are all border and leave 2 - 2 = 0 inside; with no width at all the rest
  // would be negative. Either way the result must be an empty rectangle.
  EXPECT_TRUE(PaintPaneBorder(painter, QRect(0, 0, 2, 2)).isEmpty());
  EXPECT_TRUE(PaintPaneBorder(painter, QRect(0, 0, 0, 5)).isEmpty());
}

TEST_F(PanePainterTest, ADrawingStartsOnTheBackgroundWithAPenOfTheDrawingsColour) {
  Program("(Forward 100)");
  struct Case {
    bool reverse;
    QRgb background, ink;
  };
  for (const Case& c :
       {Case{false, qRgb(255, 255, 255), qRgb(0, 0, 0)}, Case{true, qRgb(0, 0, 0), qRgb(255, 255, 255)}}) {
    SCOPED_TRACE(c.reverse);
    image.fill(qRgb(10, 200, 30));
    const QRect client(10, 5, 20, 20);
    const PanePainted painted = Paint(client, c.reverse);
    // The origin is the client's centre, and the turtle starts heading right from (20, 15).
    EXPECT_EQ(image.pixel(22, 15), c.ink);
    EXPECT_EQ(image.pixel(12, 20), c.background);
    // Nothing outside the client area changes.
    EXPECT_EQ(image.pixel(9, 15), qRgb(10, 200, 30));
    EXPECT_EQ(image.pixel(20, 4), qRgb(10, 200, 30));
    EXPECT_TRUE(client.contains(painted.touched));
    EXPECT_TRUE(painted.touched.contains(QPoint(22, 15)));
    EXPECT_FALSE(painted.touched.contains(QPoint(12, 20)));
  }
}

TEST_F(PanePainterTest, WithoutACleanStartTheDrawingGoesOverWhatIsThere) {
  Program("(Forward 100)");
  // The last argument leaves out the background fill, so the corner keeps the fixture's colour
  // while the line still draws from the centre (20, 15).
  Paint(QRect(0, 0, 40, 30), false, false);
  EXPECT_EQ(image.pixel(22, 15), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(2, 2), qRgb(10, 200, 30));
}

TEST_F(PanePainterTest, TheMappingIsTheOneThePaneRequested) {
  Program("(Forward 100)");
  const PanePainted painted = Paint(QRect(0, 0, 40, 30));
  PaneMappingRequest request;
  request.clientWidth = 40;
  request.clientHeight = 30;
  // The expected mapping comes from the client size alone, with the rest of the request at its
  // defaults.
  const PaneMapping expected = ComputePaneMapping(request);
  EXPECT_EQ(painted.mapping.device.viewportOriginX, expected.device.viewportOriginX);
  EXPECT_EQ(painted.mapping.device.windowExtentY, expected.device.windowExtentY);
  EXPECT_TRUE(Paint(QRect(0, 0, 0, 0)).touched.isEmpty());
}

}  // namespace
}  // namespace quillora
