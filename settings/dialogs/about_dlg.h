// about_dlg.h: "About Quillora", the about box with the "about" bitmap, and the routine that draws a bitmap stretched.
#pragma once

#include <QDialog>
#include <QPixmap>

class QPainter;
class QPushButton;

namespace quillora {

// Copies the whole bitmap, stretched, into the rectangle (x, y, width, height) given in the
// painter's logical units, replacing what was there (a plain copy, no blending).
void DrawBitmapStretched(QPainter& painter, const QPixmap& bitmap, int x, int y, int width, int height);

// Shows the "about" bitmap (":/images/about.png", 300 by 360 pixels) from the client area's top
// left corner, with the OK button below it. The bitmap is loaded when the box is built.
class AboutDlg : public QDialog {
 public:
  static constexpr int kBitmapWidth = 300;
  static constexpr int kBitmapHeight = 360;

  explicit AboutDlg(QWidget* parent = nullptr);

  const QPixmap& Bitmap() const { return bitmap_; }
  QPushButton* OkButton() const { return okButton_; }  // 1

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap bitmap_;
  QPushButton* okButton_;
};

}  // namespace quillora
