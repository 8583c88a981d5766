// scrawl.cpp: the subcommands of scrawl over one function set and one set of parameters.
#include "tools/scrawl/scrawl.h"

#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

#include "drawing/scrawlet_function_set.h"
#include "engine/chrome.h"
#include "engine/load_result.h"
#include "engine/random.h"
#include "platform/carried_program.h"
#include "platform/scrawlet_file.h"
#include "tools/scrawl/breed_command.h"
#include "tools/scrawl/command_line.h"
#include "tools/scrawl/descriptor_output.h"
#include "tools/scrawl/pdf_command.h"
#include "tools/scrawl/png_command.h"
#include "tools/scrawl/subcommands.h"
#include "tools/scrawl/write_failure.h"
#include "tools/scrawl/trace_command.h"

namespace quillora {

namespace {

// The line under every usage error.
constexpr const char* kUsage =
    "usage: scrawl format|random|mutate|cross|trace|png|svg|pdf|breed [OPTION]... [PROGRAM|SCREEN|-|-e TEXT]...\n"
    "(scrawl --help tells every subcommand and its options)";

// What scrawl --help prints: the subcommands as the README lists them.
constexpr const char* kHelp =
    "usage: scrawl format [--layout 0|1|2] PROGRAM      # read a program and write it back\n"
    "       scrawl random                               # a new random program\n"
    "       scrawl mutate [--op any|terminals|nodes|constants|inject|shrink] PROGRAM\n"
    "       scrawl cross [--op insert|splice] A B       # the child of A and B\n"
    "       scrawl trace [--reverse] [--full-screen] PROGRAM   # the drawing calls of one run, one per line\n"
    "       scrawl png PROGRAM -o OUT.png [--size WxH] [--scale S] [--warp|--no-warp] [--reverse] [--antialias]\n"
    "       scrawl png SCREEN.scn -o OUT.png [--size WxH]      # a whole screen, laid out as the garden shows it\n"
    "       scrawl png --screen STARS -o OUT.png               # a screen by its name, in any case\n"
    "       scrawl svg PROGRAM -o OUT.svg [--size WxH] [--scale S] [--warp|--no-warp] [--reverse] [--antialias]\n"
    "       scrawl pdf PROGRAM -o OUT.pdf [--client WxH] [--page A4|Letter] [--landscape] [--scale S] "
    "[--warp|--no-warp]\n"
    "       scrawl breed SCREEN.scn [--generations N] [--crossover all|half|one|none] [--hide-parents]\n"
    "                    [--display normal|overflow|solo|graffiti] [--random-order] [--reverse]\n"
    "                    [--size WxH] [--scale S] [--warp|--no-warp] [--antialias]\n"
    "                    [-o OUT.scn] [--png OUT.png] [--frames DIR] [--stats]  # the saver's breeding, headless\n"
    "\n"
    "--screen NAME takes NAME.scn from the settings directory when it is there, else the delivered\n"
    "screen of that name, either found without regard to letter case.\n"
    "A PROGRAM is a file (text, or the numeric node form when its name contains \".CHR\"), - for\n"
    "standard input, or -e TEXT; a PNG, SVG or PDF picture that Quillora wrote stands for the\n"
    "program it carries. The pictures png, svg and pdf write carry their program (and the source\n"
    "file's autograph); a picture of a screen carries the screen. Every subcommand takes --seed N,\n"
    "--param \"KEY=VALUE\" (a breeding parameter by its settings key) and --weight NAME=W (a\n"
    "primitive's weight).\n"
    "A program that fails to read prints its load error (after the file's name, for a file) and\n"
    "exits with its code 1 to 6; a usage error exits 64.\n";

// The common ending of random, mutate and cross: the resulting program in the flat layout, closed
// by a newline.
void PrintFlat(Session& session, Chrome& program) {
  program.WriteText(session.out, kLayoutFlat);
  session.out << "\n";
}

int Format(Session& session, Programs& programs) {
  // std::stoi cannot throw here, because RunCommandLine lets through just 0, 1 or 2 for --layout
  // and the fallback is "0".
  programs[0]->WriteText(session.out, std::stoi(Option(session, "--layout", "0")));
  session.out << "\n";
  return 0;
}

// Building a Chrome already fills it with a random program, so nothing more is needed than to
// print it. The generator must be seeded before this runs, which RunCommandLine does.
int RandomProgram(Session& session, Programs&) {
  Chrome program(session.params, session.functions);
  PrintFlat(session, program);
  return 0;
}

int MutateProgram(Session& session, Programs& programs) {
  static const std::map<std::string, void (Chrome::*)()> operators = {
      {"any", &Chrome::Mutate},        {"terminals", &Chrome::MutateTerminals},
      {"nodes", &Chrome::MutateNodes}, {"constants", &Chrome::AdjustConstants},
      {"inject", &Chrome::Inject},     {"shrink", &Chrome::Shrink},
  };
  Chrome& program = *programs[0];
  (program.*(operators.at(Option(session, "--op", "any"))))();
  PrintFlat(session, program);
  return 0;
}

int CrossPrograms(Session& session, Programs& programs) {
  const std::string op = Option(session, "--op", "insert");
  auto child = op == "insert" ? CrossInsert(*programs[0], *programs[1]) : CrossSplice(*programs[0], *programs[1]);
  PrintFlat(session, *child);
  return 0;
}

const std::vector<Subcommand>& Subcommands() {
  static const std::vector<Subcommand> table = {
      {"format", 1, {{"--layout", {"0", "1", "2"}}}, Format},
      {"random", 0, {}, RandomProgram},
      {"mutate", 1, {{"--op", {"any", "terminals", "nodes", "constants", "inject", "shrink"}}}, MutateProgram},
      {"cross", 2, {{"--op", {"insert", "splice"}}}, CrossPrograms},
      {"trace", 1, {{"--reverse", {}}, {"--full-screen", {}}}, TraceProgram},
      {"png",
       Subcommand::kScreenArgument,
       {{"--size", {}},
        {"--scale", {}},
        {"--warp", {}},
        {"--no-warp", {}},
        {"--reverse", {}},
        {"--antialias", {}},
        {"-o", {}},
        {"--screen", {}}},
       DrawPng},
      {"svg",
       1,
       {{"--size", {}},
        {"--scale", {}},
        {"--warp", {}},
        {"--no-warp", {}},
        {"--reverse", {}},
        {"--antialias", {}},
        {"-o", {}}},
       DrawSvg},
      {"pdf",
       1,
       {{"--client", {}},
        {"--page", {"A4", "Letter"}},
        {"--landscape", {}},
        {"--scale", {}},
        {"--warp", {}},
        {"--no-warp", {}},
        {"-o", {}}},
       PrintPdf},
      {"breed",
       Subcommand::kScreenArgument,
       {{"--generations", {}},
        {"--crossover", {"all", "half", "one", "none"}},
        {"--hide-parents", {}},
        {"--display", {"normal", "overflow", "solo", "graffiti"}},
        {"--random-order", {}},
        {"--reverse", {}},
        {"--size", {}},
        {"--screen", {}},
        {"-o", {}},
        {"--png", {}},
        {"--frames", {}},
        {"--scale", {}},
        {"--warp", {}},
        {"--no-warp", {}},
        {"--antialias", {}},
        {"--stats", {}}},
       BreedScreen},
  };
  return table;
}

}  // namespace

int ReadProgram(Session& session, const ProgramArgument& argument, std::unique_ptr<Chrome>& program) {
  program = std::make_unique<Chrome>(session.params, session.functions);
  LoadResult result;
  switch (argument.source) {
    case ProgramArgument::Source::kFile: result = LoadScrawletFile(*program, argument.value); break;
    case ProgramArgument::Source::kStandardInput: result = program->Read(session.in, true); break;
    case ProgramArgument::Source::kText: {
      std::istringstream text(argument.value);
      result = program->Read(text, true);
      break;
    }
  }
  if (!result.Ok()) {
    // A file is named, so that of two programs the one that failed is known, and when it could
    // not be read, why.
    const bool fromFile = argument.source == ProgramArgument::Source::kFile;
    const bool picture = fromFile && IsPicturePath(argument.value);
    // A picture's refusal names it and says why itself.
    if (picture && result.code == kCannotOpenFile) {
      session.err << "scrawl: " << result.message << "\n";
      return result.code;
    }
    const std::string cause = fromFile && result.code == kCannotOpenFile ? ReadFailureCause(argument.value) : "";
    if (fromFile) session.err << "scrawl: " << argument.value << ": ";
    session.err << result.message << (cause.empty() ? "" : ": " + cause) << "\n";
  }
  return result.code;
}

// Returns the exit status instead of ending the process, so a check can report and leave in one
// return statement.
int Usage(std::ostream& err, const std::string& problem) {
  err << "scrawl: " << problem << "\n" << kUsage << "\n";
  return kUsageError;
}

// The fallback stands in for an option that was not given. One given with an empty value, as
// "--size=", yields the empty string, not the fallback.
std::string Option(const Session& session, const std::string& name, const std::string& fallback) {
  const auto found = session.line.options.find(name);
  return found == session.line.options.end() ? fallback : found->second;
}

namespace {

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  CommandLine line;
  if (auto problem = ParseCommandLine(args, line)) return Usage(err, *problem);
  if (line.help || line.subcommand == "help") {
    out << kHelp;
    return 0;
  }
  const Subcommand* subcommand = nullptr;
  for (const Subcommand& candidate : Subcommands())
    if (line.subcommand == candidate.name) subcommand = &candidate;
  if (subcommand == nullptr) return Usage(err, "unknown subcommand: " + line.subcommand);
  for (const auto& [name, value] : line.options) {
    const auto accepted = subcommand->options.find(name);
    if (accepted == subcommand->options.end()) return Usage(err, name + " does not apply to " + line.subcommand);
    if (!accepted->second.empty() && !accepted->second.count(value))
      return Usage(err, "invalid value for " + name + ": " + value);
  }
  for (const std::string& flag : line.flags)
    if (!subcommand->options.count(flag)) return Usage(err, flag + " does not apply to " + line.subcommand);
  const bool screenArgument = subcommand->programCount == Subcommand::kScreenArgument;
  if (screenArgument ? line.programs.size() > 1 : line.programs.size() != subcommand->programCount) {
    const std::string takes = !screenArgument            ? std::to_string(subcommand->programCount) + " program(s)"
                              : line.subcommand == "png" ? "one program or one screen"
                                                         : "at most one screen";
    return Usage(err, line.subcommand + " takes " + takes);
  }

  Session session{{}, {}, line, in, out, err};
  session.params.LoadPreset(BreedPreset::kCreate);
  for (const auto& [index, value] : line.params) session.params.SetValue(index, value);
  session.params.primitiveCount = static_cast<int16_t>(session.functions.Count());
  for (const auto& [name, weight] : line.weights) {
    const int index = session.functions.FindByName(name);
    if (index < 0) return Usage(err, "unknown primitive: " + name);
    session.functions.At(index).weight = weight;
  }
  session.functions.RebuildChooser();

  // Reading may build programs, and building one draws random numbers: seed afterwards.
  SeedRandomFromTime();
  std::vector<std::unique_ptr<Chrome>> programs(screenArgument ? 0 : line.programs.size());
  for (size_t i = 0; i < programs.size(); ++i)
    if (const int result = ReadProgram(session, line.programs[i], programs[i]); result != kLoadOk) return result;
  if (line.seed) SeedRandom(*line.seed);
  return subcommand->run(session, programs);
}

}  // namespace

int RunScrawl(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const int status = RunCommandLine(args, in, out, err);
  // Output that never arrived (a full disk, a closed pipe) is a failure, not a success.
  if (!out.flush()) {
    // The program's own standard output knows why; a stream of a test may not.
    const auto* output = dynamic_cast<const DescriptorOutput*>(out.rdbuf());
    const int error = output != nullptr ? output->Error() : 0;
    err << "scrawl: cannot write the standard output" << (error != 0 ? ": " + std::string(std::strerror(error)) : "")
        << "\n";
    return status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace quillora
