// generation_schedule_test.cpp: the sequence of generations each crossover setting gives.
#include "engine/generation_schedule.h"

#include <gtest/gtest.h>

#include "tests/engine/test_function_set.h"
#include "engine/random.h"
#include "engine/screen_population.h"
#include "tests/support/fake_pane.h"

namespace quillora {
namespace {

// "C" for a cross, "M<slot>" for a mutation, "-" for nothing.
std::string Sequence(GenerationSchedule& schedule, const ScreenPopulation& screen, CrossoverMode mode, int ticks) {
  std::string sequence;
  for (int tick = 0; tick < ticks; ++tick) {
    const auto decision = schedule.Next(screen, mode);
    if (!sequence.empty()) sequence += " ";
    switch (decision.kind) {
      case GenerationSchedule::Decision::Kind::kCross: sequence += "C"; break;
      case GenerationSchedule::Decision::Kind::kMutate:
        sequence += 'M';
        sequence += std::to_string(decision.slot);
        break;
      case GenerationSchedule::Decision::Kind::kNone: sequence += "-"; break;
    }
  }
  return sequence;
}

// The population is built from functions, params and panes. screen is declared after them, so it
// is destroyed first.
class ScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedRandom(1);
    params.LoadPreset(BreedPreset::kCreate);
    screen = std::make_unique<ScreenPopulation>(functions, params, 9, panes);
  }
  testing::TestFunctionSet functions;
  BreedParams params;
  testing::FakePaneFactory panes;
  std::unique_ptr<ScreenPopulation> screen;
};

// With slots 0 and 5 marked, kHalfCross puts a cross before each mutation, while kOneCross puts
// one after each pass through the parents: M0 M5 C. Mutation goes back to slot 0 after slot 5.
TEST_F(ScheduleTest, EachCrossoverModeGivesItsSequence) {
  screen->At(0).parentFlag = 1;
  screen->At(5).parentFlag = 1;
  const struct {
    CrossoverMode mode;
    const char* sequence;
  } cases[] = {
      {CrossoverMode::kAllCross, "C C C C C C"},
      {CrossoverMode::kHalfCross, "C M0 C M5 C M0"},
      {CrossoverMode::kOneCross, "M0 M5 C M0 M5 C"},
      {CrossoverMode::kNoCross, "M0 M5 M0 M5 M0 M5"},
  };
  for (const auto& c : cases) {
    GenerationSchedule schedule;
    schedule.Restart();
    EXPECT_EQ(Sequence(schedule, *screen, c.mode, 6), c.sequence) << static_cast<int>(c.mode);
  }
}

// After M2 the next mutation would fall on slot 7. Restart returns both the parent position and
// the cross phase to the start, so kHalfCross opens with a cross and then takes slot 2 again.
TEST_F(ScheduleTest, RestartBeginsAgainAtTheFirstParent) {
  screen->At(2).parentFlag = 1;
  screen->At(7).parentFlag = 1;
  GenerationSchedule schedule;
  EXPECT_EQ(Sequence(schedule, *screen, CrossoverMode::kNoCross, 1), "M2");
  schedule.Restart();
  EXPECT_EQ(Sequence(schedule, *screen, CrossoverMode::kHalfCross, 3), "C M2 C");
}

// The parent flags are read at each call, so a parent cleared between two calls is gone from the
// next one. With no parent left, kNoCross gives kNone, while kOneCross still gives a cross.
TEST_F(ScheduleTest, ParentsUnmarkedDuringTheAnimationLeaveNothingToMutate) {
  screen->At(3).parentFlag = 1;
  GenerationSchedule schedule;
  EXPECT_EQ(Sequence(schedule, *screen, CrossoverMode::kNoCross, 2), "M3 M3");
  screen->At(3).parentFlag = 0;
  EXPECT_EQ(Sequence(schedule, *screen, CrossoverMode::kNoCross, 2), "- -");
  EXPECT_EQ(Sequence(schedule, *screen, CrossoverMode::kOneCross, 1), "C");
}

}  // namespace
}  // namespace quillora
