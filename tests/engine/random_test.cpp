// random_test.cpp: the process-wide 15-bit generator and rand(n).
#include "engine/random.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/engine/engine_test_support.h"

namespace quillora {
namespace {

// Checks the seeded generator's raw draws and the scaling of a draw into a bounded number by Rand.
// Both work on a single process-wide state, so each test reseeds before it draws and does not
// depend on the order of tests. Fixed sequences cover the recurrence, and a model generator run in
// step covers long runs.
TEST(Generator, SeedOneGivesTheClassicSequence) {
  SeedRandom(1);
  const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
  for (int value : expected) EXPECT_EQ(Random().Next(), value);
}

TEST(Generator, SeedingSetsTheStateAndRestartsTheSequence) {
  SeedRandom(12345);
  EXPECT_EQ(Random().State(), 12345u);
  const int first = Random().Next();
  // A second draw moves the state further on, so the match below can only come from reseeding.
  Random().Next();
  SeedRandom(12345);
  EXPECT_EQ(Random().Next(), first);
  // next = 12345 * 1103515245 + 12345 (mod 2^32)
  EXPECT_EQ(Random().State(), 12345u * 1103515245u + 12345u);
}

TEST(Generator, StateWrapsInThirtyTwoBits) {
  SeedRandom(0xFFFFFFFFu);
  const uint32_t next = 0xFFFFFFFFu * 1103515245u + 12345u;
  // The multiplier wraps to next = 3191464396; its upper half is 48697, and masking off the top
  // bit leaves a draw of 15929.
  EXPECT_EQ(Random().Next(), static_cast<int>((next >> 16) & 0x7FFF));
  EXPECT_EQ(Random().State(), next);
}

TEST(HeldGenerator, DrawsTheProcessSequenceLendsItAndHandsItBack) {
  SeedRandom(1);
  {
    HeldGenerator held;
    EXPECT_EQ(held.Next(), 16838);
    held.Lend([] { EXPECT_EQ(Random().Next(), 5758); });  // from the held state on
    EXPECT_EQ(held.Rand(32768), 10113);                   // after the lent draw
    EXPECT_EQ(held.Rand(1024), 17515 / 32);
  }
  EXPECT_EQ(Random().Next(), 31051);  // the state came back with the holder's end
}

struct RandCase {
  int n;
  int expected;  // rand(n) of the first draw after seed 1, which is 16838
};
// GoogleTest finds this by argument lookup and prints the bound for a failing case instead of raw
// bytes.
void PrintTo(const RandCase& c, std::ostream* out) { *out << "rand(" << c.n << ")"; }

class RandOfFirstDraw : public ::testing::TestWithParam<RandCase> {};

TEST_P(RandOfFirstDraw, IsTheDrawScaledDown) {
  SeedRandom(1);
  EXPECT_EQ(Rand(GetParam().n), GetParam().expected);
  // Whatever n is, exactly one draw was taken.
  EXPECT_EQ(Random().Next(), 5758);
}

INSTANTIATE_TEST_SUITE_P(Generator, RandOfFirstDraw,
                         ::testing::Values(RandCase{0, 0}, RandCase{1, 0}, RandCase{2, 1},
                                           RandCase{101, 51},    // 16838 * 101 / 32768 = 51.9
                                           RandCase{256, 131},   // 16838 / 128 = 131.5
                                           RandCase{1024, 526},  // 16838 / 32 = 526.2
                                           RandCase{100000, 51385},
                                           // 16838 * 200000 wraps to -927367296; / 32768 truncates
                                           RandCase{200000, -28301}));

TEST(Generator, RandStaysBelowItsBoundOverManyDraws) {
  testing::ModelGenerator model(99);
  SeedRandom(99);
  // The bounds stop at 32768 because the largest product, 32767 * 32768, still fits in a signed
  // 32-bit int. Neither generator is reseeded between bounds, so one extra or missing draw would
  // put the rest out of step.
  for (int n : {1, 2, 3, 7, 101, 256, 1000, 1024, 32768}) {
    for (int i = 0; i < 2000; ++i) {
      const int value = Rand(n);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, n);
      ASSERT_EQ(value, model.Rand(n));
    }
  }
}

}  // namespace
}  // namespace quillora
