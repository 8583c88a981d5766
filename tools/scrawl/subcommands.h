// subcommands.h: what every scrawl subcommand is handed, and the helpers they share.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "drawing/scrawlet_function_set.h"
#include "engine/breed_params.h"
#include "engine/chrome.h"
#include "tools/scrawl/command_line.h"

namespace quillora {

// Everything a subcommand works with: the vocabulary, the parameters and its streams.
struct Session {
  ScrawletFunctionSet functions;
  BreedParams params;
  const CommandLine& line;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

using Programs = std::vector<std::unique_ptr<Chrome>>;

struct Subcommand {
  const char* name;
  // How many program arguments it reads before it runs; kScreenArgument: none, but an optional
  // screen file that the subcommand opens itself.
  static constexpr size_t kScreenArgument = static_cast<size_t>(-1);
  size_t programCount;
  // The subcommand's own options, each with the values it accepts (none listed: any value,
  // or a flag).
  std::map<std::string, std::set<std::string>> options;
  // Runs on the programs read from the program arguments; returns the exit status.
  std::function<int(Session&, Programs&)> run;
};

// Reads one program argument into a new program, printing a load error's message; returns the
// load error code.
int ReadProgram(Session& session, const ProgramArgument& argument, std::unique_ptr<Chrome>& program);
// Prints the problem and the usage line; returns the usage exit status.
int Usage(std::ostream& err, const std::string& problem);
// The value of a subcommand option, or its default.
std::string Option(const Session& session, const std::string& name, const std::string& fallback);

}  // namespace quillora
