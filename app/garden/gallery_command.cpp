// gallery_command.cpp: the garden as the gallery's host: its panes named, chosen and loaded through the garden.
#include "app/garden/gallery_command.h"

#include <filesystem>

#include <memory>
#include <vector>

#include "app/gallery/gallery_host.h"
#include "app/gallery/gallery_window.h"
#include "app/garden/tql_window.h"
#include "app/views/export_picture_dlg.h"
#include "engine/scrawlet.h"

namespace quillora {

namespace {

class GardenGalleryHost : public GalleryHost {
 public:
  explicit GardenGalleryHost(TQLWindow& garden) : garden_(garden) {}

  PaneHolder& Holder() override { return garden_; }
  std::unique_ptr<Scrawlet> NewScrawlet() override {
    return std::make_unique<Scrawlet>(garden_.Breed(), *garden_.Breeder().Functions());
  }
  std::vector<QString> PaneNames() override {
    std::vector<QString> names;
    for (const int cell : Cells()) {
      const QLWindow* pane = garden_.PaneOf(cell);
      names.push_back(CellName(pane->Row(), pane->Column(), pane->Shown().IsParent()));
    }
    return names;
  }
  int PreferredPane() override {
    const std::vector<int> cells = Cells();
    int firstParent = -1;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const QLWindow* pane = garden_.PaneOf(cells[k]);
      if (pane == garden_.LastClickedPane()) return static_cast<int>(k);
      if (firstParent < 0 && pane->Shown().IsParent()) firstParent = static_cast<int>(k);
    }
    return std::max(firstParent, 0);
  }
  bool LoadInto(int pane, const Scrawlet& program, const std::string& path) override {
    const std::vector<int> cells = Cells();
    if (pane < 0 || pane >= static_cast<int>(cells.size())) return false;
    QLWindow* widget = garden_.PaneOf(cells[static_cast<std::size_t>(pane)]);
    // As a pane's "L" does: the screen kept for undo, the program put in, the pane drawn again.
    garden_.ReplaceProgram(widget->Shown(), program, Arrival::Loaded(std::filesystem::path(path).filename().string()));
    widget->Invalidate();
    return true;
  }
  QSize PaneSize() override {
    const std::vector<int> cells = Cells();
    return cells.empty() ? QSize(400, 300) : garden_.PaneOf(cells.front())->size();
  }
  void StopAnimation() override { garden_.Breeder().StopAnimation(); }

 private:
  // The cells that have a pane, in reading order (row by row), as the export dialog offers them.
  std::vector<int> Cells() const {
    std::vector<int> cells;
    const int rows = garden_.Breeder().Rows(), columns = garden_.Breeder().Columns();
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        if (garden_.PaneOf(c * rows + r) != nullptr) cells.push_back(c * rows + r);
    return cells;
  }

  TQLWindow& garden_;
};

}  // namespace

GalleryWindow* OpenGallery(TQLWindow& window) {
  if (window.Breeder().Functions() == nullptr) return nullptr;
  auto* gallery = window.findChild<GalleryWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (gallery == nullptr)
    gallery = new GalleryWindow(&window, std::make_unique<GardenGalleryHost>(window), DefaultGalleryFolder());
  else
    gallery->Reload();
  gallery->show();
  gallery->raise();
  gallery->activateWindow();
  return gallery;
}

}  // namespace quillora
