// thumbnail_cache.cpp: a least-recently-used store of the gallery's thumbnails.
#include "app/gallery/thumbnail_cache.h"

#include "app/gallery/gallery_files.h"

namespace quillora {

std::string ThumbnailKey(const GalleryEntry& entry, const ThumbnailLook& look) {
  // The path comes last, so no path can make two keys alike.
  return std::to_string(entry.modified) + ' ' + std::to_string(entry.size) + ' ' + std::to_string(look.scale) + ' ' +
         (look.warpToWindow ? 'w' : '-') + (look.reverseNow ? 'r' : '-') + ' ' + std::to_string(look.side) + ' ' +
         entry.path;
}

const Thumbnail* ThumbnailCache::Find(const std::string& key) {
  const auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  recent_.splice(recent_.begin(), recent_, found->second);
  return &found->second->second;
}

void ThumbnailCache::Put(const std::string& key, Thumbnail thumbnail) {
  if (capacity_ == 0) return;
  if (const auto found = index_.find(key); found != index_.end()) {
    found->second->second = std::move(thumbnail);
    recent_.splice(recent_.begin(), recent_, found->second);
    return;
  }
  recent_.emplace_front(key, std::move(thumbnail));
  index_[key] = recent_.begin();
  if (index_.size() > capacity_) {
    index_.erase(recent_.back().first);
    recent_.pop_back();
  }
}

}  // namespace quillora
