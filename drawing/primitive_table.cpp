// primitive_table.cpp: the one source of truth for the drawing language's primitives.
#include "drawing/primitive_table.h"

#include "drawing/routines.h"

namespace quillora {

namespace {

// Builds the language's primitive table at compile time, each row tying a name to its group,
// arity, constant range, weight and the routine that runs it. A row's position is its function
// index, so reordering rows changes what stored programs mean. Arity has to agree with the
// arguments the routine takes from the evaluator: SetColorRGB has 3 and evaluates three, while IF
// has 3, evaluates two and skips one. Compile-time checks guard the ends and the length, and other
// code reads the table through one accessor.
constexpr PrimitiveGroup kBase = PrimitiveGroup::kBase;
constexpr PrimitiveGroup kDrawing = PrimitiveGroup::kDrawing;
constexpr PrimitiveGroup kShape = PrimitiveGroup::kShape;
// The group does not follow from arity: the kTerminal rows all have arity 0, but so do Get and
// CALLSUB, which are kBase.
constexpr PrimitiveGroup kTerminal = PrimitiveGroup::kTerminal;

// name, group, arity, constant range, weight, routine
constexpr std::array<PrimitiveRecord, kDrawingPrimitiveCount> kTable = {{
    {"NUMBER", kTerminal, 0, 256, 300, routines::NUMBER},
    {"ADD", kBase, 2, 0, 100, routines::ADD},
    {"SUB", kBase, 2, 0, 100, routines::SUB},
    {"MUL", kBase, 2, 0, 100, routines::MUL},
    {"DIV", kBase, 2, 0, 100, routines::DIV},
    {"Forward", kDrawing, 1, 0, 130, routines::Forward},
    {"Turn", kDrawing, 1, 0, 100, routines::Turn},
    {"PROG4", kBase, 4, 0, 130, routines::PROG4},
    {"MoveTo", kDrawing, 2, 0, 100, routines::MoveTo},
    {"Rectangle", kShape, 2, 0, 100, routines::Rectangle},
    {"RectangleBig", kShape, 2, 0, 10, routines::RectangleBig},
    {"Ellipse", kShape, 2, 0, 100, routines::Ellipse},
    {"EllipseBig", kShape, 2, 0, 10, routines::EllipseBig},
    {"SetColor", kDrawing, 1, 0, 10, routines::SetColor},
    {"SetColor2", kDrawing, 1, 0, 90, routines::SetColor2},
    {"SetColorRGB", kDrawing, 3, 0, 30, routines::SetColorRGB},
    {"LOOP", kBase, 2, 0, 100, routines::LOOP},
    {"ArcTo", kDrawing, 2, 0, 100, routines::ArcTo},
    {"SavePen", kDrawing, 1, 0, 100, routines::SavePen},
    {"Xpos", kTerminal, 0, 0, 30, routines::Xpos},
    {"Ypos", kTerminal, 0, 0, 30, routines::Ypos},
    {"CenterPos", kTerminal, 0, 0, 30, routines::CenterPos},
    {"IF", kBase, 3, 0, 100, routines::IF},
    {"RAND", kTerminal, 0, 0, 0, routines::RAND},
    {"SetPenSize", kDrawing, 1, 0, 10, routines::SetPenSize},
    {"SetScale", kDrawing, 1, 0, 30, routines::SetScale},
    {"SetScale2", kDrawing, 1, 0, 30, routines::SetScale2},
    {"Distance", kTerminal, 0, 0, 30, routines::Distance},
    {"SetVariable", kBase, 1, 0, 50, routines::SetVariable},
    {"Variable", kTerminal, 0, 0, 25, routines::Variable},
    {"Get", kBase, 0, 8, 40, routines::Get},
    {"Set", kBase, 1, 8, 100, routines::Set},
    {"Sine", kBase, 1, 0, 40, routines::Sine},
    {"Abs", kBase, 1, 0, 30, routines::Abs},
    {"Int", kBase, 1, 0, 20, routines::Int},
    {"SquareRt", kBase, 1, 0, 30, routines::SquareRt},
    {"LoopCount", kTerminal, 0, 0, 30, routines::LoopCount},
    {"Square", kShape, 1, 0, 100, routines::Square},
    {"SquareBig", kShape, 1, 0, 10, routines::SquareBig},
    {"Circle", kShape, 1, 0, 100, routines::Circle},
    {"CircleBig", kShape, 1, 0, 10, routines::CircleBig},
    {"DEFSUB", kBase, 1, 0, 50, routines::DEFSUB},
    {"CALLSUB", kBase, 0, 0, 100, routines::CALLSUB},
    {"TurnTo", kDrawing, 1, 0, 30, routines::TurnTo},
    {"Go", kDrawing, 2, 0, 70, routines::Go},
    {"GoToXY", kDrawing, 2, 0, 30, routines::GoToXY},
    {"MoveFor", kDrawing, 1, 0, 100, routines::MoveFor},
    {"Move", kDrawing, 2, 0, 40, routines::Move},
    {"CurveFor", kShape, 2, 0, 100, routines::CurveFor},
    {"Curve", kShape, 3, 0, 40, routines::Curve},
    {"CurveTo", kShape, 3, 0, 20, routines::CurveTo},
    {"Flip", kDrawing, 1, 0, 50, routines::Flip},
    {"Flop", kDrawing, 1, 0, 50, routines::Flop},
}};

static_assert(kTable[0].name == "NUMBER", "NUMBER is function index 0");

// Every one of the kDrawingPrimitiveCount entries is filled in: a short initializer list
// would leave nameless records (with no routine) at the end.
constexpr bool EveryEntryNamed() {
  // A record left out of the initializer is value-initialized, so its string_view is empty; that
  // is what this test detects. A row too many already fails to compile.
  for (const PrimitiveRecord& r : kTable)
    if (r.name.empty()) return false;
  // Only names have been tested: a named row with its later fields left out would still pass.
  return true;
}
static_assert(EveryEntryNamed(), "the table lists every primitive");
// Index 52 with 53 entries. A row inserted mid-table together with a raised count still passes,
// although it shifts every later index; one appended after Flop fails here until this name is
// updated.
static_assert(kTable[kDrawingPrimitiveCount - 1].name == "Flop", "Flop is the last primitive");

}  // namespace

// Hands out a reference to the constant itself, which is initialized at compile time and lasts for
// the whole program, so callers may keep it and static initializers may use it.
const std::array<PrimitiveRecord, kDrawingPrimitiveCount>& PrimitiveTable() { return kTable; }

}  // namespace quillora
