// screen_canvas.h: a headless garden window: an image on which a screen's panes paint as in the window.
#pragma once

#include <QImage>
#include <QRect>
#include <memory>
#include <vector>

#include "drawing/tick_clock.h"
#include "engine/breed_params.h"
#include "engine/screen_animation.h"
#include "engine/scrawlet_pane.h"
#include "platform/pane_painter.h"

namespace quillora {

class ScreenPopulation;

// The client area of the window as an image. Panes made by its factory paint onto it whenever
// the engine asks them to repaint, so a breeding run leaves on it what the window would show:
// in overlap the drawings pile up until the background is cleared.
class ScreenCanvas : public PaneFactory, public AnimationView {
 public:
  // Drawings are timed by this clock (a clock that never advances makes them reproducible).
  ScreenCanvas(int width, int height, const PaneView& view, const BreedParams& params, TickClock& clock);
  ~ScreenCanvas() override;

  std::unique_ptr<ScrawletPane> MakePane(Scrawlet& scrawlet) override;

  // Tells the canvas which screen its panes belong to: a pane's cell is its scrawlet's slot.
  void Attach(const ScreenPopulation& screen) { screen_ = &screen; }
  // Its arrangement is kNormal or, in Overflow and Graffiti with hidden parents, kOverlap: the
  // panes cover the window.
  PaneView& View() { return view_; }
  const QImage& Image() const { return image_; }

  // AnimationView: the whole image becomes background.
  void ClearBackground() override;
  // Clears the background and paints every pane, the solo pane alone when there is one.
  void PaintAll(ScreenPopulation& screen);

 private:
  class Pane;
  // What the canvas knows of a pane's client area: outside inked, every pixel of it is the
  // background, so a clean paint need only clear inked.
  struct KnownClient {
    bool known = false;
    QRect client;
    QRgb background = 0;
    QRect inked;
    bool framed = false;  // the pane's frame is around it, as drawn but for frameStrays
    QRect frameStrays;    // where ellipses may have strayed over the frame since it was drawn
  };
  void DrawPane(Pane& pane);
  // Clears what a clean paint into client must clear, the known part of it left alone.
  void ClearForPaint(QPainter& painter, KnownClient& known, const QRect& client);
  // Nothing is known of any client area any more.
  void Forget();
  // A drawing into the slot's pane may have inked this area beyond its client area.
  void Strayed(const QRect& area, int slot);

  QImage image_;
  PaneView view_;
  const BreedParams* params_;
  TickClock* clock_;
  const ScreenPopulation* screen_ = nullptr;
  // By slot, for the grid the view had when they were learnt; the grid's cells never overlap,
  // so one pane's paint leaves every other grid pane's client area as it was.
  std::vector<KnownClient> cells_;
  int knownRows_ = 0, knownColumns_ = 0;
  KnownClient cover_;  // a pane covering the window (the solo pane)
};

}  // namespace quillora
