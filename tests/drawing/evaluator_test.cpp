// evaluator_test.cpp: the cursor protocol, the three limits, subroutines, and the evaluator's guards.
#include "drawing/evaluator.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "drawing/primitive_table.h"
#include "tests/drawing/drawing_test_support.h"

namespace quillora {
namespace {

class EvaluatorTest : public DrawingTest {};

TEST_F(EvaluatorTest, ASingleTerminalReadsOneNode) {
  const Drawn drawn = Draw("-37");
  EXPECT_EQ(drawn.value, -37.0f);
  EXPECT_EQ(drawn.nodesRead, 1);
  EXPECT_EQ(drawn.trace, "");
}

TEST_F(EvaluatorTest, EveryRunCountsTheNodesItRead) {
  Load("(ADD 1 (MUL 2 3))");
  std::ostringstream out;
  RecordingSurface surface(out);
  ManualTickClock clock;
  for (int run = 1; run <= 3; ++run) {
    EXPECT_EQ(quillora::Draw(*scrawlet, surface, {&params, false, &clock}), 7.0f);
    EXPECT_EQ(theEvaluator.run.nodesRead, 5);
  }
}

TEST_F(EvaluatorTest, LoopsShareOneAllowance) {
  // Maximum Loops 40: the first loop takes 30 passes, the second the remaining 10.
  params.SetValue(kMaximumLoops, 40);
  const Drawn drawn = Draw("(PROG4 (LOOP 30 (Set_0 (ADD Get_0 1))) (LOOP 30 (Set_1 (ADD Get_1 1))) Get_0 Get_1)");
  EXPECT_EQ(Cell(0), 30.0f);
  EXPECT_EQ(Cell(1), 10.0f);
  EXPECT_EQ(drawn.value, 10.0f);

  Draw("(PROG4 (LOOP 100 (Set_0 (ADD Get_0 1))) (LOOP 5 (Set_1 7)) 0 0)");
  EXPECT_EQ(Cell(0), 40.0f);
  EXPECT_EQ(Cell(1), 7.0f);  // the second loop ran zero times: PROG4 took its body as an argument
}

TEST_F(EvaluatorTest, LoopPassCounts) {
  params.SetValue(kMaximumLoops, 300);
  struct Case {
    const char* count;
    int passes;
  };
  const Case cases[] = {
      {"3", 3},
      {"(SUB -3 (DIV 7 10))", 3},  // -3.7: the truncated magnitude
      {"(DIV 1 2)", 0},            // 0.5
      {"0", 0},
      {"(MUL 100 100)", 300},                       // Maximum Loops
      {"(ADD (MUL (MUL 64 64) 16) 1)", 1},          // 65537: the low 16 bits
      {"(ADD (MUL (MUL 64 64) 16) (DIV 1 2))", 0},  // 65536.5
      // 2^31 + 256, beyond the int32 range: its low 16 bits, not a saturated count.
      {"(ADD (MUL 2 (MUL (MUL 64 64) (MUL (MUL 64 64) 64))) (MUL 16 16))", 256},
  };
  for (const Case& c : cases) {
    Draw(std::string("(LOOP ") + c.count + " 0)");
    EXPECT_EQ(theEvaluator.run.loopCount, c.passes) << c.count;
  }
  // The loop returns its count's value, not the passes.
  EXPECT_FLOAT_EQ(Value("(LOOP (SUB -3 (DIV 7 10)) 0)"), -3.7f);
}

TEST_F(EvaluatorTest, ALoopOfNoPassesLeavesItsBodyToTheEnclosingPrimitive) {
  // PROG4 takes X, A and B as its second to fourth arguments; C never runs.
  const Drawn drawn = Draw("(PROG4 (LOOP 0 (GoToXY 1 1)) (GoToXY 2 2) (GoToXY 3 3) (GoToXY 4 4))");
  EXPECT_EQ(drawn.trace, "moveTo 0 0\nlineTo 1 1\nmoveTo 1 1\nlineTo 2 2\nmoveTo 2 2\nlineTo 3 3\n");
  EXPECT_EQ(drawn.value, 3.0f);
  EXPECT_EQ(drawn.nodesRead, 12);  // C, at 12..14, was not read

  // (LOOP 0.5 X): X is evaluated by the enclosing primitive as its next argument.
  EXPECT_EQ(Draw("(PROG4 (LOOP (DIV 1 2) (Forward 1)) 2 3 4)").trace, "moveTo 0 0\nlineTo 1 0\n");
  // At the root the run simply ends after the count.
  EXPECT_EQ(Draw("(LOOP 0 (Forward 1))").nodesRead, 2);
}

TEST_F(EvaluatorTest, IfEvaluatesOneBranch) {
  EXPECT_EQ(Draw("(IF 0 (GoToXY 1 1) (GoToXY 2 2))").trace, "moveTo 0 0\nlineTo 2 2\n");
  EXPECT_EQ(Draw("(IF (DIV 1 (MUL 10 100)) (GoToXY 1 1) (GoToXY 2 2))").trace, "moveTo 0 0\nlineTo 1 1\n");
  EXPECT_EQ(Draw("(ADD (IF 1 5 (PROG4 1 2 3 4)) 1)").nodesRead, 10);
}

TEST_F(EvaluatorTest, SubroutineRecursesToTheDepthLimit) {
  // Each level adds 1; the innermost call returns 0.
  for (const int depth : {0, 1, 4, 10, 16384}) {
    params.SetValue(kRecursionDepth, static_cast<int16_t>(depth));
    EXPECT_EQ(Value("(PROG4 (DEFSUB (ADD 1 CALLSUB)) 0 0 CALLSUB)"), static_cast<float>(depth)) << depth;
  }
}

TEST_F(EvaluatorTest, OnlyTheFirstExecutedDefsubDefines) {
  struct Case {
    const char* program;
    float value;
  };
  const Case cases[] = {
      {"CALLSUB", 0},
      // A CALLSUB before any DEFSUB ran returns 0, even with one later in the program.
      {"(PROG4 (Set_0 CALLSUB) (DEFSUB 7) 0 (ADD Get_0 (MUL 10 CALLSUB)))", 70},
      {"(PROG4 (DEFSUB 7) (DEFSUB 8) 0 CALLSUB)", 7},
      // One in an untaken branch defines nothing.
      {"(PROG4 (IF 0 (DEFSUB 5) (DEFSUB 6)) 0 0 CALLSUB)", 6},
      {"(PROG4 (IF 0 (DEFSUB 5) 0) 0 0 CALLSUB)", 0},
      {"(DEFSUB 5)", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.program), c.value) << c.program;
}

TEST_F(EvaluatorTest, ReverseVideoStartsInWhite) {
  EXPECT_EQ(Draw("(SetPenSize 25)", true).trace, "selectPenAndBrush 16777215 2\n");
  EXPECT_EQ(Draw("(SetPenSize 25)", false).trace, "selectPenAndBrush 0 2\n");
  EXPECT_EQ(Draw("(Forward 1)", true).turtle.color, 16777215.0f);
  EXPECT_EQ(Draw("(Forward 1)", false).turtle.color, 0.0f);
}

TEST_F(EvaluatorTest, FullScreenUsesItsOwnTimeout) {
  params.SetValue(kDrawTimeout, 0);  // out of time from the start
  params.SetValue(kFullScreenTimeout, 100);
  const char* program = "(PROG4 (LOOP 3 (Set_0 (ADD Get_0 1))) 0 0 Get_0)";
  EXPECT_EQ(Draw(program, false, false).value, 0.0f);
  EXPECT_EQ(Draw(program, false, true).value, 3.0f);
}

TEST_F(EvaluatorTest, ARunOutOfTimeCutsLoopsAndCallsAndEndsAtItsNextInk) {
  // The clock moves one tick per reading: the run starts at 0, each pass checks first, and so
  // does every line once drawn.
  params.SetValue(kDrawTimeout, 5);
  SteppingClock clock;
  const Drawn drawn = Draw(
      "(PROG4 (DEFSUB (GoToXY 7 7)) (LOOP 100 (Forward 1)) CALLSUB"
      " (PROG4 (LOOP 2 (Turn 15)) (Set_0 9) (Forward 5) (Set_1 3)))",
      false, false, &clock);
  // Two passes (ticks 1 to 4), then the time is up: CALLSUB returns 0 without drawing, the
  // later loop runs no pass and its body turns the turtle as PROG4's second argument, the rest
  // runs on up to the next line, which is the drawing's last: (Set_1 3) never runs.
  EXPECT_EQ(drawn.trace, "moveTo 0 0\nlineTo 1 0\nmoveTo 1 0\nlineTo 2 0\nmoveTo 2 0\nlineTo 1 4\n");
  EXPECT_EQ(Cell(0), 9.0f);
  EXPECT_EQ(Cell(1), 0.0f);
  EXPECT_EQ(drawn.nodesRead, 19);  // halted after the line: (Forward 5) was the last read
}

// A recording surface that puts the clock past every limit at one of its calls.
class ClockJumpSurface final : public DrawingSurface {
 public:
  ClockJumpSurface(std::ostream& out, ManualTickClock& clock, std::string call, int nth)
      : recording_(out), clock_(clock), call_(std::move(call)), nth_(nth) {}
  void moveTo(int x, int y) override { recording_.moveTo(x, y); }
  void lineTo(int x, int y) override {
    recording_.lineTo(x, y);
    Seen("lineTo");
  }
  void rectangle(int l, int t, int r, int b) override {
    recording_.rectangle(l, t, r, b);
    Seen("rectangle");
  }
  void ellipse(int l, int t, int r, int b) override {
    recording_.ellipse(l, t, r, b);
    Seen("ellipse");
  }
  void arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override {
    recording_.arc(l, t, r, b, xs, ys, xe, ye);
    Seen("arc");
  }
  void selectPenAndBrush(uint32_t color, int width) override { recording_.selectPenAndBrush(color, width); }
  void setMirror(int mx, int my) override {
    recording_.setMirror(mx, my);
    Seen("setMirror");
  }
  bool isFullScreen() const override { return false; }

 private:
  void Seen(const std::string& call) {
    if (call == call_ && --nth_ == 0) clock_.Set(30000);
  }
  RecordingSurface recording_;
  ManualTickClock& clock_;
  std::string call_;
  int nth_;
};

TEST_F(EvaluatorTest, TheClockIsReadAfterEveryInkCall) {
  // One pass, no loop: only the check after each shape sees the time run out at the second.
  struct Case {
    const char* program;
    const char* call;
    int shapes;  // drawn
  };
  const Case cases[] = {
      {"(PROG4 (CircleBig 10) (CircleBig 20) (CircleBig 30) (CircleBig 40))", "ellipse", 2},
      {"(PROG4 (RectangleBig 10 5) (SquareBig 20) (Rectangle 30 4) (Square 40))", "rectangle", 2},
      {"(PROG4 (ArcTo 10 10) (CurveTo 5 5 5) (ArcTo 3 3) (CurveFor 9 9))", "arc", 2},
      {"(PROG4 (Forward 10) (GoToXY 5 5) (Go 3 3) (Forward 9))", "lineTo", 2},
  };
  for (const Case& c : cases) {
    params.SetValue(kDrawTimeout, 20);
    Load(c.program);
    std::ostringstream out;
    ManualTickClock clock;
    ClockJumpSurface surface(out, clock, c.call, 2);
    DrawOptions options{&params, false, &clock};
    quillora::Draw(*scrawlet, surface, options);
    EXPECT_EQ(CountCalls(out.str(), c.call), c.shapes) << c.program;
  }
}

TEST_F(EvaluatorTest, OutOfTimeNoPendingMirrorDrawsAgain) {
  // The clock jumps past the limit as the outer Flip starts its mirrored pass: the inner Flip
  // then draws its plain pass only, and the outer one no second pass at all.
  params.SetValue(kDrawTimeout, 20);
  Load("(Flip (Flip (SetPenSize 50)))");
  std::ostringstream out;
  ManualTickClock clock;
  ClockJumpSurface surface(out, clock, "setMirror", 1);
  DrawOptions options{&params, false, &clock};
  quillora::Draw(*scrawlet, surface, options);
  EXPECT_EQ(out.str(), "setMirror -1 1\nselectPenAndBrush 0 5\nselectPenAndBrush 0 1\nsetMirror 1 1\n");
  EXPECT_EQ(theEvaluator.turtle.mirrorX, 1);
}

TEST_F(EvaluatorTest, CallsReadTheClockEveryThirtiethCall) {
  params.SetValue(kDrawTimeout, 100);
  params.SetValue(kMaximumLoops, 100);
  SteppingClock clock;
  // The run's start, 25 loop passes, and calls 0, 30, 60 and 90 of the 100.
  Draw("(PROG4 (DEFSUB (Set_0 (ADD Get_0 1))) 0 0 (LOOP 25 (PROG4 CALLSUB CALLSUB CALLSUB CALLSUB)))", false, false,
       &clock);
  EXPECT_EQ(Cell(0), 100.0f);
  EXPECT_EQ(clock.reads(), 30);

  // Out of time, a call whose count is a multiple of 30 returns 0 without counting, so every
  // later call looks at the clock again and returns 0 too.
  params.SetValue(kDrawTimeout, 2);
  SteppingClock late;
  Draw("(PROG4 (DEFSUB (Set_0 (ADD Get_0 1))) 0 0 (LOOP 1 (PROG4 CALLSUB CALLSUB CALLSUB CALLSUB)))", false, false,
       &late);
  EXPECT_EQ(Cell(0), 0.0f);
  EXPECT_EQ(late.reads(), 6);
}

TEST_F(EvaluatorTest, NestedMirrorsStopDoublingOnceTheTimeIsUp) {
  // Forty nested Flips would draw 2^40 times; out of time, the first line ends the drawing.
  std::string program = "(Forward 1)";
  for (int i = 0; i < 40; ++i) program = "(Flip " + program + ")";
  params.SetValue(kDrawTimeout, 10);
  SteppingClock clock;
  const Drawn drawn = Draw(program, false, false, &clock);
  EXPECT_LT(CountCalls(drawn.trace, "lineTo"), 10);
  EXPECT_EQ(drawn.turtle.mirrorX, 1);  // every pending mirror is undone on the way out
}

// Counts ink calls and draws nothing.
class CountingSurface final : public DrawingSurface {
 public:
  void moveTo(int, int) override {}
  void lineTo(int, int) override { ++ink; }
  void rectangle(int, int, int, int) override { ++ink; }
  void ellipse(int, int, int, int) override { ++ink; }
  void arc(int, int, int, int, int, int, int, int) override { ++ink; }
  void selectPenAndBrush(uint32_t, int) override {}
  void setMirror(int, int) override {}
  bool isFullScreen() const override { return false; }
  int64_t ink = 0;
};

TEST_F(EvaluatorTest, AClockThatNeverMovesLeavesTheEndToTheBudgetOfWork) {
  // Forty nested Flips under a still clock: without a bound of work they never end.
  std::string lines = "(Forward 1)";
  std::string sums = "(Set_0 (ADD Get_0 1))";
  for (int i = 0; i < 40; ++i) {
    lines = "(Flip " + lines + ")";
    sums = "(Flip " + sums + ")";
  }
  struct Case {
    std::string program;
    RunBudget budget;
    int64_t ink;    // calls the surface sees
    int64_t nodes;  // nodes evaluated
  };
  const Case cases[] = {
      {lines, {1000000, 5000}, 5000, -1},
      {sums, {100000, 5000}, 0, 100000},
      {sums, {10, 5000}, 0, 10},
      {"(PROG4 (Forward 1) (Forward 2) (Forward 3) (Forward 4))", {100, 2}, 2, -1},
  };
  for (const Case& c : cases) {
    Load(c.program);
    CountingSurface surface;
    ManualTickClock still;
    DrawOptions options{&params, false, &still, &c.budget};
    quillora::Draw(*scrawlet, surface, options);
    EXPECT_EQ(surface.ink, c.ink) << c.program.substr(0, 40);
    if (c.nodes >= 0) {
      EXPECT_EQ(theEvaluator.nodesEvaluated(), c.nodes) << c.program.substr(0, 40);
    }
    EXPECT_EQ(theEvaluator.turtle.mirrorX, 1);
  }
  // The budget of a time limit grows with it; a limit below one tick counts as one.
  EXPECT_EQ(BudgetFor(20).nodes, 20 * BudgetFor(1).nodes);
  EXPECT_EQ(BudgetFor(-5).inkCalls, BudgetFor(1).inkCalls);
}

TEST_F(EvaluatorTest, AnOrdinaryDrawingIsNotCutByItsBudget) {
  // A thousand loop passes of a few lines each are far within a tick's budget.
  params.SetValue(kMaximumLoops, 1000);
  params.SetValue(kDrawTimeout, 1);
  const Drawn drawn = Draw("(LOOP (MUL 100 10) (PROG4 (Forward 3) (Turn 7) (Circle 4) (Set_3 LoopCount)))");
  EXPECT_EQ(CountCalls(drawn.trace, "lineTo"), 1000);
  EXPECT_EQ(CountCalls(drawn.trace, "ellipse"), 1000);
  EXPECT_EQ(Cell(3), 999.0f);
}

// Requests a stop on its third poll.
int pollsSeen = 0;
bool StopOnThirdPoll() { return ++pollsSeen == 3; }

TEST_F(EvaluatorTest, AStopRequestHaltsTheDrawingAtItsNextCheck) {
  params.SetValue(kMaximumLoops, 32767);
  params.SetValue(kDrawTimeout, 32767);
  params.SetValue(kRecursionDepth, 32767);
  const std::string program = "(PROG4 (DEFSUB (LOOP (MUL 100 100) (PROG4 (Forward 1) CALLSUB 0 0))) CALLSUB 0 0)";

  // Requested before the drawing: it draws nothing.
  RequestDrawingStop();
  EXPECT_TRUE(DrawingStopRequested());
  EXPECT_EQ(Draw(program).trace, "");
  WithdrawDrawingStop();
  EXPECT_FALSE(DrawingStopRequested());

  // Requested in the middle, by a poll when the clock moves (here on every reading): the
  // drawing halts at that check, with the calls and loops still on the stack.
  pollsSeen = 0;
  SetDrawingStopPoll(&StopOnThirdPoll);
  SteppingClock clock;
  const Drawn drawn = Draw(program, false, false, &clock);
  SetDrawingStopPoll(nullptr);
  EXPECT_TRUE(DrawingStopRequested());
  WithdrawDrawingStop();
  EXPECT_EQ(pollsSeen, 3);
  EXPECT_EQ(CountCalls(drawn.trace, "lineTo"), 3);  // each line is followed by a check
  EXPECT_TRUE(theEvaluator.halted);
  // The next drawing runs in full again.
  EXPECT_EQ(Draw("(PROG4 (Forward 1) (Forward 2) 0 0)").trace, "moveTo 0 0\nlineTo 1 0\nmoveTo 1 0\nlineTo 3 0\n");
}

TEST_F(EvaluatorTest, EveryRunStartsWithItsAllowancesAndSubroutineAfresh) {
  // Maximum Loops 40: a run that inherited the last one's passes would loop only 10 times, and
  // one that inherited its subroutine would find 7 in cell 0.
  params.SetValue(kMaximumLoops, 40);
  Load("(PROG4 (Set_0 CALLSUB) (DEFSUB 7) (LOOP 30 0) (ADD LoopCount (MUL 100 Get_0)))");
  std::ostringstream out;
  RecordingSurface surface(out);
  ManualTickClock clock;
  for (int run = 0; run < 3; ++run) {
    EXPECT_EQ(quillora::Draw(*scrawlet, surface, {&params, false, &clock}), 30.0f) << run;
    EXPECT_EQ(theEvaluator.run.subroutineStart, 3) << run;
    EXPECT_EQ(theEvaluator.run.callDepth, 0);
  }
  ASSERT_TRUE(theEvaluator.expand(*scrawlet));
  for (int run = 0; run < 2; ++run) EXPECT_EQ(quillora::Run(*scrawlet), 30.0f) << run;
}

TEST_F(EvaluatorTest, ABareRunTakesItsLimitsFromTheProgramsParameters) {
  Load("(PROG4 (LOOP 30 0) (DEFSUB (ADD 1 CALLSUB)) 0 (ADD LoopCount (MUL 100 CALLSUB)))");
  params.SetValue(kMaximumLoops, 12);
  params.SetValue(kRecursionDepth, 3);
  params.SetValue(kDrawTimeout, 44);
  params.SetValue(kFullScreenTimeout, 55);
  ASSERT_TRUE(theEvaluator.expand(*scrawlet));
  EXPECT_EQ(quillora::Run(*scrawlet), 312.0f);
  EXPECT_EQ(theEvaluator.run.loopLimit, 12);
  EXPECT_EQ(theEvaluator.run.recursionLimit, 3);
  EXPECT_EQ(theEvaluator.run.timeoutTicks, 44);
}

TEST_F(EvaluatorTest, EveryMemoryCellStartsAtZero) {
  // Get and Set reach cells 0 to 255; a drawing never sees what the previous one left.
  for (const char* program : {"(Set_9 (ADD Get_9 1))", "(Set_255 (ADD Get_255 1))", "(Set_3 (ADD Get_3 1))"}) {
    for (int run = 0; run < 3; ++run) EXPECT_EQ(Value(program), 1.0f) << program;
  }
}

TEST_F(EvaluatorTest, DeepRecursionGoesAsDeepAsTheSetting) {
  // A Recursion Depth from a hand-edited settings file can be anything up to 32767: each level
  // runs on the deep stack, which holds them all.
  params.SetValue(kRecursionDepth, 32767);
  EXPECT_EQ(Value("(PROG4 (DEFSUB (ADD 1 CALLSUB)) 0 0 CALLSUB)"), 32767.0f);
  // Levels of several routines each, and a subroutine called from a loop.
  EXPECT_EQ(Value("(PROG4 (DEFSUB (ADD 1 (Abs (SUB (MUL 1 CALLSUB) 0)))) 0 0 CALLSUB)"), 32767.0f);
  params.SetValue(kMaximumLoops, 3);
  EXPECT_EQ(Value("(PROG4 (DEFSUB (ADD 1 CALLSUB)) 0 0 (LOOP 3 (Set_0 (ADD Get_0 CALLSUB))))"), 3.0f);
  EXPECT_EQ(Cell(0), 3.0f * 32767.0f);
}

TEST_F(EvaluatorTest, RefusesAProgramThatIsNotCompleteWithinTheBuffer) {
  Load("(Forward 10)");
  // A damaged array: every slot an ADD, so the program never closes within its 1000 nodes.
  for (int i = 0; i < scrawlet->Capacity(); ++i) scrawlet->Nodes()[i] = {1, 0};
  std::ostringstream out;
  RecordingSurface surface(out);
  EXPECT_FALSE(theEvaluator.expand(*scrawlet));
  EXPECT_EQ(quillora::Draw(*scrawlet, surface, {&params, false, nullptr}), 0.0f);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(MainEvalAll(*scrawlet), 0.0f);

  // A function index past the table.
  scrawlet->Nodes()[0] = {200, 0};
  EXPECT_FALSE(theEvaluator.expand(*scrawlet));
}

TEST_F(EvaluatorTest, AProgramOfExactlyAThousandNodesRuns) {
  std::string chain = "1";
  for (int i = 0; i < 499; ++i) chain = "(ADD 1 " + chain + ")";
  const Drawn drawn = Draw(chain);
  EXPECT_EQ(drawn.nodesRead, 999);
  EXPECT_EQ(drawn.value, 500.0f);
  const Drawn full = Draw("(Abs " + chain + ")");
  EXPECT_EQ(full.nodesRead, 1000);
}

TEST_F(EvaluatorTest, MainEvalAllRunsTheExpandedProgram) {
  Load("(ADD 2 (MUL 3 4))");
  EXPECT_TRUE(theEvaluator.expand(*scrawlet));
  EXPECT_EQ(quillora::Run(*scrawlet), 14.0f);
  EXPECT_EQ(MainEvalAll(*scrawlet), 14.0f);
  EXPECT_EQ(theEvaluator.run.nodesRead, 5);

  // Another program is expanded first; a plain Chrome draws onto nothing.
  Chrome plain(params, functions);
  std::istringstream text("(PROG4 (Forward 10) 0 0 Xpos)");
  ASSERT_EQ(plain.Read(text, true).code, 0);
  EXPECT_EQ(quillora::Run(plain), 0.0f);  // not the expanded one
  EXPECT_EQ(MainEvalAll(plain), 10.0f);
  EXPECT_EQ(theEvaluator.currentScrawlet, &plain);
}

// Every coordinate a drawing hands its surface stays within the surface's range.
class BoundsCheckingSurface final : public DrawingSurface {
 public:
  void moveTo(int x, int y) override { Check({x, y}); }
  void lineTo(int x, int y) override { Check({x, y}); }
  void rectangle(int l, int t, int r, int b) override { Check({l, t, r, b}); }
  void ellipse(int l, int t, int r, int b) override { Check({l, t, r, b}); }
  void arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override { Check({l, t, r, b, xs, ys, xe, ye}); }
  void selectPenAndBrush(uint32_t color, int width) override {
    ++calls;
    if (color > 0xFFFFFF || width < 0 || width > 20) ++faults;
  }
  void setMirror(int mx, int my) override {
    ++calls;
    if ((mx != 1 && mx != -1) || (my != 1 && my != -1)) ++faults;
  }
  bool isFullScreen() const override { return false; }

  int calls = 0;
  int faults = 0;

 private:
  void Check(std::initializer_list<int> values) {
    ++calls;
    for (const int v : values)
      if (v < -32767 || v > 32767) ++faults;
  }
};

TEST_F(EvaluatorTest, ValuesBeyondEveryRangeDrawSoundly) {
  params.SetValue(kMaximumLoops, 300);
  // Get_0 doubles 200 times, through 1e15 to infinity; Get_1 is infinity minus infinity.
  const std::string setUp =
      "(PROG4 (Set_0 (MUL (MUL (MUL 100 100) (MUL 100 100)) (MUL (MUL 100 100) (MUL 100 100))))"
      " (LOOP (MUL 2 100) (Set_0 (ADD Get_0 Get_0))) (Set_1 (SUB Get_0 Get_0)) ";
  struct Case {
    const char* tail;
    const char* trace;  // the calls after the set-up, or null to check the bounds only
  };
  const Case cases[] = {
      {"(Forward Get_0))", "moveTo 0 0\nlineTo 8000 0\n"},
      {"(Forward Get_1))", "moveTo 0 0\nlineTo 0 0\n"},
      {"(PROG4 (Turn Get_0) 0 0 (Forward 10)))", "moveTo 0 0\nlineTo 0 0\n"},
      // No pass, and as the last argument of the run the body is never reached.
      {"(LOOP Get_0 (Forward 1)))", ""},
      {"(LOOP Get_1 (Forward 1)))", ""},
      {"(SetColorRGB Get_0 Get_1 (SUB 0 Get_0)))", "selectPenAndBrush 0 1\n"},
      {"(SetColor Get_0))", "selectPenAndBrush 0 1\n"},
      {"(SetColor2 Get_1))", "selectPenAndBrush 0 1\n"},
      {"(SetPenSize Get_0))", "selectPenAndBrush 0 20\n"},
      {"(SetPenSize Get_1))", ""},
      {"(Go Get_0 Get_1))", "moveTo 0 0\nlineTo 8000 0\n"},
      {"(GoToXY (SUB 0 Get_0) Get_1))", "moveTo 0 0\nlineTo -8000 0\n"},
      {"(SquareBig Get_0))", "rectangle -15999 -15999 16001 16001\n"},
      {"(CircleBig Get_1))", "ellipse 0 0 2 2\n"},
      {"(RectangleBig Get_0 Get_1))", nullptr},
      {"(Rectangle Get_0 Get_0))", nullptr},
      {"(Ellipse Get_1 3))", nullptr},
      {"(ArcTo Get_0 Get_1))", nullptr},
      {"(CurveTo Get_0 Get_1 Get_0))", nullptr},
      {"(Curve Get_1 5 Get_1))", nullptr},
      {"(CurveFor Get_0 (SUB 0 Get_0)))", nullptr},
      {"(PROG4 (RectangleBig Get_0 Get_0) (Forward 3) (CurveTo 5 5 5) (Square Get_0)))", nullptr},
      {"(PROG4 (LOOP (MUL 2 100) (RectangleBig (MUL 100 100) (MUL 100 100))) (Forward 3) (CurveTo 5 5 5)"
       " (PROG4 (Square 5) (ArcTo 5 5) (GoToXY Xpos Ypos) (Distance))))",
       nullptr},
      {"(PROG4 (Int Get_0) (Int Get_1) (Sine Get_0) (SquareRt Get_1)))", ""},
      {"(PROG4 (DIV Get_0 Get_0) (MUL Get_0 0) (Abs Get_1) (SetScale2 Get_0)))", ""},
  };
  for (const Case& c : cases) {
    const std::string program = setUp + c.tail;
    Load(program);
    BoundsCheckingSurface bounds;
    quillora::Draw(*scrawlet, bounds, {&params, false, nullptr});
    EXPECT_EQ(bounds.faults, 0) << c.tail;
    if (c.trace != nullptr) {
      EXPECT_EQ(Draw(program).trace, c.trace) << c.tail;
    }
  }
}

#ifdef __GLIBC__
TEST_F(EvaluatorTest, MathsErrorsNeverTrapEvenWhenTrapsAreEnabled) {
  // Infinity times zero, infinity minus infinity, the sine and remainder of infinity: each
  // raises the invalid-operation exception, which would stop the process if it trapped.
  params.SetValue(kMaximumLoops, 300);
  Load(
      "(PROG4 (Set_0 (MUL (MUL (MUL 100 100) (MUL 100 100)) (MUL (MUL 100 100) (MUL 100 100))))"
      " (LOOP (MUL 2 100) (Set_0 (ADD Get_0 Get_0)))"
      " (PROG4 (Set_1 (SUB Get_0 Get_0)) (Sine Get_0) (SetColor Get_0) (Forward Get_1))"
      " (PROG4 (Turn Get_0) (Forward 3) (CurveTo Get_1 Get_0 Get_1) (DIV 1 (MUL Get_0 0))))");
  std::ostringstream out;
  RecordingSurface surface(out);
  constexpr int kTraps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  const int before = fegetexcept();
  feenableexcept(kTraps);
  quillora::Draw(*scrawlet, surface, {&params, false, nullptr});
  const int during = fegetexcept();
  fedisableexcept(kTraps);
  feenableexcept(before);
  EXPECT_EQ(during & kTraps, kTraps);  // the caller's environment is back as it was
  EXPECT_NE(out.str(), "");
}
#endif

TEST_F(EvaluatorTest, RandomProgramsStayWithinTheirNodesAndTheSurface) {
  // Programs of every primitive, weights even, up to 1000 nodes.
  for (int index = 0; index < functions.Count(); ++index) functions.At(index).weight = 100;
  functions.RebuildChooser();
  params.SetValue(kInitialExprDepth, 14);
  params.SetValue(kRecursionDepth, 6);
  params.SetValue(kDrawTimeout, 50);
  int faults = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SeedRandom(seed);
    Scrawlet program(params, functions);
    BoundsCheckingSurface bounds;
    SteppingClock clock;  // ends every runaway mirror nest
    quillora::Draw(program, bounds, {&params, seed % 2 == 0, &clock});
    faults += bounds.faults;
    const int walked = theEvaluator.run.nodesRead;
    EXPECT_GE(walked, 1);
    EXPECT_LE(walked, program.Length()) << seed;
  }
  EXPECT_EQ(faults, 0);
}

}  // namespace
}  // namespace quillora
