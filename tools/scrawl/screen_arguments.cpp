// screen_arguments.cpp: finding a screen and the grid it is laid out in.
#include "tools/scrawl/screen_arguments.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "engine/screen_file.h"
#include "engine/screen_population.h"
#include "platform/delivered_screens.h"
#include "platform/screen_lookup.h"
#include "platform/settings_directory.h"
#include "settings/records/an_params.h"
#include "settings/records/disp_params.h"
#include "tools/scrawl/write_failure.h"

namespace quillora {

// Finds the screen a command names, works out its grid and view, and loads its programs.
// ResolveScreenSource goes first and fills the ScreenSource that the other steps read.
// GardenViewFor then takes rows and columns from the screen's header, which the caller needs to
// size the population before LoadScreenSource fills it. A delivered screen is carried as text, a
// file as its path. The scale and size parsers also serve commands that draw a single program.
bool IsScreenFile(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // for bytes above 127.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".scn";
}

int ResolveScreenSource(Session& session, ScreenSource& source) {
  const std::string stem = Option(session, "--screen", "");
  const auto& arguments = session.line.programs;
  if (!stem.empty() && !arguments.empty())
    return Usage(session.err, "--screen " + stem + " and a screen file exclude each other");
  if (!arguments.empty() && arguments[0].source != ProgramArgument::Source::kFile)
    return Usage(session.err, "a screen comes from a file or --screen NAME, not from - or -e");
  if (!stem.empty()) {
    // The saver's own base screen of that name comes first, then the delivered one; both are
    // found without regard to letter case.
    const std::string directory = SettingsDirectory();
    if (!directory.empty() && UsableScreenStem(stem) == stem) {
      const std::string path = FindScreenFile(directory, stem);
      std::error_code error;
      if (std::filesystem::is_regular_file(path, error)) {
        source.path = path;
        return 0;
      }
    }
    source.path = stem;
    source.delivered = DeliveredScreen(stem);
    if (!source.delivered) {
      std::string names;
      for (const std::string& name : DeliveredScreenNames()) names += " " + name;
      return Usage(session.err,
                   "no screen " + stem + " in " + directory + ", nor a delivered one; delivered are:" + names);
    }
    return 0;
  }
  if (arguments.empty()) return Usage(session.err, "a screen file or --screen NAME is needed");
  source.path = arguments[0].value;
  return 0;
}

PaneView PaneViewFor(const Session& session, const ScreenSource& source) {
  // The garden's own display settings, read and never stored: scrawl leaves them alone.
  const DispParams display;
  int rows = display.Rows, columns = display.Columns;
  PaneView view;
  view.scale = display.Scale;
  view.warpToWindow = display.WarpToWindow != 0;
  if (source.delivered) {
    std::istringstream text(*source.delivered);
    ReadScreenHeader(text, rows, columns);
  } else {
    ReadScreenHeader(source.path, rows, columns);
  }
  const GridSize grid = UsableGridSize(rows, columns);
  view.rows = grid.rows;
  view.columns = grid.columns;
  if (const auto scale = ParseScaleOption(session); scale) view.scale = *scale;
  if (session.line.flags.count("--warp")) view.warpToWindow = true;
  if (session.line.flags.count("--no-warp")) view.warpToWindow = false;
  view.antialias = session.line.flags.count("--antialias") > 0;
  return view;
}

LoadResult LoadScreenSource(const ScreenSource& source, ScreenPopulation& screen, std::ostream& err) {
  LoadResult result;
  if (source.delivered) {
    std::istringstream text(*source.delivered);
    result = ReadScreen(screen, text);
  } else {
    result = ReadScreen(screen, source.path);
  }
  if (!result.message.empty()) err << "scrawl: " << source.path << ": " << result.message << "\n";
  return result;
}

std::string ScreenReadCause(const ScreenSource& source, const LoadResult& read) {
  if (source.delivered || read.code != kCannotOpenFile) return {};
  const std::string cause = ReadFailureCause(source.path);
  return cause.empty() ? cause : ": " + cause;
}

// With a fallback, an empty result can mean nothing but a bad value. Without one it may also mean
// that --scale was not given.
std::optional<float> ParseScaleOption(const Session& session, std::optional<float> fallback) {
  const auto given = session.line.options.find("--scale");
  if (given == session.line.options.end()) return fallback;
  const std::string& text = given->second;
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Written as !(value > 0) so that NaN, which std::from_chars accepts, is refused too; infinity
  // fails the upper limit.
  if (error != std::errc() || ptr != end || !(value > 0) || value > 32767) return std::nullopt;
  return static_cast<float>(value);
}

// Splits at the first 'x': "1280x960" gives 1280 and 960, while "1280x960x2" fails because "960x2"
// is not an integer. On failure size is left unchanged.
bool ParseImageSize(const std::string& text, ImageSize& size) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const auto width = ParseInteger(text.substr(0, x), 1, 16384);
  const auto height = ParseInteger(text.substr(x + 1), 1, 16384);
  if (!width || !height) return false;
  size = {static_cast<int>(*width), static_cast<int>(*height)};
  return true;
}

std::string ScreenText(ScreenPopulation& screen, const PaneView& view) {
  std::ostringstream text;
  WriteScreenText(screen, text, view.rows, view.columns);
  return text.str();
}

}  // namespace quillora
