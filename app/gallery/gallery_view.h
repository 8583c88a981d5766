// gallery_view.h: GalleryView, the gallery's icon list, which tells which of its rows are in sight.
#pragma once

#include <QListView>
#include <functional>

namespace quillora {

// The rows in sight, first and last (last < first when none is).
struct VisibleRows {
  int first = 0;
  int last = -1;

  int Count() const { return last - first + 1; }
};

// A list of thumbnails in icon mode: fixed cells laid out left to right and wrapped, scrolled
// by the pixel. Whenever what is in sight may have changed (laid out, scrolled, resized) it calls
// its sight hook.
class GalleryView : public QListView {
 public:
  explicit GalleryView(QWidget* parent = nullptr);

  void SetSightHook(std::function<void()> hook) { sightHook_ = std::move(hook); }
  // The rows whose cells show in the viewport now, after any layout still due.
  VisibleRows RowsInSight();

 protected:
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SightChanged() const {
    if (sightHook_) sightHook_();
  }
  std::function<void()> sightHook_;
};

}  // namespace quillora
