// screen_census.cpp: each cell drawn alone into a small picture, its ink counted, the pictures compared.
#include "platform/screen_census.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/screen_population.h"
#include "platform/pane_painter.h"

namespace quillora {

namespace {

// The cell's picture as a pane of the census size paints it.
QImage DrawCellPicture(Scrawlet& scrawlet, const PaneView& view, const BreedParams& params, TickClock& clock) {
  QImage image(kCensusPictureSize, kCensusPictureSize, QImage::Format_RGB32);
  QPainter painter(&image);
  // A lone pane of the census size: the grid's cells and arrangement do not apply.
  PaneView lone;
  lone.warpToWindow = view.warpToWindow;
  lone.reverseNow = view.reverseNow;
  PaintPane(painter, image.rect(), scrawlet, PaintInView(lone, {0, 0, view.scale}, &params, &clock));
  painter.end();
  return image;
}

int InkPixels(const QImage& image, QRgb background) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = line[x];
      const int contrast =
          std::max({std::abs(qRed(pixel) - qRed(background)), std::abs(qGreen(pixel) - qGreen(background)),
                    std::abs(qBlue(pixel) - qBlue(background))});
      if (contrast >= kCensusInkContrast) ++ink;
    }
  }
  return ink;
}

}  // namespace

ScreenCensus TakeScreenCensus(const ScreenPopulation& screen, const PaneView& view, const BreedParams& params,
                              TickClock& clock) {
  ScreenCensus census;
  census.cells = screen.Count();
  const QRgb background = PaneBackground(view.reverseNow).rgb();
  std::set<std::string> pictures;
  for (int slot = 0; slot < screen.Count(); ++slot) {
    Scrawlet* shown = screen.DisplayCopy(slot);
    if (!shown) shown = &screen.At(slot);
    const QImage picture = DrawCellPicture(*shown, view, params, clock);
    if (InkPixels(picture, background) < kCensusMinimumInk) continue;
    ++census.drawn;
    // Only the visible pixels are compared: one row after another, without padding.
    std::string pixels;
    for (int y = 0; y < picture.height(); ++y)
      pixels.append(reinterpret_cast<const char*>(picture.constScanLine(y)),
                    static_cast<size_t>(picture.width()) * sizeof(QRgb));
    pictures.insert(std::move(pixels));
  }
  census.distinct = static_cast<int>(pictures.size());
  return census;
}

}  // namespace quillora
