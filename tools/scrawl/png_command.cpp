// png_command.cpp: scrawl png and svg: one program drawn as a pane and written as a picture; png also draws screens.
#include "tools/scrawl/png_command.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <cmath>
#include <optional>
#include <ostream>

#include "engine/random.h"
#include "engine/screen_file.h"
#include "engine/screen_population.h"
#include "engine/scrawlet.h"
#include "platform/carried_program.h"
#include "platform/pane_painter.h"
#include "platform/picture_export.h"
#include "platform/screen_canvas.h"
#include "tools/scrawl/carried_autograph.h"
#include "tools/scrawl/screen_arguments.h"
#include "tools/scrawl/write_failure.h"

namespace quillora {

namespace {

bool SaveScreenPng(const QImage& image, const std::string& screen, const std::string& out, std::ostream& err) {
  if (WriteScreenPng(image, QString::fromStdString(out), screen)) return true;
  err << "scrawl: " << CannotWrite(out) << "\n";
  return false;
}

// The screen's grid in an image of the window's size, every pane painted as at rest.
int DrawScreenPng(Session& session, const std::string& out) {
  ScreenSource source;
  if (const int status = ResolveScreenSource(session, source); status != 0) return status;
  ImageSize size;
  if (!ParseImageSize(Option(session, "--size", "1280x960"), size))
    return Usage(session.err, "--size takes WIDTHxHEIGHT, each 1 to 16384");
  if (!ParseScaleOption(session, 400.0f)) return Usage(session.err, "--scale takes a number above 0, at most 32767");
  PaneView view = PaneViewFor(session, source);
  view.reverseNow = session.line.flags.count("--reverse") != 0;
  ScreenCanvas canvas(size.width, size.height, view, session.params, RealTickClock());
  ScreenPopulation screen(session.functions, session.params, view.rows * view.columns, canvas);
  if (const LoadResult read = LoadScreenSource(source, screen, session.err); !read.Ok()) {
    session.err << "scrawl: " << ScreenLoadErrorMessage(source.path) << ScreenReadCause(source, read) << "\n";
    return 1;
  }
  canvas.PaintAll(screen);
  return SaveScreenPng(canvas.Image(), ScreenText(screen, view), out, session.err) ? 0 : 1;
}

// One program drawn into a picture of --size and written in the format.
int DrawProgramPicture(Session& session, Chrome& program, PictureFormat format, const std::string& out) {
  const std::set<std::string>& flags = session.line.flags;
  ImageSize size;
  if (!ParseImageSize(Option(session, "--size", "400x400"), size))
    return Usage(session.err, "--size takes WIDTHxHEIGHT, each 1 to 16384");
  const auto scale = ParseScaleOption(session, 400.0f);
  if (!scale) return Usage(session.err, "--scale takes a number above 0, at most 32767");

  // A new scrawlet is made with a random program; keep the generator where the seed left it,
  // so that RAND in the program draws the first numbers after the seed.
  const uint32_t generator = Random().State();
  Scrawlet scrawlet(session.params, session.functions);
  Random().Seed(generator);
  scrawlet.Assign(program);

  // As a pane paints, its client area the whole picture, timed by the real clock under Draw
  // Timeout.
  PanePaint paint;
  paint.mapping.scale = *scale;
  paint.mapping.warpToWindow = !flags.count("--no-warp");
  paint.reverseNow = flags.count("--reverse") != 0;
  paint.antialias = flags.count("--antialias") != 0;
  paint.params = &session.params;
  QString error;
  // The picture carries the program, and the autograph of the file it came from.
  const std::string autograph = AutographOf(session.line.programs[0]);
  if (!ExportPicture(scrawlet, QString::fromStdString(out), format, QSize(size.width, size.height), paint, autograph,
                     &error)) {
    // A write that failed says why; a picture that could not be made says so itself.
    const bool written = !error.startsWith(QStringLiteral("cannot write"));
    session.err << "scrawl: " << (written ? error.toStdString() : CannotWrite(out)) << "\n";
    return 1;
  }
  return 0;
}

// The checks png and svg share; an empty result lets the caller go on.
std::optional<int> CheckPictureOptions(Session& session, const char* name) {
  const std::set<std::string>& flags = session.line.flags;
  if (flags.count("--warp") && flags.count("--no-warp"))
    return Usage(session.err, "--warp and --no-warp exclude each other");
  if (Option(session, "-o", "").empty()) return Usage(session.err, std::string(name) + " writes to -o OUT." + name);
  return std::nullopt;
}

}  // namespace

int DrawPng(Session& session, Programs&) {
  if (const auto status = CheckPictureOptions(session, "png")) return *status;
  const std::string out = Option(session, "-o", "");
  const auto& arguments = session.line.programs;
  if (session.line.options.count("--screen") ||
      (arguments.size() == 1 && arguments[0].source == ProgramArgument::Source::kFile &&
       IsScreenFile(arguments[0].value)))
    return DrawScreenPng(session, out);
  if (arguments.size() != 1) return Usage(session.err, "png takes a program or a screen");
  Programs programs(1);
  if (const int result = ReadProgram(session, arguments[0], programs[0]); result != 0) return result;
  if (session.line.seed) SeedRandom(*session.line.seed);
  return DrawProgramPicture(session, *programs[0], PictureFormat::kPng, out);
}

int DrawSvg(Session& session, Programs& programs) {
  if (const auto status = CheckPictureOptions(session, "svg")) return *status;
  return DrawProgramPicture(session, *programs[0], PictureFormat::kSvg, Option(session, "-o", ""));
}

}  // namespace quillora
