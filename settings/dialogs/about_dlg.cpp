// about_dlg.cpp: the about box's layout and painting, and stretched bitmap drawing.
#include "settings/dialogs/about_dlg.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace quillora {

void DrawBitmapStretched(QPainter& painter, const QPixmap& bitmap, int x, int y, int width, int height) {
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);  // a plain source copy
  painter.drawPixmap(QRect(x, y, width, height), bitmap, bitmap.rect());
  painter.restore();
}

AboutDlg::AboutDlg(QWidget* parent)
    : QDialog(parent),
      bitmap_(QStringLiteral(":/images/about.png")),
      okButton_(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(QStringLiteral("About Quillora"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, layout->contentsMargins().bottom());
  layout->addSpacerItem(new QSpacerItem(kBitmapWidth, kBitmapHeight, QSizePolicy::Fixed, QSizePolicy::Fixed));
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawBitmapStretched(painter, bitmap_, 0, 0, kBitmapWidth, kBitmapHeight);
}

}  // namespace quillora
