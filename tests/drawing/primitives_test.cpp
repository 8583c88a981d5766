// primitives_test.cpp: what each primitive computes and draws, case by case.
#include <cmath>
#include <limits>

#include "drawing/primitive_table.h"
#include "tests/drawing/drawing_test_support.h"

namespace quillora {
namespace {

// Numbers the program text cannot write directly, built from its constants.
//   0.5 = (DIV 1 2)   2.7 = (DIV 27 10)   1000 = (MUL 10 100)   100000 = (MUL 100 (MUL 10 100))

TEST(PrimitiveTable, EveryPrimitiveHasItsRoutine) {
  ScrawletFunctionSet functions;
  ASSERT_EQ(functions.Count(), kDrawingPrimitiveCount);
  for (int index = 0; index < functions.Count(); ++index)
    EXPECT_NE(functions.At(index).routine, nullptr) << functions.At(index).name;
}

struct ValueCase {
  const char* program;
  float value;
};

class ArithmeticTest : public DrawingTest {};

TEST_F(ArithmeticTest, ValuesInSinglePrecision) {
  const ValueCase cases[] = {
      {"-37", -37.0f},
      {"(ADD 100 27)", 127.0f},
      {"(SUB 3 10)", -7.0f},
      {"(DIV 5 0)", 0.0f},
      {"(DIV 0 5)", 0.0f},
      {"(DIV 1 3)", 1.0f / 3.0f},
      {"(MUL 127 127)", 16129.0f},
      {"(MUL 0 5)", 0.0f},
      // Products and quotients keep a magnitude between 1e-15 and 1e15.
      {"(MUL (MUL (MUL 100 100) (MUL 100 100)) (MUL (MUL 100 100) (MUL 100 100)))", 1e15f},
      {"(MUL -1 (MUL (MUL (MUL 100 100) (MUL 100 100)) (MUL (MUL 100 100) (MUL 100 100))))", -1e15f},
      {"(MUL (DIV 1 (MUL (MUL 100 100) (MUL 100 100))) (DIV 1 (MUL (MUL 100 100) (MUL 100 100))))", 1e-15f},
      {"(MUL (DIV -1 (MUL (MUL 100 100) (MUL 100 100))) (DIV 1 (MUL (MUL 100 100) (MUL 100 100))))", -1e-15f},
      {"(DIV 1 (MUL (MUL (MUL 100 100) (MUL 100 100)) (MUL (MUL 100 100) (MUL 100 100))))", 1e-15f},
      // ADD is not bounded.
      {"(ADD (MUL (MUL (MUL 100 100) (MUL 100 100)) (MUL (MUL 100 100) (MUL 100 100))) "
       "(MUL (MUL (MUL 100 100) (MUL 100 100)) (MUL (MUL 100 100) (MUL 100 100))))",
       2e15f},
      {"(Abs -5)", 5.0f},
      {"(Abs 5)", 5.0f},
      {"(Int (ADD (MUL 80 100) (DIV 9 10)))", 8000.0f},
      {"(Int (SUB -3 (DIV 7 10)))", -3.0f},
      {"(Int (MUL -100 (MUL 2 100)))", -8000.0f},
      // An integer has no -0: values in (-1, 0] give +0.
      {"(Int (DIV -1 2))", 0.0f},
      {"(Int (DIV -99 100))", 0.0f},
      {"(Int (SUB 0 0))", 0.0f},
      {"(Int -1)", -1.0f},
      {"(SquareRt -16)", 4.0f},
      {"(SquareRt 16)", 4.0f},
      // Turn units: 15 is a quarter turn; 0.10472 is a little more than pi / 30.
      {"(Sine 15)", 1.0f},
      {"(Sine 30)", static_cast<float>(std::sin(30 * 0.10472))},
      {"(IF 0 5 6)", 6.0f},
      {"(IF (DIV 1 (MUL 10 100)) 5 6)", 5.0f},
      {"(IF -1 5 6)", 6.0f},
      {"(PROG4 1 2 3 4)", 4.0f},
      // Cells nobody wrote hold 0; the register starts at 1.
      {"Get_3", 0.0f},
      {"Variable", 1.0f},
      {"(PROG4 (Set_2 7) (Set_3 9) 0 (SUB Get_2 Get_3))", -2.0f},
      {"(PROG4 (SetVariable 12) 0 0 (ADD Variable 1))", 13.0f},
      {"(Set_5 -3)", -3.0f},
      {"LoopCount", 0.0f},
      {"(PROG4 (LOOP 7 0) 0 0 LoopCount)", 7.0f},
  };
  for (const ValueCase& c : cases) {
    const float value = Value(c.program);
    EXPECT_FLOAT_EQ(value, c.value) << c.program;
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.program;
  }
}

TEST_F(ArithmeticTest, RandTakesOneDrawPerCall) {
  for (const uint32_t seed : {0u, 1u, 12345u, 4000000000u}) {
    Load("(SUB RAND RAND)");
    RandomGenerator expected;
    expected.Seed(seed);
    const int first = expected.Next() * 256 / 32768 - 128;
    const int second = expected.Next() * 256 / 32768 - 128;
    SeedRandom(seed);
    std::ostringstream out;
    RecordingSurface surface(out);
    EXPECT_EQ(quillora::Draw(*scrawlet, surface, {&params, false, nullptr}), static_cast<float>(first - second));
    EXPECT_EQ(Random().State(), expected.State());
  }
}

// Draws the program and compares its calls, its value and where the turtle ends.
struct TraceCase {
  const char* program;
  const char* trace;
  float value;
  float x, y;
};

class TurtleTest : public DrawingTest {
 protected:
  void Check(const TraceCase& c) {
    const Drawn drawn = Draw(c.program);
    EXPECT_EQ(drawn.trace, c.trace) << c.program;
    EXPECT_FLOAT_EQ(drawn.value, c.value) << c.program;
    EXPECT_NEAR(drawn.turtle.x, c.x, 1e-3) << c.program;
    EXPECT_NEAR(drawn.turtle.y, c.y, 1e-3) << c.program;
  }
};

TEST_F(TurtleTest, MovesAndTurns) {
  const TraceCase cases[] = {
      {"(Forward 10)", "moveTo 0 0\nlineTo 10 0\n", 10, 10, 0},
      {"(PROG4 (SetScale2 40) 0 0 (Forward 10))", "moveTo 0 0\nlineTo 20 0\n", 20, 20, 0},
      {"(Forward (MUL 100 (MUL 10 100)))", "moveTo 0 0\nlineTo 8000 0\n", 100000, 8000, 0},
      {"(PROG4 (Turn 30) 0 0 (Forward (MUL 100 (MUL 10 100))))", "moveTo 0 0\nlineTo -8000 0\n", 100000, -8000, 0},
      // 15 x 0.10472 in single precision is a hair past a quarter turn: 10 x sine is below 10.
      {"(PROG4 (Turn 15) 0 0 (Forward 10))", "moveTo 0 0\nlineTo 0 9\n", 10, 0, 9},
      {"(PROG4 (Turn 30) 0 0 (Forward 10))", "moveTo 0 0\nlineTo -9 0\n", 10, -9, 0},
      {"(PROG4 (TurnTo 15) (Turn 15) (TurnTo 15) (Forward 10))", "moveTo 0 0\nlineTo 0 9\n", 10, 0, 9},
      {"(Forward (DIV 27 10))", "moveTo 0 0\nlineTo 2 0\n", 2.7f, 2, 0},
      {"(MoveFor 10)", "", 10, 10, 0},
      {"(Go (DIV 1 2) (DIV 1 2))", "moveTo 0 0\nlineTo 0 0\n", 0.5f, 0.5f, 0.5f},
      {"(PROG4 (Go (DIV 1 2) (DIV 1 2)) 0 0 (Go (DIV 1 2) (DIV 1 2)))",
       "moveTo 0 0\nlineTo 0 0\nmoveTo 0 0\nlineTo 1 1\n", 1, 1, 1},
      {"(Move 3 4)", "", 3, 3, 4},
      {"(Go (MUL 100 100) -5)", "moveTo 0 0\nlineTo 8000 -5\n", 8000, 8000, -5},
      {"(MoveTo (MUL 90 100) (MUL -90 100))", "", 8000, 8000, -8000},
      {"(GoToXY 5 -6)", "moveTo 0 0\nlineTo 5 -6\n", 5, 5, -6},
      // An argument that moves the turtle changes where the primitive starts from.
      {"(Forward (Go 3 4))", "moveTo 0 0\nlineTo 3 4\nmoveTo 3 4\nlineTo 6 4\n", 3, 6, 4},
      {"(PROG4 (MoveTo 3 4) 0 0 Distance)", "", 5, 3, 4},
      {"Distance", "", 0, 0, 0},
      {"(PROG4 (MoveTo 0 10) 0 0 CenterPos)", "", static_cast<float>(-std::atan2(10.0, 0.0) / 0.10472), 0, 10},
      {"(PROG4 (MoveTo (DIV 1 (MUL 2 100)) (DIV -1 (MUL 2 100))) 0 0 CenterPos)", "", 0, 0.005f, -0.005f},
      // A coordinate of float(0.01), a hair below 0.01, counts as at the centre, and so does its
      // negative; float(0.0101) does not.
      {"(PROG4 (MoveTo 0 (DIV 1 100)) (Turn CenterPos) (Forward 100) 0)", "moveTo 0 0\nlineTo 100 0\n", 0, 100, 0},
      {"(PROG4 (MoveTo (DIV -1 100) (DIV 1 100)) 0 0 CenterPos)", "", 0, -0.01f, 0.01f},
      {"(PROG4 (MoveTo (DIV 101 (MUL 100 100)) 0) 0 0 CenterPos)", "", -0.0f, 0.0101f, 0},
      {"(PROG4 (MoveTo 0 (DIV -101 (MUL 100 100))) 0 0 CenterPos)", "",
       static_cast<float>(std::atan2(1.0, 0.0) / 0.10472), 0, -0.0101f},
      {"(PROG4 (MoveTo 7 -2) Xpos 0 (SUB Xpos Ypos))", "", 9, 7, -2},
      // A heading of -0 after one of +0 is a new heading: its sine is -0, which a bend from y = -0
      // keeps in the turtle's y, and CenterPos tells the two zeros apart.
      {"(PROG4 (MoveTo 0 (MUL -1 0)) (PROG4 (CurveFor 5 0) (MoveTo 0 (MUL -1 0)) (TurnTo (MUL -1 0)) (CurveFor -5 0)) "
       "0 CenterPos)",
       "arc -47 -99 52 0 5 0 0 0\narc -52 0 47 99 -5 0 0 0\n", -29.9999294f, -5, 0},
      // SavePen puts back position, heading and colour, with a new pen for the colour.
      {"(SavePen (PROG4 (Forward 10) (Turn 15) (SetColor 3) (Forward 10)))",
       "moveTo 0 0\nlineTo 10 0\nselectPenAndBrush 97155 1\nmoveTo 10 0\nlineTo 9 9\nselectPenAndBrush 0 1\n", 10, 0,
       0},
      {"(PROG4 (SavePen (Forward 10)) 0 0 (Forward 5))", "moveTo 0 0\nlineTo 10 0\nmoveTo 0 0\nlineTo 5 0\n", 5, 5, 0},
      // The mirrored pass first, then the plain one; the turtle ends where the plain one left it.
      {"(Flip (Forward 10))", "setMirror -1 1\nmoveTo 0 0\nlineTo 10 0\nsetMirror 1 1\nmoveTo 0 0\nlineTo 10 0\n", 10,
       10, 0},
      {"(Flop (Forward 10))", "setMirror 1 -1\nmoveTo 0 0\nlineTo 10 0\nsetMirror 1 1\nmoveTo 0 0\nlineTo 10 0\n", 10,
       10, 0},
      {"(Flip (Flop 3))",
       "setMirror -1 1\nsetMirror -1 -1\nsetMirror -1 1\nsetMirror 1 1\nsetMirror 1 -1\nsetMirror 1 1\n", 3, 0, 0},
      {"(Flip (SetColor 1))",
       "setMirror -1 1\nselectPenAndBrush 32385 1\nselectPenAndBrush 0 1\nsetMirror 1 1\n"
       "selectPenAndBrush 32385 1\n",
       1, 0, 0},
  };
  for (const TraceCase& c : cases) Check(c);
}

TEST_F(TurtleTest, FlipInsideFlipDrawsFourTimes) {
  const Drawn drawn = Draw("(Flip (Flip (Forward 10)))");
  EXPECT_EQ(CountCalls(drawn.trace, "lineTo"), 4);
  EXPECT_EQ(drawn.trace.substr(0, drawn.trace.find("moveTo")), "setMirror -1 1\nsetMirror 1 1\n");
}

TEST_F(TurtleTest, ShapesArcsAndBends) {
  const TraceCase cases[] = {
      {"(RectangleBig 10 5)", "rectangle 0 0 10 5\n", 10, 10, 5},
      // Compact sizing divides both sides by the fourth root of 50, to 3.761 and 1.880; then
      // the smallest side of 2 applies, so the height becomes 2.
      {"(Rectangle 10 5)", "rectangle 0 0 3 2\n", 10, 10 / std::pow(50.0f, 0.25f), 2},
      {"(Rectangle (MUL 10 10) 50)", "rectangle 0 0 11 5\n", 100, 100 / std::pow(5000.0f, 0.25f),
       50 / std::pow(5000.0f, 0.25f)},
      {"(RectangleBig 0 0)", "rectangle 0 0 2 2\n", 0, 2, 2},
      {"(PROG4 (MoveTo 3 0) 0 0 (RectangleBig -10 5))", "rectangle -7 0 3 5\n", -10, -7, 5},
      {"(EllipseBig -3 -1)", "ellipse -3 -2 0 0\n", -3, -3, -2},
      {"(Ellipse 0 0)", "ellipse 0 0 2 2\n", 0, 2, 2},
      // Box corners are bounded to +-8000, the turtle's own move is not.
      {"(PROG4 (RectangleBig (MUL 100 100) 1) (RectangleBig (MUL 100 100) 1) 0 0)",
       "rectangle 0 0 8000 2\nrectangle 8000 2 16000 4\n", 0, 16000, 4},
      {"(SquareBig 10)", "rectangle -9 -9 11 11\n", 10, 0, 0},
      {"(PROG4 (MoveTo 20 20) 0 0 (Square 100))", "rectangle 10 10 30 30\n", 100, 20, 20},
      {"(PROG4 (MoveTo -5 (DIV 1 2)) 0 0 (SquareBig 3))", "rectangle -8 -2 -2 4\n", 3, -5, 0.5f},
      {"(CircleBig (DIV 1 5))", "ellipse 0 0 2 2\n", 0.2f, 0, 0},
      {"(CircleBig -5)", "ellipse -4 -4 6 6\n", -5, 0, 0},
      {"(Circle 17)", "ellipse -3 -3 5 5\n", 17, 0, 0},
      {"(CircleBig (MUL 100 (MUL 10 100)))", "ellipse -15999 -15999 16001 16001\n", 100000, 0, 0},
      // Three quarters of the circle of radius 10 centred at (10, 0), and a quarter.
      {"(ArcTo 10 10)", "arc 0 -10 20 10 0 0 10 10\n", 0, 10, 10},
      {"(ArcTo -10 10)", "arc 0 10 20 -10 0 0 10 -10\n", 0, 10, -10},
      {"(PROG4 (MoveTo 3 1) 0 0 (ArcTo 0 1))", "arc 3 -1 7 3 3 1 5 3\n", 3, 5, 3},
      // Radius 10 chords below a bend of 10, a half circle for a large one; the sign chooses the side.
      {"(CurveTo 100 0 0)", "arc -950 -1998 1050 1 100 0 0 0\n", 100, 100, 0},
      {"(CurveTo 100 0 -50)", "arc 106 82 -6 -30 0 0 100 0\n", 100, 100, 0},
      {"(CurveTo 100 0 (MUL 10 100))", "arc 0 -50 100 50 100 0 0 0\n", 100, 100, 0},
      {"(CurveTo 0 0 5)", "arc 0 0 0 0 0 0 0 0\n", 0, 0, 0},
      {"(PROG4 (MoveTo 4 4) 0 0 (CurveTo 4 4 -5))", "arc 4 4 4 4 4 4 4 4\n", 4, 4, 4},
      {"(Curve 0 100 (MUL 10 100))", "arc -50 0 50 100 0 100 0 0\n", 0, 0, 100},
      {"(CurveFor 100 (MUL 10 100))", "arc 0 -50 100 50 100 0 0 0\n", 100, 100, 0},
      {"(CurveTo (MUL 90 100) 0 (MUL 10 100))", "arc 0 -4000 8000 4000 8000 0 0 0\n", 9000, 8000, 0},
      // Inside one mirrored pass the ends swap, drawing the mirror image of the same bend.
      {"(Flip (CurveTo 100 0 (MUL 10 100)))",
       "setMirror -1 1\narc 0 -50 100 50 0 0 100 0\nsetMirror 1 1\narc 0 -50 100 50 100 0 0 0\n", 100, 100, 0},
  };
  for (const TraceCase& c : cases) Check(c);
}

TEST_F(TurtleTest, ColourPenAndScale) {
  const TraceCase cases[] = {
      {"(SetColor 1)", "selectPenAndBrush 32385 1\n", 1, 0, 0},       // red 129, green 126
      {"(SetColor -1)", "selectPenAndBrush 16744831 1\n", -1, 0, 0},  // red 127, green 129, blue 255
      {"(SetColor2 1)", "selectPenAndBrush 129540 1\n", 1, 0, 0},     // red 4, green 250, blue 1
      {"(SetColor (MUL 100 (MUL 100 100)))", "selectPenAndBrush 4973120 1\n", 1e6f, 0, 0},
      {"(SetColorRGB (ADD 127 (ADD 127 46)) -1 (DIV 29 10))", "selectPenAndBrush 196396 1\n", 2.9f, 0, 0},
      {"(SetPenSize 5)", "selectPenAndBrush 0 0\n", 5, 0, 0},
      {"(SetPenSize 15)", "", 15, 0, 0},  // width 1 already: no new pen
      {"(SetPenSize (MUL 10 100))", "selectPenAndBrush 0 20\n", 1000, 0, 0},
      {"(SetPenSize -3)", "", -3, 0, 0},
      {"(PROG4 (SetPenSize 25) (SetPenSize 29) (SetColor2 1) 0)", "selectPenAndBrush 0 2\nselectPenAndBrush 129540 2\n",
       0, 0, 0},
  };
  for (const TraceCase& c : cases) Check(c);

  struct ScaleCase {
    const char* program;
    float scale;
  };
  const ScaleCase scales[] = {
      {"(PROG4 (SetScale 1) (SetScale 1) (SetScale 1) 0)", static_cast<float>(1 / (0.618 * 0.618 * 0.618))},
      {"(PROG4 (SetScale -1) (SetScale 0) (SetScale -1) 0)", static_cast<float>(0.618 * 0.618)},
      {"(LOOP 30 (SetScale -1))", 0.05f},
      {"(LOOP 30 (SetScale 1))", 20.0f},
      {"(SetScale2 40)", 2.0f},
      {"(SetScale2 -40)", 0.5f},
      {"(SetScale2 0)", 1.0f},
      {"(PROG4 (SetScale2 40) (SetScale2 40) (SetScale2 -40) (SetScale2 -40))", 1.0f},
  };
  for (const ScaleCase& c : scales) EXPECT_FLOAT_EQ(Draw(c.program).turtle.scale, c.scale) << c.program;
}

TEST_F(TurtleTest, EveryDrawingStartsFromTheSameTurtle) {
  Draw("(PROG4 (SetScale 1) (Turn 15) (SetColor 1) (SetVariable 5))");
  Load("(PROG4 (Forward 10) 0 0 Variable)");
  std::ostringstream out;
  RecordingSurface surface(out);
  ManualTickClock clock;
  // The same scrawlet drawn twice: no state of the first run reaches the second.
  for (int pass = 0; pass < 2; ++pass) {
    out.str("");
    theEvaluator.turtle.heading = 3.0f;
    theEvaluator.turtle.scale = 5.0f;
    EXPECT_EQ(quillora::Draw(*scrawlet, surface, {&params, false, &clock}), 1.0f);
    EXPECT_EQ(out.str(), "moveTo 0 0\nlineTo 10 0\n");
  }
}

}  // namespace
}  // namespace quillora
