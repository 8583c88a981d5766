// screen_history_test.cpp: snapshots of a screen, and undo and redo across generations and loads.
#include "engine/screen_history.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/test_function_set.h"
#include "engine/random.h"
#include "engine/screen_population.h"
#include "tests/support/fake_pane.h"

namespace quillora {
namespace {

using testing::FakePaneFactory;

// Checks that a screen of nine bred programs can be captured as a snapshot and put back, and that
// the history built on snapshots undoes and redoes whole generations. The tests share one seeded
// population, which Breed changes in place, while Now copies its present state. Record takes the
// state from before a change, so it must be called before breeding. Undo and Redo take the present
// state and hand back another one, which reaches the screen when RestoreSnapshot writes it there.
// States are compared as text with parent marks, or as snapshots.
class ScreenHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeding comes before the population is built, so random numbers drawn while filling it are
    // the same in each run.
    SeedRandom(77);
    params.LoadPreset(BreedPreset::kCreate);
    screen = std::make_unique<ScreenPopulation>(functions, params, kRows * kColumns, panes);
    screen->At(1).parentFlag = 1;
    screen->At(6).parentFlag = 1;
  }
  // The screen as text, with the parent marks, so a failure shows what differs.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (int i = 0; i < screen->Count(); ++i) {
      std::ostringstream text;
      screen->At(i).WriteText(text, kLayoutFlat);
      texts.push_back((screen->At(i).IsParent() ? "P" : "-") + text.str());
    }
    return texts;
  }
  ScreenSnapshot Now() { return TakeSnapshot(*screen, kRows, kColumns); }
  void Breed(bool cross) {
    if (cross)
      screen->StartCrossGeneration(-1, resting);
    else
      screen->StartMutationGeneration(screen->At(1), resting);
    // The loop body is empty because the step itself does the work. Running until it returns false
    // finishes the generation, so a later snapshot does not catch it half done.
    while (cross ? screen->CrossStep() : screen->MutationStep()) {
    }
  }

  static constexpr int16_t kRows = 3, kColumns = 3;
  testing::TestFunctionSet functions;
  BreedParams params;
  FakePaneFactory panes;
  AnimationState resting;
  // Declared last, so it is destroyed before the functions, settings and panes it was built from.
  std::unique_ptr<ScreenPopulation> screen;
};

TEST_F(ScreenHistoryTest, ASnapshotHoldsEachProgramWithoutItsStaleTailAndTheParentMarks) {
  const ScreenSnapshot snapshot = Now();
  EXPECT_EQ(snapshot.rows, kRows);
  EXPECT_EQ(snapshot.columns, kColumns);
  ASSERT_EQ(snapshot.cells.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    // EndOf(0) is where the expression starting at node 0 ends. Equal sizes show that nodes left
    // over behind the program were not copied.
    EXPECT_EQ(static_cast<int>(snapshot.cells[i].program.size()), screen->At(i).EndOf(0));
    EXPECT_EQ(snapshot.cells[i].parentFlag, (i == 1 || i == 6) ? 1 : 0);
  }
}

// Each kind of change the garden records, undone and redone a whole generation at a time.
TEST_F(ScreenHistoryTest, UndoAndRedoStepThroughMutationCrossAndLoadWithTheirParentMarks) {
  ScreenHistory history;
  std::vector<std::vector<std::string>> states{Texts()};
  auto change = [&](auto&& what) {
    history.Record(Now());
    what();
    states.push_back(Texts());
  };
  change([&] { Breed(/*cross=*/false); });
  change([&] { Breed(/*cross=*/true); });
  change([&] {  // a program loaded into a pane, and the user's marks moved with it
    std::istringstream text("(ADD 1 2)");
    ASSERT_EQ(screen->At(4).Read(text, true).code, 0);
    screen->At(1).parentFlag = 0;
    screen->At(4).parentFlag = 1;
  });
  ASSERT_NE(states[0], states[1]);
  ASSERT_NE(states[1], states[2]);

  for (int step = 3; step > 0; --step) {
    auto previous = history.Undo(Now());
    ASSERT_TRUE(previous);
    ASSERT_TRUE(RestoreSnapshot(*previous, *screen));
    EXPECT_EQ(Texts(), states[step - 1]) << "after undoing change " << step;
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Undo(Now()));
  for (int step = 1; step <= 3; ++step) {
    auto next = history.Redo(Now());
    ASSERT_TRUE(next);
    ASSERT_TRUE(RestoreSnapshot(*next, *screen));
    EXPECT_EQ(Texts(), states[step]) << "after redoing change " << step;
  }
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(ScreenHistoryTest, ANewChangeCutsTheRedoChain) {
  ScreenHistory history;
  history.Record(Now());
  Breed(false);
  ASSERT_TRUE(RestoreSnapshot(*history.Undo(Now()), *screen));
  ASSERT_TRUE(history.CanRedo());
  history.Record(Now());
  Breed(true);
  EXPECT_FALSE(history.CanRedo());
  // The undo emptied the one recorded entry, and the new Record added one, so the depth is 1 and
  // not 2.
  EXPECT_EQ(history.UndoDepth(), 1u);
}

TEST_F(ScreenHistoryTest, TheHistoryKeepsOnlyTheNewestScreensUpToItsLimit) {
  ScreenHistory history(3);
  std::vector<ScreenSnapshot> recorded;
  for (int generation = 0; generation < 5; ++generation) {
    recorded.push_back(Now());
    history.Record(recorded.back());
    Breed(generation % 2 == 1);
  }
  EXPECT_EQ(history.UndoDepth(), 3u);
  // With a limit of 3, recording screens 0 to 4 drops 0 and 1, so the undos return 4, 3 and 2.
  // Nothing is restored here; the test looks just at what the history hands back.
  for (int expected = 4; expected >= 2; --expected) EXPECT_EQ(*history.Undo(Now()), recorded[expected]);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.RedoDepth(), 3u);
}

// The history only copies programs: breeding draws the same numbers with or without it.
TEST_F(ScreenHistoryTest, RecordingDrawsNoRandomNumbers) {
  ScreenHistory history;
  const uint32_t before = Random().State();
  history.Record(Now());
  EXPECT_EQ(Random().State(), before);
  ASSERT_TRUE(RestoreSnapshot(*history.Undo(Now()), *screen));
  EXPECT_EQ(Random().State(), before);
}

TEST_F(ScreenHistoryTest, ASnapshotThatCannotFitChangesNothing) {
  const std::vector<std::string> before = Texts();
  ScreenSnapshot otherSize = Now();
  // Eight cells cannot fill nine slots, so the restore must refuse.
  otherSize.cells.pop_back();
  EXPECT_FALSE(RestoreSnapshot(otherSize, *screen));

  ScreenSnapshot tooLong = Now();
  for (int i = 0; i < 9; ++i) tooLong.cells[i].parentFlag = 1;
  // Only the last cell is too long, by one node, while all nine carry a changed mark or keep a set
  // one. A restore that wrote cells as it checked them would leave new marks on the earlier slots,
  // and the comparison below would show them.
  tooLong.cells[8].program.assign(screen->At(8).Capacity() + 1, Node{0, 129});
  EXPECT_FALSE(RestoreSnapshot(tooLong, *screen));
  EXPECT_EQ(Texts(), before);
}

}  // namespace
}  // namespace quillora
