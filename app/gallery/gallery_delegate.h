// gallery_delegate.h: GalleryDelegate, one cell of the gallery: the thumbnail in a pane's frame, the name below.
#pragma once

#include <QSize>
#include <QStyledItemDelegate>

namespace quillora {

// A cell: the thumbnail framed like a pane (grey until drawn, a damaged file's crossed out and
// marked so), the file's name under it, elided to the cell's width, highlighted when chosen.
class GalleryDelegate : public QStyledItemDelegate {
 public:
  // The framed thumbnail's side; the picture itself is one pixel in from each side.
  static constexpr int kFrameSide = 120;
  static constexpr int kPictureSide = kFrameSide - 2;
  // The whole cell: the frame, a margin around it and a line of text below.
  static QSize CellSize(const QFontMetrics& metrics);

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace quillora
