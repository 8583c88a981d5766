// trace_test.cpp: scrawl trace: the call lines, the result line, its flags, parameters and seed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/random.h"
#include "tools/scrawl/scrawl.h"

namespace quillora {
namespace {

// Runs the trace subcommand in memory and checks the text it prints: a line for each drawing call,
// then the value of the program and a node count. Trace() adds the subcommand name and collects
// status and outputs, and Lines() counts the calls where only their number matters. The random
// test predicts its result with a generator of its own, seeded like the command.
struct Result {
  int status;
  std::string out;
  std::string err;
};

Result Trace(std::vector<std::string> args) {
  args.insert(args.begin(), "trace");
  std::istringstream in;
  std::ostringstream out, err;
  const int status = RunScrawl(args, in, out, err);
  return {status, out.str(), err.str()};
}

// A match counts only at the start of a line, and testing at == 0 first keeps text[at - 1] inside
// the string. "lineTo 1 0\nlineTo 2 0\n" matches at 0 and 11 and gives 2.
int Lines(const std::string& text, const std::string& call) {
  int count = 0;
  for (size_t at = text.find(call + " "); at != std::string::npos; at = text.find(call + " ", at + 1))
    if (at == 0 || text[at - 1] == '\n') ++count;
  return count;
}

TEST(ScrawlTrace, PrintsEveryCallThenTheResult) {
  struct Case {
    std::vector<std::string> args;
    // The node count tells how far evaluation got through the program, not its length. LOOP 0
    // makes no pass and does not skip its body, so PROG4 takes Forward 1, 2 and 3 as its other
    // arguments: the 4 is never reached, the result is 3 and 7 of the 8 nodes count.
    std::string out;
  };
  // Colours print as one number with red lowest: 44 -1 2 is 44 + 255 * 256 + 2 * 65536 = 196396,
  // where -1 wraps to 255. Fractions print with nine significant digits, enough to tell any two
  // floats apart.
  const Case cases[] = {
      {{"-e", "(PROG4 (Turn 15) (Forward 10) (SetColorRGB 44 -1 2) (Flip (RectangleBig -10 5)))"},
       "moveTo 0 0\nlineTo 0 9\nselectPenAndBrush 196396 1\nsetMirror -1 1\nrectangle -10 9 0 14\nsetMirror 1 1\n"
       "rectangle -10 9 0 14\nresult -10 nodes 13\n"},
      {{"-e", "(ArcTo 10 10)"}, "arc 0 -10 20 10 0 0 10 10\nresult 0 nodes 3\n"},
      {{"-e", "(EllipseBig 3 4)"}, "ellipse 0 0 3 4\nresult 3 nodes 3\n"},
      {{"-e", "(CurveTo 100 0 -50)"}, "arc 106 82 -6 -30 0 0 100 0\nresult 100 nodes 4\n"},
      {{"-e", "(DIV 1 3)"}, "result 0.333333343 nodes 3\n"},
      {{"-e", "(DIV -2 (MUL 3 (MUL 100 100)))"}, "result -6.66666674e-05 nodes 7\n"},
      {{"-e", "(PROG4 (LOOP 0 (Forward 1)) 2 3 4)"}, "moveTo 0 0\nlineTo 1 0\nresult 3 nodes 7\n"},
      {{"-e", "(SetPenSize 25)"}, "selectPenAndBrush 0 2\nresult 25 nodes 2\n"},
      {{"--reverse", "-e", "(SetPenSize 25)"}, "selectPenAndBrush 16777215 2\nresult 25 nodes 2\n"},
      {{"-e", "(SetPenSize 25)", "--reverse"}, "selectPenAndBrush 16777215 2\nresult 25 nodes 2\n"},
      // Int of -0.5 is +0, not -0: CenterPos at (-5, +0) is the half turn whose sign +0 gives
      {{"-e", "PROG4 (MoveTo -5 (Int (DIV -1 2))) (Turn (DIV CenterPos 2)) (Forward 100) 0"},
       "moveTo -5 0\nlineTo -4 -99\nresult 0 nodes 14\n"},
  };
  for (const Case& c : cases) {
    const Result result = Trace(c.args);
    EXPECT_EQ(result.status, 0) << c.args.back();
    EXPECT_EQ(result.out, c.out) << c.args.back();
    EXPECT_EQ(result.err, "") << c.args.back();
  }
}

TEST(ScrawlTrace, LimitsComeFromTheParametersAndTheClockNeverAdvances) {
  // Time never runs out, however short the limit: every pass the allowance gives is drawn.
  EXPECT_EQ(Lines(Trace({"--param", "Draw Timeout=1", "-e", "(LOOP 100 (Forward 1))"}).out, "lineTo"), 40);
  EXPECT_EQ(Lines(Trace({"--param", "Maximum Loops=2", "-e", "(LOOP 5 (Forward 1))"}).out, "lineTo"), 2);
  // A subroutine recurses as deep as Recursion Depth says, the largest settings included.
  for (const char* depth : {"3", "16384", "32767"})
    EXPECT_EQ(Trace({"--param", std::string("Recursion Depth=") + depth, "-e",
                     "(PROG4 (DEFSUB (ADD 1 CALLSUB)) 0 0 CALLSUB)"})
                  .out,
              std::string("result ") + depth + " nodes 8\n");
  // A time limit of 0 is used up from the start; --full-screen chooses Full Screen Timeout.
  const std::vector<std::string> program = {"--param", "Full Screen Timeout=0", "-e", "(LOOP 3 (Forward 1))"};
  EXPECT_EQ(Lines(Trace(program).out, "lineTo"), 3);
  std::vector<std::string> fullScreen = program;
  fullScreen.push_back("--full-screen");
  EXPECT_EQ(Trace(fullScreen).out, "result 3 nodes 2\n");
}

TEST(ScrawlTrace, RandDrawsTheFirstNumbersAfterTheSeed) {
  for (const uint32_t seed : {0u, 7u, 123456u}) {
    RandomGenerator generator;
    generator.Seed(seed);
    const int first = generator.Next() * 256 / 32768 - 128;
    const int second = generator.Next() * 256 / 32768 - 128;
    const std::string expected = "result " + std::to_string(first * 1000 + second) + " nodes 7\n";
    EXPECT_EQ(Trace({"--seed", std::to_string(seed), "-e", "(ADD (MUL RAND (MUL 10 100)) RAND)"}).out, expected)
        << seed;
  }
}

TEST(ScrawlTrace, LoadAndUsageErrors) {
  const Result unknown = Trace({"-e", "FOO"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "Invalid Function Name: FOO\n");
  EXPECT_EQ(unknown.out, "");

  // Both the argument and the closing parenthesis are missing, and the argument is reported first,
  // with status 3 instead of 4.
  const Result incomplete = Trace({"-e", "(Forward"});
  EXPECT_EQ(incomplete.status, 3);
  EXPECT_EQ(incomplete.out, "");

  // Trace takes exactly one program, so none and two are both refused, as are options that belong
  // to other subcommands.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"-e", "1", "-e", "2"}, {"--layout", "1", "-e", "1"}, {"--op", "any", "-e", "1"}}) {
    const Result usage = Trace(args);
    EXPECT_EQ(usage.status, kUsageError) << ::testing::PrintToString(args);
    EXPECT_NE(usage.err.find("usage: scrawl"), std::string::npos);
    EXPECT_EQ(usage.out, "");
  }
}

}  // namespace
}  // namespace quillora
