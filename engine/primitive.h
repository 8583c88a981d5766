// primitive.h: one member of the vocabulary: its name, group, arity, constant range, weight and routine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace quillora {

// The groups shown one at a time by the function weights dialog.
enum class PrimitiveGroup : int16_t { kBase = 0, kDrawing = 1, kShape = 2, kTerminal = 3 };

// A primitive's evaluation routine: it works through the process-wide evaluator and pulls its
// own arguments, so it takes none.
using EvalRoutine = float (*)();

class Primitive {
 public:
  Primitive(PrimitiveGroup group, std::string_view name, int16_t arity, int16_t constantRange, int16_t weight,
            EvalRoutine routine);
  virtual ~Primitive() = default;

  // The text written for a node of this primitive: the name, or for a primitive with a
  // constant range the name, "_" and the node's constant. constants is the function set's
  // constant table. The text stays valid until the next call.
  virtual std::string_view NodeText(Node node, const float* constants) const;

  PrimitiveGroup group;
  std::string name;  // at most 29 characters
  int16_t arity;
  int16_t constantRange;  // constants 0..constantRange-1; 0 when the primitive takes none
  int16_t weight;
  EvalRoutine routine;

 protected:
  mutable char text_[48] = {};
};

// NUMBER: its node text is the value its constant selects from the constant table.
class NumberPrimitive : public Primitive {
 public:
  using Primitive::Primitive;
  std::string_view NodeText(Node node, const float* constants) const override;
};

}  // namespace quillora
