// source_positions.cpp: finding expressions and read errors in program text.
#include "engine/source_positions.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "engine/chrome.h"
#include "engine/load_error.h"
#include "engine/text_scan.h"

namespace quillora {

namespace {

bool IsTokenCharacter(char c) { return !IsSeparator(static_cast<unsigned char>(c)) && c != '(' && c != ')'; }

}  // namespace

size_t ExpressionEnd(const Chrome& vocabulary, std::string_view text, size_t position) {
  size_t start = std::min(position, text.size());
  if (start < text.size() && text[start] == ')') return start + 1;
  if (start < text.size() && IsTokenCharacter(text[start])) {
    while (start > 0 && IsTokenCharacter(text[start - 1])) --start;
  } else if (start > 0 && IsTokenCharacter(text[start - 1])) {
    // Just after a token: that token is under the caret.
    while (start > 0 && IsTokenCharacter(text[start - 1])) --start;
  } else {
    while (start < text.size() && IsSeparator(static_cast<unsigned char>(text[start]))) ++start;
    if (start == text.size()) return start;
    if (text[start] == ')') return start + 1;
  }
  if (text[start] != '(') {
    // A token that opens a parenthesised expression: the expression runs to its ')'.
    size_t before = start;
    while (before > 0 && IsSeparator(static_cast<unsigned char>(text[before - 1]))) --before;
    if (before > 0 && text[before - 1] == '(') start = before - 1;
  }

  // The reader itself says where the expression ends.
  Chrome scratch(vocabulary);
  scratch.walkPos = 0;
  std::array<Node, kMaxProgramNodes> nodes;
  std::istringstream in{std::string(text.substr(start))};
  scratch.Parse(in, nodes.data());
  const std::streamoff consumed = in.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
  return consumed < 0 ? text.size() : std::min(text.size(), start + static_cast<size_t>(consumed));
}

TextSpan LoadErrorSpan(std::string_view text, int code, size_t stop) {
  stop = std::min(stop, text.size());
  switch (code) {
    case kInvalidFunctionName:
    case kNumberOutOfBounds: {
      // The reader stopped just after the token it names.
      size_t begin = stop;
      while (begin > 0 && IsTokenCharacter(text[begin - 1])) --begin;
      return {begin, stop};
    }
    case kUnclosedParenthesis:
      // Short of the end, it took the character that should have been ')'.
      return stop < text.size() && stop > 0 ? TextSpan{stop - 1, stop - 1} : TextSpan{stop, stop};
    default: return {stop, stop};
  }
}

}  // namespace quillora
