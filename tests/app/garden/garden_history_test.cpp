// garden_history_test.cpp: undo and redo in the garden across generations, loads and grid changes.
#include <string>
#include <vector>

#include "app/garden/garden_menus.h"
#include "engine/scrawlet.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

class GardenHistoryTest : public GardenTest {
 protected:
  // Every cell's program, with its parent mark in front.
  std::vector<std::string> Screen() {
    std::vector<std::string> cells;
    for (int k = 0; k < Window().Screen()->Count(); ++k)
      cells.push_back((Cell(k).IsParent() ? "P" : "-") + Text(Cell(k)));
    return cells;
  }
  void Breed(int cell, int button) {
    ClickButton(cell, button);
    RunIdle();
  }
};

// Each kind of change, then all of them undone and redone in turn, parent marks included.
TEST_F(GardenHistoryTest, EveryKindOfChangeIsUndoneAndRedoneWhole) {
  Open({.rows = 3, .columns = 3});
  MarkParent(1);
  MarkParent(4);
  std::vector<std::vector<std::string>> states{Screen()};
  std::vector<std::pair<int, int>> grids{{3, 3}};
  const auto after = [&] {
    states.push_back(Screen());
    grids.emplace_back(Window().Breeder().Rows(), Window().Breeder().Columns());
  };

  Breed(4, QLWindow::kMutate);
  after();
  Breed(1, QLWindow::kCross);
  after();
  // A program loaded into a pane through its "L" button.
  WriteFile("one.src", "(Forward 50)");
  chosenFile_ = PathOf("one.src");
  ClickButton(4, QLWindow::kLoad);
  ASSERT_EQ(Text(Cell(4)), " Forward 50");
  after();
  // A grid change keeps the parents in the first cells.
  Window().Command(kGrid2Command);
  ASSERT_EQ(Window().Breeder().Rows(), 2);
  after();
  for (size_t i = 1; i < states.size(); ++i) ASSERT_NE(states[i], states[i - 1]) << "change " << i;

  for (size_t i = states.size() - 1; i > 0; --i) {
    Window().Breeder().Undo();
    EXPECT_EQ(Screen(), states[i - 1]) << "undoing change " << i;
    EXPECT_EQ(std::make_pair(Window().Breeder().Rows(), Window().Breeder().Columns()), grids[i - 1]);
    for (int k = 0; k < Window().Screen()->Count(); ++k) EXPECT_EQ(Pane(k).HasButtons(), Cell(k).IsParent()) << k;
  }
  EXPECT_FALSE(Window().Breeder().History().CanUndo());
  for (size_t i = 1; i < states.size(); ++i) {
    Window().Breeder().Redo();
    EXPECT_EQ(Screen(), states[i]) << "redoing change " << i;
  }
  EXPECT_FALSE(Window().Breeder().History().CanRedo());
}

TEST_F(GardenHistoryTest, ANewGenerationCutsTheRedoChain) {
  Open();
  MarkParent(0);
  Breed(0, QLWindow::kMutate);
  Window().Breeder().Undo();
  ASSERT_TRUE(Window().Breeder().History().CanRedo());
  Breed(0, QLWindow::kMutate);
  EXPECT_FALSE(Window().Breeder().History().CanRedo());
}

// Undo while the animation runs stops it and steps back over the generation it was breeding.
TEST_F(GardenHistoryTest, UndoStopsTheAnimationAndItsGenerationFirst) {
  Open({.rows = 3, .columns = 3, .hideParents = 1});
  MarkParent(0);
  const std::vector<std::string> before = Screen();
  Window().Breeder().Animate();  // the first tick starts a generation at once
  ASSERT_TRUE(Window().IsAnimating());
  ASSERT_TRUE(App().PendingStep());
  Window().Breeder().Undo();
  EXPECT_FALSE(Window().IsAnimating());
  EXPECT_FALSE(App().PendingStep());
  EXPECT_EQ(Screen(), before);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(&Pane(k).Shown(), &Cell(k)) << "hidden parents are shown again";
}

TEST_F(GardenHistoryTest, AFailedLoadIsNoChange) {
  Open();
  MarkParent(0);
  chosenFile_ = PathOf("missing.src");
  ClickButton(0, QLWindow::kLoad);
  EXPECT_FALSE(Window().Breeder().History().CanUndo());
  ASSERT_EQ(messages_.size(), 1u);
}

}  // namespace
}  // namespace quillora::testing
