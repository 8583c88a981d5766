// garden_breeder.h: GardenBreeder, the screen a garden window shows: its grid, its one load path, its breeding steps
// and timer, and its history.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/garden/garden_screen.h"
#include "drawing/scrawlet_function_set.h"
#include "engine/ancestry.h"
#include "engine/lineage.h"
#include "engine/load_result.h"
#include "engine/scrawlet_pane.h"
#include "engine/screen_animation.h"
#include "engine/screen_history.h"

namespace quillora {

class AnParams;
class DispParams;
class StoredBreedParams;

// The animation timer's interval for a Delay in seconds: Delay x 1000 ms wrapped to 16 bits
// (66 s gives 464 ms), but never below one tick of the time-of-day clock (55 ms); a zero
// interval would spin.
int TimerInterval(int16_t delay);

// What the breeder asks of the window that shows its screen. The window makes the panes
// (PaneFactory), clears what they show (AnimationView) and follows each change of the screen.
class GardenHost : public PaneFactory, public AnimationView {
 public:
  // The seconds between generations.
  virtual int16_t GenerationDelay() const = 0;
  // Another screen took the place of the one shown: the panes are laid out and painted again.
  virtual void ScreenReplaced() = 0;
  // The animation is about to start under this rule (the arrangement is still the one before),
  // and has started (the animation's arrangement holds).
  virtual void AnimationStarting(const DisplayRule& rule) = 0;
  virtual void AnimationStarted(const DisplayRule& rule) = 0;
  // The animation that ran under this rule has stopped, its hidden parents back in their panes.
  virtual void AnimationStopped(const DisplayRule& rule) = 0;
  // A generation was started: kind 0 mutates the parent in parentSlot, kind 1 crosses (with
  // parentSlot the anchor, or -1).
  virtual void NewGeneration(int kind, int parentSlot) = 0;
  // The generation in progress has made its last offspring.
  virtual void GenerationBred() = 0;
  // What Undo and Redo can do has changed.
  virtual void HistoryChanged() = 0;
};

// What becomes of a screen read that did not read whole.
enum class PartialScreen {
  kDiscard,  // the screen shown stays, untouched
  kShow,     // what was read takes its place all the same (the rest of the cells keep new programs)
};

// The screen, its grid and everything that changes them, testable without a window: the one load
// path (a screen is read beside the one shown and takes its place when it reads whole), a new
// grid that keeps the parents, the generations bred one offspring per step (the first step at
// once, each further one from the application's idle hook), the animation timer that starts a
// generation per tick, and the history of whole screens that Undo and Redo walk.
class GardenBreeder : public QObject {
  Q_OBJECT

 public:
  GardenBreeder(GardenHost& host, DispParams& display, AnParams& animation, StoredBreedParams& breeding);
  ~GardenBreeder() override;

  // Seeds the generator (from the time of day unless a seed is given) and makes the function set.
  void SetUp(std::optional<uint32_t> seed);

  // A screen saver's breeder: its panes are arranged for the animation from the start, and it
  // keeps no history.
  void ServeSaver();

  // A new rows x columns screen (each bounded to the usable size), carrying the old screen's
  // parents over; the display's Rows and Columns follow.
  void SetGrid(int rows, int columns);
  // Reads the screen file beside the screen shown, into the grid its header gives (the display's
  // when it has none). A screen that reads whole takes the place of the one shown (Undo gives
  // that back); one that does not is shown or discarded as partial says.
  LoadResult LoadScreen(const std::string& path, PartialScreen partial);
  // The same from the text of a screen (one delivered inside the program).
  LoadResult LoadScreenText(const std::string& text, PartialScreen partial);

  GardenScreen* Screen() const { return screen_.get(); }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  // The function set, once set up.
  ScrawletFunctionSet* Functions() const { return functions_.get(); }

  // The Animate command: starts the animation, or stops it when it runs. A screen without
  // parents does not animate: the failure is reported.
  void Animate();
  void StopAnimation();
  bool Animating() const { return animation_.Animating(); }
  // One tick of the animation timer: the tick's generation starts.
  void Tick();
  // Ends the generation in progress.
  void AbortGeneration();
  // The animation, under the settings as they are now.
  ScreenAnimation& Animation() const;

  // A parent's "M" and "C" (fromTimer false: the animation stops first).
  void Mutate(Scrawlet* parent, bool fromTimer);
  void Cross(Scrawlet* anchor, bool fromTimer);
  // One breeding step of the generation in progress.
  void Step();

  // Keeps the screen as it is now for undo, before a change.
  void RecordScreen();
  // The history of the screen: each change the user makes or starts (a generation, a program
  // loaded into a pane or taken back from an editor, a grid change, a screen loaded) can be
  // undone and redone whole. Undo and Redo first stop what is being bred.
  void Undo() { StepHistory(true); }
  void Redo() { StepHistory(false); }
  const ScreenHistory& History() const { return history_; }

  // A program from outside the breeding (a file, a drop, the source editor, an ancestor taken
  // back) put into a scrawlet of the screen, as one change that Undo gives back.
  void ReplaceProgram(Scrawlet& target, const Scrawlet& program, const Arrival& arrival);
  // How each scrawlet of the screen came to be, as far back as the history reaches: the lineage
  // forgets what neither the screen nor the history holds. A saver keeps none.
  const Lineage& ScreenLineage() const { return lineage_; }
  // The chain of the scrawlet's ancestors the screen and the history still hold, oldest first.
  std::vector<AncestryStep> Ancestry(const Scrawlet& scrawlet) const;

 private:
  // Reads the text into a new screen and, as partial says, puts it in place.
  // name: what its cells are said to be loaded from.
  LoadResult LoadFrom(const std::string& text, PartialScreen partial, const std::string& name);
  // The screen takes the place of the one shown, on the grid given (the caller has recorded the
  // one shown for undo).
  void PutInPlace(std::unique_ptr<GardenScreen> screen, int rows, int columns);
  void StepHistory(bool back);

  GardenHost& host_;
  DispParams& display_;
  AnParams& animationSettings_;
  StoredBreedParams& breeding_;
  std::unique_ptr<ScrawletFunctionSet> functions_;
  std::unique_ptr<GardenScreen> screen_;
  int16_t rows_ = 0, columns_ = 0;
  mutable ScreenAnimation animation_;
  QTimer timer_;          // one generation per timeout while the animation runs
  int breedingKind_ = 0;  // 0 mutation, 1 crossover
  ScreenHistory history_;
  Lineage lineage_;
  bool keepsHistory_ = true;
  bool restoringHistory_ = false;  // a grid rebuilt for undo is not itself a change
};

}  // namespace quillora
