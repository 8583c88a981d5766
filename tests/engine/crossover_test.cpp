// crossover_test.cpp: cut points, subtree insertion and prefix splicing: their draws and the children they make.
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <set>
#include <string>

#include "tests/engine/engine_test_support.h"

namespace quillora {
namespace {

using testing::IsSoundProgram;
using testing::Model;
using testing::Program;
using testing::ProgramOf;
using testing::Vocabulary;
using testing::Written;

// ---- Cut points ----

TEST(CutPoints, AnyPointIsOneDrawOverTheLength) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("PROG4 1 ADD 2 3 4 5");
  SeedRandom(1);
  // Draws 16838 and 5758: rand(7) = 3 and 1.
  EXPECT_EQ(program->AnyPoint(), 3);
  // A draw is scaled to the range, not reduced by remainder: 5758 is about 0.176 of 32768, and
  // 0.176 x 7 = 1.2 gives 1.
  EXPECT_EQ(program->AnyPoint(), 1);
  // The next value is the third of the sequence, so the two cut points took exactly one draw each.
  EXPECT_EQ(Random().Next(), 10113);
}

TEST(CutPoints, InternalPointOfOneOrTwoNodesIsTheRootWithoutADraw) {
  Vocabulary vocabulary;
  for (const char* text : {"5", "Forward 5"}) {
    auto program = vocabulary.Read(text);
    SeedRandom(21);
    // In both programs the root is the only place to cut as a function would be cut, so nothing is
    // left to choose.
    EXPECT_EQ(program->InternalPoint(), 0) << text;
    EXPECT_EQ(Random().State(), 21u) << text;
  }
}

TEST(CutPoints, InternalPointRedrawsUntilAFunction) {
  Vocabulary vocabulary;
  auto program = vocabulary.Read("PROG4 1 ADD 2 3 4 5");
  const std::vector<Node> nodes = ProgramOf(*program);
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    Model model(vocabulary, seed);
    const int expected = model.InternalPoint(nodes);
    SeedRandom(seed);
    const int point = program->InternalPoint();
    ASSERT_EQ(point, expected) << "seed " << seed;
    // The functions of this program are PROG4 at 0 and ADD at 2; the other five positions are
    // numbers and have to be drawn again.
    ASSERT_TRUE(point == 0 || point == 2);
    ASSERT_EQ(Random().State(), model.random.State());
  }
}

// ---- Parents as a small garden makes them ----

class Crossing : public ::testing::Test {
 protected:
  // Two random parents of this vocabulary, from their own seeds.
  void MakeParents(uint32_t seed) {
    // Each seed uses its own pair, 100003 and 100004 for seed 1 and 100005 and 100006 for seed 2,
    // so no parent's seed is used twice.
    SeedRandom(seed * 2 + 100001);
    a = vocabulary.NewProgram();
    SeedRandom(seed * 2 + 100002);
    b = vocabulary.NewProgram();
  }
  // Comes before the parents so that it is destroyed after them, since they point into it.
  Vocabulary vocabulary;
  std::unique_ptr<Chrome> a, b;
};

struct CrossSettings {
  int capacity;
  int initialDepth;
  int anyCrossPoint;
};
void PrintTo(const CrossSettings& c, std::ostream* out) {
  *out << "capacity " << c.capacity << ", initial depth " << c.initialDepth << ", any cross point " << c.anyCrossPoint;
}

class CrossInsertDraws : public Crossing, public ::testing::WithParamInterface<CrossSettings> {};

TEST_P(CrossInsertDraws, MatchThePredictedCutsAndLeaveParentsAlone) {
  vocabulary.SetParam(kMaximumExprSize, GetParam().capacity);
  vocabulary.SetParam(kInitialExprDepth, GetParam().initialDepth);
  vocabulary.SetParam(kAnyCrossPoint, GetParam().anyCrossPoint);
  const int capacity = vocabulary.params.ProgramCapacity();
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    MakeParents(seed);
    // Copies of the whole arrays, taken before the crossover, so that the loop below can also find
    // a change made after the end of a parent's program.
    Chrome aBefore(*a), bBefore(*b);
    Model model(vocabulary, seed);
    const Program expected = model.CrossInsert(ProgramOf(*a), ProgramOf(*b), capacity);
    SeedRandom(seed);
    auto child = CrossInsert(*a, *b);
    ASSERT_TRUE(IsSoundProgram(*child)) << "seed " << seed;
    ASSERT_EQ(ProgramOf(*child), expected) << "seed " << seed;
    // Compares the number of draws as well: a cut that was drawn once too often could still give
    // the right child.
    ASSERT_EQ(Random().State(), model.random.State()) << "seed " << seed;
    for (int i = 0; i < capacity; ++i) {
      ASSERT_EQ(a->NodeAt(i), aBefore.NodeAt(i));
      ASSERT_EQ(b->NodeAt(i), bBefore.NodeAt(i));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Crossover, CrossInsertDraws,
                         ::testing::Values(CrossSettings{200, 9, 70}, CrossSettings{200, 9, 0},
                                           CrossSettings{200, 9, 100}, CrossSettings{14, 9, 40},
                                           CrossSettings{5, 4, 70}, CrossSettings{1000, 14, 50}));

TEST_F(Crossing, InsertOfTwoOneNodeParentsCopiesTheSecond) {
  for (int anyCrossPoint : {0, 100}) {
    vocabulary.SetParam(kAnyCrossPoint, anyCrossPoint);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      auto first = vocabulary.Read("Xpos");
      auto second = vocabulary.Read("-7");
      SeedRandom(seed);
      // Position 0 is the only cut in either parent, so all of the first is replaced by all of the
      // second, under either setting.
      EXPECT_EQ(Written(*CrossInsert(*first, *second)), " -7");
    }
  }
}

TEST_F(Crossing, InsertWithAnyCrossPointZeroCutsAtFunctions) {
  vocabulary.SetParam(kAnyCrossPoint, 0);
  auto first = vocabulary.Read("ADD 1 2");
  auto second = vocabulary.Read("SUB 3 MUL 4 5");
  int functionCuts = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    testing::ModelGenerator predicted(seed);
    // The first draw decides the kind of cut. With the setting at 0 a draw of 0 still allows any
    // point, which happens about once in 101 seeds.
    const bool anyPoint = predicted.Rand(101) == 0;
    SeedRandom(seed);
    const std::string child = Written(*CrossInsert(*first, *second));
    if (anyPoint) continue;
    // A is cut at its root; B at SUB or at MUL.
    ASSERT_TRUE(child == " SUB 3 MUL 4 5" || child == " MUL 4 5") << "seed " << seed << ":" << child;
    ++functionCuts;
  }
  // About four of the 400 seeds are expected to be skipped. The bound makes sure that nearly all
  // of them reached the check above.
  EXPECT_GT(functionCuts, 390);
}

TEST_F(Crossing, InsertOfTwoNodeParentsCutsAtTheRoots) {
  vocabulary.SetParam(kAnyCrossPoint, 0);
  auto first = vocabulary.Read("Forward 1");
  auto second = vocabulary.Read("Turn 2");
  // A first draw of 0 would take any point; seed 1 draws 16838, so rand(101) = 51.
  SeedRandom(1);
  EXPECT_EQ(Written(*CrossInsert(*first, *second)), " Turn 2");
  // Two-node parents are cut at the root without a draw, so the draw that chose the kind of cut is
  // the only one used.
  EXPECT_EQ(Random().Next(), 5758);  // only the one draw was taken
}

TEST_F(Crossing, InsertThatWouldOverflowGivesTheSecondParentWithTheFirstsSubtree) {
  vocabulary.SetParam(kAnyCrossPoint, 100);
  auto first = vocabulary.Read("ADD ADD 1 2 ADD 3 4", 7);  // at capacity
  auto second = vocabulary.Read("PROG4 5 6 7 8", 7);
  int overflows = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    testing::ModelGenerator predicted(seed);
    predicted.Next();
    const int pA = predicted.Rand(7);
    const int pB = predicted.Rand(5);
    const int sizeA[7] = {7, 3, 1, 1, 3, 1, 1};
    const int sizeB = pB == 0 ? 5 : 1;
    SeedRandom(seed);
    auto child = CrossInsert(*first, *second);
    ASSERT_EQ(child->Capacity(), 7);
    if (7 + sizeB - sizeA[pA] <= 7) continue;
    // Only B's whole program outgrows a subtree of A; B[0..0), A's subtree, B[5..5) is that subtree.
    ASSERT_EQ(pB, 0);
    const char* subtreesOfA[7] = {" ADD ADD 1 2 ADD 3 4", " ADD 1 2", " 1", " 2", " ADD 3 4", " 3", " 4"};
    ASSERT_EQ(Written(*child), subtreesOfA[pA]) << "seed " << seed;
    ++overflows;
  }
  EXPECT_GT(overflows, 20);
}

TEST(Crossover, ChildHasTheFirstParentsCapacityAndSettings) {
  Vocabulary first, second;
  first.SetParam(kMaximumExprSize, 50);
  second.SetParam(kMaximumExprSize, 100);
  second.SetParam(kAnyCrossPoint, 100);
  auto a = first.Read("ADD 1 2");
  auto b = second.Read("SUB MUL 3 4 5");
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SeedRandom(seed);
    // Both crossovers have the same signature, so one loop runs them through a function pointer.
    for (auto cross : {&CrossInsert, &CrossSplice}) {
      auto child = cross(*a, *b);
      ASSERT_EQ(child->Capacity(), 50);
      // The parents come from two separate vocabularies, so the address shows which parent the
      // child took its settings from.
      ASSERT_EQ(child->params, &first.params);
      ASSERT_EQ(child->functions, &first.functions);
      ASSERT_TRUE(IsSoundProgram(*child));
    }
  }
}

// ---- Splicing ----

class CrossSpliceDraws : public Crossing, public ::testing::WithParamInterface<CrossSettings> {};

TEST_P(CrossSpliceDraws, MatchThePredictedCutsAndLeaveParentsAlone) {
  vocabulary.SetParam(kMaximumExprSize, GetParam().capacity);
  vocabulary.SetParam(kInitialExprDepth, GetParam().initialDepth);
  const int capacity = vocabulary.params.ProgramCapacity();
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    MakeParents(seed);
    if (b->Length() >= capacity) continue;  // a fit is then not certain
    Chrome aBefore(*a), bBefore(*b);
    Model model(vocabulary, seed);
    const Program expected = model.CrossSplice(ProgramOf(*a), ProgramOf(*b), capacity);
    SeedRandom(seed);
    auto child = CrossSplice(*a, *b);
    ASSERT_TRUE(IsSoundProgram(*child)) << "seed " << seed;
    // A splice has to stay below the capacity, not just within it, which is stricter than the
    // limit for an insertion.
    ASSERT_LT(child->Length(), capacity);
    ASSERT_EQ(ProgramOf(*child), expected) << "seed " << seed;
    ASSERT_EQ(Random().State(), model.random.State()) << "seed " << seed;
    for (int i = 0; i < capacity; ++i) {
      ASSERT_EQ(a->NodeAt(i), aBefore.NodeAt(i));
      ASSERT_EQ(b->NodeAt(i), bBefore.NodeAt(i));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Crossover, CrossSpliceDraws,
                         ::testing::Values(CrossSettings{200, 9, 0}, CrossSettings{30, 9, 0}, CrossSettings{8, 5, 0},
                                           CrossSettings{1000, 14, 0}));

TEST_F(Crossing, SpliceOfTwoOneNodeParentsCopiesTheSecond) {
  auto first = vocabulary.Read("Xpos");
  auto second = vocabulary.Read("Get_4");
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    // Cutting the first parent at 0 keeps none of it and leaves one subtree to supply, which is
    // the whole of the second.
    EXPECT_EQ(Written(*CrossSplice(*first, *second)), " Get_4");
  }
}

TEST_F(Crossing, SpliceKeepsAPrefixAndCompletesItWithASuffixOfTheSecond) {
  // Cuts of ADD 1 2 need 1, 2 and 1 subtrees; PROG4 1 2 3 4 offers them at positions 0 and 4,
  // 3, and 0 and 4. Splicing all of B after nothing would give exactly the capacity of 5 nodes,
  // which a splice may not reach.
  auto first = vocabulary.Read("ADD 1 2", 5);
  auto second = vocabulary.Read("PROG4 5 6 7 8", 5);
  std::set<std::string> children;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SeedRandom(seed);
    children.insert(Written(*CrossSplice(*first, *second)));
  }
  // A cut at 0 takes the 8 alone; a cut at 1 keeps ADD and needs two subtrees, 7 and 8; a cut at 2
  // keeps ADD 1 and needs one, the 8. PROG4 with its arguments would give 5 or 7 nodes and is
  // refused. The set drops repeats, so the 300 seeds must between them produce exactly these
  // three.
  EXPECT_EQ(children, (std::set<std::string>{" 8", " ADD 7 8", " ADD 1 8"}));
}

TEST_F(Crossing, SpliceThatCanNeverFitStillGivesASoundChild) {
  struct Case {
    int capacity;
    const char* a;
    const char* b;
  };
  // With a capacity of 1 even the shortest child, a single node, is not below the capacity, so the
  // search for fitting cuts has to end without one and still return a whole program.
  for (const Case& c : {Case{3, "ADD 1 2", "SUB 3 4"}, Case{1, "1", "2"}, Case{5, "PROG4 1 2 3 4", "PROG4 5 6 7 8"}}) {
    auto first = vocabulary.Read(c.a, c.capacity);
    auto second = vocabulary.Read(c.b, c.capacity);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      SeedRandom(seed);
      auto child = CrossSplice(*first, *second);
      ASSERT_TRUE(IsSoundProgram(*child)) << c.a << " / " << c.b;
      ASSERT_EQ(child->Capacity(), c.capacity);
    }
  }
}

// ---- Every child of every crossover ----

TEST(Crossover, EveryChildIsASoundProgramWithinTheFirstParentsCapacity) {
  for (int capacityA : {3, 10, 60, 200}) {
    for (int capacityB : {3, 10, 60, 200}) {
      Vocabulary vocabulary;
      vocabulary.SetParam(kInitialExprDepth, 8);
      for (uint32_t seed = 1; seed <= 40; ++seed) {
        vocabulary.SetParam(kMaximumExprSize, capacityA);
        SeedRandom(seed);
        auto a = vocabulary.NewProgram();
        vocabulary.SetParam(kMaximumExprSize, capacityB);
        auto b = vocabulary.NewProgram();
        for (auto cross : {&CrossInsert, &CrossSplice}) {
          for (auto [first, second] :
               {std::pair{a.get(), b.get()}, std::pair{b.get(), a.get()}, std::pair{a.get(), a.get()}}) {
            auto child = cross(*first, *second);
            ASSERT_TRUE(IsSoundProgram(*child)) << capacityA << "/" << capacityB << " seed " << seed;
            ASSERT_EQ(child->Capacity(), first->Capacity());
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quillora
