// screen_arguments.h: the screen a png or breed command works on, and the grid it is shown in.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "engine/load_result.h"
#include "platform/screen_canvas.h"
#include "tools/scrawl/subcommands.h"

namespace quillora {

class ScreenPopulation;

// A screen file named on the command line, or one taken by --screen NAME: the base screen of that
// name in the settings directory, else the delivered one (either matched without regard to case).
struct ScreenSource {
  std::string path;                      // the file, or the delivered screen's stem
  std::optional<std::string> delivered;  // the delivered screen's text
};

// Whether a program argument names a screen file rather than a program.
bool IsScreenFile(const std::string& path);

// Fills the source from --screen NAME or the one file argument (never both, never - or -e);
// returns 0 or the exit status.
int ResolveScreenSource(Session& session, ScreenSource& source);
// The grid as the garden would show this screen: rows and columns from the file's header, else
// from the display settings, as are Scale and "Warp to window?" (a valid --scale, --warp and
// --no-warp override them).
PaneView PaneViewFor(const Session& session, const ScreenSource& source);
// Reads the screen into the population (see ReadScreen); returns its result. The load error of a
// program that failed to read goes to err.
LoadResult LoadScreenSource(const ScreenSource& source, ScreenPopulation& screen, std::ostream& err);
// For a read that failed because the file could not be read, ": " and why; else empty.
std::string ScreenReadCause(const ScreenSource& source, const LoadResult& read);

// The screen file's text for the screen in this grid: what a picture of the screen carries.
std::string ScreenText(ScreenPopulation& screen, const PaneView& view);

struct ImageSize {
  int width = 0, height = 0;
};
// "WIDTHxHEIGHT", each 1..16384.
bool ParseImageSize(const std::string& text, ImageSize& size);
// --scale: a number above 0 and at most 32767, or the fallback when the option is not given;
// nothing when it is malformed.
std::optional<float> ParseScaleOption(const Session& session, std::optional<float> fallback = std::nullopt);

}  // namespace quillora
