// about_dlg_test.cpp: stretched bitmap drawing pixel by pixel, and the about box with its bitmap.
#include "settings/dialogs/about_dlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

namespace quillora {
namespace {

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255);
const QRgb kClear = qRgba(0, 0, 0, 0);  // fully transparent: a copy puts it in, blending would keep what was there
const QRgb kGrey = qRgb(128, 128, 128);

// A 2 x 2 bitmap: red, green on top; blue, clear below.
QPixmap FourColours() {
  QImage image(2, 2, QImage::Format_ARGB32);
  image.setPixel(0, 0, kRed);
  image.setPixel(1, 0, kGreen);
  image.setPixel(0, 1, kBlue);
  image.setPixel(1, 1, kClear);
  return QPixmap::fromImage(image);
}

// The colour the 2 x 2 bitmap puts at (x, y) when stretched over the device rectangle.
QRgb Expected(int x, int y, const QRect& device) {
  if (!device.contains(x, y)) return kGrey;
  const int column = (x - device.left()) * 2 / device.width(), row = (y - device.top()) * 2 / device.height();
  const QRgb colours[2][2] = {{kRed, kGreen}, {kBlue, kClear}};
  return colours[row][column];
}

TEST(DrawBitmapStretched, CopiesTheWholeBitmapIntoTheLogicalRectangle) {
  struct Case {
    const char* name;
    qreal scale;  // logical to device units
    QRect logical;
    QRect device;
  };
  const Case cases[] = {
      {"device units", 1, QRect(2, 1, 4, 6), QRect(2, 1, 4, 6)},
      {"logical units twice the device's", 2, QRect(1, 1, 3, 2), QRect(2, 2, 6, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage target(10, 10, QImage::Format_ARGB32);
    target.fill(kGrey);
    {
      QPainter painter(&target);
      painter.scale(c.scale, c.scale);
      DrawBitmapStretched(painter, FourColours(), c.logical.x(), c.logical.y(), c.logical.width(), c.logical.height());
      EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);  // left as it was
    }
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) EXPECT_EQ(target.pixel(x, y), Expected(x, y, c.device)) << x << "," << y;
  }
}

TEST(AboutDlg, ShowsTheAboutBitmapFromTheTopLeftCornerAndClosesWithOk) {
  AboutDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), "About Quillora");
  ASSERT_FALSE(dialog.Bitmap().isNull());
  EXPECT_EQ(dialog.Bitmap().size(), QSize(300, 360));
  EXPECT_EQ(dialog.OkButton()->text(), "OK");
  EXPECT_TRUE(dialog.OkButton()->isDefault());
  dialog.show();
  EXPECT_GE(dialog.width(), 300);
  EXPECT_GE(dialog.OkButton()->geometry().top(), 360);  // the button leaves the picture whole

  const QImage shown = dialog.grab(QRect(0, 0, 300, 360)).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage bitmap = dialog.Bitmap().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(shown == bitmap);

  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace quillora
