// recording_surface.cpp: the trace lines of the recording surface.
#include "drawing/recording_surface.h"

#include <initializer_list>
#include <ostream>

namespace quillora {

// Turns drawing calls into a text trace: the overrides pass their name and arguments to Line,
// which writes them straight to the caller's stream and keeps nothing. A newline is written
// without a flush, so the stream decides when text appears.
void RecordingSurface::Line(const char* name, std::initializer_list<long long> arguments) {
  out_ << name;
  for (const long long argument : arguments) out_ << ' ' << argument;
  out_ << '\n';
}

void RecordingSurface::moveTo(int x, int y) { Line("moveTo", {x, y}); }
void RecordingSurface::lineTo(int x, int y) { Line("lineTo", {x, y}); }
void RecordingSurface::rectangle(int left, int top, int right, int bottom) {
  Line("rectangle", {left, top, right, bottom});
}
void RecordingSurface::ellipse(int left, int top, int right, int bottom) {
  Line("ellipse", {left, top, right, bottom});
}
void RecordingSurface::arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  Line("arc", {left, top, right, bottom, xStart, yStart, xEnd, yEnd});
}
void RecordingSurface::selectPenAndBrush(uint32_t color, int width) { Line("selectPenAndBrush", {color, width}); }
void RecordingSurface::setMirror(int mirrorX, int mirrorY) { Line("setMirror", {mirrorX, mirrorY}); }

}  // namespace quillora
