// screen_animation.h: the animation of a screen: what each tick breeds, how the panes are arranged, and what starting
// and stopping undo.
#pragma once

#include "engine/display_mode.h"
#include "engine/generation_schedule.h"
#include "engine/screen_population.h"

namespace quillora {

// Why a screen does not animate: it has no parent to breed from. The title and text of the
// garden's notice; scrawl breed refuses such a screen with the same words.
inline constexpr const char* kCannotAnimateTitle = "Cannot Animate This Screen";
inline constexpr const char* kNoParentMessage = "Screen must have at least one parent with buttons";

// What the animation asks of the window it runs in.
class AnimationView {
 public:
  virtual ~AnimationView() = default;
  // Fill the window with its background, over every drawing it shows.
  virtual void ClearBackground() = 0;
};

// The animation settings that shape a run.
struct AnimationSettings {
  bool hideParents = false;
  DisplayMode display = DisplayMode::kNormal;
  bool randomOrder = false;
  CrossoverMode crossover = CrossoverMode::kHalfCross;
};

// The rules of an animating screen, shared by the garden window, the headless canvas and
// scrawl breed. The window keeps its timer and its breeding steps; the animation says which
// generation a tick starts, how the panes are arranged while it runs (overlapping on a canvas,
// one solo pane, or the grid) and what stopping gives back. A saver's window counts as animating
// from the start, so that its panes are arranged for the animation before the first tick.
class ScreenAnimation {
 public:
  explicit ScreenAnimation(bool alwaysAnimated = false) : alwaysAnimated_(alwaysAnimated) {}

  // From now on the panes are arranged as the animation arranges them, running or not (a saver).
  void AnimateAlways() { alwaysAnimated_ = true; }

  // The settings apply from the next question on (the garden hands them over before each use).
  void Use(const AnimationSettings& settings) { settings_ = settings; }

  // The animation starts: its first tick begins with the first parent, after no cross.
  void Start();
  // The animation stops: the generation in progress ends, the solo scrawlet goes and hidden
  // parents come back into their panes (null: there is no screen to give back).
  void Stop(ScreenPopulation* screen);
  bool Animating() const { return animating_; }

  // One tick: Overflow clears the window, then the tick's generation is decided. A decision of
  // kind kNone means no parent is left to breed from.
  GenerationSchedule::Decision Tick(const ScreenPopulation& screen, AnimationView& view);
  // Starts the decided generation in the screen (a cross draws both parents from all parents);
  // false for kNone.
  bool StartGeneration(ScreenPopulation& screen, const GenerationSchedule::Decision& decision) const;

  // What a new generation needs to know.
  AnimationState State() const;
  // The rule a running animation follows with these settings, whether or not it runs now:
  // the display's own with hidden parents, Normal's otherwise.
  DisplayRule RunningRule() const;
  // How the panes are arranged now.
  PaneArrangement Arrangement() const;
  bool PanesOverlap() const { return Arrangement() == PaneArrangement::kOverlap; }
  bool SoloOn() const { return Arrangement() == PaneArrangement::kSolo; }
  // Graffiti: the drawings are kept when the panes are laid out again, and the animation starts
  // on what the window shows.
  bool DrawsOverWindow() const;

 private:
  bool Running() const { return animating_ || alwaysAnimated_; }

  AnimationSettings settings_;
  GenerationSchedule schedule_;
  bool animating_ = false;
  bool alwaysAnimated_;
};

}  // namespace quillora
