// painter_surface_test.cpp: the painter surface's device-context conventions, pixel by pixel.
#include "platform/painter_surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace quillora {
namespace {

using Drawing = std::function<void(PainterSurface&)>;

// Logical units are device pixels, y downward.
DeviceMapping Identity() { return {0, 0, 16, 16, 0, 0, 16, 16}; }
// Origin at the image's centre, y upward.
DeviceMapping YUp() { return {0, 0, 16, -16, 8, 8, 16, 16}; }
// scaleX device pixels per logical unit across, scaleY down.
DeviceMapping Scaled(int scaleX, int scaleY) { return {0, 0, 16, 16, 0, 0, 16 * scaleX, 16 * scaleY}; }

// The image as text, one string a row: '#' black, '.' white, '+' anything else.
std::string Art(const QImage& image) {
  // Each row ends in a newline, so a failed comparison prints both pictures as pictures. Colours
  // must match exactly: the palest grey becomes '+'.
  std::string art;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      art += pixel == qRgb(0, 0, 0) ? '#' : pixel == qRgb(255, 255, 255) ? '.' : '+';
    }
    art += '\n';
  }
  return art;
}

// A 16x16 picture with the listed pixels black.
std::string Pixels(const std::vector<std::pair<int, int>>& black) {
  // Expected pictures go through Art() just as painted ones do, so equal strings mean the same
  // black pixels. A pixel listed twice does no harm, which lets joined boxes overlap.
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (const auto& [x, y] : black) image.setPixel(x, y, qRgb(0, 0, 0));
  return Art(image);
}

// Black over the pixels from (left, top) up to but not including (right, bottom).
std::vector<std::pair<int, int>> Box(int left, int top, int right, int bottom) {
  // A line covers both its ends and so needs 1 added here: x 1 to 10 on row 2 is Box(1, 2, 11, 3).
  std::vector<std::pair<int, int>> pixels;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) pixels.emplace_back(x, y);
  return pixels;
}

std::vector<std::pair<int, int>> operator+(std::vector<std::pair<int, int>> a,
                                           const std::vector<std::pair<int, int>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The black pixels' bounding box, as (left, top, right, bottom) with right and bottom inclusive.
QRect Bounds(const QImage& image) {
  // Starts as a null rectangle, which the union ignores, so an all-white image gives a null
  // result. Any pixel that is not white counts, smoothed ones included.
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Black pixels in each corner region of a 16x16 image, away from the centre lines:
// top-left, top-right, bottom-left, bottom-right.
std::vector<int> Quadrants(const QImage& image) {
  std::vector<int> counts(4, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (image.pixel(x, y) == qRgb(255, 255, 255) || (x >= 6 && x <= 9) || (y >= 6 && y <= 9)) continue;
      ++counts[(y > 9 ? 2 : 0) + (x > 9 ? 1 : 0)];
    }
  return counts;
}

QImage Paint(const DeviceMapping& mapping, const Drawing& drawing, const PainterSurface::Options& options = {}) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PainterSurface surface(painter, mapping, options);
  drawing(surface);
  return image;
}

// Most cases want the thinnest pen, one device pixel whatever the mapping.
Drawing Thin(const Drawing& drawing) {
  // Captures the drawing by value, since the one passed in may be a temporary that is gone before
  // the returned function runs.
  return [drawing](PainterSurface& surface) {
    surface.selectPenAndBrush(0, 0);
    drawing(surface);
  };
}

struct PictureCase {
  std::string name;
  DeviceMapping mapping;
  Drawing drawing;
  std::string expected;
};

void ExpectPictures(const std::vector<PictureCase>& cases) {
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Art(Paint(c.mapping, c.drawing)), c.expected);
  }
}

TEST(PainterSurfaceRectangle, LeavesOutTheRightAndBottomEdgeOnTheDevice) {
  ExpectPictures({
      {"box", Identity(), Thin([](auto& s) { s.rectangle(2, 3, 7, 6); }), Pixels(Box(2, 3, 7, 6))},
      {"corners in either order", Identity(), Thin([](auto& s) { s.rectangle(7, 6, 2, 3); }), Pixels(Box(2, 3, 7, 6))},
      // y up: logical y 0 is the bottom on the device, so that row is the one left out.
      {"y up", YUp(), Thin([](auto& s) { s.rectangle(0, 0, 4, 3); }), Pixels(Box(8, 5, 12, 8))},
      {"one pixel", Identity(), Thin([](auto& s) { s.rectangle(4, 4, 5, 5); }), Pixels({{4, 4}})},
      {"one pixel wide", Identity(), Thin([](auto& s) { s.rectangle(4, 2, 5, 9); }), Pixels(Box(4, 2, 5, 9))},
      {"no width draws nothing", Identity(), Thin([](auto& s) { s.rectangle(4, 2, 4, 9); }), Pixels({})},
      {"scaled", Scaled(2, 3), Thin([](auto& s) { s.rectangle(1, 1, 4, 3); }), Pixels(Box(2, 3, 8, 9))},
      // 1.5 and 4.5 device pixels round away from zero to 2 and 5.
      {"halves round",
       {0, 0, 2, 2, 0, 0, 3, 3},
       Thin([](auto& s) { s.rectangle(1, 1, 3, 3); }),
       Pixels(Box(2, 2, 5, 5))},
  });
}

TEST(PainterSurfaceRectangle, WidePenStraddlesTheOutline) {
  const QImage image = Paint(Identity(), [](auto& s) {
    s.selectPenAndBrush(0, 3);
    s.rectangle(4, 4, 11, 12);
  });
  // The thin outline runs from 4 to 10 across and 4 to 11 down; the pen reaches 1 beyond.
  EXPECT_EQ(Bounds(image), QRect(QPoint(3, 3), QPoint(11, 12)));
  for (const auto& [x, y] : Box(4, 4, 11, 12)) EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0));
}

TEST(PainterSurfaceRectangle, OnePixelBoxWithAWidePenIsABlob) {
  for (const Drawing& shape :
       std::vector<Drawing>{[](auto& s) { s.rectangle(7, 7, 8, 8); }, [](auto& s) { s.ellipse(7, 7, 8, 8); }}) {
    const QImage image = Paint(Identity(), [&shape](PainterSurface& s) {
      s.selectPenAndBrush(0, 4);
      shape(s);
    });
    EXPECT_EQ(image.pixel(7, 7), qRgb(0, 0, 0));
    EXPECT_TRUE(QRect(5, 5, 5, 5).contains(Bounds(image)));
    EXPECT_GT(Bounds(image).width(), 1);
  }
}

TEST(PainterSurfaceEllipse, FillsItsBoxWithoutTheRightAndBottomEdge) {
  struct Case {
    std::string name;
    DeviceMapping mapping;
    Drawing drawing;
  };
  const std::vector<Case> cases = {
      {"box", Identity(), Thin([](auto& s) { s.ellipse(2, 3, 14, 11); })},
      {"corners in either order", Identity(), Thin([](auto& s) { s.ellipse(14, 11, 2, 3); })},
      {"y up", YUp(), Thin([](auto& s) { s.ellipse(-6, -3, 6, 5); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = Paint(c.mapping, c.drawing);
    EXPECT_EQ(Bounds(image), QRect(QPoint(2, 3), QPoint(13, 10)));
    // Filled, and symmetric about the box's centre lines.
    EXPECT_EQ(image.pixel(8, 7), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2, 3), qRgb(255, 255, 255));
    for (int y = 3; y <= 10; ++y)
      for (int x = 2; x <= 13; ++x) {
        EXPECT_EQ(image.pixel(x, y), image.pixel(15 - x, y)) << x << "," << y;
        EXPECT_EQ(image.pixel(x, y), image.pixel(x, 13 - y)) << x << "," << y;
      }
  }
  ExpectPictures({
      {"one pixel wide", Identity(), Thin([](auto& s) { s.ellipse(4, 2, 5, 9); }), Pixels(Box(4, 2, 5, 9))},
      {"one pixel high", Identity(), Thin([](auto& s) { s.ellipse(2, 4, 9, 5); }), Pixels(Box(2, 4, 9, 5))},
      {"empty box draws nothing", Identity(), Thin([](auto& s) { s.ellipse(4, 2, 4, 9); }), Pixels({})},
  });
}

TEST(PainterSurfaceLine, ThinPenIsOneDevicePixelAndCoversBothEnds) {
  std::vector<std::pair<int, int>> diagonal;
  for (int i = 1; i <= 10; ++i) diagonal.emplace_back(i, i);
  ExpectPictures({
      {"diagonal", Identity(), Thin([](auto& s) {
         s.moveTo(1, 1);
         s.lineTo(10, 10);
       }),
       Pixels(diagonal)},
      {"backward", Identity(), Thin([](auto& s) {
         s.moveTo(10, 10);
         s.lineTo(1, 1);
       }),
       Pixels(diagonal)},
      {"width 1 at one pixel per unit", Identity(),
       [](auto& s) {
         s.moveTo(1, 2);
         s.lineTo(10, 2);
       },
       Pixels(Box(1, 2, 11, 3))},
      {"width 0 at four pixels per unit", Scaled(4, 4), Thin([](auto& s) {
         s.moveTo(0, 1);
         s.lineTo(3, 1);
       }),
       Pixels(Box(0, 4, 13, 5))},
      {"width 2 at half a pixel per unit",
       {0, 0, 32, 32, 0, 0, 16, 16},
       [](auto& s) {
         s.selectPenAndBrush(0, 2);
         s.moveTo(2, 4);
         s.lineTo(20, 4);
       },
       Pixels(Box(1, 2, 11, 3))},
      {"a line to its own start draws nothing", Identity(), Thin([](auto& s) {
         s.moveTo(5, 5);
         s.lineTo(5, 5);
       }),
       Pixels({})},
      {"lines continue from the last end", Identity(), Thin([](auto& s) {
         s.moveTo(1, 1);
         s.lineTo(5, 1);
         s.lineTo(5, 5);
       }),
       Pixels(Box(1, 1, 6, 2) + Box(5, 1, 6, 6))},
  });
}

TEST(PainterSurfaceLine, PenWidthScalesLikeAHorizontalDistance) {
  struct Case {
    std::string name;
    DeviceMapping mapping;
    int width;
    int thickness;  // device pixels across a horizontal line
  };
  const std::vector<Case> cases = {
      {"1 at four pixels a unit", Scaled(4, 4), 1, 4},     {"1 at three across, one down", Scaled(3, 1), 1, 3},
      {"3 at one across, three down", Scaled(1, 3), 3, 3}, {"negative width", Identity(), -4, 4},
      {"0 at four pixels a unit", Scaled(4, 4), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = Paint(c.mapping, [&c](PainterSurface& s) {
      s.selectPenAndBrush(0, c.width);
      s.moveTo(0, 8 * 16 / c.mapping.viewportExtentY);
      s.lineTo(16, 8 * 16 / c.mapping.viewportExtentY);
    });
    int thickness = 0;
    for (int y = 0; y < 16; ++y) thickness += image.pixel(7, y) == qRgb(0, 0, 0);
    EXPECT_EQ(thickness, c.thickness);
  }
}

TEST(PainterSurfacePen, IsASolidOpaquePenAndBrushOfOneColour) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    PainterSurface surface(painter, Identity());
    surface.selectPenAndBrush(0x00204080, 0);  // low byte red
    surface.rectangle(2, 2, 10, 10);
  }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool inside = x >= 2 && x < 10 && y >= 2 && y < 10;
      EXPECT_EQ(image.pixel(x, y), inside ? qRgba(0x80, 0x40, 0x20, 255) : qRgba(0, 0, 0, 0)) << x << "," << y;
    }
}

TEST(PainterSurfacePen, FirstPenIsWidthOneInTheGivenColour) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    PainterSurface::Options options;
    options.color = 0xffffff;
    // No pen is selected here, so the constructor must have made one from options.color. At three
    // pixels a unit across, its width of 1 is three pixels thick.
    PainterSurface surface(painter, Scaled(3, 1), options);
    surface.moveTo(0, 8);
    surface.lineTo(5, 8);
  }
  int thickness = 0;
  for (int y = 0; y < 16; ++y) thickness += image.pixel(7, y) == qRgb(255, 255, 255);
  EXPECT_EQ(thickness, 3);
}

TEST(PainterSurfaceArc, RunsCounterclockwiseOnTheDeviceWhateverTheMapping) {
  struct Case {
    std::string name;
    DeviceMapping mapping;
    Drawing drawing;
    std::vector<int> quadrants;  // top-left, top-right, bottom-left, bottom-right drawn?
  };
  // From the right end of the horizontal axis to the top of the circle, in logical terms.
  const Drawing quarter = Thin([](auto& s) { s.arc(-6, -6, 6, 6, 6, 0, 0, 6); });
  auto mirrored = [quarter](int mx, int my) {
    return [quarter, mx, my](PainterSurface& s) {
      s.setMirror(mx, my);
      quarter(s);
    };
  };
  const std::vector<Case> cases = {
      {"y up: east to north is the top-right quarter", YUp(), quarter, {0, 1, 0, 0}},
      {"y down: east to the top of the screen",
       Identity(),
       Thin([](auto& s) { s.arc(2, 2, 15, 15, 15, 8, 8, 2); }),
       {0, 1, 0, 0}},
      {"y down: from the top of the screen round to the east",
       Identity(),
       Thin([](auto& s) { s.arc(2, 2, 15, 15, 8, 2, 15, 8); }),
       {1, 0, 1, 1}},
      {"box corners in either order", YUp(), Thin([](auto& s) { s.arc(6, 6, -6, -6, 6, 0, 0, 6); }), {0, 1, 0, 0}},
      // Mirrored, the start lands on the west side and the arc still runs counterclockwise.
      {"mirrored left to right", YUp(), mirrored(-1, 1), {0, 1, 1, 1}},
      {"mirrored top to bottom", YUp(), mirrored(1, -1), {1, 1, 1, 0}},
      {"mirrored both ways", YUp(), mirrored(-1, -1), {0, 0, 1, 0}},
      {"the same ray twice is the whole ellipse",
       YUp(),
       Thin([](auto& s) { s.arc(-6, -6, 6, 6, 6, 0, 6, 0); }),
       {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> counts = Quadrants(Paint(c.mapping, c.drawing));
    for (int q = 0; q < 4; ++q) EXPECT_EQ(counts[q] > 0, c.quadrants[q] == 1) << "quadrant " << q;
  }
}

TEST(PainterSurfaceArc, EndsWhereTheRayMeetsTheEllipse) {
  // A flat ellipse, from its east end to the ray up and to the right at 45 degrees: that ray
  // meets the ellipse near (10.7, 4.3), well left of the point at parameter 45 (12.8, 5.0).
  const QImage image = Paint(Identity(), Thin([](auto& s) { s.arc(0, 4, 16, 12, 16, 8, 12, 3); }));
  const QRect bounds = Bounds(image);
  // The arc runs leftward from the east end, so its leftmost pixel is where it stops. An end taken
  // at parameter 45 would leave it near 13 and fail.
  EXPECT_GE(bounds.left(), 10);
  EXPECT_LE(bounds.left(), 11);
  EXPECT_EQ(bounds.top(), 4);
  EXPECT_LE(bounds.bottom(), 8);
}

TEST(PainterSurfaceArc, EmptyBoxDrawsNothing) {
  ExpectPictures({
      {"no width", Identity(), Thin([](auto& s) { s.arc(5, 2, 5, 12, 5, 0, 5, 20); }), Pixels({})},
      {"no size", YUp(), Thin([](auto& s) { s.arc(3, 3, 3, 3, 3, 3, 3, 3); }), Pixels({})},
  });
}

TEST(PainterSurfaceMirror, TurnsTheWindowExtentsAndBack) {
  // (Flip (Forward 6)) from the centre: the mirrored pass, then the plain one, its mirror image.
  ExpectPictures({
      {"mirrored line", YUp(), Thin([](auto& s) {
         s.setMirror(-1, 1);
         s.moveTo(0, 0);
         s.lineTo(6, 0);
       }),
       Pixels(Box(2, 8, 9, 9))},
      {"mirrored pass then plain pass", YUp(), Thin([](auto& s) {
         s.setMirror(-1, 1);
         s.moveTo(0, 0);
         s.lineTo(6, 0);
         s.setMirror(1, 1);
         s.moveTo(0, 0);
         s.lineTo(6, 0);
       }),
       Pixels(Box(2, 8, 15, 9))},
      {"mirrored top to bottom", YUp(), Thin([](auto& s) {
         s.setMirror(1, -1);
         s.moveTo(0, 0);
         s.lineTo(0, 6);
       }),
       Pixels(Box(8, 8, 9, 15))},
      // The mirrored box is left without its own right edge, at device x 8.
      {"mirrored rectangle", YUp(), Thin([](auto& s) {
         s.setMirror(-1, 1);
         s.rectangle(0, 0, 4, 3);
       }),
       Pixels(Box(4, 5, 8, 8))},
      {"mirrored and undone", YUp(), Thin([](auto& s) {
         s.setMirror(-1, -1);
         s.setMirror(1, 1);
         s.rectangle(0, 0, 4, 3);
       }),
       Pixels(Box(8, 5, 12, 8))},
  });

  QImage image(16, 16, QImage::Format_RGB32);
  QPainter painter(&image);
  PainterSurface surface(painter, {0, 0, 400, -300, 8, 8, 16, 16});
  surface.setMirror(-1, 1);
  EXPECT_EQ(surface.mapping().windowExtentX, -400);
  EXPECT_EQ(surface.mapping().windowExtentY, -300);
  surface.setMirror(-1, -1);
  EXPECT_EQ(surface.mapping().windowExtentX, -400);
  EXPECT_EQ(surface.mapping().windowExtentY, 300);
  surface.setMirror(1, 1);
  EXPECT_EQ(surface.mapping().windowExtentX, 400);
  EXPECT_EQ(surface.mapping().windowExtentY, -300);
  EXPECT_EQ(surface.mapping().viewportOriginX, 8);
  EXPECT_EQ(surface.mapping().viewportExtentX, 16);
}

TEST(PainterSurfaceMirror, KeepsThePenWidth) {
  // Three device pixels a unit across: the first pen, width 1, is three pixels wide.
  const QImage image = Paint({0, 0, 16, 16, 8, 8, 48, 16}, [](PainterSurface& s) {
    s.setMirror(-1, 1);
    s.moveTo(1, 0);
    s.lineTo(2, 0);
  });
  int thickness = 0;
  for (int y = 0; y < 16; ++y) thickness += image.pixel(4, y) == qRgb(0, 0, 0);
  EXPECT_EQ(thickness, 3);
  EXPECT_EQ(image.pixel(11, 8), qRgb(255, 255, 255));  // where the plain line would be
}

TEST(PainterSurfaceExtremes, FarCoordinatesDrawWhatIsInSightAndNeverFail) {
  std::vector<std::pair<int, int>> diagonal;
  for (int i = 0; i < 16; ++i) diagonal.emplace_back(i, i);
  ExpectPictures({
      {"line to the far right", Identity(), Thin([](auto& s) {
         s.moveTo(0, 0);
         s.lineTo(INT_MAX, 0);
       }),
       Pixels(Box(0, 0, 16, 1))},
      {"line across the whole range", Identity(), Thin([](auto& s) {
         s.moveTo(INT_MIN, INT_MIN);
         s.lineTo(INT_MAX, INT_MAX);
       }),
       Pixels(diagonal)},
      {"line from far off keeps its direction", Identity(), Thin([](auto& s) {
         s.moveTo(-1000000000, 3);
         s.lineTo(5, 3);
       }),
       Pixels(Box(0, 3, 6, 4))},
      {"rectangle over everything", Identity(), Thin([](auto& s) { s.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }),
       Pixels(Box(0, 0, 16, 16))},
      // A huge circle whose left end is at x 2: from there on it covers the image.
      {"huge ellipse", Identity(), Thin([](auto& s) { s.ellipse(2, -100000000, 200000002, 100000008); }),
       Pixels(Box(2, 0, 16, 16))},
      {"huge ellipse far off", Identity(),
       Thin([](auto& s) { s.ellipse(INT_MIN, INT_MIN, INT_MIN + 100000, INT_MAX); }), Pixels({})},
  });

  const std::vector<DeviceMapping> mappings = {
      Identity(),
      YUp(),
      {0, 0, 1, -1, 8, 8, 16, 16},
      {0, 0, INT_MAX, INT_MIN, 8, 8, 16, 16},
      {0, 0, 0, 0, 8, 8, 16, 16},
      {INT_MIN, INT_MAX, 1, 1, INT_MAX, INT_MIN, INT_MAX, INT_MIN},
      {0, 0, 16, 16, 0, 0, 0, 0},
  };
  const std::vector<int> values = {INT_MIN, -1000000000, -8000, -1, 0, 1, 8000, 1000000000, INT_MAX};
  for (const DeviceMapping& mapping : mappings) {
    Paint(mapping, [&values](PainterSurface& s) {
      for (int width : {0, 20, INT_MAX, INT_MIN}) {
        s.selectPenAndBrush(0xffffffff, width);
        for (int a : values)
          for (int b : values) {
            s.moveTo(a, b);
            s.lineTo(b, a);
            s.rectangle(a, b, b, a);
            s.ellipse(a, a, b, b);
            s.arc(a, b, b, a, a, 0, 0, b);
            s.arc(b, 0, a, b, b, b, a, a);
          }
        s.setMirror(-1, -1);
      }
    });
  }
}

TEST(PainterSurfaceAntialiasing, IsOffUnlessAskedFor) {
  const Drawing slant = Thin([](auto& s) {
    s.moveTo(1, 1);
    s.lineTo(14, 6);
  });
  auto greys = [](const QImage& image) { return Art(image).find('+') != std::string::npos; };
  EXPECT_FALSE(greys(Paint(Identity(), slant)));
  PainterSurface::Options smooth;
  smooth.antialias = true;
  EXPECT_TRUE(greys(Paint(Identity(), slant, smooth)));
  EXPECT_TRUE(greys(Paint(Identity(), [&slant](PainterSurface& s) {
    s.setAntialiasing(true);
    slant(s);
  })));
}

TEST(PainterSurfaceState, GivesThePainterBackAsItWas) {
  QImage image(16, 16, QImage::Format_RGB32);
  QPainter painter(&image);
  // Pen and brush differ from those the surface selects, so anything it left behind would show in
  // the checks after the block, once the surface is destroyed.
  const QPen pen(QColor(10, 20, 30), 5);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  {
    PainterSurface::Options options;
    options.antialias = true;
    options.fullScreen = true;
    PainterSurface surface(painter, Identity(), options);
    EXPECT_TRUE(surface.isFullScreen());
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    surface.selectPenAndBrush(0xff, 3);
  }
  EXPECT_EQ(painter.pen(), pen);
  EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
  EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
  PainterSurface plain(painter, Identity());
  EXPECT_FALSE(plain.isFullScreen());
}

}  // namespace
}  // namespace quillora
