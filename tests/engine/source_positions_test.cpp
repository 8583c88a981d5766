// source_positions_test.cpp: the end of the expression under a position, and what a failed read names, in program text.
#include "engine/source_positions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/load_error.h"
#include "tests/engine/engine_test_support.h"

namespace quillora::testing {
namespace {

// Checks the mapping between positions in program text and the program's structure. ExpressionEnd
// is given a caret offset and returns the offset just past the expression there, both for typed
// text and for text the program writer laid out. LoadErrorSpan is given an error code and the
// offset where reading stopped, and returns the range to point at. Ends are exclusive throughout,
// so an empty range marks a place between characters.
class SourcePositions : public ::testing::Test {
 protected:
  Vocabulary vocabulary_;
  // Built from vocabulary_, which must therefore stay declared before it, as members are
  // initialized in order of declaration.
  std::unique_ptr<Chrome> program_ = vocabulary_.Read("Circle 10");
};

TEST_F(SourcePositions, ExpressionEndsWhereTheReaderEndsIt) {
  // The text is 23 characters long. The parenthesised MUL covers offsets 4 to 12, hence the end
  // 13, and Circle starts at 14.
  const std::string text = "ADD (MUL 2 3) Circle 50";
  struct Case {
    size_t caret;
    size_t end;
    const char* what;
  };
  const std::vector<Case> cases = {
      {0, 23, "on the root"},
      {2, 23, "inside the root's name"},
      {3, 23, "just after the root's name"},
      {4, 13, "on an opening parenthesis"},
      {5, 13, "on a name after '(': its parenthesis closes it"},
      {9, 10, "on a number"},
      {10, 10, "just after a number"},
      {12, 13, "on a closing parenthesis"},
      {13, 23, "between tokens: the next one"},
      {14, 23, "on a one-argument primitive"},
      {21, 23, "on its argument"},
      {23, 23, "at the end, after the last token"},
      {99, 23, "beyond the text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ExpressionEnd(*program_, text, c.caret), c.end);
  }
}

TEST_F(SourcePositions, ExpressionEndInTheEditorsLayouts) {
  auto program = vocabulary_.Read("PROG4 (Forward 20) (LOOP 3 (Circle 40)) (Turn 5) (Get_2)");
  for (const int layout : {kLayoutParenthesised, kLayoutIndented}) {
    SCOPED_TRACE(layout);
    const std::string text = Written(*program, layout);
    const size_t loop = text.find("LOOP");
    const size_t circle = text.find("Circle");
    const size_t turn = text.find("Turn");
    // LOOP's expression ends after its Circle's argument (and its parenthesis in layout 1).
    const size_t loopEnd = text.find("40") + 2 + (layout == kLayoutParenthesised ? 2 : 0);
    EXPECT_EQ(ExpressionEnd(*program, text, loop), loopEnd);
    EXPECT_EQ(ExpressionEnd(*program, text, circle), text.find("40") + 2 + (layout == kLayoutParenthesised ? 1 : 0));
    EXPECT_EQ(ExpressionEnd(*program, text, 0), text.size());
    // Get_2 takes no argument, so its expression is its five characters in both layouts.
    EXPECT_EQ(ExpressionEnd(*program, text, text.find("Get_2")), text.find("Get_2") + 5);
    EXPECT_LT(ExpressionEnd(*program, text, turn), text.find("Get_2"));
  }
}

TEST_F(SourcePositions, TextThatDoesNotReadEndsWhereReadingStopped) {
  EXPECT_EQ(ExpressionEnd(*program_, "ADD 1", 0), 5u);
  // Bogus occupies offsets 6 to 10, so the end is 11, just past the unknown name, and the 2 behind
  // it is not reached.
  EXPECT_EQ(ExpressionEnd(*program_, "ADD 1 Bogus 2", 0), 11u);
  EXPECT_EQ(ExpressionEnd(*program_, "", 0), 0u);
  EXPECT_EQ(ExpressionEnd(*program_, "   ", 1), 3u);
}

// Reads text as Draw reads it and returns the span of the error it names.
struct Read {
  int code;
  TextSpan span;
};
Read ReadAndLocate(Chrome& program, const std::string& text) {
  std::istringstream in(text);
  const int code = program.Read(in, true).code;
  const auto stop = in.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
  return {code, LoadErrorSpan(text, code, static_cast<size_t>(stop))};
}

TEST_F(SourcePositions, AFailedReadNamesItsTokenOrThePlaceOfWhatIsMissing) {
  struct Case {
    std::string text;
    int code;
    size_t begin, end;
  };
  // A wrong token gets its own range: 300 sits at 30 to 32, giving 30 and 33. Something missing
  // gets an empty range where it was expected: in "(ADD 1 2 3)" the parenthesis should close
  // before the 3, at offset 9.
  const std::vector<Case> cases = {
      {"ADD 1 Bogus", kInvalidFunctionName, 6, 11},
      {"ADD Bogus_3 1", kInvalidFunctionName, 4, 11},
      {"PROG4 (Circle 10)\n : (Forward 300)", kNumberOutOfBounds, 30, 33},
      {"ADD 1", kNotEnoughArguments, 5, 5},
      {"(ADD 1 2", kUnclosedParenthesis, 8, 8},
      {"(ADD 1 2 3)", kUnclosedParenthesis, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Read read = ReadAndLocate(*program_, c.text);
    EXPECT_EQ(read.code, c.code);
    EXPECT_EQ(read.span.begin, c.begin);
    EXPECT_EQ(read.span.end, c.end);
  }
}

}  // namespace
}  // namespace quillora::testing
