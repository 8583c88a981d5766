// primitive.cpp: node texts of primitives.
#include "engine/primitive.h"

#include <charconv>
#include <cstring>

namespace quillora {

Primitive::Primitive(PrimitiveGroup primitiveGroup, std::string_view primitiveName, int16_t primitiveArity,
                     int16_t range, int16_t initialWeight, EvalRoutine evalRoutine)
    : group(primitiveGroup),
      name(primitiveName.substr(0, 29)),
      arity(primitiveArity),
      constantRange(range),
      weight(initialWeight),
      routine(evalRoutine) {}

std::string_view Primitive::NodeText(Node node, const float*) const {
  if (constantRange == 0) return name;
  // name, "_", constant in decimal
  std::memcpy(text_, name.data(), name.size());
  char* end = text_ + name.size();
  *end++ = '_';
  // Writes the uint8_t as digits, not as a character, and adds no terminating null.
  end = std::to_chars(end, text_ + sizeof text_, node.constant).ptr;
  return {text_, static_cast<size_t>(end - text_)};
}

std::string_view NumberPrimitive::NodeText(Node node, const float* constants) const {
  // The constant table entry, truncated to an integer.
  const int value = static_cast<int>(constants[node.constant]);
  // With the function set's table, constant 3 gives "-125", which the text reader turns back into
  // 3.
  const char* end = std::to_chars(text_, text_ + sizeof text_, value).ptr;
  return {text_, static_cast<size_t>(end - text_)};
}

}  // namespace quillora
