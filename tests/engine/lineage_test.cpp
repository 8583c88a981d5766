// lineage_test.cpp: the records of how programs came to be, and the ancestry a screen and its history still hold.
#include "engine/lineage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ancestry.h"
#include "engine/random.h"
#include "engine/screen_history.h"
#include "engine/screen_population.h"
#include "tests/engine/test_function_set.h"
#include "tests/support/fake_pane.h"

namespace quillora {
namespace {

TEST(OriginTest, EachKindDescribesItself) {
  struct Case {
    Origin origin;
    const char* text;
  };
  const std::vector<Case> cases = {
      {{OriginKind::kRandom, {}, 0, 0, 0, 0, 0}, "Random"},
      {{OriginKind::kLoaded, "sunflower.src", 0, 0, 0, 0, 0}, "Loaded from sunflower.src"},
      {{OriginKind::kLoaded, {}, 0, 0, 0, 0, 0}, "Loaded"},
      {{OriginKind::kMutated, {}, 4, 0, 3, 0, 12}, "Mutated from pane 3, generation 12"},
      {{OriginKind::kCrossed, {}, 4, 6, 2, 5, 8}, "Crossed from panes 2 and 5, generation 8"},
      {{OriginKind::kEdited, {}, 4, 0, 0, 0, 3}, "Edited by hand"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeOrigin(c.origin), c.text);
}

TEST(LineageTest, BreedingCountsGenerationsAndNamesParentsByTheirPanesReadRowByRow) {
  Lineage lineage;
  lineage.UseGrid(2, 3);  // slot k: column k / 2, row k % 2; panes 1 2 3 above 4 5 6
  const LineageId random = lineage.Random();
  const LineageId loaded = lineage.Loaded("STARS.SCN");
  const LineageId mutant = lineage.Mutated(random, 1);   // row 1, column 0
  const LineageId mutant2 = lineage.Mutated(mutant, 4);  // row 0, column 2
  const LineageId cross = lineage.Crossed(loaded, 2, mutant2, 5);
  const LineageId edit = lineage.Edited(cross);

  EXPECT_EQ(lineage.Find(random)->generation, 0);
  EXPECT_EQ(lineage.Find(loaded)->generation, 0);
  EXPECT_EQ(DescribeOrigin(*lineage.Find(mutant)), "Mutated from pane 4, generation 1");
  EXPECT_EQ(DescribeOrigin(*lineage.Find(mutant2)), "Mutated from pane 3, generation 2");
  // One more than the younger parent, whichever parent it was copied from.
  EXPECT_EQ(DescribeOrigin(*lineage.Find(cross)), "Crossed from panes 2 and 6, generation 3");
  EXPECT_EQ(lineage.Find(cross)->secondParent, mutant2);
  EXPECT_EQ(lineage.Find(edit)->generation, 3);
  EXPECT_EQ(lineage.Find(edit)->firstParent, cross);

  // First parents, oldest first: the cross follows the loaded program, not the mutants.
  EXPECT_EQ(lineage.Chain(edit), (std::vector<LineageId>{loaded, cross, edit}));
  EXPECT_EQ(lineage.Chain(mutant2), (std::vector<LineageId>{random, mutant, mutant2}));
  EXPECT_EQ(lineage.Chain(random), std::vector<LineageId>{random});
  EXPECT_TRUE(lineage.Chain(kNoLineage).empty());
  EXPECT_TRUE(lineage.Chain(edit + 1).empty());

  // What is forgotten cuts the chain there; the rest keeps its descriptions.
  lineage.KeepOnly({cross, edit, mutant2});
  EXPECT_EQ(lineage.Count(), 3u);
  EXPECT_EQ(lineage.Find(loaded), nullptr);
  EXPECT_EQ(lineage.Chain(edit), (std::vector<LineageId>{cross, edit}));
  EXPECT_EQ(lineage.Chain(mutant2), std::vector<LineageId>{mutant2});
  EXPECT_EQ(DescribeOrigin(*lineage.Find(mutant2)), "Mutated from pane 3, generation 2");
}

TEST(LineageTest, ArrivalsFromOutsideTheBreeding) {
  Lineage lineage;
  const LineageId bred = lineage.Mutated(lineage.Random(), 0);
  const LineageId file = lineage.Receive(Arrival::Loaded("fern.src"));
  EXPECT_EQ(DescribeOrigin(*lineage.Find(file)), "Loaded from fern.src");
  const LineageId edit = lineage.Receive(Arrival::Edited(bred));
  EXPECT_EQ(DescribeOrigin(*lineage.Find(edit)), "Edited by hand");
  EXPECT_EQ(lineage.Chain(edit).front(), lineage.Chain(bred).front());

  // An ancestor taken back is that program again, with its own chain.
  const Origin bredOrigin = *lineage.Find(bred);
  EXPECT_EQ(lineage.Receive(Arrival::Ancestor(bred, bredOrigin)), bred);
  const std::size_t count = lineage.Count();
  EXPECT_EQ(lineage.Count(), count);
  // Forgotten meanwhile, it comes back as a record of its own that still says how it came.
  lineage.KeepOnly({file});
  const LineageId back = lineage.Receive(Arrival::Ancestor(bred, bredOrigin));
  EXPECT_NE(back, bred);
  EXPECT_EQ(*lineage.Find(back), bredOrigin);
  EXPECT_EQ(lineage.Chain(back), std::vector<LineageId>{back});
}

// A 3 x 3 screen traced in a lineage, with its history, as the garden keeps them.
class ScreenLineageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedRandom(41);
    params.LoadPreset(BreedPreset::kCreate);
    screen = std::make_unique<ScreenPopulation>(functions, params, kRows * kColumns, panes);
    lineage.UseGrid(kRows, kColumns);
    for (int i = 0; i < screen->Count(); ++i) screen->At(i).lineage = lineage.Random();
    screen->TraceLineage(&lineage);
    screen->At(1).parentFlag = 1;  // pane 4: row 1, column 0
    screen->At(6).parentFlag = 1;  // pane 3: row 0, column 2
  }
  // One whole generation, recorded first as the garden records it.
  void Breed(bool cross, int parent = 1) {
    history.Record(TakeSnapshot(*screen, kRows, kColumns));
    KeepHeldLineage(lineage, history, *screen);
    if (cross)
      screen->StartCrossGeneration(-1, resting);
    else
      screen->StartMutationGeneration(screen->At(parent), resting);
    while (cross ? screen->CrossStep() : screen->MutationStep()) {
    }
  }
  std::vector<Node> ProgramOf(int slot) const {
    const Scrawlet& scrawlet = screen->At(slot);
    return {scrawlet.Nodes(), scrawlet.Nodes() + scrawlet.Length()};
  }
  const Origin& OriginOf(int slot) const { return *lineage.Find(screen->At(slot).lineage); }

  static constexpr int16_t kRows = 3, kColumns = 3;
  testing::TestFunctionSet functions;
  BreedParams params;
  testing::FakePaneFactory panes;
  AnimationState resting;
  std::unique_ptr<ScreenPopulation> screen;
  Lineage lineage;
  ScreenHistory history{10};
};

TEST_F(ScreenLineageTest, AMutationGenerationRecordsEveryChildFromItsParentAndLeavesTheParents) {
  const LineageId parent = screen->At(1).lineage, other = screen->At(6).lineage;
  Breed(false);
  for (int slot = 0; slot < screen->Count(); ++slot) {
    SCOPED_TRACE(slot);
    if (slot == 1 || slot == 6) continue;
    EXPECT_EQ(OriginOf(slot).kind, OriginKind::kMutated);
    EXPECT_EQ(OriginOf(slot).firstParent, parent);
    EXPECT_EQ(DescribeOrigin(OriginOf(slot)), "Mutated from pane 4, generation 1");
  }
  EXPECT_EQ(screen->At(1).lineage, parent);
  EXPECT_EQ(screen->At(6).lineage, other);
  // Each child is a record of its own.
  EXPECT_NE(screen->At(0).lineage, screen->At(2).lineage);
}

TEST_F(ScreenLineageTest, ACrossGenerationNamesTheParentItCopiedFirst) {
  const LineageId p4 = screen->At(1).lineage, p3 = screen->At(6).lineage;
  params.SetValue(kCrossWithSelf, 0);
  Breed(true);
  for (int slot : {0, 2, 3, 4, 5, 7, 8}) {
    SCOPED_TRACE(slot);
    const Origin& origin = OriginOf(slot);
    ASSERT_EQ(origin.kind, OriginKind::kCrossed);
    EXPECT_EQ(origin.generation, 1);
    const bool fromFour = origin.firstParent == p4;
    EXPECT_EQ(origin.firstParent, fromFour ? p4 : p3);
    EXPECT_EQ(origin.secondParent, fromFour ? p3 : p4);
    EXPECT_EQ(DescribeOrigin(origin),
              fromFour ? "Crossed from panes 4 and 3, generation 1" : "Crossed from panes 3 and 4, generation 1");
  }
  // The ancestry of a child: its first parent, then the child with the second parent beside it.
  const std::vector<AncestryStep> steps = TraceAncestry(lineage, history, *screen, screen->At(0).lineage);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].ancestor.id, OriginOf(0).firstParent);
  EXPECT_EQ(steps[0].ancestor.program, ProgramOf(steps[0].ancestor.id == p4 ? 1 : 6));
  EXPECT_FALSE(steps[0].secondParent);
  EXPECT_EQ(steps[1].ancestor.program, ProgramOf(0));
  ASSERT_TRUE(steps[1].secondParent);
  EXPECT_EQ(steps[1].secondParent->id, OriginOf(0).secondParent);
  EXPECT_EQ(steps[1].secondParent->origin.kind, OriginKind::kRandom);
}

TEST_F(ScreenLineageTest, StandInsOfHiddenParentsAreNotTheScreenAndGetNoRecord) {
  AnimationState hidden;
  hidden.animating = true;
  hidden.hideParents = true;
  const LineageId parent = screen->At(1).lineage;
  screen->StartMutationGeneration(screen->At(1), hidden);
  while (screen->MutationStep()) {
  }
  EXPECT_EQ(screen->At(1).lineage, parent);
  EXPECT_EQ(screen->DisplayCopy(6)->lineage, screen->At(6).lineage);  // a copy, never bred over
  EXPECT_EQ(DescribeOrigin(OriginOf(0)), "Mutated from pane 4, generation 1");
  screen->RestoreParents();
}

TEST_F(ScreenLineageTest, UndoAndRedoBringTheRecordsBackWithTheProgramsTheyDescribe) {
  Breed(false);  // generation 1 from pane 4
  const ScreenSnapshot afterFirst = TakeSnapshot(*screen, kRows, kColumns);
  screen->At(0).parentFlag = 1;
  Breed(false, 0);  // generation 2 from pane 1
  const LineageId second = screen->At(2).lineage;
  ASSERT_EQ(DescribeOrigin(*lineage.Find(second)), "Mutated from pane 1, generation 2");

  std::optional<ScreenSnapshot> shown = history.Undo(TakeSnapshot(*screen, kRows, kColumns));
  ASSERT_TRUE(shown && RestoreSnapshot(*shown, *screen));
  KeepHeldLineage(lineage, history, *screen);
  // The screen shows generation 1 again, and so does its lineage.
  for (int slot = 0; slot < screen->Count(); ++slot)
    EXPECT_EQ(screen->At(slot).lineage, afterFirst.cells[slot].lineage);
  EXPECT_EQ(DescribeOrigin(OriginOf(2)), "Mutated from pane 4, generation 1");
  EXPECT_EQ(TraceAncestry(lineage, history, *screen, screen->At(2).lineage).size(), 2u);
  // Generation 2 waits on the redo stack, its records with it.
  ASSERT_NE(lineage.Find(second), nullptr);
  ASSERT_NE(history.HeldProgram(second), nullptr);

  shown = history.Redo(TakeSnapshot(*screen, kRows, kColumns));
  ASSERT_TRUE(shown && RestoreSnapshot(*shown, *screen));
  EXPECT_EQ(screen->At(2).lineage, second);
  const std::vector<AncestryStep> steps = TraceAncestry(lineage, history, *screen, second);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].ancestor.origin.kind, OriginKind::kRandom);
  EXPECT_EQ(steps[1].ancestor.program, afterFirst.cells[0].program);
  EXPECT_EQ(steps[2].ancestor.program, ProgramOf(2));

  // Undone and then replaced by another change, generation 2 is gone for good.
  shown = history.Undo(TakeSnapshot(*screen, kRows, kColumns));
  ASSERT_TRUE(shown && RestoreSnapshot(*shown, *screen));
  Breed(true);
  EXPECT_EQ(lineage.Find(second), nullptr);
  EXPECT_EQ(history.HeldProgram(second), nullptr);
}

TEST_F(ScreenLineageTest, ManyGenerationsKeepTheLineageAsBoundedAsTheHistory) {
  const std::size_t bound = (10 + 1) * static_cast<std::size_t>(screen->Count());
  std::size_t most = 0;
  for (int generation = 0; generation < 600; ++generation) {
    // The parent alternates between slots 0 and 1, each time a child of the generation before,
    // so the line grows; pane 3 (slot 6) stays a parent for the crosses. The last generations
    // mutate only, so that the line the chain follows is the growing one.
    const int parent = generation % 2;
    screen->At(parent).parentFlag = 1;
    screen->At(1 - parent).parentFlag = 0;
    Breed(generation % 2 == 1 && generation < 580, parent);
    most = std::max(most, lineage.Count());
  }
  EXPECT_LE(most, bound);
  // The chain reaches back only as far as the history: the ten snapshots and the screen, and the
  // records the oldest snapshot holds from before it. Along the last mutations the generations
  // count up one by one.
  const std::vector<AncestryStep> steps = TraceAncestry(lineage, history, *screen, screen->At(4).lineage);
  ASSERT_GE(steps.size(), 2u);
  EXPECT_LE(steps.size(), 12u);
  EXPECT_GE(steps.back().ancestor.origin.generation, 20);
  for (std::size_t k = 1; k < steps.size(); ++k)
    EXPECT_EQ(steps[k].ancestor.origin.generation, steps[k - 1].ancestor.origin.generation + 1);
  for (const AncestryStep& step : steps) EXPECT_FALSE(step.ancestor.program.empty());
  // Every record is still named by the screen or the history.
  for (const LineageId id : HeldLineages(history, *screen)) EXPECT_NE(lineage.Find(id), nullptr);
}

}  // namespace
}  // namespace quillora
