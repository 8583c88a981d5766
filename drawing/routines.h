// routines.h: the evaluation routines of the 53 primitives, one per primitive, named after it.
#pragma once

namespace quillora::routines {

// Every routine is entered with the evaluator's cursor on its own node and returns with the
// cursor on the last node it consumed (the last node of its subtree, except LOOP after zero
// passes, which stops on the last node of its count).

// Constants, storage and random numbers.
float NUMBER();
float RAND();
float Get();
float Set();
float Variable();
float SetVariable();
// Arithmetic and numeric functions.
float ADD();
float SUB();
float MUL();
float DIV();
float Sine();
float Abs();
float Int();
float SquareRt();
// Control.
float PROG4();
float IF();
float LOOP();
float LoopCount();
float DEFSUB();
float CALLSUB();
// Turtle movement, position queries, saved and mirrored state.
float Forward();
float MoveFor();
float Go();
float Move();
float GoToXY();
float MoveTo();
float Turn();
float TurnTo();
float Xpos();
float Ypos();
float Distance();
float CenterPos();
float SavePen();
float Flip();
float Flop();
// Shapes, arcs and bends.
float Rectangle();
float RectangleBig();
float Ellipse();
float EllipseBig();
float Square();
float SquareBig();
float Circle();
float CircleBig();
float ArcTo();
float Curve();
float CurveFor();
float CurveTo();
// Colour, pen and scale.
float SetColor();
float SetColor2();
float SetColorRGB();
float SetPenSize();
float SetScale();
float SetScale2();

}  // namespace quillora::routines
