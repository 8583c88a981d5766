// screen_population_test.cpp: handing out slots, mutation and cross generations, hidden parents, solo.
#include "engine/screen_population.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "tests/engine/test_function_set.h"
#include "engine/random.h"
#include "tests/support/fake_pane.h"

namespace quillora {
namespace {

using testing::FakePaneFactory;
using testing::PaneOf;

std::string Text(Chrome& program) {
  std::ostringstream text;
  program.WriteText(text, kLayoutFlat);
  return text.str();
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedRandom(2024);
    params.LoadPreset(BreedPreset::kCreate);
  }
  // Settings a test needs are changed before this call, so the population is built with them in
  // place. The parents are slot numbers to mark.
  std::unique_ptr<ScreenPopulation> MakeScreen(int count, std::initializer_list<int> parents) {
    auto screen = std::make_unique<ScreenPopulation>(functions, params, count, panes);
    for (int p : parents) screen->At(p).parentFlag = 1;
    // Dropping events logged during construction lets the tests count repaints from the start of
    // the generation.
    panes.log.events.clear();
    return screen;
  }
  std::vector<std::string> Programs(ScreenPopulation& screen) {
    std::vector<std::string> texts;
    for (int i = 0; i < screen.Count(); ++i) texts.push_back(Text(screen.At(i)));
    return texts;
  }

  testing::TestFunctionSet functions;
  BreedParams params;
  FakePaneFactory panes;
  AnimationState resting;  // not animating
};

TEST_F(ScreenTest, MakesCountScrawletsEachWithItsOwnPane) {
  auto screen = MakeScreen(6, {});
  EXPECT_EQ(screen->Count(), 6);
  EXPECT_EQ(panes.made, 6);
  for (int i = 0; i < 6; ++i) {
    // Pane ids follow the order of making, so the id in a "repaint" event is also the slot number
    // for grid panes.
    EXPECT_EQ(PaneOf(screen->At(i)).id, i);
    EXPECT_EQ(screen->At(i).PrimitiveCount(), functions.Count());
  }
  EXPECT_EQ(params.primitiveCount, functions.Count());
}

TEST_F(ScreenTest, MutationGenerationFillsEveryOtherSlotInOrderAndKeepsTheParent) {
  auto screen = MakeScreen(9, {4});
  const std::string parent = Text(screen->At(4));
  screen->StartMutationGeneration(screen->At(4), resting);
  std::vector<bool> continues;
  for (int step = 0; step < 9; ++step) continues.push_back(screen->MutationStep());
  EXPECT_EQ(continues, std::vector<bool>({true, true, true, true, true, true, true, true, false}));
  EXPECT_EQ(panes.log.events, std::vector<std::string>({"repaint 0", "repaint 1", "repaint 2", "repaint 3", "repaint 5",
                                                        "repaint 6", "repaint 7", "repaint 8"}));
  EXPECT_EQ(Text(screen->At(4)), parent);
  EXPECT_EQ(screen->NextSlot(), -1);
  EXPECT_FALSE(screen->MutationStep());
  EXPECT_EQ(panes.log.events.size(), 8u);
}

TEST_F(ScreenTest, OffspringAreMutatedCopiesOfTheParent) {
  // With only Shrink weighted, every offspring is strictly shorter than the parent.
  for (int key : {kTerminalMuteWeight, kConstantAdjWeight, kNodeMuteWeight, kInjectMuteWeight}) params.SetValue(key, 0);
  auto screen = MakeScreen(4, {0});
  std::istringstream program("PROG4 (Forward 10) (Turn 5) (Forward 20) (Turn -5)");
  ASSERT_EQ(screen->At(0).Read(program, true).code, 0);
  screen->StartMutationGeneration(screen->At(0), resting);
  while (screen->MutationStep()) {
  }
  for (int i = 1; i < 4; ++i) EXPECT_LT(screen->At(i).Length(), 9) << i;
}

TEST_F(ScreenTest, RandomOrderHandsOutEverySlotOnceOnlyWhileAnimating) {
  // The fields are, in order: animating, hide parents, display mode, random order. Random order
  // takes effect here because the first field is set as well.
  AnimationState animating{true, false, DisplayMode::kNormal, true};
  auto screen = MakeScreen(9, {});
  bool shuffled = false;
  // A shuffle can happen to come out sorted, so several generations are tried and one out of order
  // is enough.
  for (int generation = 0; generation < 5; ++generation) {
    screen->StartMutationGeneration(screen->At(0), animating);
    std::vector<int> slots;
    // NextSlot returns -1 once the slots are used up, which ends the loop.
    for (int slot; (slot = screen->NextSlot()) >= 0;) slots.push_back(slot);
    std::vector<int> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    shuffled = shuffled || sorted != slots;
  }
  EXPECT_TRUE(shuffled);

  // The same setting at rest hands out the slots in order.
  screen->StartMutationGeneration(screen->At(0), AnimationState{false, false, DisplayMode::kNormal, true});
  for (int expected = 0; expected < 9; ++expected) EXPECT_EQ(screen->NextSlot(), expected);
}

TEST_F(ScreenTest, StopEndsTheGeneration) {
  auto screen = MakeScreen(4, {0});
  screen->StartMutationGeneration(screen->At(0), resting);
  EXPECT_TRUE(screen->MutationStep());
  // One slot of four has been used, so the later -1 comes from Stop and not from running out of
  // slots.
  screen->Stop();
  EXPECT_FALSE(screen->GenerationContinues());
  EXPECT_EQ(screen->NextSlot(), -1);
  // The next generation starts afresh.
  screen->StartMutationGeneration(screen->At(0), resting);
  // Slot 0 holds the marked parent and is still handed out. Passing over a parent is left to the
  // step, not to NextSlot.
  EXPECT_EQ(screen->NextSlot(), 0);
}

TEST_F(ScreenTest, CrossGenerationBreedsFromTheMarkedParents) {
  auto screen = MakeScreen(9, {0, 5});
  const auto before = Programs(*screen);
  screen->StartCrossGeneration(-1, resting);
  int steps = 0;
  while (screen->CrossStep()) ++steps;
  // Eight true results for seven offspring: the slots of both parents take a step without a
  // repaint.
  EXPECT_EQ(steps, 8);
  const auto after = Programs(*screen);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[5], before[5]);
  EXPECT_EQ(panes.log.events.size(), 7u);  // every slot but the two parents
}

TEST_F(ScreenTest, ASingleParentCrossesWithItselfEvenWhenSelfCrossIsOff) {
  // With self-crossing off and one marked program there is no other partner, yet the three
  // remaining slots must still be filled.
  params.SetValue(kCrossWithSelf, 0);
  auto screen = MakeScreen(4, {2});
  screen->StartCrossGeneration(-1, resting);
  while (screen->CrossStep()) {
  }
  EXPECT_EQ(panes.log.events.size(), 3u);
}

TEST_F(ScreenTest, CrossWithoutParentsMakesNoOffspring) {
  auto screen = MakeScreen(4, {});
  const auto before = Programs(*screen);
  screen->StartCrossGeneration(-1, resting);
  // One step for each of the four slots, with the results ignored, since what counts is that no
  // program changes and no pane repaints.
  for (int step = 0; step < 4; ++step) screen->CrossStep();
  EXPECT_EQ(Programs(*screen), before);
  EXPECT_TRUE(panes.log.events.empty());
}

TEST_F(ScreenTest, HiddenParentsShowOffspringUntilRestored) {
  AnimationState hidden{true, true, DisplayMode::kNormal, false};
  auto screen = MakeScreen(4, {1});
  const std::string parent = Text(screen->At(1));
  screen->StartMutationGeneration(screen->At(1), hidden);
  Scrawlet* copy = screen->DisplayCopy(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parentFlag, 0);
  EXPECT_EQ(PaneOf(screen->At(1)).shown, copy);
  EXPECT_EQ(&screen->Target(1), copy);
  while (screen->MutationStep()) {
  }
  // All four panes received an offspring, the parent's through its stand-in.
  EXPECT_EQ(std::count(panes.log.events.begin(), panes.log.events.end(), "repaint 1"), 1);
  EXPECT_EQ(Text(screen->At(1)), parent);
  EXPECT_TRUE(screen->At(1).IsParent());

  // A later generation reuses the stand-in.
  screen->StartMutationGeneration(screen->At(1), hidden);
  EXPECT_EQ(screen->DisplayCopy(1), copy);

  screen->RestoreParents();
  EXPECT_EQ(screen->DisplayCopy(1), nullptr);
  EXPECT_EQ(PaneOf(screen->At(1)).shown, &screen->At(1));
}

TEST_F(ScreenTest, SlotOfFindsTheScreensOwnScrawletsOnly) {
  auto screen = MakeScreen(6, {2});
  for (int i = 0; i < 6; ++i) EXPECT_EQ(screen->SlotOf(screen->At(i)), i);
  // A parent's stand-in, the solo scrawlet and a copy hold the same program but are not in a slot.
  screen->StartMutationGeneration(screen->At(2), AnimationState{true, true, DisplayMode::kNormal, false});
  ASSERT_NE(screen->DisplayCopy(2), nullptr);
  EXPECT_EQ(screen->SlotOf(*screen->DisplayCopy(2)), -1);
  screen->StartMutationGeneration(screen->At(2), AnimationState{true, true, DisplayMode::kSolo, false});
  ASSERT_NE(screen->Solo(), nullptr);
  EXPECT_EQ(screen->SlotOf(*screen->Solo()), -1);
  const Scrawlet copy(screen->At(4));
  EXPECT_EQ(screen->SlotOf(copy), -1);
}

TEST_F(ScreenTest, WithoutHideParentsParentSlotsAreSkipped) {
  AnimationState shown{true, false, DisplayMode::kNormal, false};
  auto screen = MakeScreen(4, {1});
  screen->StartMutationGeneration(screen->At(1), shown);
  EXPECT_EQ(screen->DisplayCopy(1), nullptr);
  while (screen->MutationStep()) {
  }
  EXPECT_EQ(std::count(panes.log.events.begin(), panes.log.events.end(), "repaint 1"), 0);
}

TEST_F(ScreenTest, SoloMakesExactlyOneOffspringInAWholeWindowPane) {
  AnimationState solo{true, true, DisplayMode::kSolo, false};
  auto screen = MakeScreen(9, {3});
  const auto before = Programs(*screen);
  screen->StartMutationGeneration(screen->At(3), solo);
  ASSERT_NE(screen->Solo(), nullptr);
  EXPECT_EQ(screen->Solo()->parentFlag, 0);
  EXPECT_TRUE(PaneOf(*screen->Solo()).covers);
  // The first step already returns false: it makes the one offspring and reports that nothing
  // follows. The grid's programs stay as they were.
  EXPECT_FALSE(screen->MutationStep());
  EXPECT_EQ(screen->NextSlot(), -1);
  EXPECT_EQ(Programs(*screen), before);
  EXPECT_EQ(panes.log.events.back(), "repaint 9");  // the solo pane, made after the grid's nine

  // The next generation keeps the same solo scrawlet and pane.
  Scrawlet* solo1 = screen->Solo();
  screen->StartCrossGeneration(-1, solo);
  EXPECT_FALSE(screen->CrossStep());
  EXPECT_EQ(screen->Solo(), solo1);
  // Nine grid panes plus one solo pane; a second solo pane would make this 11.
  EXPECT_EQ(panes.made, 10);
}

TEST_F(ScreenTest, EveryChildOverManySeedsIsACompleteProgramWithinCapacity) {
  params.SetValue(kSpliceCrossWeight, 50);
  auto screen = MakeScreen(9, {0, 4, 8});
  for (uint32_t seed = 0; seed < 40; ++seed) {
    SeedRandom(seed);
    const int anchors[] = {-1, 0, 4, 8};
    if (seed % 2)
      screen->StartCrossGeneration(anchors[seed % 4], resting);
    else
      screen->StartMutationGeneration(screen->At(static_cast<int>(seed % 3) * 4), resting);
    while (seed % 2 ? screen->CrossStep() : screen->MutationStep()) {
    }
    // The screen is not rebuilt between seeds, so later rounds start from what earlier ones left,
    // and a damaged program would be met here soon after it arose.
    for (int i = 0; i < 9; ++i) {
      Scrawlet& s = screen->At(i);
      const int length = s.Length();
      EXPECT_GE(length, 1);
      EXPECT_LE(length, s.Capacity());
    }
  }
}

}  // namespace
}  // namespace quillora
