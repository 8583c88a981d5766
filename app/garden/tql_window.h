// tql_window.h: the garden window: the grid of scrawlet panes, the animation timer and the breeding steps.
#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/garden/garden_screen.h"
#include "app/views/pane_holder.h"
#include "app/views/ql_window.h"
#include "drawing/scrawlet_function_set.h"
#include "drawing/tick_clock.h"
#include "engine/screen_animation.h"
#include "engine/screen_history.h"
#include "engine/scrawlet_pane.h"
#include "settings/records/an_params.h"
#include "settings/records/disp_params.h"
#include "settings/records/stored_breed_params.h"

namespace quillora {

class GardenArea;
class GardenCommands;
class GardenMenus;

// The animation timer's interval for a Delay in seconds: Delay x 1000 ms wrapped to 16 bits as
// the old timer took it (66 s gives 464 ms), but never below one tick of the time-of-day clock
// (55 ms), the fastest the old timer ran; a zero interval would spin.
int TimerInterval(int16_t delay);

// The file the interactive garden saves its screen to on exit and starts from.
inline constexpr const char* kAutoScreenFile = "SCRAWLET.SCN";
// The delivered screen a saver shows when its base screen cannot be used.
inline constexpr const char* kFallbackScreen = "STARS";

// The garden window. Its client area is a grid of panes, one per scrawlet of the screen, laid
// out column by column (cell k is in column k / rows, row k % rows). It owns the screen, the
// function set and the three settings records (stored, with the screen, when it closes), and
// breeds one generation per tick of its timer, one offspring per step: the first step at once,
// each further one from the application's idle hook through UM_BREEDSTEP. In saver mode it has
// no menu and animates from the start. The rules of the animation (what a tick breeds, how the
// panes are arranged) are its ScreenAnimation's; its panes see it only as their PaneHolder.
class TQLWindow : public QMainWindow, public PaneFactory, public PaneHolder, public AnimationView {
  Q_OBJECT

 public:
  TQLWindow(QWidget* parent, const QString& title, bool saverMode);
  ~TQLWindow() override;

  // After the window exists: seeds the generator (from the time of day unless a seed is
  // given), makes the function set and the first screen.
  virtual void SetUp(std::optional<uint32_t> seed = std::nullopt);

  // A new rows x columns screen; read from the file, or carrying the old screen's parents over
  // when the name is empty.
  void SetGrid(int rows, int columns, const std::string& fileName);
  // Takes the grid size from the file's header, then sets the grid from the file.
  void LoadScreenFile(const std::string& path);
  // Replaces the screen by the file's only when the file reads whole; otherwise the screen shown
  // stays as it was, why tells what failed, and false is returned.
  bool LoadScreen(const std::string& path, std::string& why);
  void Relayout(bool invalidate);
  // The Animate command: starts the animation, or stops it when it runs.
  void Animate();
  void StopAnimation();
  // One tick of the animation timer.
  void Tick();
  // Ends the generation in progress.
  void AbortGeneration();
  // AnimationView: the canvas, or every pane, shows only the background.
  void ClearBackground() override;
  // A menu command: runs its action; nothing when the command has none (not available).
  void Command(int command);
  // "&Autograph View...": the card of each file chosen, until the file dialog is cancelled.
  void AutographView();
  bool CommandAvailable(int command) const;
  // Zoom In (in) or Zoom Out: Scale divided or multiplied by 1.5, kept within 1..32767.
  void Zoom(bool in);
  // Sets ReverseNow from the settings that apply now.
  void UpdateReverseNow();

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
  // The paint counter's value, which it then passes.
  uint16_t NextPaintCount() { return paintCounter_++; }
  TickClock& DrawClock() const override { return *clock_; }
  // Drawings are timed by this clock from now on (tests; the real clock otherwise).
  void SetDrawClock(TickClock& clock) { clock_ = &clock; }

  // The overlapping displays' drawings, the size of the client area.
  QImage& Canvas();

  GardenScreen* Screen() const { return screen_.get(); }
  // The function set, once the window is set up.
  ScrawletFunctionSet* Functions() const { return functions_.get(); }
  QLWindow* PaneOf(int cell) const;
  // The widget behind one of this window's panes, or null.
  QLWindow* WidgetOf(const ScrawletPane* pane) const;
  QWidget* Area() const;
  GardenMenus* Menus() const { return menus_.get(); }
  // The commands of the menu and the accelerators (interactive mode only).
  GardenCommands* Commands() const { return commands_.get(); }
  bool IsAnimating() const { return animation_.Animating(); }

  // The history of the screen: each change the user makes or starts (a generation, a program
  // loaded into a pane or taken back from an editor, a grid change, a screen loaded) can be
  // undone and redone whole. Undo and Redo first stop what is being bred.
  void UndoScreen() { StepHistory(true); }
  void RedoScreen() { StepHistory(false); }
  const ScreenHistory& History() const { return history_; }
  // "&Export Picture...": what the pane under the last click shows (the first pane before any
  // click), as a PNG or SVG file.
  void ExportPicture();
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  // PaneFactory: a new pane in the client area.
  std::unique_ptr<ScrawletPane> MakePane(Scrawlet& scrawlet) override;

  // PaneHolder.
  PaneModes Modes() const override;
  const BreedParams& DrawParams() const override;
  void MutateFrom(Scrawlet& parent) override;
  void CrossFrom(Scrawlet& anchor) override;
  // Successive paints alternate the brushes, starting with "brush2".
  QCursor PaintCursor() override;
  const QPixmap& ExpandPicture() const override { return max_; }
  const QPixmap& ExpandPressedPicture() const override { return max2_; }
  QImage* OverlapCanvas() override { return &Canvas(); }
  void ShowCanvas(const QRect& area) override;
  QWidget* DialogOwner() override { return this; }
  // Keeps the screen as it was for undo, then gives the scrawlet the program.
  void ReplaceProgram(Scrawlet& target, const Scrawlet& program) override;

 signals:
  // A generation was started: kind 0 mutates the parent in parentSlot, kind 1 crosses (with
  // parentSlot the anchor, or -1).
  void GenerationStarted(int kind, int parentSlot);

 protected:
  bool event(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  // The close path: the close check (no breeding step pending, the animation stopped), then,
  // when the close goes ahead, SaveOnClose.
  void closeEvent(QCloseEvent* event) override;
  // The seconds between generations: the configured Delay.
  virtual int16_t GenerationDelay() const;
  // Notes the pane a press lands on; lets every event through.
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The user messages.
  virtual void OnMutate(Scrawlet* parent, bool fromTimer);
  virtual void OnCross(Scrawlet* anchor, bool fromTimer);
  virtual void OnBreedStep();

  // Keeps track of a new pane's widget, so that the window can lay it out.
  std::unique_ptr<ScrawletPane> Track(std::unique_ptr<QLWindow> pane);

 private:
  // Keeps the screen as it is now for undo, before a change (the interactive garden only).
  void RecordScreen();
  // What closing keeps: the interactive screen in "SCRAWLET.SCN" when "Save screen on exit?" asks
  // for it (a failure told in a box), then the sections of DispParams, BreedParams and AnParams.
  void SaveOnClose();
  void StepHistory(bool back);
  friend class GardenArea;

  // The animation, under the settings as they are now.
  ScreenAnimation& Animation() const;
  AnimationState CurrentAnimation() const;
  // Places the panes for a client area of this size.
  void SizeHandling(int width, int height);
  void PaintArea(QPainter& painter, const QRect& area);
  void AreaResized();
  // What the panes show now, as one picture of the client area.
  QImage PanesPicture();
  // Saver mode: the base screen cannot be used (these are the reasons); the delivered one
  // takes its place.
  void FallBackToStars(const std::string& fileName, const std::vector<std::string>& problems);
  std::string AutoScreenPath() const;
  // The load error message for a screen file that failed to load; a damaged auto-saved screen
  // is copied aside first (or, when that fails, kept from the exit save).
  std::string LoadFailed(const std::string& fileName);

  int16_t rows_ = 0, columns_ = 0;
  int timerId_ = 0;
  bool firstPaint_ = true;
  int breedingKind_ = 0;         // 0 mutation, 1 crossover
  std::unique_ptr<DispParams> dispParams_;
  std::unique_ptr<AnParams> anParams_;
  std::unique_ptr<StoredBreedParams> breedParams_;
  std::unique_ptr<ScrawletFunctionSet> functions_;
  std::unique_ptr<GardenScreen> screen_;
  const bool saverMode_;

  QPixmap max_, max2_;
  QCursor brush1_, brush2_;
  uint16_t paintCounter_ = 0;
  bool reverseNow_ = false;
  bool holdPanePaint_ = false;
  mutable ScreenAnimation animation_;
  // The widgets behind the panes the window made; a pane that is gone reads as null.
  std::unordered_map<const ScrawletPane*, QPointer<QLWindow>> panes_;
  ScreenHistory history_;
  bool restoringHistory_ = false;  // a grid rebuilt for undo is not itself a change
  QPointer<QLWindow> lastClickedPane_;

  GardenArea* area_ = nullptr;
  std::unique_ptr<GardenCommands> commands_;
  std::unique_ptr<GardenMenus> menus_;
  QImage canvas_;
  TickClock* clock_;
  bool keepAutoScreen_ = false;  // the auto-saved screen failed to load and could not be copied
  std::istream* fallbackScreen_ = nullptr;  // while the saver's fallback screen is read
};

}  // namespace quillora
