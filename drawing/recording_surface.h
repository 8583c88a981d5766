// recording_surface.h: a drawing surface that writes each call it receives as one line of text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>

#include "drawing/drawing_surface.h"

namespace quillora {

// One line per call, in call order, every argument the integer passed, separated by single
// spaces: "moveTo X Y", "lineTo X Y", "rectangle L T R B", "ellipse L T R B",
// "arc L T R B XS YS XE YE", "selectPenAndBrush COLOR WIDTH" (COLOR in decimal, low byte red),
// "setMirror MX MY".
class RecordingSurface final : public DrawingSurface {
 public:
  explicit RecordingSurface(std::ostream& out, bool fullScreen = false) : out_(out), fullScreen_(fullScreen) {}

  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void rectangle(int left, int top, int right, int bottom) override;
  void ellipse(int left, int top, int right, int bottom) override;
  void arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
  void selectPenAndBrush(uint32_t color, int width) override;
  void setMirror(int mirrorX, int mirrorY) override;
  bool isFullScreen() const override { return fullScreen_; }

 private:
  void Line(const char* name, std::initializer_list<long long> arguments);

  std::ostream& out_;
  bool fullScreen_;
};

}  // namespace quillora
