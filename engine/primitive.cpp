// primitive.cpp: node texts of primitives.
#include "engine/primitive.h"

#include <charconv>
#include <cstring>

#include "engine/chrome.h"

namespace quillora {

Primitive::Primitive(PrimitiveGroup primitiveGroup, std::string_view primitiveName, int16_t primitiveArity,
                     int16_t range, int16_t initialWeight, EvalRoutine evalRoutine)
    : group(primitiveGroup), name(primitiveName.substr(0, 29)), arity(primitiveArity), constantRange(range),
      weight(initialWeight), routine(evalRoutine) {}

std::string_view Primitive::NodeText(const Chrome& chrome) const {
  if (constantRange == 0) return name;
  // name, "_", constant in decimal
  std::memcpy(text_, name.data(), name.size());
  char* end = text_ + name.size();
  *end++ = '_';
  end = std::to_chars(end, text_ + sizeof text_, chrome.NodeAt(chrome.walkPos).constant).ptr;
  return {text_, static_cast<size_t>(end - text_)};
}

std::string_view NumberPrimitive::NodeText(const Chrome& chrome) const {
  // The constant table entry, truncated to an integer.
  const int value = static_cast<int>(chrome.constants[chrome.NodeAt(chrome.walkPos).constant]);
  const char* end = std::to_chars(text_, text_ + sizeof text_, value).ptr;
  return {text_, static_cast<size_t>(end - text_)};
}

}  // namespace quillora
