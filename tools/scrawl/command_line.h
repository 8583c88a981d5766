// command_line.h: the arguments of one scrawl command, split into subcommand, programs and options.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quillora {

// A program argument: a file path, "-" for standard input, or "-e TEXT".
struct ProgramArgument {
  enum class Source { kFile, kStandardInput, kText };
  Source source;
  std::string value;  // the path, or the text itself
};

struct CommandLine {
  std::string subcommand;
  std::vector<ProgramArgument> programs;
  std::optional<uint32_t> seed;
  std::vector<std::pair<int, int16_t>> params;           // parameter index, value
  std::vector<std::pair<std::string, int16_t>> weights;  // primitive name, weight
  std::map<std::string, std::string> options;            // subcommand options with a value
  std::set<std::string> flags;                           // subcommand options without one
  bool help = false;                                     // --help or -h: the usage, nothing else
};

// Splits the arguments; options may come before or after the others, as "--name value" or
// "--name=value". Returns the reason when the command line is not well formed.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& line);

// Parses a whole decimal integer within [low, high].
std::optional<long long> ParseInteger(const std::string& text, long long low, long long high);

}  // namespace quillora
