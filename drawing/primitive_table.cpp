// primitive_table.cpp: the one source of truth for the drawing language's primitives.
#include "drawing/primitive_table.h"

namespace quillora {

namespace {

constexpr PrimitiveGroup kBase = PrimitiveGroup::kBase;
constexpr PrimitiveGroup kDrawing = PrimitiveGroup::kDrawing;
constexpr PrimitiveGroup kShape = PrimitiveGroup::kShape;
constexpr PrimitiveGroup kTerminal = PrimitiveGroup::kTerminal;

// name, group, arity, constant range, weight, routine
constexpr std::array<PrimitiveRecord, kDrawingPrimitiveCount> kTable = {{
    {"NUMBER", kTerminal, 0, 256, 300, nullptr},
    {"ADD", kBase, 2, 0, 100, nullptr},
    {"SUB", kBase, 2, 0, 100, nullptr},
    {"MUL", kBase, 2, 0, 100, nullptr},
    {"DIV", kBase, 2, 0, 100, nullptr},
    {"Forward", kDrawing, 1, 0, 130, nullptr},
    {"Turn", kDrawing, 1, 0, 100, nullptr},
    {"PROG4", kBase, 4, 0, 130, nullptr},
    {"MoveTo", kDrawing, 2, 0, 100, nullptr},
    {"Rectangle", kShape, 2, 0, 100, nullptr},
    {"RectangleBig", kShape, 2, 0, 10, nullptr},
    {"Ellipse", kShape, 2, 0, 100, nullptr},
    {"EllipseBig", kShape, 2, 0, 10, nullptr},
    {"SetColor", kDrawing, 1, 0, 10, nullptr},
    {"SetColor2", kDrawing, 1, 0, 90, nullptr},
    {"SetColorRGB", kDrawing, 3, 0, 30, nullptr},
    {"LOOP", kBase, 2, 0, 100, nullptr},
    {"ArcTo", kDrawing, 2, 0, 100, nullptr},
    {"SavePen", kDrawing, 1, 0, 100, nullptr},
    {"Xpos", kTerminal, 0, 0, 30, nullptr},
    {"Ypos", kTerminal, 0, 0, 30, nullptr},
    {"CenterPos", kTerminal, 0, 0, 30, nullptr},
    {"IF", kBase, 3, 0, 100, nullptr},
    {"RAND", kTerminal, 0, 0, 0, nullptr},
    {"SetPenSize", kDrawing, 1, 0, 10, nullptr},
    {"SetScale", kDrawing, 1, 0, 30, nullptr},
    {"SetScale2", kDrawing, 1, 0, 30, nullptr},
    {"Distance", kTerminal, 0, 0, 30, nullptr},
    {"SetVariable", kBase, 1, 0, 50, nullptr},
    {"Variable", kTerminal, 0, 0, 25, nullptr},
    {"Get", kBase, 0, 8, 40, nullptr},
    {"Set", kBase, 1, 8, 100, nullptr},
    {"Sine", kBase, 1, 0, 40, nullptr},
    {"Abs", kBase, 1, 0, 30, nullptr},
    {"Int", kBase, 1, 0, 20, nullptr},
    {"SquareRt", kBase, 1, 0, 30, nullptr},
    {"LoopCount", kTerminal, 0, 0, 30, nullptr},
    {"Square", kShape, 1, 0, 100, nullptr},
    {"SquareBig", kShape, 1, 0, 10, nullptr},
    {"Circle", kShape, 1, 0, 100, nullptr},
    {"CircleBig", kShape, 1, 0, 10, nullptr},
    {"DEFSUB", kBase, 1, 0, 50, nullptr},
    {"CALLSUB", kBase, 0, 0, 100, nullptr},
    {"TurnTo", kDrawing, 1, 0, 30, nullptr},
    {"Go", kDrawing, 2, 0, 70, nullptr},
    {"GoToXY", kDrawing, 2, 0, 30, nullptr},
    {"MoveFor", kDrawing, 1, 0, 100, nullptr},
    {"Move", kDrawing, 2, 0, 40, nullptr},
    {"CurveFor", kShape, 2, 0, 100, nullptr},
    {"Curve", kShape, 3, 0, 40, nullptr},
    {"CurveTo", kShape, 3, 0, 20, nullptr},
    {"Flip", kDrawing, 1, 0, 50, nullptr},
    {"Flop", kDrawing, 1, 0, 50, nullptr},
}};

static_assert(kTable[0].name == "NUMBER", "NUMBER is function index 0");

}  // namespace

const std::array<PrimitiveRecord, kDrawingPrimitiveCount>& PrimitiveTable() { return kTable; }

}  // namespace quillora
