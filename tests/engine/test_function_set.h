// test_function_set.h: the engine tests' own vocabulary: primitives with arities, constants and weights, none drawing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/function_set.h"

namespace quillora::testing {

// One primitive of the test vocabulary, as registered.
struct TestPrimitiveRow {
  std::string_view name;
  PrimitiveGroup group;
  int16_t arity;
  int16_t constantRange;
  int16_t weight;
};

inline constexpr int kTestPrimitiveCount = 24;

// name, group, arity, constant range, weight. ADD stays at index 1, so the numeric node form in
// the tests reads "1 0" as ADD; Forward and Xpos come before CenterPos, so a primitive count that
// stops at CenterPos keeps them.
inline constexpr std::array<TestPrimitiveRow, kTestPrimitiveCount> kTestPrimitives = {{
    {"NUMBER", PrimitiveGroup::kTerminal, 0, 256, 240},
    {"ADD", PrimitiveGroup::kBase, 2, 0, 120},
    {"SUB", PrimitiveGroup::kBase, 2, 0, 80},
    {"MUL", PrimitiveGroup::kBase, 2, 0, 60},
    {"DIV", PrimitiveGroup::kBase, 2, 0, 40},
    {"PROG4", PrimitiveGroup::kBase, 4, 0, 150},
    {"IF", PrimitiveGroup::kBase, 3, 0, 75},
    {"LOOP", PrimitiveGroup::kBase, 2, 0, 50},
    {"Get", PrimitiveGroup::kBase, 0, 8, 36},
    {"Set", PrimitiveGroup::kBase, 1, 8, 66},
    {"DEFSUB", PrimitiveGroup::kBase, 1, 0, 30},
    {"CALLSUB", PrimitiveGroup::kBase, 0, 0, 45},
    {"Forward", PrimitiveGroup::kDrawing, 1, 0, 111},
    {"Turn", PrimitiveGroup::kDrawing, 1, 0, 90},
    {"Go", PrimitiveGroup::kDrawing, 2, 0, 64},
    {"SetColorRGB", PrimitiveGroup::kDrawing, 3, 0, 25},
    {"Xpos", PrimitiveGroup::kTerminal, 0, 0, 20},
    {"Ypos", PrimitiveGroup::kTerminal, 0, 0, 18},
    {"CenterPos", PrimitiveGroup::kTerminal, 0, 0, 12},
    {"RAND", PrimitiveGroup::kTerminal, 0, 0, 0},
    {"Circle", PrimitiveGroup::kShape, 1, 0, 81},
    {"Curve", PrimitiveGroup::kShape, 3, 0, 35},
    {"CurveTo", PrimitiveGroup::kShape, 3, 0, 15},
    {"Flop", PrimitiveGroup::kDrawing, 1, 0, 33},
}};

static_assert(kTestPrimitives[0].name == "NUMBER", "NUMBER is function index 0");
static_assert(kTestPrimitives[1].name == "ADD", "the tests' numeric programs name ADD as 1");
static_assert(kTestPrimitives[5].name == "PROG4", "the tests' numeric programs name PROG4 as 5");

// A vocabulary for exercising the engine alone. It has every arity from 0 to 4, NUMBER at index
// 0 with its 256 constants, two primitives with constants of their own (Get and Set), one whose
// weight is 0 (RAND) and several that share an arity, so the generator, the mutations, the
// chooser and the text reader meet every case they handle. No primitive has a routine.
class TestFunctionSet : public FunctionSet {
 public:
  TestFunctionSet();
  // The rows in registration order (index = function index).
  static const std::array<TestPrimitiveRow, kTestPrimitiveCount>& Rows() { return kTestPrimitives; }
};

}  // namespace quillora::testing
