// primitive_table.h: the 53 primitives of the drawing language, in registration order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/primitive.h"

namespace quillora {

struct PrimitiveRecord {
  std::string_view name;
  PrimitiveGroup group;
  int16_t arity;
  int16_t constantRange;
  int16_t weight;
  EvalRoutine routine;
};

inline constexpr int kDrawingPrimitiveCount = 53;

// Index = function index: the order is part of every stored program's meaning.
const std::array<PrimitiveRecord, kDrawingPrimitiveCount>& PrimitiveTable();

}  // namespace quillora
