// gallery_model.cpp: the gallery's list of files, its two orders and its thumbnails.
#include "app/gallery/gallery_model.h"

#include <QCollator>
#include <QString>
#include <algorithm>

namespace quillora {

GalleryModel::GalleryModel(QObject* parent) : QAbstractListModel(parent) {}

void GalleryModel::TakeFromCache(Item& item) {
  const Thumbnail* cached = cache_.Find(ThumbnailKey(item.entry, look_));
  item.thumbnail = cached != nullptr ? std::optional<Thumbnail>(*cached) : std::nullopt;
}

void GalleryModel::SetEntries(std::vector<GalleryEntry> entries) {
  beginResetModel();
  items_.clear();
  items_.reserve(entries.size());
  for (GalleryEntry& entry : entries) {
    items_.push_back({std::move(entry), std::nullopt});
    TakeFromCache(items_.back());
  }
  Sort();
  endResetModel();
}

void GalleryModel::SetOrder(Order order) {
  if (order == order_) return;
  beginResetModel();
  order_ = order;
  Sort();
  endResetModel();
}

void GalleryModel::SetLook(const ThumbnailLook& look) {
  if (look == look_) return;
  look_ = look;
  for (Item& item : items_) TakeFromCache(item);
  if (!items_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

void GalleryModel::Sort() {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  collator.setNumericMode(true);
  // Ties go by path, so the order never depends on the folder's listing.
  if (order_ == Order::kByDate) {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      if (a.entry.modified != b.entry.modified) return a.entry.modified > b.entry.modified;
      return a.entry.path < b.entry.path;
    });
    return;
  }
  std::vector<std::pair<QString, Item>> named;
  named.reserve(items_.size());
  for (Item& item : items_) named.emplace_back(QString::fromStdString(item.entry.name), std::move(item));
  std::sort(named.begin(), named.end(), [&collator](const auto& a, const auto& b) {
    if (const int order = collator.compare(a.first, b.first); order != 0) return order < 0;
    return a.second.entry.path < b.second.entry.path;
  });
  for (std::size_t k = 0; k < named.size(); ++k) items_[k] = std::move(named[k].second);
}

int GalleryModel::RowOf(const std::string& path) const {
  for (std::size_t k = 0; k < items_.size(); ++k)
    if (items_[k].entry.path == path) return static_cast<int>(k);
  return -1;
}

GalleryModel::ThumbnailState GalleryModel::StateOf(int row) const {
  const std::optional<Thumbnail>& thumbnail = items_[static_cast<std::size_t>(row)].thumbnail;
  if (!thumbnail) return kPending;
  return thumbnail->Damaged() ? kDamaged : kDrawn;
}

void GalleryModel::SetThumbnail(int row, Thumbnail thumbnail) {
  if (row < 0 || row >= rowCount()) return;
  Item& item = items_[static_cast<std::size_t>(row)];
  cache_.Put(ThumbnailKey(item.entry, look_), thumbnail);
  item.thumbnail = std::move(thumbnail);
  emit dataChanged(index(row), index(row));
}

void GalleryModel::Reread(int row) {
  if (row < 0 || row >= rowCount()) return;
  Item& item = items_[static_cast<std::size_t>(row)];
  GalleryEntry entry;
  if (!ReadGalleryEntry(item.entry.path, entry)) {
    beginRemoveRows(QModelIndex(), row, row);
    items_.erase(items_.begin() + row);
    endRemoveRows();
    return;
  }
  const bool renamed = entry.name != item.entry.name;
  item.entry = std::move(entry);
  TakeFromCache(item);
  if (renamed && order_ == Order::kByName) {
    // The new name has its own place in the order.
    beginResetModel();
    Sort();
    endResetModel();
    return;
  }
  emit dataChanged(index(row), index(row));
}

int GalleryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant GalleryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Item& item = items_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(item.entry.name);
    case Qt::ToolTipRole: {
      QString tip = QString::fromStdString(item.entry.path);
      if (item.thumbnail && item.thumbnail->Damaged())
        tip += QStringLiteral("\n") + QString::fromStdString(item.thumbnail->damage);
      return tip;
    }
    case kPathRole: return QString::fromStdString(item.entry.path);
    case kStateRole: return static_cast<int>(StateOf(index.row()));
    case kPictureRole: return item.thumbnail ? item.thumbnail->picture : QImage();
    default: return {};
  }
}

}  // namespace quillora
