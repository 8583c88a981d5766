// drawing_test_support.h: draws a program given as text onto a recording surface, for the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "drawing/evaluator.h"
#include "drawing/recording_surface.h"
#include "drawing/scrawlet_function_set.h"
#include "drawing/tick_clock.h"
#include "engine/breed_params.h"
#include "engine/random.h"
#include "engine/scrawlet.h"

namespace quillora {

// What one drawing did.
struct Drawn {
  std::string trace;  // the recording surface's lines
  float value = 0.0f;
  int nodesRead = 0;   // as the run left them
  TurtleState turtle;  // where the run left it
};

// A clock that moves one tick forward after every reading.
class SteppingClock : public TickClock {
 public:
  int32_t Now() override { return now_++; }
  int32_t reads() const { return now_; }

 private:
  int32_t now_ = 0;
};

// A vocabulary, the Create parameters and one scrawlet; draws programs given as text.
class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() {
    params.LoadPreset(BreedPreset::kCreate);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
    params.SetValue(kMaximumExprSize, 1000);
  }

  // Reads the program into a new scrawlet (failing the test on a load error).
  Scrawlet& Load(const std::string& text) {
    SeedRandom(1);
    scrawlet = std::make_unique<Scrawlet>(params, functions);
    std::istringstream in(text);
    const LoadResult result = scrawlet->Chrome::Read(in, true);
    EXPECT_EQ(result.message, "") << text;
    return *scrawlet;
  }

  // Draws the program once under a clock that never advances unless another is given.
  Drawn Draw(const std::string& text, bool reverse = false, bool fullScreen = false, TickClock* clock = nullptr) {
    Load(text);
    std::ostringstream out;
    RecordingSurface surface(out, fullScreen);
    ManualTickClock still;
    DrawOptions options;
    options.params = &params;
    options.reverseNow = reverse;
    options.clock = clock != nullptr ? clock : &still;
    Drawn drawn;
    drawn.value = quillora::Draw(*scrawlet, surface, options);
    drawn.trace = out.str();
    drawn.nodesRead = theEvaluator.run.nodesRead;
    drawn.turtle = theEvaluator.turtle;
    return drawn;
  }

  float Value(const std::string& text) { return Draw(text).value; }
  float Cell(int cell) { return theEvaluator.memory[cell]; }

  ScrawletFunctionSet functions;
  BreedParams params;
  std::unique_ptr<Scrawlet> scrawlet;
};

// Counts the lines of a trace that start with this word.
inline int CountCalls(const std::string& trace, const std::string& call) {
  int count = 0;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(call + " ", 0) == 0) ++count;
  return count;
}

}  // namespace quillora
