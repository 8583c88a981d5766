// primitive.cpp: node texts of primitives.
#include "engine/primitive.h"

#include <charconv>
#include <cstring>

#include "engine/chrome.h"

namespace quillora {

Primitive::Primitive(PrimitiveGroup group, std::string_view name, int16_t arity,
                     int16_t constantRange, int16_t weight, EvalRoutine routine)
    : group(group), name(name.substr(0, 29)), arity(arity), constantRange(constantRange),
      weight(weight), routine(routine) {}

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
