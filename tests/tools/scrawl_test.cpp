// scrawl_test.cpp: the scrawl command-line contract: output bytes, load errors, usage errors, seeds.
#include "tools/scrawl/scrawl.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "drawing/primitive_table.h"
#include "drawing/scrawlet_function_set.h"
#include "engine/chrome.h"
#include "engine/random.h"
#include "tools/scrawl/descriptor_output.h"

namespace quillora {
namespace {

// Runs whole command lines through RunScrawl with in-memory streams and compares the exit status
// and both outputs with the expected text. Scrawl() gives each run new streams, so nothing carries
// over from one command to the next except the process-wide random generator. The seed tests work
// out their expected text by driving the engine directly through Engine, which is why they call
// SeedRandom immediately before the operation they compare.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// The input string plays standard input, which the format test reads by passing "-" as the file
// name.
Result Scrawl(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunScrawl(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(ScrawlFormat, WritesEachLayoutByteForByte) {
  // Holds a nested call, a terminal and a negative number, so the layouts have two depths to show.
  // The flat form drops the parentheses; the other two write one " :" per level and break lines
  // with CR LF, yet the output still ends in a bare LF.
  const std::string program = "(IF Get_3 (Forward 10) -5)";
  EXPECT_EQ(Scrawl({"format", "-e", program}).out, " IF Get_3 Forward 10 -5\n");
  EXPECT_EQ(Scrawl({"format", "--layout", "1", "-e", program}).out,
            "\r\n(IF\r\n : Get_3\r\n : (Forward\r\n :  : 10)\r\n : -5)\n");
  EXPECT_EQ(Scrawl({"format", "--layout=2", "-e", program}).out,
            "\r\nIF\r\n : Get_3\r\n : Forward\r\n :  : 10\r\n : -5\n");
  EXPECT_EQ(Scrawl({"format", "-e", "(ADD 1 2)"}).out, " ADD 1 2\n");
}

TEST(ScrawlFormat, ReadsStandardInputAndFiles) {
  // Colons separate words just as spaces do, and reading stops once MUL has its two arguments, so
  // the trailing words are no error.
  EXPECT_EQ(Scrawl({"format", "-"}, "MUL:2:(Xpos) trailing words").out, " MUL 2 Xpos\n");

  // A directory of its own: the same tests may run at once from other builds.
  std::string pattern = (std::filesystem::temp_directory_path() / "scrawl_test_files_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path directory = pattern;
  const std::string text = (directory / "program.src").string();
  // The stream is a temporary that closes at the semicolon, so the text is on disk before the
  // command reads it. The word "number" without a value reads as -128.
  std::ofstream(text) << "ADD 1 number";
  EXPECT_EQ(Scrawl({"format", text}).out, " ADD 1 -128\n");

  // An autograph behind the program is not part of it.
  const std::string signed_ = (directory / "signed.src").string();
  std::ofstream(signed_) << " PROG4 1 2 3 (ADD 4 5)  |Ann Lee|1 Elm St||Leeds|||r|1 May|two\r\nlines|";
  EXPECT_EQ(Scrawl({"format", signed_}).out, " PROG4 1 2 3 ADD 4 5\n");

  // A name containing ".chr" in any case holds the numeric node form.
  const std::string numeric = (directory / "program.Chr").string();
  // Each line is one node, a primitive's index and its value. Constants are stored 128 higher than
  // they read: 0 129 is the number 129 - 128 = 1, so the three lines give ADD, 1 and Xpos.
  std::ofstream(numeric) << "1 0\n0 129\n19 0\n";
  EXPECT_EQ(Scrawl({"format", numeric, "--param", "Maximum Expr Size=3"}).out, " ADD 1 Xpos\n");
  std::filesystem::remove_all(directory);
}

TEST(ScrawlFormat, LoadErrorsPrintTheirMessageAndExitWithTheirCode) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"format", "/nonexistent/dir/program.src"},
       1,
       "scrawl: /nonexistent/dir/program.src: Could Not Open File: No such file or directory\n"},
      {{"cross", "-e", "1", "/nonexistent/b.src"},
       1,
       "scrawl: /nonexistent/b.src: Could Not Open File: No such file or directory\n"},
      {{"format", "/tmp"}, 1, "scrawl: /tmp: Could Not Open File: it is not a regular file\n"},
      {{"format", "-e", "FOO"}, 2, "Invalid Function Name: FOO\n"},
      {{"format", "-e", "Get_300"}, 2, "Invalid Function Name: Get_300\n"},
      {{"format", "-e", "ADD 1"}, 3, "Not Enough Arguments: \n"},
      {{"format", "-e", "(ADD 1 2"}, 4, "Un-closed Parenthesis\n"},
      {{"format", "-e", "200"}, 5, "Number Out of Bounds: 200\n"},
      {{"format", "-e", "ADD 1 2", "--param", "Maximum Expr Size=2"}, 6, "Expression Too Long for given Stack Size\n"},
      {{"cross", "-e", "1", "-e", "ADD 1"}, 3, "Not Enough Arguments: \n"},
  };
  for (const Case& c : cases) {
    const Result result = Scrawl(c.args);
    EXPECT_EQ(result.status, c.status) << c.args.back();
    EXPECT_EQ(result.err, c.message) << c.args.back();
    EXPECT_EQ(result.out, "") << c.args.back();
  }
}

TEST(ScrawlUsage, MalformedCommandLinesExit64WithAUsageLine) {
  // Options are judged by subcommand as well as by spelling: shrink is an operation of mutate but
  // not of format, and random takes neither a program nor --reverse. Counts matter too, as cross
  // needs two programs. A rate of 40000 is a number but lies above 32767, the largest setting.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"random", "--colour", "red"},
      {"format", "--layout", "3", "-e", "1"},
      {"format", "--op", "shrink", "-e", "1"},
      {"mutate", "--op", "sideways", "-e", "1"},
      {"cross", "--op", "graft", "-e", "1", "-e", "2"},
      {"format"},
      {"random", "-e", "1"},
      {"cross", "-e", "1"},
      {"random", "--param", "No Such Key=1"},
      {"random", "--param", "Mutation Rate=lots"},
      {"random", "--param", "Mutation Rate=40000"},
      {"random", "--weight", "Frob=3"},
      {"random", "--seed", "abc"},
      {"random", "--seed"},
      {"format", "-e"},
      {"random", "--reverse"},
  };
  for (const auto& args : cases) {
    const Result result = Scrawl(args);
    EXPECT_EQ(result.status, kUsageError) << ::testing::PrintToString(args);
    EXPECT_NE(result.err.find("usage: scrawl"), std::string::npos) << ::testing::PrintToString(args);
    EXPECT_EQ(result.out, "");
  }
}

TEST(ScrawlUsage, HelpPrintsEverySubcommandAsTheReadmeListsItAndExits0) {
  // The README's list of subcommands: the shell block after the tool's heading.
  std::ifstream readme(QUILLORA_README);
  // Collects the README block in the shape the help prints: the first line after "usage: " and the
  // others behind seven spaces, the width of that word. The three loops share one stream, so each
  // goes on where the last one stopped.
  std::string line, listed;
  while (std::getline(readme, line) && line != "## The `scrawl` tool") {
  }
  while (std::getline(readme, line) && line != "```sh") {
  }
  while (std::getline(readme, line) && line != "```") listed += (listed.empty() ? "usage: " : "       ") + line + "\n";
  // If the heading or the block is not found, the loops run to the end of the file and listed
  // stays empty. Without this check the comparison below would hold for any output, since an empty
  // prefix equals an empty string.
  ASSERT_NE(listed, "");

  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"help"}, {"png", "--help"}, {"--seed", "1", "breed", "-h"}}) {
    const Result result = Scrawl(args);
    EXPECT_EQ(result.status, 0) << ::testing::PrintToString(args);
    // Only the start is compared, so the help may go on with further text after the list.
    EXPECT_EQ(result.out.substr(0, listed.size()), listed) << ::testing::PrintToString(args);
    EXPECT_EQ(result.err, "");
  }
  // As program text, the word is the program's.
  EXPECT_EQ(Scrawl({"format", "-e", "--help"}).out.find("usage"), std::string::npos);
}

TEST(ScrawlOutput, OutputThatCannotBeWrittenFailsTheCommand) {
  // A standard output that takes nothing, as a full disk does.
  struct FullBuffer : std::streambuf {
    // The buffer has no room of its own, so the first character already lands here. Returning eof
    // makes the stream set its bad bit without throwing, and the command has to notice that state
    // to exit with 1.
    int overflow(int) override { return traits_type::eof(); }
  } full;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"random", "--seed", "1"}, {"format", "-e", "ADD 1 2"}, {"trace", "-e", "Forward 3"}, {"--help"}}) {
    std::istringstream in;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(RunScrawl(args, in, out, err), 1) << ::testing::PrintToString(args);
    EXPECT_EQ(err.str(), "scrawl: cannot write the standard output\n");
  }
}

// The program's own standard output tells why it took nothing.
TEST(ScrawlOutput, AStandardOutputThatIsFullSaysSo) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  {
    DescriptorOutput output(full);
    std::ostream out(&output);
    std::istringstream in;
    std::ostringstream err;
    EXPECT_EQ(RunScrawl({"random", "--seed", "1"}, in, out, err), 1);
    EXPECT_EQ(err.str(), "scrawl: cannot write the standard output: No space left on device\n");
  }
  close(full);
}

// The engine as scrawl should drive it: Create-column parameters, the default weights.
struct Engine {
  ScrawletFunctionSet functions;
  BreedParams params;
  // The count is set after the preset is loaded, so the preset cannot replace it, and it comes
  // from the same function set the programs are built with.
  Engine() {
    params.LoadPreset(BreedPreset::kCreate);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
  }
  // Adds the line end that the command prints after the program, so the two texts can be compared
  // whole.
  std::string Flat(Chrome& program) {
    std::ostringstream text;
    program.WriteText(text, kLayoutFlat);
    return text.str() + "\n";
  }
};

TEST(ScrawlSeed, SeedsImmediatelyBeforeTheOperation) {
  for (uint32_t seed : {0u, 1u, 42u, 4000000000u}) {
    Engine engine;
    SeedRandom(seed);
    Chrome fresh(engine.params, engine.functions);
    EXPECT_EQ(Scrawl({"random", "--seed", std::to_string(seed)}).out, engine.Flat(fresh));

    // Reading builds a program (drawing numbers) before the seed takes effect.
    std::istringstream text("PROG4 Forward 10 Turn 5 Forward 20 Turn -5");
    Chrome parent(engine.params, engine.functions);
    ASSERT_EQ(parent.Read(text, true).code, 0);
    SeedRandom(seed);
    parent.Mutate();
    EXPECT_EQ(
        Scrawl({"--seed", std::to_string(seed), "mutate", "-e", "PROG4 Forward 10 Turn 5 Forward 20 Turn -5"}).out,
        engine.Flat(parent));
  }
}

TEST(ScrawlSeed, SameSeedSameOutputForEveryOperation) {
  const std::string a = "PROG4 (Forward 10) (Turn 5) (Circle (ADD Get_2 7)) (Turn -5)";
  const std::string b = "IF Xpos (LOOP 3 (Forward 4)) (Square 9)";
  // These are compared only with themselves, so a change in how an operation draws its numbers
  // passes here as long as it stays repeatable.
  const std::vector<std::vector<std::string>> commands = {
      {"random"},
      {"mutate", "-e", a},
      {"mutate", "--op", "terminals", "-e", a},
      {"mutate", "--op", "nodes", "-e", a},
      {"mutate", "--op", "constants", "--param", "Mutation Rate=1024", "-e", a},
      {"mutate", "--op", "inject", "-e", a},
      {"mutate", "--op", "shrink", "-e", a},
      {"cross", "-e", a, "-e", b},
      {"cross", "--op", "splice", "-e", a, "-e", b},
  };
  for (auto args : commands) {
    args.insert(args.end(), {"--seed", "1234"});
    const Result first = Scrawl(args);
    const Result second = Scrawl(args);
    EXPECT_EQ(first.status, 0) << ::testing::PrintToString(args);
    EXPECT_EQ(first.out, second.out) << ::testing::PrintToString(args);
    // Two empty outputs would also be equal.
    EXPECT_FALSE(first.out.empty());
  }
  // At a rate of 0 no constant may change, so the program comes back as it was, in flat form,
  // whatever the seed.
  EXPECT_EQ(Scrawl({"mutate", "--op", "constants", "--param", "Mutation Rate=0", "-e", a, "--seed", "5"}).out,
            " PROG4 Forward 10 Turn 5 Circle ADD Get_2 7 Turn -5\n");
}

TEST(ScrawlOptions, ParametersAndWeightsReachTheEngine) {
  EXPECT_EQ(Scrawl({"random", "--param", "Initial Expr Depth=0"}).out, " -128\n");
  // A draw of 32767 once passed the total and fell through to Flop, weighing nothing here.
  EXPECT_EQ(Scrawl({"random", "--seed", "3903535240", "--param", "Initial Expr Depth=2", "--weight", "Flop=0",
                    "--weight", "DEFSUB=10"})
                .out,
            " Flip 91\n");

  // Only Circle and Xpos carry weight; NUMBER can still come from a draw of 0.
  std::vector<std::string> args = {"random", "--param", "Initial Expr Depth=8"};
  for (const PrimitiveRecord& record : PrimitiveTable()) {
    const int weight = (record.name == "Circle" || record.name == "xpos") ? 300 : 0;
    args.insert(args.end(), {"--weight", std::string(record.name) + "=" + std::to_string(weight)});
  }
  args.insert(args.end(), {"--weight", "XPOS=300"});  // names match in any case
  for (int seed = 0; seed < 20; ++seed) {
    auto seeded = args;
    seeded.insert(seeded.end(), {"--seed", std::to_string(seed)});
    std::istringstream words(Scrawl(seeded).out);
    std::string word;
    while (words >> word) EXPECT_TRUE(word == "Circle" || word == "Xpos" || word == "-128") << word;
  }
}

}  // namespace
}  // namespace quillora
