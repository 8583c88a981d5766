// gallery_window.h: GalleryWindow, the user's program files of one folder as live thumbnails, and what to do with one.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/gallery/gallery_files.h"
#include "app/gallery/gallery_host.h"
#include "app/gallery/gallery_model.h"
#include "app/views/pane_holder.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace quillora {

class GalleryView;
class MaxQLWindow;

// The window's caption.
inline constexpr const char* kGalleryTitle = "Gallery";

// Every program file of a folder, each drawn small from its program as a pane draws it, named by
// its autograph (else by its file name), sorted by date or by name. The list is read at once;
// the thumbnails are drawn afterwards, one at each pass of the event loop, only for the files in
// sight and the page after them, each under the draw time limit, and kept in memory by file,
// modification time and size. The file chosen can be loaded into a pane of the host, expanded,
// exported or signed. Thumbnails are drawn as a grid pane of the host's, alone: the window is
// their PaneHolder, answering from the host's holder. It asks its host at every activation, so
// the host must outlive it (the garden deletes it first).
class GalleryWindow : public QWidget, public ShowingPaneHolder {
  Q_OBJECT

 public:
  // How one file's thumbnail is made: drawn, or why it could not be.
  using ThumbnailDrawer = std::function<Thumbnail(const GalleryEntry& entry)>;

  GalleryWindow(QWidget* parent, std::unique_ptr<GalleryHost> host, const std::string& folder);
  ~GalleryWindow() override;

  // The folder's files listed again; thumbnails already drawn for unchanged files stay.
  void ShowFolder(const std::string& folder);
  void Reload() { ShowFolder(folder_); }
  const std::string& Folder() const { return folder_; }
  void SetOrder(GalleryModel::Order order);

  // The row chosen, or -1.
  int ChosenRow() const;
  void Choose(int row);
  // The commands on the file chosen. Load: into the pane the pane box names, one undo step of
  // the host's; a file that does not read is reported and changes nothing.
  void LoadIntoPane();
  // The expanded view of the file's program (a window of its own).
  MaxQLWindow* ExpandChosen();
  void ExportChosen();
  // The source file's autograph card; its name is read again afterwards. Not for a picture,
  // whose autograph the card could not write back without spoiling it.
  void AutographChosen();
  // The folder chosen in a dialog.
  void ChooseFolder();

  // Draws the next thumbnail due, if any; false when none is. The event loop calls it while
  // thumbnails are due; tests may too.
  bool DrawNextThumbnail();
  // Whether every file in sight has its thumbnail.
  bool SightDrawn();
  // How many thumbnails have been drawn since the window was made.
  int ThumbnailsDrawn() const { return drawn_; }
  // Thumbnails are made by this from now on (the default runs the file's program).
  void SetThumbnailDrawer(ThumbnailDrawer drawer) { drawer_ = std::move(drawer); }
  // The default: the file's program read and drawn, through the window as its holder.
  Thumbnail DrawThumbnail(const GalleryEntry& entry);

  GalleryModel& Model() const { return *model_; }
  GalleryView& View() const { return *view_; }
  QComboBox* SortBox() const { return sortBox_; }
  QComboBox* PaneBox() const { return paneBox_; }
  QPushButton* LoadButton() const { return load_; }

  // PaneHolder: the thumbnails are drawn as a lone grid pane of the host's, never animating.
  PaneModes Modes() const override;
  void Expand(PaneWidget& pane) override;
  void ReplaceProgram(Scrawlet& target, const Scrawlet& program, const Arrival& arrival) override;
  QWidget* DialogOwner() override { return this; }

 protected:
  PaneHolder& DrawingOwner() const override { return host_->Holder(); }
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The next row due: the first in sight without a thumbnail, else the first of the page after.
  int NextDue();
  void ScheduleDrawing();
  // The host's panes offered again; the choice follows the host's preference when that changed.
  void RefreshPanes();
  void UpdateLook();
  void UpdateButtons();
  // The chosen file's program, read into a new scrawlet; null (and reported) when it does not read.
  std::unique_ptr<Scrawlet> ReadChosen();

  std::unique_ptr<GalleryHost> host_;
  std::string folder_;
  GalleryModel* model_;
  GalleryView* view_;
  QLabel* folderLabel_;
  QLabel* countLabel_;
  QComboBox* sortBox_;
  QComboBox* paneBox_;
  QPushButton* load_;
  QPushButton* expand_;
  QPushButton* export_;
  QPushButton* autograph_;
  QTimer drawTimer_;
  ThumbnailDrawer drawer_;
  int drawn_ = 0;
  int offeredPreference_ = -1;
};

}  // namespace quillora
