// gallery_model.h: GalleryModel, the gallery's files in the order chosen, each with its thumbnail once drawn.
#pragma once

#include <QAbstractListModel>
#include <optional>
#include <vector>

#include "app/gallery/gallery_files.h"
#include "app/gallery/thumbnail_cache.h"

namespace quillora {

// The files of the gallery, sorted newest first or by name, and their thumbnails: a file's
// thumbnail is pending until it is drawn (or found in the cache), then drawn or damaged. Every
// thumbnail set is kept in the cache, so a file listed again, or sorted elsewhere, keeps it.
class GalleryModel : public QAbstractListModel {
 public:
  enum Role : int {
    kPathRole = Qt::UserRole + 1,  // QString
    kStateRole,                    // int: a ThumbnailState
    kPictureRole,                  // QImage, null unless drawn
  };
  enum ThumbnailState : int { kPending = 0, kDrawn = 1, kDamaged = 2 };
  enum class Order { kByDate, kByName };

  // The most thumbnails kept in memory: a thousand files with room to scroll back and forth.
  static constexpr std::size_t kCacheCapacity = 2000;

  explicit GalleryModel(QObject* parent = nullptr);

  // The files shown from now on, in the order chosen; thumbnails cached for them are shown at once.
  void SetEntries(std::vector<GalleryEntry> entries);
  void SetOrder(Order order);
  Order CurrentOrder() const { return order_; }
  // The display thumbnails are drawn for; another one makes them pending (unless cached for it).
  void SetLook(const ThumbnailLook& look);
  const ThumbnailLook& Look() const { return look_; }

  const GalleryEntry& Entry(int row) const { return items_[static_cast<std::size_t>(row)].entry; }
  // The row of the file, or -1.
  int RowOf(const std::string& path) const;
  ThumbnailState StateOf(int row) const;
  void SetThumbnail(int row, Thumbnail thumbnail);
  // The file's entry read again (after its autograph was written): its name, and its thumbnail
  // pending when the file changed, its place in the order by name when renamed. A file that is
  // gone leaves the list.
  void Reread(int row);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  struct Item {
    GalleryEntry entry;
    std::optional<Thumbnail> thumbnail;
  };
  void Sort();
  void TakeFromCache(Item& item);

  std::vector<Item> items_;
  Order order_ = Order::kByDate;
  ThumbnailLook look_;
  ThumbnailCache cache_{kCacheCapacity};
};

}  // namespace quillora
