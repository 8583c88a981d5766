// thumbnail_cache.h: the gallery's drawn thumbnails kept in memory, by file, modification time, size and look.
#pragma once

#include <QImage>
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace quillora {

struct GalleryEntry;

// A file's thumbnail: its drawing, or why its program could not be read (then no picture).
struct Thumbnail {
  QImage picture;
  std::string damage;

  bool Damaged() const { return !damage.empty(); }
};

// What a thumbnail's drawing depends on besides its file: the display it is drawn for.
struct ThumbnailLook {
  int scale = 400;
  bool warpToWindow = true;
  bool reverseNow = false;
  int side = 0;  // the picture's width and height

  bool operator==(const ThumbnailLook&) const = default;
};

// The key of a file's thumbnail: a file changed on disk (another time or size) or a display
// changed gives another key, so a stale picture is never found.
std::string ThumbnailKey(const GalleryEntry& entry, const ThumbnailLook& look);

// The thumbnails drawn, at most capacity of them: the one used longest ago goes first.
class ThumbnailCache {
 public:
  explicit ThumbnailCache(std::size_t capacity) : capacity_(capacity) {}

  // The thumbnail under the key, now the most recently used; null when there is none.
  const Thumbnail* Find(const std::string& key);
  void Put(const std::string& key, Thumbnail thumbnail);
  std::size_t Size() const { return index_.size(); }

 private:
  using Item = std::pair<std::string, Thumbnail>;
  std::size_t capacity_;
  std::list<Item> recent_;  // most recently used first
  std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

}  // namespace quillora
