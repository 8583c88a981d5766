// command_line.cpp: splitting scrawl's arguments.
#include "tools/scrawl/command_line.h"

#include <charconv>

#include "engine/breed_params.h"

namespace quillora {

namespace {

// Options that take a value; every other "--" word is a flag.
const std::set<std::string> kValuedOptions = {
    "--seed",      "--param",   "--weight", "--layout", "--op",    "--size", "--screen", "--generations",
    "--crossover", "--display", "--png",    "--frames", "--scale", "-o",     "--client", "--page"};
const std::set<std::string> kFlags = {"--reverse", "--full-screen", "--hide-parents", "--random-order", "--warp",
                                      "--no-warp", "--antialias",   "--stats",        "--landscape"};

// Splits at the first '=', so a key cannot contain one. Entries are appended, so a repeated key
// stays in the list and its values are applied in the order given.
std::optional<std::string> AddParam(const std::string& value, CommandLine& line) {
  const size_t equals = value.find('=');
  if (equals == std::string::npos) return "--param takes KEY=VALUE";
  const std::string key = value.substr(0, equals);
  const int index = FindBreedParam(key);
  if (index < 0) return "unknown parameter: " + key;
  const auto number = ParseInteger(value.substr(equals + 1), INT16_MIN, INT16_MAX);
  if (!number) return "parameter value must be an integer from -32768 to 32767: " + value;
  line.params.emplace_back(index, static_cast<int16_t>(*number));
  return std::nullopt;
}

std::optional<std::string> AddWeight(const std::string& value, CommandLine& line) {
  // Splits at the last '=', so a primitive's name may contain one: "==3" gives the name "=" and
  // the weight 3, while "=3" has no name and is refused.
  const size_t equals = value.rfind('=');
  if (equals == std::string::npos || equals == 0) return "--weight takes NAME=W";
  const auto number = ParseInteger(value.substr(equals + 1), INT16_MIN, INT16_MAX);
  if (!number) return "weight must be an integer from -32768 to 32767: " + value;
  line.weights.emplace_back(value.substr(0, equals), static_cast<int16_t>(*number));
  return std::nullopt;
}

std::optional<std::string> AddOption(const std::string& name, const std::string& value, CommandLine& line) {
  if (name == "--seed") {
    // Any 32-bit pattern; a negative seed means its two's complement.
    const auto number = ParseInteger(value, INT32_MIN, UINT32_MAX);
    if (!number) return "--seed takes an integer";
    line.seed = static_cast<uint32_t>(*number);
    return std::nullopt;
  }
  if (name == "--param") return AddParam(value, line);
  if (name == "--weight") return AddWeight(value, line);
  line.options[name] = value;
  return std::nullopt;
}

}  // namespace

// The whole text must be the number: "12x", " 12", "+12" and an empty text are refused, as is a
// number too large for long long, which std::from_chars reports as an error.
std::optional<long long> ParseInteger(const std::string& text, long long low, long long high) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

// Works from left to right and stops at the first problem, leaving in line what was read before
// it. The first bare word becomes the subcommand and later ones become program files.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& line) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "-e") {
      if (i + 1 >= args.size()) return "-e takes the program text";
      // The next argument is taken as it stands, so program text may begin with a dash.
      line.programs.push_back({ProgramArgument::Source::kText, args[++i]});
    } else if (arg == "-") {
      // The set lookup is needed for -o, the one valued option without two dashes.
      line.programs.push_back({ProgramArgument::Source::kStandardInput, {}});
    } else if (arg.rfind("--", 0) == 0 || kValuedOptions.count(arg)) {
      const size_t equals = arg.find('=');
      // Without '=' the position is npos, and substr then returns the whole word.
      const std::string name = arg.substr(0, equals);
      if (kFlags.count(name)) {
        if (equals != std::string::npos) return name + " takes no value";
        line.flags.insert(name);
      } else if (kValuedOptions.count(name)) {
        std::string value;
        if (equals != std::string::npos) {
          value = arg.substr(equals + 1);
        } else {
          if (i + 1 >= args.size()) return name + " takes a value";
          value = args[++i];
        }
        if (auto problem = AddOption(name, value, line)) return problem;
      } else {
        return "unknown option: " + arg;
      }
    } else if (line.subcommand.empty()) {
      line.subcommand = arg;
    } else {
      line.programs.push_back({ProgramArgument::Source::kFile, arg});
    }
  }
  // A request for help is complete without a subcommand.
  if (line.subcommand.empty() && !line.help) return "no subcommand";
  return std::nullopt;
}

}  // namespace quillora
