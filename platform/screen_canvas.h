// screen_canvas.h: a headless garden window: an image on which a screen's panes paint as in the window.
#pragma once

#include <QImage>
#include <memory>

#include "drawing/tick_clock.h"
#include "engine/breed_params.h"
#include "engine/screen_animation.h"
#include "engine/scrawlet_pane.h"

namespace quillora {

class ScreenPopulation;

// What the panes' paints depend on besides their scrawlets.
struct GardenView {
  int rows = 4, columns = 4;
  float scale = 400.0f;
  bool warpToWindow = true;
  bool reverseNow = false;  // black background, drawings start in white
  bool overlap = false;     // Overflow and Graffiti with hidden parents: panes cover the window
  bool antialias = false;
};

// The client area of the window as an image. Panes made by its factory paint onto it whenever
// the engine asks them to repaint, so a breeding run leaves on it what the window would show:
// in overlap the drawings pile up until the background is cleared.
class ScreenCanvas : public PaneFactory, public AnimationView {
 public:
  // Drawings are timed by this clock (a clock that never advances makes them reproducible).
  ScreenCanvas(int width, int height, const GardenView& view, const BreedParams& params,
               TickClock& clock);
  ~ScreenCanvas() override;

  std::unique_ptr<ScrawletPane> MakePane(Scrawlet& scrawlet) override;

  // Tells the canvas which screen its panes belong to: a pane's cell is its scrawlet's slot.
  void Attach(const ScreenPopulation& screen) { screen_ = &screen; }
  GardenView& View() { return view_; }
  const QImage& Image() const { return image_; }

  // AnimationView: the whole image becomes background.
  void ClearBackground() override;
  // Clears the background and paints every pane, the solo pane alone when there is one.
  void PaintAll(ScreenPopulation& screen);

 private:
  class Pane;
  void DrawPane(Pane& pane);

  QImage image_;
  GardenView view_;
  const BreedParams* params_;
  TickClock* clock_;
  const ScreenPopulation* screen_ = nullptr;
};

}  // namespace quillora
