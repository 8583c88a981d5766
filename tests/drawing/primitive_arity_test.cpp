// primitive_arity_test.cpp: every registered primitive's routine consumes exactly its recorded arity.
//
// Each primitive is run by the real evaluator inside a harness program
//   Probe <prelude> <primitive and its arguments> Sentinel Sentinel Sentinel
// Probe runs the prelude, then the primitive, notes where the primitive left the cursor and jumps
// to the end of the program, so the sentinels only ever run when the primitive pulls them in.
// A routine that reads one argument too many or too few, or a table that records the wrong arity,
// leaves the cursor somewhere else than on the last node of the primitive's own subtree.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/evaluator.h"
#include "drawing/null_surface.h"
#include "drawing/primitive_table.h"
#include "drawing/routines.h"
#include "drawing/scrawlet_function_set.h"
#include "drawing/tick_clock.h"
#include "engine/breed_params.h"
#include "engine/random.h"
#include "engine/scrawlet.h"

namespace quillora {
namespace {

constexpr int kSentinels = 3;

// What the harness saw during the last run.
struct ProbeRecord {
  int enteredAt = -1;  // the cursor just before the primitive under test ran
  int leftAt = -1;     // the cursor the primitive returned with
  int sentinelRuns = 0;
};
ProbeRecord probeRecord;

float ProbeRoutine() {
  Evaluator& ev = theEvaluator;
  ev.evalNextArg();  // the prelude
  probeRecord.enteredAt = ev.cursor + 1;
  ev.evalNextArg();  // the primitive under test
  probeRecord.leftAt = ev.cursor;
  ev.cursor = ev.expandedLength - 1;  // the sentinels are left unread
  return 0.0f;
}

float SentinelRoutine() {
  ++probeRecord.sentinelRuns;
  return 0.0f;
}

// The drawing vocabulary with the two harness primitives after it. Their weight is 0, so the
// random programs a scrawlet starts with never contain them.
class HarnessFunctionSet : public ScrawletFunctionSet {
 public:
  HarnessFunctionSet() {
    probe = Count();
    Add(std::make_unique<Primitive>(PrimitiveGroup::kBase, "Probe", 2 + kSentinels, 0, 0, ProbeRoutine));
    sentinel = Count();
    Add(std::make_unique<Primitive>(PrimitiveGroup::kTerminal, "Sentinel", 0, 0, 0, SentinelRoutine));
    RebuildChooser();
  }
  int probe = -1;
  int sentinel = -1;
};

// A program fragment in prefix order.
using Nodes = std::vector<Node>;

Nodes operator+(Nodes a, const Nodes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// How the arguments of the primitive under test are made.
struct ArgumentVariant {
  const char* name;
  // One argument subtree, built from the vocabulary.
  Nodes (*make)(const FunctionSet& functions);
};

Node Op(const FunctionSet& functions, const char* name) {
  const int index = functions.FindByName(name);
  EXPECT_GE(index, 0) << name;
  return {static_cast<uint8_t>(index), 0};
}

// NUMBER is function index 0; its constant c stands for c - 128.
Node Number(int value) { return {0, static_cast<uint8_t>(value + 128)}; }

// The variants: every argument value is non-zero, so LOOP makes passes and IF takes a branch
// of its own (then for positive conditions, else for negative ones).
const ArgumentVariant kVariants[] = {
    {"terminals", [](const FunctionSet&) { return Nodes{Number(3)}; }},
    {"negative terminals", [](const FunctionSet&) { return Nodes{Number(-3)}; }},
    {"ADD subtrees",
     [](const FunctionSet& f) {
       return Nodes{Op(f, "ADD"), Number(1), Number(2)};
     }},
    {"SUB subtrees",
     [](const FunctionSet& f) {
       return Nodes{Op(f, "SUB"), Number(1), Number(4)};
     }},
    {"nested subtrees",
     [](const FunctionSet& f) {
       return Nodes{Op(f, "MUL"), Op(f, "ADD"), Number(1), Number(1), Op(f, "Abs"), Number(2)};
     }},
};

// A clock that reads 0 for its first readings and far past any time limit after them, so a run
// finds itself out of time at a chosen check without having halted.
class ExpiringClock : public TickClock {
 public:
  explicit ExpiringClock(int readingsInTime) : readingsLeft_(readingsInTime) {}
  int32_t Now() override { return readingsLeft_-- > 0 ? 0 : 1 << 20; }

 private:
  int readingsLeft_;
};

class PrimitiveArityTest : public ::testing::Test {
 protected:
  PrimitiveArityTest() {
    params.LoadPreset(BreedPreset::kCreate);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
    params.SetValue(kMaximumExprSize, 1000);
  }

  // The prelude defines a subroutine, so that CALLSUB takes its calling path.
  Nodes Prelude() const { return {Op(functions, "DEFSUB"), Op(functions, "ADD"), Number(1), Number(2)}; }

  // The primitive's own node: a primitive with constants takes its last one.
  Node Own(int index) const {
    const Primitive& p = functions.At(index);
    return {static_cast<uint8_t>(index), static_cast<uint8_t>(p.constantRange > 0 ? p.constantRange - 1 : 0)};
  }

  // Draws the harness around the primitive's subtree, which starts at position 1 + prelude size.
  // Returns the position of the subtree's last node; the record tells where the run really was.
  int Run(const Nodes& subtree, TickClock* clock = nullptr) {
    const Nodes prelude = Prelude();
    Nodes sentinels;
    for (int i = 0; i < kSentinels; ++i) sentinels.push_back({static_cast<uint8_t>(functions.sentinel), 0});
    const Nodes program = Nodes{{static_cast<uint8_t>(functions.probe), 0}} + prelude + subtree + sentinels;

    SeedRandom(1);
    scrawlet = std::make_unique<Scrawlet>(params, functions);
    EXPECT_LE(static_cast<int>(program.size()), scrawlet->Capacity());
    std::copy(program.begin(), program.end(), scrawlet->Nodes());
    EXPECT_EQ(scrawlet->Length(), static_cast<int>(program.size()));

    probeRecord = {};
    NullSurface surface;
    ManualTickClock still;
    DrawOptions options;
    options.params = &params;
    options.clock = clock != nullptr ? clock : &still;
    Draw(*scrawlet, surface, options);
    EXPECT_EQ(probeRecord.enteredAt, 1 + static_cast<int>(prelude.size()));
    return static_cast<int>(prelude.size() + subtree.size());
  }

  HarnessFunctionSet functions;
  BreedParams params;
  std::unique_ptr<Scrawlet> scrawlet;
};

TEST_F(PrimitiveArityTest, HarnessSeesEveryPrimitiveOfTheTable) {
  // The two harness primitives come after the drawing vocabulary's.
  ASSERT_EQ(functions.probe, kDrawingPrimitiveCount);
  ASSERT_EQ(functions.sentinel, kDrawingPrimitiveCount + 1);
}

TEST_F(PrimitiveArityTest, EveryRoutineConsumesExactlyItsArity) {
  const auto& table = PrimitiveTable();
  for (int index = 0; index < functions.probe; ++index) {
    const Primitive& primitive = functions.At(index);
    const PrimitiveRecord& record = table[index];
    // The registered primitive is the table's record.
    EXPECT_EQ(primitive.name, record.name);
    EXPECT_EQ(primitive.arity, record.arity) << primitive.name;
    EXPECT_EQ(primitive.routine, record.routine) << primitive.name;
    for (const ArgumentVariant& variant : kVariants) {
      Nodes subtree{Own(index)};
      for (int a = 0; a < record.arity; ++a) subtree = subtree + variant.make(functions);
      const int last = Run(subtree);
      EXPECT_EQ(probeRecord.leftAt, last)
          << primitive.name << " (arity " << record.arity << ") with " << variant.name << ": returned on node "
          << probeRecord.leftAt << ", its subtree ends on " << last;
      EXPECT_EQ(probeRecord.sentinelRuns, 0) << primitive.name << " with " << variant.name << " ran past its subtree";
    }
  }
}

// Routines that look at the clock (LOOP, CALLSUB, Flip and Flop) take other paths once the time
// is up: out of time from the start (only the run's own start reading is in time), and out of
// time from the second check on (a mirror's plain pass, LOOP after its first pass). Each path
// still consumes exactly the arity, save LOOP making no pass at all.
TEST_F(PrimitiveArityTest, OutOfTimeEveryRoutineStillConsumesItsArity) {
  for (int readingsInTime : {1, 2}) {
    for (int index = 0; index < functions.probe; ++index) {
      const Primitive& primitive = functions.At(index);
      Nodes subtree{Own(index)};
      for (int a = 0; a < primitive.arity; ++a) subtree = subtree + Nodes{Number(3)};
      ExpiringClock clock(readingsInTime);
      const int last = Run(subtree, &clock);
      const bool noPass = primitive.routine == &routines::LOOP && readingsInTime == 1;
      EXPECT_EQ(probeRecord.leftAt, noPass ? last - 1 : last)
          << primitive.name << " with " << readingsInTime << " readings in time: returned on node "
          << probeRecord.leftAt << ", its subtree ends on " << last;
      EXPECT_EQ(probeRecord.sentinelRuns, 0) << primitive.name << " ran past its subtree";
    }
  }
}

// The one documented exception: LOOP whose count makes no pass stops on the last node of its
// count, leaving its body to the enclosing primitive.
TEST_F(PrimitiveArityTest, LoopWithoutPassesStopsOnItsCount) {
  const Nodes count{Op(functions, "SUB"), Number(2), Number(2)};
  const Nodes body{Op(functions, "ADD"), Number(1), Number(2)};
  const int last = Run(Nodes{Op(functions, "LOOP")} + count + body);
  EXPECT_EQ(probeRecord.leftAt, last - static_cast<int>(body.size()));
  EXPECT_EQ(probeRecord.sentinelRuns, 0);
}

}  // namespace
}  // namespace quillora
