// screen_canvas_test.cpp: the headless canvas clears what a pane's last drawing left, and nothing of a drawing
// ever lies outside the part of the pane it reports touched.
#include "platform/screen_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "drawing/grid_layout.h"
#include "drawing/scrawlet_function_set.h"
#include "engine/random.h"
#include "engine/scrawlet.h"
#include "engine/screen_population.h"

namespace quillora {
namespace {

struct Garden {
  ScrawletFunctionSet functions;
  BreedParams params;
  Garden() {
    params.LoadPreset(BreedPreset::kCreate);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
  }
};

// Where a drawing inks a pixel outside the rectangle, or the tiles, it reports touched: empty when
// it never does.
std::string InkOutsideTouched(Garden& garden, Scrawlet& scrawlet, bool antialias, bool warp) {
  ManualTickClock clock;
  const QRect client(7, 5, 126, 70);
  for (bool reverse : {false, true}) {
    QImage image(140, 80, QImage::Format_RGB32);
    const QColor background = PaneBackground(reverse);
    image.fill(background);
    QPainter painter(&image);
    PanePaint paint;
    paint.reverseNow = reverse;
    paint.params = &garden.params;
    paint.clock = &clock;
    paint.antialias = antialias;
    paint.mapping.warpToWindow = warp;
    paint.touchedTiles = true;
    const PanePainted painted = PaintPane(painter, client, scrawlet, paint);
    const QRect touched = painted.touched;
    painter.end();
    // Qt's ellipses may stray a pixel past the clip, onto the pane's frame: the client area
    // is what the rectangle answers for.
    for (int y = client.top(); y <= client.bottom(); ++y)
      for (int x = client.left(); x <= client.right(); ++x)
        if ((!touched.contains(x, y) || !painted.touchedRegion.contains(QPoint(x, y))) &&
            image.pixel(x, y) != background.rgb()) {
          std::ostringstream text;
          text << x << "," << y << " outside " << touched.x() << "," << touched.y() << " " << touched.width() << "x"
               << touched.height() << ": ";
          scrawlet.WriteText(text, 0);
          return text.str();
        }
  }
  return {};
}

// Every pixel a drawing changes lies in the rectangle and the tiles it reports touched: random
// programs, in a small pane and mapped several ways.
TEST(PaneTouched, EveryInkedPixelOfARandomProgramLiesInTheTouchedRectangle) {
  Garden garden;
  SeedRandom(4242);
  for (int i = 0; i < 2000; ++i) {
    Scrawlet scrawlet(garden.params, garden.functions);
    EXPECT_EQ(InkOutsideTouched(garden, scrawlet, i % 3 == 0, i % 2 == 0), "") << i;
  }
}

// Qt's one-pixel ellipses reach past the ends of a flat box.
TEST(PaneTouched, FlatEllipsesStayInTheTouchedRectangle) {
  Garden garden;
  const char* programs[] = {
      "(LOOP 30 (PROG4 (SetPenSize 6) (SetColor2 (MUL 5 LoopCount)) (EllipseBig 90 (ADD 10 (Turn 11))) (Turn 6)))",
      "(EllipseBig 90 21)",
      "(EllipseBig (MUL 3 100) 9)",
      "(EllipseBig (MUL 3 127) 3)",
      "(EllipseBig 3 (MUL 3 127))",
      "(EllipseBig (MUL 10 100) 7)",
      "(Ellipse (MUL 2 125) 6)",
      "(EllipseBig (MUL -3 127) -4)",
      "(PROG4 (Flip 0) 0 0 (EllipseBig (MUL 3 127) 9))",
  };
  for (const char* program : programs)
    for (bool warp : {true, false}) {
      Scrawlet scrawlet(garden.params, garden.functions);
      std::istringstream in(program);
      ASSERT_EQ(scrawlet.Chrome::Read(in, true).code, 0) << program;
      EXPECT_EQ(InkOutsideTouched(garden, scrawlet, false, warp), "") << program;
    }
}

// A canvas pane's paint as it always was: its frame, then its drawing on a freshly cleared client
// area.
void PaintAsAlways(QImage& image, const PaneView& view, int slot, Scrawlet& scrawlet, Garden& garden,
                   TickClock& clock) {
  const CellRect cell = GridCell(slot, view.rows, view.columns, image.width(), image.height(), false);
  const QRect outer(cell.x, cell.y, cell.width, cell.height);
  QPainter painter(&image);
  PaintPaneBorder(painter, outer);
  const PanePlace place{GridRow(slot, view.rows), GridColumn(slot, view.rows), view.scale};
  PaintPane(painter, outer.adjusted(1, 1, -1, -1), scrawlet, PaintInView(view, place, &garden.params, &clock, true));
}

// Panes repainted one after another with new programs, the background cleared now and then and
// the colours reversed: the canvas, which clears only what a pane's last drawing touched, shows
// at every step what clearing the whole pane each time shows.
TEST(ScreenCanvasTest, ClearingOnlyWhatWasDrawnLeavesTheSamePixels) {
  Garden garden;
  ManualTickClock clock;
  PaneView view;
  view.rows = 4;
  view.columns = 5;
  for (int run = 0; run < 3; ++run) {
    const bool antialias = run == 1;
    SCOPED_TRACE(run);
    view.antialias = antialias;
    view.warpToWindow = run != 2;
    view.reverseNow = false;
    ScreenCanvas canvas(643, 290, view, garden.params, clock);  // clients of 126 x 70
    ScreenPopulation screen(garden.functions, garden.params, view.rows * view.columns, canvas);
    canvas.Attach(screen);
    QImage expected = canvas.Image();
    std::mt19937 pick(static_cast<unsigned>(7 + run));
    SeedRandom(99);
    const char* flat[] = {
        "(LOOP 30 (PROG4 (SetPenSize 6) (SetColor2 (MUL 5 LoopCount)) (EllipseBig 90 (ADD 10 (Turn 11))) (Turn 6)))",
        "(PROG4 (Turn 90) (Forward 50) 0 (EllipseBig (MUL 3 127) 3))",
        "(LOOP 30 (PROG4 (SetPenSize 6) (SetColor2 (MUL 5 LoopCount)) (EllipseBig 90 (ADD 10 (SetColor2 (MUL 5 "
        "LoopCount)))) (Turn 6)))"};
    for (int step = 0; step < 600; ++step) {
      const int slot = static_cast<int>(pick() % static_cast<unsigned>(screen.Count()));
      Scrawlet& scrawlet = screen.At(slot);
      if (pick() % 5 == 0) {
        std::istringstream in(flat[step % 3]);
        ASSERT_EQ(scrawlet.Chrome::Read(in, true).code, 0);
      } else {
        scrawlet.Assign(Scrawlet(garden.params, garden.functions));
      }
      if (step % 97 == 50) {
        canvas.View().reverseNow = !canvas.View().reverseNow;
        view.reverseNow = canvas.View().reverseNow;
      }
      if (step % 151 == 150) {
        canvas.ClearBackground();
        expected.fill(PaneBackground(view.reverseNow));
      }
      scrawlet.pane->Repaint();
      PaintAsAlways(expected, view, slot, scrawlet, garden, clock);
      ASSERT_EQ(canvas.Image(), expected) << "step " << step << ", slot " << slot;
    }
  }
}

}  // namespace
}  // namespace quillora
