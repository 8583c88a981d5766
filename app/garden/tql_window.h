// tql_window.h: the garden window: the grid of scrawlet panes, its menus, its painting and its close path.
#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/garden/garden_breeder.h"
#include "app/views/pane_holder.h"
#include "app/views/ql_window.h"
#include "drawing/tick_clock.h"
#include "settings/records/an_params.h"
#include "settings/records/disp_params.h"
#include "settings/records/stored_breed_params.h"

namespace quillora {

class GardenArea;
class GardenCommands;
class GardenMenus;

// The file the interactive garden saves its screen to on exit and starts from.
inline constexpr const char* kAutoScreenFile = "SCRAWLET.SCN";

// The garden window. Its client area is a grid of panes, one per scrawlet of the screen, laid
// out column by column (cell k is in column k / rows, row k % rows). The screen itself, its
// loading, its breeding and its history are its GardenBreeder's; the window owns the three
// settings records (stored when it closes), lays the panes out, paints what lies between and
// behind them, and carries the menus. Its panes see it only as their PaneHolder. The screen
// saver's windows are made on it (app/saver/): what a saver does differently they say through
// the protected hooks below.
class TQLWindow : public QMainWindow, public PaneHolder, private GardenHost {
  Q_OBJECT

 public:
  // The interactive garden, with its menus, two thirds of the screen at its top left.
  TQLWindow(QWidget* parent, const QString& title);
  ~TQLWindow() override;

  // After the window exists: seeds the generator (from the time of day unless a seed is
  // given), makes the function set and the first screen.
  virtual void SetUp(std::optional<uint32_t> seed = std::nullopt);

  // The screen, its loading, breeding and history.
  GardenBreeder& Breeder() { return breeder_; }
  const GardenBreeder& Breeder() const { return breeder_; }
  GardenScreen* Screen() const { return breeder_.Screen(); }
  bool IsAnimating() const { return breeder_.Animating(); }

  // Replaces the screen by the file's only when the file reads whole; otherwise the screen shown
  // stays as it was, why tells what failed, and false is returned.
  bool LoadScreen(const std::string& path, std::string& why);
  // The same for a screen file's text (the one a picture of a screen carries).
  bool LoadScreenText(const std::string& text, std::string& why);
  void Relayout(bool invalidate);
  // A menu command: runs its action; nothing when the command has none (not available).
  void Command(int command);
  bool CommandAvailable(int command) const;
  // "&Autograph View...": the card of each file chosen, until the file dialog is cancelled.
  void AutographView();
  // "&Export Picture...": what a pane shows, as a PNG or SVG file. The dialog names the cell and
  // shows its picture; it opens on the pane under the last click (before any click, on the first
  // parent in reading order, else on the first cell) and offers every other cell.
  void ExportPicture();
  // Zoom In (in) or Zoom Out: Scale divided or multiplied by 1.5, kept within 1..32767.
  void Zoom(bool in);
  // Sets ReverseNow from the settings that apply now.
  void UpdateReverseNow();
  // AnimationView: the canvas, or every pane, shows only the background.
  void ClearBackground() override;

  // What the panes read.
  DispParams& Disp() const { return *dispParams_; }
  AnParams& An() const { return *anParams_; }
  StoredBreedParams& Breed() const { return *breedParams_; }
  bool ReverseNow() const { return reverseNow_; }
  bool HideParentsOn() const { return anParams_->HideParents != 0; }
  // The panes cover the whole client area and their drawings pile up on the canvas.
  bool PanesOverlap() const;
  // The solo display: one pane covers the client area and shows each offspring.
  bool SoloOn() const;
  QColor BackgroundColor() const;
  TickClock& DrawClock() const override { return *clock_; }
  // Drawings are timed by this clock from now on (tests; the real clock otherwise).
  void SetDrawClock(TickClock& clock) { clock_ = &clock; }

  // The overlapping displays' drawings, the size of the client area.
  QImage& Canvas();

  QLWindow* PaneOf(int cell) const;
  // The pane the last press landed on, or null (before any, or when it is gone).
  QLWindow* LastClickedPane() const { return lastClickedPane_.data(); }
  // The widget behind one of this window's panes, or null.
  QLWindow* WidgetOf(const ScrawletPane* pane) const;
  QWidget* Area() const;
  GardenMenus* Menus() const { return menus_.get(); }
  // The commands of the menu and the accelerators (interactive mode only).
  GardenCommands* Commands() const { return commands_.get(); }

  // PaneFactory: a new pane in the client area.
  std::unique_ptr<ScrawletPane> MakePane(Scrawlet& scrawlet) override;

  // PaneHolder.
  PaneModes Modes() const override;
  const BreedParams& DrawParams() const override;
  void MutateFrom(Scrawlet& parent) override;
  void CrossFrom(Scrawlet& anchor) override;
  void LoadProgram(Scrawlet& target) override;
  void SaveProgram(Scrawlet& source, float scale) override;
  void Expand(PaneWidget& pane) override;
  // Successive paints alternate the brushes, starting with "brush2".
  QCursor PaintCursor() override;
  const QPixmap& ExpandPicture() const override { return max_; }
  const QPixmap& ExpandPressedPicture() const override { return max2_; }
  QImage* OverlapCanvas() override { return &Canvas(); }
  void ShowCanvas(const QRegion& area) override;
  QWidget* DialogOwner() override { return this; }
  // Keeps the screen as it was for undo, then gives the scrawlet the program and its record.
  void ReplaceProgram(Scrawlet& target, const Scrawlet& program, const Arrival& arrival) override;
  using PaneHolder::ReplaceProgram;
  std::vector<AncestryStep> Ancestry(const Scrawlet& scrawlet) const override { return breeder_.Ancestry(scrawlet); }
  // The interactive garden's panes take dropped programs while no animation runs.
  bool TakesDroppedPrograms() const override;

 signals:
  // A generation was started: kind 0 mutates the parent in parentSlot, kind 1 crosses (with
  // parentSlot the anchor, or -1).
  void GenerationStarted(int kind, int parentSlot);

 protected:
  // A window without menus whose animations run under these settings (a screen saver's).
  TQLWindow(QWidget* parent, const QString& title, std::unique_ptr<AnParams> animationSettings);

  // The first screen, once the function set exists: the one saved on exit (the delivered STARS
  // on the first start), else a new screen on the display's grid.
  virtual void StartScreen();
  // What closing keeps besides the settings: the screen in "SCRAWLET.SCN" when "Save screen on
  // exit?" asks for it (a failure reported).
  virtual void KeepScreenOnClose();
  // Whether the window shows black with white drawings now: the animation's Reverse Video while
  // it runs, the display's otherwise.
  virtual bool ReverseVideoNow() const;
  // Called before each paint of the client area.
  virtual void AboutToPaintArea() {}
  // Whether the overlapping displays hold the panes' paints until a generation is complete.
  virtual bool HoldsPanesWhileOverlapBreeds() const { return false; }
  // The seconds between generations: the configured Delay.
  int16_t GenerationDelay() const override;

  bool event(QEvent* event) override;
  // The close path: the close check (no breeding step pending, the animation stopped), then,
  // when the close goes ahead, the screen and the settings are kept.
  void closeEvent(QCloseEvent* event) override;
  // A screen file, or a picture of a whole screen, dropped on the interactive garden is loaded
  // as Load Screen loads one.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Notes the pane a press lands on; lets every event through.
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Keeps track of a new pane's widget, so that the window can lay it out.
  std::unique_ptr<ScrawletPane> Track(std::unique_ptr<QLWindow> pane);

 private:
  friend class GardenArea;

  // GardenHost.
  void ScreenReplaced() override;
  void AnimationStarting(const DisplayRule& rule) override;
  void AnimationStarted(const DisplayRule& rule) override;
  void AnimationStopped(const DisplayRule& rule) override;
  void GenerationBred() override;
  void HistoryChanged() override;
  void NewGeneration(int kind, int parentSlot) override { emit GenerationStarted(kind, parentSlot); }

  void InstallMenus();
  // Binds every command of "MENU_1" that works to its action on this window (garden_commands.cpp;
  // a command that comes to work later gets its line there).
  void BindCommands(GardenCommands& commands);
  // Places the panes for a client area of this size.
  void SizeHandling(int width, int height);
  void PaintArea(QPainter& painter, const QRegion& area);
  void AreaResized();
  // What the panes show now, as one picture of the client area.
  QImage PanesPicture();
  std::string AutoScreenPath() const;
  // The messages for the auto-saved screen that failed to load; a damaged file is copied aside
  // first (or, when that fails, kept from the exit save).
  void ReportAutoScreenFailure(const std::string& fileName, const LoadResult& result);

  std::unique_ptr<DispParams> dispParams_;
  std::unique_ptr<AnParams> anParams_;
  std::unique_ptr<StoredBreedParams> breedParams_;

  QPixmap max_, max2_;
  QCursor brush1_, brush2_;
  uint16_t paintCounter_ = 0;
  bool reverseNow_ = false;
  bool holdPanePaint_ = false;
  // What the window showed when an animation was about to start.
  bool reverseBeforeAnimation_ = false;
  QImage pictureBeforeAnimation_;
  // The widgets behind the panes the window made; a pane that is gone reads as null.
  std::unordered_map<const ScrawletPane*, QPointer<QLWindow>> panes_;
  // The screen the drag over the window offers, found when it entered; empty for none.
  std::string offeredScreen_;
  QPointer<QLWindow> lastClickedPane_;

  GardenArea* area_ = nullptr;
  std::unique_ptr<GardenCommands> commands_;
  std::unique_ptr<GardenMenus> menus_;
  QImage canvas_;
  TickClock* clock_;
  bool keepAutoScreen_ = false;  // the auto-saved screen failed to load and could not be copied
  // Last, so that it goes first: the screen's panes before the window's parts they live in.
  GardenBreeder breeder_;
};

}  // namespace quillora
