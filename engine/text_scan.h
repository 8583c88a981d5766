// text_scan.h: the separators of program and screen text, and reading integers between them.
#pragma once

#include <climits>
#include <streambuf>
#include <string>

namespace quillora {

inline constexpr int kEndOfText = std::char_traits<char>::eof();

inline bool IsWhiteSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
// Colons separate like white space; the multi-line layouts use them to show depth.
inline bool IsSeparator(int c) { return IsWhiteSpace(c) || c == ':'; }
inline bool IsDigit(int c) { return c >= '0' && c <= '9'; }

inline void SkipSeparators(std::streambuf& in) {
  while (IsSeparator(in.sgetc())) in.sbumpc();
}

// Skips separators, then reads an optionally signed decimal integer, saturated to the int range.
// Returns false, consuming at most the sign, when no digit follows.
inline bool ReadInteger(std::streambuf& in, long& value) {
  SkipSeparators(in);
  const bool negative = in.sgetc() == '-';
  if (negative || in.sgetc() == '+') in.sbumpc();
  if (!IsDigit(in.sgetc())) return false;
  long magnitude = 0;
  while (IsDigit(in.sgetc())) {
    magnitude = magnitude * 10 + (in.sbumpc() - '0');
    if (magnitude > INT_MAX) magnitude = static_cast<long>(INT_MAX) + 1;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace quillora
