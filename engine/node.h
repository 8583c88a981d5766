// node.h: one two-byte node of a program: which primitive, and its constant.
#pragma once

#include <cstdint>

namespace quillora {

// The constant is the NUMBER value + 128, a memory cell, ...; 0 for primitives that take none.
struct Node {
  uint8_t function = 0;
  uint8_t constant = 0;
  friend bool operator==(const Node&, const Node&) = default;
};
static_assert(sizeof(Node) == 2);

}  // namespace quillora
