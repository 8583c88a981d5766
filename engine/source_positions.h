// source_positions.h: places in a program's text: where the expression under a position ends, and where a failed read
// stopped.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillora {

class Chrome;

// A stretch of text, [begin, end) in bytes; empty for a plain position.
struct TextSpan {
  size_t begin = 0, end = 0;
};

// The position just after the expression under position: the one that the token at position
// (or touching it from the left, or the first one after separators) begins, its opening
// parenthesis included when it follows one; a closing parenthesis ends the expression it closes.
// Read with the vocabulary's names and arities; where the text does not read as an expression,
// the position where reading stopped. Positions are byte offsets, clamped to the text.
size_t ExpressionEnd(const Chrome& vocabulary, std::string_view text, size_t position);

// What a failed read of text names, given its load error code and the byte offset where the
// reader stopped: the token it names (invalid names, numbers out of bounds), or the place where
// an argument or a closing parenthesis was missing.
TextSpan LoadErrorSpan(std::string_view text, int code, size_t stop);

}  // namespace quillora
