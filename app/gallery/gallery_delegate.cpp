// gallery_delegate.cpp: painting a cell of the gallery.
#include "app/gallery/gallery_delegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/gallery/gallery_model.h"
#include "platform/pane_painter.h"

namespace quillora {

namespace {

constexpr int kMargin = 6;
const QColor kPendingColor(224, 224, 224);
const QColor kDamagedColor(250, 228, 228);
const QColor kDamagedInk(176, 32, 32);

}  // namespace

QSize GalleryDelegate::CellSize(const QFontMetrics& metrics) {
  return {kFrameSide + 2 * kMargin, kFrameSide + 3 * kMargin + metrics.height()};
}

QSize GalleryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return CellSize(option.fontMetrics);
}

void GalleryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  const QRect cell = option.rect;
  const bool chosen = (option.state & QStyle::State_Selected) != 0;
  if (chosen) painter->fillRect(cell, option.palette.highlight());

  const QRect frame(cell.x() + (cell.width() - kFrameSide) / 2, cell.y() + kMargin, kFrameSide, kFrameSide);
  const QRect picture = PaintPaneBorder(*painter, frame);
  switch (index.data(GalleryModel::kStateRole).toInt()) {
    case GalleryModel::kDrawn:
      painter->drawImage(picture, index.data(GalleryModel::kPictureRole).value<QImage>());
      break;
    case GalleryModel::kDamaged:
      painter->fillRect(picture, kDamagedColor);
      painter->setPen(QPen(kDamagedInk, 2));
      painter->drawLine(picture.topLeft(), picture.bottomRight());
      painter->drawLine(picture.topRight(), picture.bottomLeft());
      painter->fillRect(QRect(picture.left(), picture.center().y() - 10, picture.width(), 20), kDamagedColor);
      painter->drawText(picture, Qt::AlignCenter, QStringLiteral("Damaged"));
      break;
    default: painter->fillRect(picture, kPendingColor); break;
  }

  const QRect text(cell.x() + 2, frame.bottom() + kMargin, cell.width() - 4, option.fontMetrics.height());
  painter->setPen(option.palette.color(chosen ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(option.font);
  const QString name = index.data(Qt::DisplayRole).toString();
  painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                    option.fontMetrics.elidedText(name, Qt::ElideMiddle, text.width()));
  if (option.state & QStyle::State_HasFocus) {
    painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1, Qt::DotLine));
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

}  // namespace quillora
