// null_surface.h: a drawing surface that draws nothing, for runs whose pictures nobody sees.
#pragma once

#include "drawing/drawing_surface.h"

namespace quillora {

class NullSurface final : public DrawingSurface {
 public:
  void moveTo(int, int) override {}
  void lineTo(int, int) override {}
  void rectangle(int, int, int, int) override {}
  void ellipse(int, int, int, int) override {}
  void arc(int, int, int, int, int, int, int, int) override {}
  void selectPenAndBrush(uint32_t, int) override {}
  void setMirror(int, int) override {}
  bool isFullScreen() const override { return false; }
};

}  // namespace quillora
