// gallery_view.cpp: the rows of the icon list in sight, found by a binary search over their cells.
#include "app/gallery/gallery_view.h"

namespace quillora {

GalleryView::GalleryView(QWidget* parent) : QListView(parent) {
  setViewMode(QListView::IconMode);
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

VisibleRows GalleryView::RowsInSight() {
  VisibleRows rows;
  if (model() == nullptr) return rows;
  executeDelayedItemsLayout();
  const int count = model()->rowCount(rootIndex());
  const QRect sight = viewport()->rect();
  // Cells flow left to right and wrap, so their bottoms never decrease along the rows: the first
  // row in sight is the first whose cell reaches below the viewport's top.
  int low = 0, high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (visualRect(model()->index(middle, 0, rootIndex())).bottom() < sight.top())
      low = middle + 1;
    else
      high = middle;
  }
  rows.first = low;
  rows.last = low - 1;
  for (int row = low; row < count; ++row) {
    const QRect cell = visualRect(model()->index(row, 0, rootIndex()));
    if (cell.isEmpty() || cell.top() > sight.bottom()) break;
    rows.last = row;
  }
  return rows;
}

void GalleryView::updateGeometries() {
  QListView::updateGeometries();
  SightChanged();
}

void GalleryView::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  SightChanged();
}

void GalleryView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  SightChanged();
}

}  // namespace quillora
