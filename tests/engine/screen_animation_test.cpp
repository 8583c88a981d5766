// screen_animation_test.cpp: the shared animation's clears, arrangements, tick decisions and stop.
#include "engine/screen_animation.h"

#include <gtest/gtest.h>

#include "tests/engine/test_function_set.h"
#include "engine/random.h"
#include "tests/support/fake_pane.h"

namespace quillora {
namespace {

using testing::FakePaneFactory;
using testing::PaneOf;

// Drives the shared animation through its cycle against a four-slot screen with fake panes: Use
// takes the settings, Start sets it running, Tick clears through the view if the display calls for
// it and returns a decision, StartGeneration acts on that decision, and Stop restores the resting
// state. The view only counts clears, which separates what a tick erases from what it decides to
// breed. Breeding results are read back from the screen and its panes.
class CountingView : public AnimationView {
 public:
  void ClearBackground() override { ++clears; }
  int clears = 0;
};

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeding has to come before the population is built, because new slots are filled with random
    // programs.
    SeedRandom(7);
    params.LoadPreset(BreedPreset::kCreate);
    screen = std::make_unique<ScreenPopulation>(functions, params, 4, panes);
    // Slot 1 is the only slot marked here. The tests rely on that when they expect a decision for
    // slot 1, or no decision once this flag is cleared.
    screen->At(1).parentFlag = 1;
  }
  static AnimationSettings Settings(DisplayMode display, bool hideParents,
                                    CrossoverMode crossover = CrossoverMode::kNoCross) {
    AnimationSettings settings;
    settings.display = display;
    settings.hideParents = hideParents;
    settings.crossover = crossover;
    return settings;
  }

  // The screen is declared after the functions, parameters and panes it is built from, so it is
  // destroyed before them.
  testing::TestFunctionSet functions;
  BreedParams params;
  FakePaneFactory panes;
  std::unique_ptr<ScreenPopulation> screen;
  CountingView view;
};

TEST_F(AnimationTest, EachDisplayClearsAndArrangesThePanesByItsRule) {
  struct Case {
    DisplayMode display;
    bool hideParents;
    int clears;  // over three ticks
    PaneArrangement arrangement;
    bool drawsOverWindow;
  };
  // Overflow, Solo and Graffiti each take effect only with hideParents on; with it off they fall
  // back to the grid and clear nothing. Graffiti overlaps the panes as Overflow does, but without
  // clearing.
  const Case cases[] = {
      {DisplayMode::kNormal, true, 0, PaneArrangement::kNormal, false},
      {DisplayMode::kOverflow, true, 3, PaneArrangement::kOverlap, false},
      {DisplayMode::kOverflow, false, 0, PaneArrangement::kNormal, false},
      {DisplayMode::kSolo, true, 0, PaneArrangement::kSolo, false},
      {DisplayMode::kSolo, false, 0, PaneArrangement::kNormal, false},
      {DisplayMode::kGraffiti, true, 0, PaneArrangement::kOverlap, true},
      {DisplayMode::kGraffiti, false, 0, PaneArrangement::kNormal, false},
      {DisplayModeFrom(9), true, 0, PaneArrangement::kNormal, false},  // a hand-edited value
  };
  for (const Case& c : cases) {
    // The last digit of the trace is hideParents and the digits before it are the display.
    SCOPED_TRACE(static_cast<int>(c.display) * 10 + c.hideParents);
    ScreenAnimation animation;
    CountingView counting;
    animation.Use(Settings(c.display, c.hideParents));
    EXPECT_EQ(animation.Arrangement(), PaneArrangement::kNormal);  // at rest: the grid
    animation.Start();
    EXPECT_EQ(animation.Arrangement(), c.arrangement);
    EXPECT_EQ(animation.PanesOverlap(), c.arrangement == PaneArrangement::kOverlap);
    EXPECT_EQ(animation.SoloOn(), c.arrangement == PaneArrangement::kSolo);
    EXPECT_EQ(animation.DrawsOverWindow(), c.drawsOverWindow);
    // No generation is started from these ticks, so the count belongs to Tick alone.
    for (int tick = 0; tick < 3; ++tick) animation.Tick(*screen, counting);
    EXPECT_EQ(counting.clears, c.clears);
    animation.Stop(screen.get());
    EXPECT_EQ(animation.Arrangement(), PaneArrangement::kNormal);
  }
}

TEST_F(AnimationTest, ASaversAnimationIsArrangedBeforeItsFirstTick) {
  ScreenAnimation saver(/*alwaysAnimated=*/true);
  // Start is not called: alwaysAnimated alone gives the overlap, where an ordinary animation would
  // still report the grid.
  saver.Use(Settings(DisplayMode::kOverflow, true));
  EXPECT_FALSE(saver.Animating());
  EXPECT_TRUE(saver.PanesOverlap());
  // Generations still learn whether it runs.
  EXPECT_FALSE(saver.State().animating);
}

TEST_F(AnimationTest, TicksFollowTheCrossoverSettingAndStopWithoutParents) {
  ScreenAnimation animation;
  animation.Use(Settings(DisplayMode::kOverflow, true, CrossoverMode::kHalfCross));
  animation.Start();
  using Kind = GenerationSchedule::Decision::Kind;
  EXPECT_EQ(animation.Tick(*screen, view).kind, Kind::kCross);
  const auto mutate = animation.Tick(*screen, view);
  EXPECT_EQ(mutate.kind, Kind::kMutate);
  EXPECT_EQ(mutate.slot, 1);
  // Removing the only parent between ticks shows that the decision is made from the current flags,
  // not from those at Start.
  screen->At(1).parentFlag = 0;
  // Overflow still clears, but there is nothing left to breed.
  EXPECT_EQ(animation.Tick(*screen, view).kind, Kind::kNone);
  // The cross, the mutation and the tick without a parent each cleared once.
  EXPECT_EQ(view.clears, 3);
  EXPECT_FALSE(animation.StartGeneration(*screen, {Kind::kNone, -1}));
}

TEST_F(AnimationTest, HiddenParentsShowStandInsUntilTheAnimationStops) {
  ScreenAnimation animation;
  animation.Use(Settings(DisplayMode::kOverflow, true));
  animation.Start();
  ASSERT_TRUE(animation.StartGeneration(*screen, animation.Tick(*screen, view)));
  while (screen->MutationStep()) {
  }
  Scrawlet* standIn = screen->DisplayCopy(1);
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(PaneOf(screen->At(1)).shown, standIn);
  animation.Stop(screen.get());
  EXPECT_EQ(screen->DisplayCopy(1), nullptr);
  EXPECT_EQ(PaneOf(screen->At(1)).shown, &screen->At(1));
  EXPECT_FALSE(screen->GenerationContinues());
}

TEST_F(AnimationTest, SoloBreedsOneOffspringIntoAPaneOverTheWindowAndStoppingDropsIt) {
  ScreenAnimation animation;
  animation.Use(Settings(DisplayMode::kSolo, true));
  animation.Start();
  ASSERT_TRUE(animation.StartGeneration(*screen, animation.Tick(*screen, view)));
  // A fatal check, since the next line dereferences the solo offspring.
  ASSERT_NE(screen->Solo(), nullptr);
  EXPECT_TRUE(PaneOf(*screen->Solo()).covers);
  EXPECT_FALSE(screen->MutationStep());  // one offspring per generation
  animation.Stop(screen.get());
  EXPECT_EQ(screen->Solo(), nullptr);
}

TEST(DisplayModes, NamesAndStoredValuesFindTheirDisplays) {
  EXPECT_EQ(DisplayModeNamed("graffiti"), DisplayMode::kGraffiti);
  EXPECT_EQ(DisplayModeNamed("solo"), DisplayMode::kSolo);
  EXPECT_EQ(DisplayModeNamed("Solo"), std::nullopt);
  EXPECT_EQ(DisplayModeFrom(1), DisplayMode::kOverflow);
  // Looking up each table entry by its own name would also fail if two displays shared a name, as
  // one lookup can return only one mode.
  for (const DisplayModeEntry& entry : kDisplayModes) EXPECT_EQ(DisplayModeNamed(entry.name), entry.mode);
}

}  // namespace
}  // namespace quillora
