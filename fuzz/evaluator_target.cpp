// evaluator_target.cpp: any program draws within the surface's coordinate range, the same way twice from one seed, and
// ends.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "drawing/evaluator.h"
#include "drawing/tick_clock.h"
#include "engine/random.h"
#include "engine/scrawlet.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_vocabulary.h"

namespace quillora::fuzz {

namespace {

constexpr int kMaxNodes = 200;
// Surface calls one drawing may make before it counts as running away.
constexpr long kMaxSurfaceCalls = 2'000'000;

// Checks every coordinate and folds every call into a hash, so two drawings can be compared.
class CheckingSurface final : public DrawingSurface {
 public:
  explicit CheckingSurface(bool fullScreen) : fullScreen_(fullScreen) {}
  void moveTo(int x, int y) override { Call(1, {x, y}); }
  void lineTo(int x, int y) override { Ink(2, {x, y}); }
  void rectangle(int l, int t, int r, int b) override { Ink(3, {l, t, r, b}); }
  void ellipse(int l, int t, int r, int b) override { Ink(4, {l, t, r, b}); }
  void arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override {
    Ink(5, {l, t, r, b, xs, ys, xe, ye});
  }
  void selectPenAndBrush(uint32_t color, int width) override {
    FUZZ_CHECK(color <= 0xFFFFFFu);
    Fold(6, {static_cast<int>(color), width});
  }
  void setMirror(int mx, int my) override {
    FUZZ_CHECK((mx == 1 || mx == -1) && (my == 1 || my == -1));
    Fold(7, {mx, my});
  }
  bool isFullScreen() const override { return fullScreen_; }

  uint64_t hash = 1469598103934665603ull;
  long calls = 0;
  long inkCalls = 0;
  const char* clockName = "";

 private:
  void Ink(int kind, std::initializer_list<int> coordinates) {
    ++inkCalls;
    Call(kind, coordinates);
  }
  void Call(int kind, std::initializer_list<int> coordinates) {
    for (int c : coordinates) FUZZ_CHECK(c >= -32767 && c <= 32767);
    Fold(kind, coordinates);
  }
  void Fold(int kind, std::initializer_list<int> values) {
    if (++calls > kMaxSurfaceCalls) std::fprintf(stderr, "runaway drawing with the %s clock\n", clockName);
    FUZZ_CHECK(calls <= kMaxSurfaceCalls);
    hash = (hash ^ static_cast<uint64_t>(kind)) * 1099511628211ull;
    for (int v : values) hash = (hash ^ static_cast<uint32_t>(v)) * 1099511628211ull;
  }
  bool fullScreen_;
};

// A clock that moves one tick at every reading: every time limit is reached, and soon.
class SteppingClock final : public TickClock {
 public:
  int32_t Now() override { return now_++; }

 private:
  int32_t now_ = 0;
};

struct Outcome {
  uint64_t hash;
  long calls;
  uint32_t value;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// budget: the bound of work of the drawing; null for the one its time limit gives.
Outcome DrawOnce(Scrawlet& scrawlet, const BreedParams& params, uint32_t seed, bool fullScreen, bool reverse,
                 TickClock& clock, const char* clockName, const RunBudget* budget) {
  SeedRandom(seed);
  // Memory cells left by the drawing before must not matter (Draw resets all of them): each
  // drawing finds other values there, so that two drawings from one seed differ if they did.
  static int drawings = 0;
  ++drawings;
  for (int cell = 0; cell < 256; ++cell) theEvaluator.memory[cell] = static_cast<float>(drawings + cell);
  CheckingSurface surface(fullScreen);
  surface.clockName = clockName;
  DrawOptions options;
  options.params = &params;
  options.reverseNow = reverse;
  options.clock = &clock;
  options.budget = budget;
  const float value = Draw(scrawlet, surface, options);
  // The bound of time: no more ink than the budget allows, whether or not the clock moves.
  const RunBudget allowed =
      budget ? *budget : BudgetFor(fullScreen ? params.FullScreenTimeout() : params.DrawTimeout());
  FUZZ_CHECK(surface.inkCalls <= allowed.inkCalls);
  return {surface.hash, surface.calls, std::bit_cast<uint32_t>(value)};
}

}  // namespace

// The input: flags, a 32-bit seed, the loop, recursion and time limits, then one program node
// per two bytes (function, constant), completed with NUMBER nodes when it runs out.
int FuzzEvaluator(const uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  FuzzVocabulary& vocabulary = Vocabulary();
  static Scrawlet& scrawlet = *new Scrawlet(vocabulary.params, vocabulary.functions);
  static BreedParams& params = *new BreedParams(vocabulary.params);

  const bool fullScreen = data[0] & 1, reverse = data[0] & 2;
  const uint32_t seed = data[1] | data[2] << 8 | data[3] << 16 | static_cast<uint32_t>(data[4]) << 24;
  params.SetValue(kMaximumLoops, static_cast<int16_t>(data[5] % 16));
  params.SetValue(kRecursionDepth, static_cast<int16_t>(data[6] % 8));
  params.SetValue(kDrawTimeout, static_cast<int16_t>(1 + data[7] % 4));
  params.SetValue(kFullScreenTimeout, static_cast<int16_t>(1 + data[7] % 4));

  const int count = vocabulary.functions.Count();
  std::vector<Node> program;
  int open = 1;
  for (std::size_t i = 8; open > 0 && static_cast<int>(program.size()) < kMaxNodes; i += 2) {
    int function = i + 1 < size ? data[i] % count : 0;
    const int arity = vocabulary.functions.At(function).arity;
    if (static_cast<int>(program.size()) + open + arity > kMaxNodes) function = 0;  // room left only for leaves
    const uint8_t constant = i + 1 < size ? data[i + 1] : 0;
    program.push_back({static_cast<uint8_t>(function), constant});
    open += vocabulary.functions.At(function).arity - 1;
  }
  FUZZ_CHECK(open == 0);
  std::copy(program.begin(), program.end(), scrawlet.Nodes());

  // With a moving clock every drawing ends at its time limit.
  SteppingClock first, second;
  const Outcome moving = DrawOnce(scrawlet, params, seed, fullScreen, reverse, first, "moving", nullptr);
  FUZZ_CHECK(DrawOnce(scrawlet, params, seed, fullScreen, reverse, second, "moving", nullptr) == moving);

  // With a clock that stands still the bound of work ends every drawing, however deeply its
  // mirrors nest; a small one keeps each input quick.
  static constexpr RunBudget kStillBudget{int64_t{1} << 15, int64_t{1} << 11};
  ManualTickClock still;
  const Outcome stood = DrawOnce(scrawlet, params, seed, fullScreen, reverse, still, "still", &kStillBudget);
  FUZZ_CHECK(DrawOnce(scrawlet, params, seed, fullScreen, reverse, still, "still", &kStillBudget) == stood);
  return 0;
}

}  // namespace quillora::fuzz
