// garden_lineage_test.cpp: how the garden's scrawlets came to be: each way a program gets into a pane, undo and redo,
// and a lineage as bounded as the history.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/views/max_ql_window.h"
#include "engine/lineage.h"
#include "engine/scrawlet.h"
#include "engine/screen_file.h"
#include "platform/atomic_file.h"
#include "settings/editor/source_edit_window.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

class GardenLineageTest : public GardenTest {
 protected:
  const Lineage& Records() { return Window().Breeder().ScreenLineage(); }
  // How the cell's program came to be, as the Ancestry window says it.
  std::string Origin(int cell) {
    const quillora::Origin* origin = Records().Find(Cell(cell).lineage);
    return origin != nullptr ? DescribeOrigin(*origin) : "(none)";
  }
  // Every cell's program with how it came to be.
  std::vector<std::string> Screen() {
    std::vector<std::string> cells;
    for (int k = 0; k < Window().Screen()->Count(); ++k) cells.push_back(Text(Cell(k)) + " <- " + Origin(k));
    return cells;
  }
  void Breed(int cell, int button) {
    ClickButton(cell, button);
    RunIdle();
  }
  // The program drawn in the source editor of a view on the cell, taken over as the view closes.
  void EditByHand(int cell, const char* text) {
    answer_ = IDYES;
    MaxQLWindow* view = OpenExpandedView(Window(), Pane(cell));
    ASSERT_NE(view, nullptr);
    view->OpenSource();
    auto* editor = view->findChild<SourceEditWindow*>();
    ASSERT_NE(editor, nullptr);
    editor->Editor().setPlainText(QString::fromUtf8(text));
    ASSERT_TRUE(editor->Draw());
    view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    messages_.clear();
  }
};

// In a 3 x 3 grid slot k stands in column k / 3, row k % 3: slot 4 is pane 5, slot 1 pane 4.
TEST_F(GardenLineageTest, EveryWayIntoAPaneIsRecorded) {
  Open({.rows = 3, .columns = 3, .saveScreenOnExit = 0});
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Origin(k), "Random") << k;

  MarkParent(4);
  const LineageId parent = Cell(4).lineage;
  Breed(4, QLWindow::kMutate);
  for (int k : {0, 1, 2, 3, 5, 6, 7, 8}) {
    EXPECT_EQ(Origin(k), "Mutated from pane 5, generation 1") << k;
    EXPECT_EQ(Records().Find(Cell(k).lineage)->firstParent, parent);
  }
  EXPECT_EQ(Cell(4).lineage, parent);

  MarkParent(1);
  const LineageId mutant = Cell(1).lineage;
  Breed(1, QLWindow::kCross);
  for (int k : {0, 2, 3, 5, 6, 7, 8}) {
    SCOPED_TRACE(k);
    const quillora::Origin& cross = *Records().Find(Cell(k).lineage);
    ASSERT_EQ(cross.kind, OriginKind::kCrossed);
    // One more than the younger parent, the mutant of generation 1.
    EXPECT_EQ(cross.generation, 2);
    EXPECT_TRUE((cross.firstParent == mutant && cross.secondParent == parent) ||
                (cross.firstParent == parent && cross.secondParent == mutant) ||
                (cross.firstParent == cross.secondParent));
  }

  WriteFile("fern.src", "(Forward 50)");
  chosenFile_ = PathOf("fern.src");
  ClickButton(4, QLWindow::kLoad);
  EXPECT_EQ(Origin(4), "Loaded from fern.src");

  const LineageId before = Cell(1).lineage;
  EditByHand(1, "LOOP 3\n : Square 44");
  ASSERT_EQ(Text(Cell(1)), " LOOP 3 Square 44");
  EXPECT_EQ(Origin(1), "Edited by hand");
  EXPECT_EQ(Records().Find(Cell(1).lineage)->firstParent, before);
  EXPECT_EQ(Records().Find(Cell(1).lineage)->generation, 1);

  // A program that comes without a name is loaded from nothing named.
  Scrawlet other(Cell(0));
  static_cast<PaneHolder&>(Window()).ReplaceProgram(Cell(0), other);
  EXPECT_EQ(Origin(0), "Loaded");

  // A screen read from a file: every cell loaded from it, the parents too.
  AtomicFileWriter writer;
  ASSERT_TRUE(WriteScreen(*Window().Screen(), PathOf("garden.scn"), 3, 3, writer));
  std::string why;
  ASSERT_TRUE(Window().LoadScreen(PathOf("garden.scn"), why)) << why;
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Origin(k), "Loaded from garden.scn") << k;
}

TEST_F(GardenLineageTest, AScreenReadInPartNamesOnlyTheCellsItFilled) {
  Open({.rows = 2, .columns = 2, .saveScreenOnExit = 0});
  // The third program names no primitive: its cell keeps its random program, and the fourth,
  // read whole after it, still reaches its cell.
  WriteFile("half.scn", "* 2 2 0 Forward 10 0 Circle 20 0 NOSUCH 1 0 Forward 5");
  const LoadResult result = Window().Breeder().LoadScreen(PathOf("half.scn"), PartialScreen::kShow);
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(Origin(0), "Loaded from half.scn");
  EXPECT_EQ(Origin(1), "Loaded from half.scn");
  EXPECT_EQ(Origin(2), "Random") << Text(Cell(2));
  ASSERT_EQ(Text(Cell(3)), " Forward 5");
  EXPECT_EQ(Origin(3), "Loaded from half.scn");
}

// Undo and redo bring each cell's record back with its program: the lineage always describes the
// grid shown, and what a new change cuts from the redo chain is forgotten.
TEST_F(GardenLineageTest, UndoAndRedoKeepTheLineageWithTheGridShown) {
  Open({.rows = 3, .columns = 3, .saveScreenOnExit = 0});
  MarkParent(4);
  std::vector<std::vector<std::string>> states{Screen()};
  Breed(4, QLWindow::kMutate);
  states.push_back(Screen());
  MarkParent(0);
  Breed(0, QLWindow::kCross);
  states.push_back(Screen());
  WriteFile("fern.src", "(Forward 50)");
  chosenFile_ = PathOf("fern.src");
  ClickButton(4, QLWindow::kLoad);
  states.push_back(Screen());
  EditByHand(0, "(Circle 30)");
  states.push_back(Screen());
  for (std::size_t i = 1; i < states.size(); ++i) ASSERT_NE(states[i], states[i - 1]) << i;

  for (std::size_t i = states.size() - 1; i > 0; --i) {
    Window().Breeder().Undo();
    EXPECT_EQ(Screen(), states[i - 1]) << "undoing change " << i;
  }
  for (std::size_t i = 1; i < states.size(); ++i) {
    Window().Breeder().Redo();
    EXPECT_EQ(Screen(), states[i]) << "redoing change " << i;
  }
  // Back to the first generation; a new one cuts the rest, and their records go with them.
  for (int i = 0; i < 3; ++i) Window().Breeder().Undo();
  EXPECT_EQ(Screen(), states[1]);
  Window().Breeder().Redo();
  const LineageId crossed = Cell(2).lineage;
  Window().Breeder().Undo();
  ASSERT_NE(Records().Find(crossed), nullptr) << "kept while Redo can bring it back";
  MarkParent(4);
  Breed(4, QLWindow::kMutate);
  EXPECT_EQ(Records().Find(crossed), nullptr);
}

TEST_F(GardenLineageTest, ManyGenerationsKeepTheLineageAsBoundedAsTheHistory) {
  Open({.rows = 2, .columns = 2, .saveScreenOnExit = 0});
  const std::size_t cells = 4;
  std::size_t most = 0;
  for (int generation = 0; generation < 260; ++generation) {
    // The parent alternates between cells 0 and 2 (panes 1 and 2), each a child of the
    // generation before, so the line grows by one a generation.
    const int parent = generation % 2 == 0 ? 0 : 2, other = 2 - parent;
    MarkParent(parent);
    Cell(other).parentFlag = 0;
    Pane(other).RefreshMarks();
    Breed(parent, QLWindow::kMutate);
    most = std::max(most, Records().Count());
  }
  ASSERT_EQ(Window().Breeder().History().UndoDepth(), ScreenHistory::kDefaultLimit);
  // The screens of the history and the one shown, and a generation's offspring before the next
  // change forgets what fell off the end.
  EXPECT_LE(most, (ScreenHistory::kDefaultLimit + 2) * cells);
  EXPECT_EQ(Origin(1), "Mutated from pane 2, generation 260");
  // The ancestry reaches back as far as the history does, no further.
  const std::vector<AncestryStep> steps = Window().Breeder().Ancestry(Cell(1));
  EXPECT_GE(steps.size(), ScreenHistory::kDefaultLimit);
  EXPECT_LE(steps.size(), ScreenHistory::kDefaultLimit + 2);
  EXPECT_EQ(steps.back().ancestor.origin.generation, 260);
}

}  // namespace
}  // namespace quillora::testing
