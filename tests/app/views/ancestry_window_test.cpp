// ancestry_window_test.cpp: the expanded view's Ancestry: the right pictures oldest first, and a take-back as one
// undo step.
#include "app/views/ancestry_window.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "app/views/max_ql_window.h"
#include "app/views/pane_widget.h"
#include "engine/lineage.h"
#include "engine/scrawlet.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

constexpr const char* kProgram = "LOOP 6 (PROG4 (Forward 80) (Turn 10) (Circle 20) (SetPenSize 3))";

// In a 2 x 2 grid slot 0 is pane 1, slot 1 pane 3, slot 2 pane 2 and slot 3 pane 4.
class AncestryWindowTest : public GardenTest {
 protected:
  void TearDown() override {
    std::vector<QPointer<QWidget>> views;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (dynamic_cast<MaxQLWindow*>(widget) != nullptr) views.emplace_back(widget);
    for (const QPointer<QWidget>& view : views) delete view.data();
    GardenTest::TearDown();
  }
  void Breed(int cell, int button) {
    ClickButton(cell, button);
    RunIdle();
  }
  void OnlyParent(int cell) {
    for (int k = 0; k < Window().Screen()->Count(); ++k) {
      Cell(k).parentFlag = 0;
      Pane(k).RefreshMarks();
    }
    MarkParent(cell);
  }
  const Origin& OriginOf(LineageId id) { return *Window().Breeder().ScreenLineage().Find(id); }

  // Three generations: pane 1 mutated, its child in pane 2 mutated, then panes 2 and 3 crossed.
  void BreedThreeGenerations() {
    Open({.saveScreenOnExit = 0});
    Window().Breed().SetValue(kCrossWithSelf, 0);  // so that a cross names two panes
    SetProgram(Cell(0), kProgram);
    random_ = Text(Cell(0));
    OnlyParent(0);
    Breed(0, QLWindow::kMutate);
    firstGeneration_ = Text(Cell(2));
    OnlyParent(2);
    Breed(2, QLWindow::kMutate);
    secondGeneration_ = Text(Cell(1));
    MarkParent(1);
    Breed(1, QLWindow::kCross);
  }
  AncestryWindow& ShowAncestry(MaxQLWindow& view) {
    view.RunCommand(MaxQLWindow::kAncestry);
    EXPECT_NE(view.Ancestry(), nullptr);
    return *view.Ancestry();
  }
  static std::string Entry(AncestryWindow& window, int entry) {
    const Scrawlet* program = window.EntryProgram(entry);
    return window.EntryText(entry).toStdString() + " | " +
           (program != nullptr ? Text(const_cast<Scrawlet&>(*program)) : std::string("(none)"));
  }

  std::string random_, firstGeneration_, secondGeneration_;
};

TEST_F(AncestryWindowTest, ItListsTheLineOldestFirstWithTheCrossSecondParentBesideIt) {
  BreedThreeGenerations();
  const Origin& cross = OriginOf(Cell(3).lineage);
  ASSERT_EQ(cross.kind, OriginKind::kCrossed);
  // Which parent the cross was copied from is the generator's draw; each gives its own line.
  const bool fromPane3 = cross.firstParent == Cell(1).lineage;
  ASSERT_TRUE(fromPane3 || cross.firstParent == Cell(2).lineage);
  std::vector<std::string> expected = {"Random | " + random_,
                                       "Mutated from pane 1, generation 1 | " + firstGeneration_};
  if (fromPane3) expected.push_back("Mutated from pane 2, generation 2 | " + secondGeneration_);
  expected.push_back("In the pane now: " + DescribeOrigin(cross) + " | " + Text(Cell(3)));
  expected.push_back("Second parent: " + (fromPane3 ? "Mutated from pane 1, generation 1 | " + firstGeneration_
                                                    : "Mutated from pane 2, generation 2 | " + secondGeneration_));
  EXPECT_EQ(DescribeOrigin(cross),
            fromPane3 ? "Crossed from panes 3 and 2, generation 3" : "Crossed from panes 2 and 3, generation 3");

  MaxQLWindow* view = OpenExpandedView(Window(), Pane(3));
  ASSERT_NE(view, nullptr);
  AncestryWindow& ancestry = ShowAncestry(*view);
  EXPECT_EQ(ancestry.windowTitle(), "Ancestry");
  EXPECT_TRUE(ancestry.isVisible());
  std::vector<std::string> shown;
  for (int k = 0; k < ancestry.EntryCount(); ++k) shown.push_back(Entry(ancestry, k));
  EXPECT_EQ(shown, expected);
  const int current = ancestry.EntryCount() - 2;
  EXPECT_FALSE(ancestry.IsSecondParent(current));
  EXPECT_TRUE(ancestry.IsSecondParent(current + 1));
  // The scrawlet itself is in the pane already; every ancestor can be taken back.
  for (int k = 0; k < ancestry.EntryCount(); ++k) EXPECT_EQ(ancestry.TakeBackButton(k)->isEnabled(), k != current) << k;

  // The pictures are live panes, drawn as the grid draws its own: the oldest shows its circles.
  PaneWidget* oldest = ancestry.EntryPicture(0);
  ASSERT_NE(oldest, nullptr);
  EXPECT_EQ(&oldest->Shown(), ancestry.EntryProgram(0));
  const QImage picture = oldest->grab().toImage();
  int inked = 0;
  for (int y = 2; y < picture.height() - 2; ++y)
    for (int x = 2; x < picture.width() - 2; ++x) inked += picture.pixelColor(x, y) != Qt::white ? 1 : 0;
  EXPECT_GT(inked, 50);

  // The menu's command shows the same window again.
  view->RunCommand(MaxQLWindow::kAncestryCommand);
  EXPECT_EQ(view->Ancestry(), &ancestry);
  EXPECT_EQ(view->findChildren<AncestryWindow*>().size(), 1);
}

TEST_F(AncestryWindowTest, TakingAnAncestorBackIsOneUndoStepAndTheViewShowsIt) {
  BreedThreeGenerations();
  const std::string crossed = Text(Cell(3));
  const LineageId crossRecord = Cell(3).lineage;
  MaxQLWindow* view = OpenExpandedView(Window(), Pane(3));
  ASSERT_NE(view, nullptr);
  AncestryWindow& ancestry = ShowAncestry(*view);
  const std::size_t depth = Window().Breeder().History().UndoDepth();
  const LineageId oldest = ancestry.EntryRecord(0);

  Click(*ancestry.TakeBackButton(1));
  EXPECT_EQ(Text(Cell(3)), firstGeneration_);
  EXPECT_EQ(Window().Breeder().History().UndoDepth(), depth + 1);
  EXPECT_EQ(Text(view->Shown()), firstGeneration_);
  EXPECT_EQ(view->Shown().lineage, Cell(3).lineage);
  // The pane holds that ancestor again, with its own line.
  EXPECT_EQ(DescribeOrigin(OriginOf(Cell(3).lineage)), "Mutated from pane 1, generation 1");
  ASSERT_EQ(ancestry.EntryCount(), 2);
  EXPECT_EQ(ancestry.EntryRecord(0), oldest);
  EXPECT_EQ(Entry(ancestry, 1), "In the pane now: Mutated from pane 1, generation 1 | " + firstGeneration_);

  Window().Breeder().Undo();
  EXPECT_EQ(Text(Cell(3)), crossed);
  EXPECT_EQ(Cell(3).lineage, crossRecord);
  ancestry.Refresh();
  EXPECT_EQ(ancestry.EntryText(0).toStdString(), "Random");
  EXPECT_GE(ancestry.EntryCount(), 4);

  // The oldest, taken back, then the view closed: the grid keeps it, marked as a parent.
  ASSERT_TRUE(ancestry.TakeBack(0));
  EXPECT_EQ(Text(Cell(3)), random_);
  EXPECT_EQ(Cell(3).lineage, oldest);
  view->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(messages_.empty()) << "a take-back is no edit to ask about";
  EXPECT_EQ(Text(Cell(3)), random_);
  EXPECT_TRUE(Cell(3).IsParent());
}

TEST_F(AncestryWindowTest, WithTheGridScrawletGoneNothingCanBeTakenBack) {
  BreedThreeGenerations();
  MaxQLWindow* view = OpenExpandedView(Window(), Pane(3));
  ASSERT_NE(view, nullptr);
  AncestryWindow& ancestry = ShowAncestry(*view);
  ASSERT_GT(ancestry.EntryCount(), 0);
  const QPointer<AncestryWindow> alive(&ancestry);
  // A new grid replaces the screen and its panes; the view's grid scrawlet goes with them.
  Window().Breeder().SetGrid(3, 3);
  EXPECT_FALSE(ancestry.TakeBack(0));
  ancestry.Refresh();
  EXPECT_EQ(ancestry.EntryCount(), 0);
  EXPECT_TRUE(alive);
}

}  // namespace
}  // namespace quillora::testing
