// max_ql_window.h: the expanded view: one scrawlet's copy over the whole desktop, zoomed, printed and edited.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

#include <QWidget>

#include "app/views/pane_drawing.h"
#include "engine/scrawlet_pane.h"

class QMenuBar;
class QPushButton;
class QScreen;

namespace quillora {

class AncestryWindow;
class PaneHolder;
class PaneWidget;
class Scrawlet;

// What the view is opened with besides its scrawlet.
struct ExpandedViewSettings {
  QRect desktop;                  // the view covers it, with its frame when it has one
  bool buttonsOnExpanded = true;  // the button row; otherwise a caption and the menu "Menu_2"
  bool writeParentheses = false;  // the source editor's layout
};

// MaxQLWindow is a window of its own over the desktop. It shows and owns a copy of a grid
// scrawlet and paints it with a pane's drawing, expanded: under Full Screen Timeout, the
// hourglass while it paints; the copy's pane is the view, so its source editors draw into it. It zooms its own scale
// (the grid's Scale stays), prints, and opens source editors on the copy. Closing it takes an edited program into the
// grid scrawlet when the user says so, and always leaves the grid scrawlet marked as a parent.
class MaxQLWindow : public QWidget, public ScrawletPane {
 public:
  // Child ids of the buttons, and the commands of the menu "Menu_2".
  enum Command : int {
    kOk = 20,
    kPrint = 21,
    kZoomIn = 22,
    kZoomOut = 23,
    kExport = 24,
    kAncestry = 25,
    kExitCommand = 101,
    kSourceCommand = 102,
    kPrintCommand = 103,
    kZoomInCommand = 104,
    kZoomOutCommand = 105,
    kExportCommand = 106,
    kAncestryCommand = 107,
  };

  // Opening the view leaves a generation in progress unfinished: no breeding steps run.
  // The view is a window of its own, owned by the holder's dialog owner (the main window).
  MaxQLWindow(PaneHolder& holder, std::unique_ptr<Scrawlet> copy, Scrawlet& gridScrawlet, PaneWidget* gridPane,
              const ExpandedViewSettings& settings);
  ~MaxQLWindow() override;

  // The button or menu command with this id.
  void RunCommand(int id);
  void ZoomIn();
  void ZoomOut();
  void Print();
  // The copy as a PNG or SVG file, at the view's size, zoom and colours unless changed.
  void ExportPicture();
  // A source editor on the copy, beside the view.
  void OpenSource();
  // "Ancestry": the grid scrawlet's ancestors the history still holds, any of which can be taken
  // back into its pane; the view then shows the program taken back. One window per view.
  void ShowAncestry();
  AncestryWindow* Ancestry() const;

  // The view's own drawing area: below the menu, when there is one.
  QRect ClientRect() const;
  QPushButton* ViewButton(int id) const;
  QMenuBar* Menu() const { return menu_; }

  Scrawlet& Shown() const { return *copy_; }
  const PaneDrawing& Drawing() const { return drawing_; }
  float Scale() const { return drawing_.Place().scale; }

  // ScrawletPane: the copy's pane. It is never a parent's and never covers the garden.
  void Repaint() override;
  void RefreshMarks() override {}
  void ShowScrawlet(Scrawlet&) override { update(); }
  void CoverMainWindow() override {}

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildButtons(const QRect& desktop);
  void BuildMenu();
  // The close check's take-over of the edited program; false when it does not fit.
  bool TakeEditedProgram();

  PaneHolder& holder_;
  std::unique_ptr<Scrawlet> copy_;
  PaneDrawing drawing_;
  Scrawlet* gridScrawlet_;
  QPointer<PaneWidget> gridPane_;  // the grid scrawlet lives exactly as long as its pane
  bool writeParentheses_;
  std::vector<std::pair<int, QPushButton*>> buttons_;
  QMenuBar* menu_ = nullptr;
  QPointer<AncestryWindow> ancestry_;
};

// Expands a pane: a view of a copy of the scrawlet it shows, as the holder's modes say: over the
// pane's whole screen without a frame, or maximised with its frame in the screen's available area
// (without the desktop's panels). Nothing while an animation runs.
MaxQLWindow* OpenExpandedView(PaneHolder& holder, PaneWidget& gridPane);

// Shows the view of this copy on the screen given (the primary one when null), placed as
// OpenExpandedView places it; gridPane, when given, is the pane it was expanded from, and grid the
// scrawlet an edit goes back to.
MaxQLWindow* ShowExpandedView(PaneHolder& holder, std::unique_ptr<Scrawlet> copy, Scrawlet& grid, PaneWidget* gridPane,
                              const QScreen* screen);

// Where the view's buttons stand on a desktop W x H: each 60 x 20 at y = H - 25, the k-th of n
// at x = k W / (n + 1).
QRect ExpandedButtonPlace(int index, int count, QSize desktop);
// Where "Ancestry" stands beside a row of count buttons, which keep their places: in the middle of
// the space before the first.
QRect AncestryButtonPlace(int count, QSize desktop);

}  // namespace quillora
