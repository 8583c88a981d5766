// program_text.cpp: reading programs from prefix text or the numeric node form, and writing text.
#include <array>
#include <climits>
#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>

#include "engine/chrome.h"
#include "engine/load_result.h"
#include "engine/text_scan.h"

namespace quillora {

namespace {

constexpr size_t kMaxTokenLength = 79;
constexpr int kMaxParenthesisDepth = kMaxProgramNodes;

bool EndsToken(int c) { return c == kEndOfText || IsSeparator(c) || c == '(' || c == ')'; }

// The decimal number at the start of text, as atoi reads it, saturated instead of overflowing.
long LeadingNumber(std::string_view text) {
  size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) value = static_cast<long>(INT_MAX) + 1;  // out of every range we check
  }
  return negative ? -value : value;
}

using NodeBuffer = std::array<Node, kMaxProgramNodes>;

}  // namespace

LoadResult Chrome::Parse(std::istream& in, Node* target) {
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return ProgramLoadResult(kNotEnoughArguments);
  std::string token;
  const LoadError code = ParseExpression(*buffer, target, 0, token);
  return ProgramLoadResult(code, std::move(token));
}

LoadError Chrome::ParseExpression(std::streambuf& in, Node* target, int parenthesisDepth, std::string& token) {
  // The token lives in a local buffer; it is copied out only for the messages that show it.
  SkipSeparators(in);
  const int next = in.sgetc();
  if (next == ')' || next == kEndOfText) return kNotEnoughArguments;
  if (walkPos >= capacity_) return kExpressionTooLong;
  if (next == '(') {
    // Parentheses store no node, so their nesting needs a bound of its own to keep the
    // recursion off the end of the stack; no sensible text nests them this deep.
    if (parenthesisDepth >= kMaxParenthesisDepth) return kExpressionTooLong;
    in.sbumpc();
    const LoadError result = ParseExpression(in, target, parenthesisDepth + 1, token);
    if (result != kLoadOk) return result;
    SkipSeparators(in);
    return in.sbumpc() == ')' ? kLoadOk : kUnclosedParenthesis;
  }

  // A token ends before a separator or parenthesis; a longer word is split after 79 characters.
  char buffer[kMaxTokenLength];
  size_t length = 0;
  while (length < kMaxTokenLength && !EndsToken(in.sgetc())) buffer[length++] = static_cast<char>(in.sbumpc());
  std::string_view word(buffer, length);
  if (word.empty()) return kNotEnoughArguments;

  if (IsDigit(word[0]) || word[0] == '-') {
    const long value = LeadingNumber(word);
    if (value < -128 || value > 127) {
      token = word;
      return kNumberOutOfBounds;
    }
    target[walkPos++] = {0, static_cast<uint8_t>(value + 128)};
    return kLoadOk;
  }

  // Name, with a constant suffix when the character after the last "_" is a digit or the end.
  uint8_t constant = 0;
  const size_t underscore = word.rfind('_');
  if (underscore != std::string_view::npos && (underscore + 1 == word.size() || IsDigit(word[underscore + 1]))) {
    const long suffix = LeadingNumber(word.substr(underscore + 1));
    if (suffix >= 0 && suffix <= 256) {
      constant = static_cast<uint8_t>(suffix & 0xFF);
      word = word.substr(0, underscore);
    }
  }
  const int index = functions->FindByName(word);
  if (index < 0 || index >= PrimitiveCount()) {
    token = word;
    return kInvalidFunctionName;
  }
  target[walkPos++] = {static_cast<uint8_t>(index), constant};
  LoadError result = kLoadOk;
  for (int argument = functions->Arities()[index]; argument > 0 && result == kLoadOk; --argument)
    result = ParseExpression(in, target, parenthesisDepth, token);
  return result;
}

LoadResult Chrome::Read(std::istream& in, bool textForm) {
  // The reader takes characters from the stream buffer itself, where a failing device (a
  // directory opened as a file, a disk error) throws; the program is then left as it was.
  try {
    return textForm ? ReadText(in) : ReadNumeric(in);
  } catch (const std::ios_base::failure&) {
    walkPos = 0;
    return ProgramLoadResult(kCannotOpenFile);
  }
}

LoadResult Chrome::ReadText(std::istream& in) {
  NodeBuffer parsed{};
  walkPos = 0;
  LoadResult result = Parse(in, parsed.data());
  if (result.Ok()) std::copy(parsed.begin(), parsed.begin() + capacity_, nodes_.get());
  walkPos = 0;
  return result;
}

// One "function constant" pair per node of the whole array, each stored as its low 8 bits.
// The program is installed only when the pairs read begin with one complete program whose every
// node names a primitive, so a damaged file can never make a walk run off the array or past the
// primitive table. The stale tail after the program is kept as read and never checked: nothing
// treats it as part of the program.
LoadResult Chrome::ReadNumeric(std::istream& in) {
  NodeBuffer read;
  std::copy(nodes_.get(), nodes_.get() + capacity_, read.begin());
  std::array<long, kMaxProgramNodes> written;  // each function as the file wrote it, for the message
  int count = 0;
  long function = 0, constant = 0;
  while (count < capacity_ && (in >> function >> constant)) {
    written[count] = function;
    read[count++] = {static_cast<uint8_t>(function & 0xFF), static_cast<uint8_t>(constant & 0xFF)};
  }
  const int primitiveCount = PrimitiveCount();
  const int16_t* const arities = functions->Arities();
  int open = 1;
  for (int i = 0; i < count && open > 0; ++i) {
    if (read[i].function >= primitiveCount) return ProgramLoadResult(kInvalidFunctionName, std::to_string(written[i]));
    open += arities[read[i].function] - 1;
  }
  if (open > 0) return ProgramLoadResult(kNotEnoughArguments);
  std::copy(read.begin(), read.begin() + capacity_, nodes_.get());
  walkPos = 0;
  return {};
}

void Chrome::WriteText(std::ostream& out, int layout) const {
  std::string text;
  text.reserve(8 * 64);
  WriteNode(text, layout, 0, 0);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

int Chrome::WriteNode(std::string& out, int layout, int position, int depth) const {
  const Node node = nodes_[position];
  const Primitive& primitive = functions->At(node.function);
  const int arity = primitive.arity;
  if (layout == kLayoutFlat) {
    out += ' ';
  } else {
    out += "\r\n";
    for (int level = 0; level < depth; ++level) out += " : ";
  }
  if (arity <= 0) {
    out += primitive.NodeText(node, functions->ConstantTable());
    return position + 1;
  }
  if (layout == kLayoutParenthesised) out += '(';
  out += primitive.NodeText(node, functions->ConstantTable());
  int next = position + 1;
  for (int argument = 0; argument < arity; ++argument) next = WriteNode(out, layout, next, depth + 1);
  if (layout == kLayoutParenthesised) out += ')';
  return next;
}

}  // namespace quillora
