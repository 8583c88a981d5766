// painter_bench.cpp: the painter surface beside raw QPainter calls, and random programs painted.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "drawing/evaluator.h"
#include "drawing/pane_mapping.h"
#include "drawing/scrawlet_function_set.h"
#include "drawing/tick_clock.h"
#include "engine/breed_params.h"
#include "engine/random.h"
#include "engine/scrawlet.h"
#include "platform/painter_surface.h"

namespace quillora {
namespace {

// ---- Shapes: the surface against the QPainter calls it stands for ----

constexpr int kCanvas = 512;  // pixels each way, one pixel a logical unit, origin at the centre
constexpr int kShapes = 256;  // shapes drawn per iteration
enum Shape { kLine, kRectangle, kEllipse, kArc };

// One shape in logical units, and the same shape on the device as raw QPainter draws it.
struct Placed {
  int x0, y0, x1, y1;              // line ends, or box corners
  int xStart, yStart, xEnd, yEnd;  // arc rays
  QPoint from, to;                 // line on the device
  QRect box;                       // outline on the device (right and bottom edge left out)
  int startAngle, spanAngle;       // arc, in sixteenths of a degree
};

DeviceMapping CanvasMapping() {
  PaneMappingRequest request;
  request.clientWidth = request.clientHeight = kCanvas;
  request.scale = kCanvas;
  return ComputePaneMapping(request).device;
}

std::vector<Placed> PlaceShapes(int size) {
  std::mt19937 generator(static_cast<unsigned>(size));
  std::uniform_int_distribution<int> position(-200, 200 - size);
  std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
  std::vector<Placed> shapes(kShapes);
  for (Placed& p : shapes) {
    const int x = position(generator), y = position(generator);
    const double heading = angle(generator), a0 = angle(generator), a1 = angle(generator);
    // A line of this length in some direction from (x, y); a box of this size above and right.
    p.x0 = x;
    p.y0 = y;
    p.x1 = x + static_cast<int>(std::lround(size * std::cos(heading)));
    p.y1 = y + static_cast<int>(std::lround(size * std::sin(heading)));
    p.from = QPoint(kCanvas / 2 + p.x0, kCanvas / 2 - p.y0);
    p.to = QPoint(kCanvas / 2 + p.x1, kCanvas / 2 - p.y1);
    p.box = QRect(kCanvas / 2 + x, kCanvas / 2 - (y + size), size - 1, size - 1);
    const double cx = x + size / 2.0, cy = y + size / 2.0;
    p.xStart = static_cast<int>(cx + size * std::cos(a0));
    p.yStart = static_cast<int>(cy + size * std::sin(a0));
    p.xEnd = static_cast<int>(cx + size * std::cos(a1));
    p.yEnd = static_cast<int>(cy + size * std::sin(a1));
    const double sweep = std::fmod(a1 - a0 + 4 * std::numbers::pi, 2 * std::numbers::pi);
    p.startAngle = static_cast<int>(a0 * 180 / std::numbers::pi * 16);
    p.spanAngle = static_cast<int>(sweep * 180 / std::numbers::pi * 16);
  }
  return shapes;
}

QImage Canvas() {
  QImage image(kCanvas, kCanvas, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The pens the surface makes: one device pixel, or wider with round ends and joins.
QPen PenOfWidth(int width) {
  if (width <= 1) return QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  return QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void BM_Surface(benchmark::State& state, Shape shape) {
  const int size = static_cast<int>(state.range(0));
  const std::vector<Placed> shapes = PlaceShapes(size);
  QImage image = Canvas();
  QPainter painter(&image);
  PainterSurface surface(painter, CanvasMapping());
  surface.selectPenAndBrush(0, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    for (const Placed& p : shapes) switch (shape) {
        case kLine:
          surface.moveTo(p.x0, p.y0);
          surface.lineTo(p.x1, p.y1);
          break;
        case kRectangle: surface.rectangle(p.x0, p.y0, p.x0 + size, p.y0 + size); break;
        case kEllipse: surface.ellipse(p.x0, p.y0, p.x0 + size, p.y0 + size); break;
        case kArc: surface.arc(p.x0, p.y0, p.x0 + size, p.y0 + size, p.xStart, p.yStart, p.xEnd, p.yEnd); break;
      }
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kShapes);
}

void BM_RawQPainter(benchmark::State& state, Shape shape) {
  const std::vector<Placed> shapes = PlaceShapes(static_cast<int>(state.range(0)));
  QImage image = Canvas();
  QPainter painter(&image);
  painter.setPen(PenOfWidth(static_cast<int>(state.range(1))));
  painter.setBrush(QBrush(Qt::black));
  for (auto _ : state) {
    for (const Placed& p : shapes) switch (shape) {
        case kLine: painter.drawLine(p.from, p.to); break;
        case kRectangle: painter.drawRect(p.box); break;
        case kEllipse: painter.drawEllipse(p.box); break;
        case kArc: painter.drawArc(p.box, p.startAngle, p.spanAngle); break;
      }
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kShapes);
}

// Sizes 8 to 256 pixels, with the thinnest pen and a pen 3 pixels wide.
void ShapeArguments(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"size", "pen"});
  for (int pen : {0, 3})
    for (int size = 8; size <= 256; size *= 2) benchmark->Args({size, pen});
}

BENCHMARK_CAPTURE(BM_Surface, line, kLine)->Apply(ShapeArguments);
BENCHMARK_CAPTURE(BM_RawQPainter, line, kLine)->Apply(ShapeArguments);
BENCHMARK_CAPTURE(BM_Surface, rectangle, kRectangle)->Apply(ShapeArguments);
BENCHMARK_CAPTURE(BM_RawQPainter, rectangle, kRectangle)->Apply(ShapeArguments);
BENCHMARK_CAPTURE(BM_Surface, ellipse, kEllipse)->Apply(ShapeArguments);
BENCHMARK_CAPTURE(BM_RawQPainter, ellipse, kEllipse)->Apply(ShapeArguments);
BENCHMARK_CAPTURE(BM_Surface, arc, kArc)->Apply(ShapeArguments);
BENCHMARK_CAPTURE(BM_RawQPainter, arc, kArc)->Apply(ShapeArguments);

// ---- Random programs painted as a pane paints them ----

constexpr int kSeeds = 3000;   // programs the median and the heaviest are picked from
constexpr int kTypical = 200;  // programs the typical figure cycles through

// Seeded random programs under the Create parameters, as a new screen gets them, each drawn
// once into a 384x216 pane to find the median and the heaviest.
struct Programs {
  ScrawletFunctionSet functions;
  BreedParams params;
  std::vector<std::unique_ptr<Scrawlet>> scrawlets;
  ManualTickClock clock;  // never advances: every drawing runs to its end
  Scrawlet* median = nullptr;
  Scrawlet* heaviest = nullptr;

  Programs() {
    params.LoadPreset(BreedPreset::kCreate);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
    functions.RebuildChooser();
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
      SeedRandom(seed);
      scrawlets.push_back(std::make_unique<Scrawlet>(params, functions));
    }
    QImage image(384, 216, QImage::Format_RGB32);
    std::vector<std::pair<double, Scrawlet*>> times;
    for (const auto& scrawlet : scrawlets) {
      const auto start = std::chrono::steady_clock::now();
      Paint(*scrawlet, image);
      times.emplace_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                         scrawlet.get());
    }
    std::sort(times.begin(), times.end());
    median = times[times.size() / 2].second;
    heaviest = times.back().second;
  }

  // One pane paint without its background fill: the mapping, the first pen, the drawing.
  void Paint(Scrawlet& scrawlet, QImage& image) {
    PaneMappingRequest request;
    request.clientWidth = image.width();
    request.clientHeight = image.height();
    request.scale = 400;
    QPainter painter(&image);
    PainterSurface surface(painter, ComputePaneMapping(request).device);
    DrawOptions options;
    options.params = &params;
    options.clock = &clock;
    Draw(scrawlet, surface, options);
  }
};

Programs& SharedPrograms() {
  static Programs programs;
  return programs;
}

enum Pick { kTypicalPrograms, kMedianProgram, kHeaviestProgram };

// New programs as the garden makes them (the Create preset, about 18 nodes), painted.
void BM_PaintNewProgram(benchmark::State& state, Pick pick) {
  Programs& programs = SharedPrograms();
  QImage image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  size_t next = 0;
  for (auto _ : state) {
    Scrawlet* scrawlet = pick == kMedianProgram     ? programs.median
                         : pick == kHeaviestProgram ? programs.heaviest
                                                    : programs.scrawlets[next++ % kTypical].get();
    programs.Paint(*scrawlet, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations());  // programs painted
}

void PaneSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"w", "h"})->Args({384, 216})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_PaintNewProgram, typical, kTypicalPrograms)->Apply(PaneSizes);
BENCHMARK_CAPTURE(BM_PaintNewProgram, median, kMedianProgram)->Apply(PaneSizes);
BENCHMARK_CAPTURE(BM_PaintNewProgram, heaviest, kHeaviestProgram)->Apply(PaneSizes);

// Programs of the sizes bred screens reach, grown in full mode to fill their capacity: 200 nodes
// (the default Maximum Expr Size) and 1000 (the largest), a dozen seeds each, painted in turn.
void BM_PaintGrownProgram(benchmark::State& state) {
  const int capacity = static_cast<int>(state.range(0));
  Programs& shared = SharedPrograms();
  BreedParams params;
  params.LoadPreset(BreedPreset::kCreate);
  params.SetValue(kMaximumExprSize, static_cast<int16_t>(capacity));
  params.primitiveCount = static_cast<int16_t>(shared.functions.Count());
  std::vector<std::unique_ptr<Scrawlet>> grown;
  int64_t nodes = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SeedRandom(seed);
    auto scrawlet = std::make_unique<Scrawlet>(params, shared.functions);
    scrawlet->walkPos = 0;
    scrawlet->GrowSubtree(1, 40, true);
    scrawlet->walkPos = 0;
    nodes += scrawlet->Length();
    grown.push_back(std::move(scrawlet));
  }
  QImage image(384, 216, QImage::Format_RGB32);
  image.fill(Qt::white);
  size_t next = 0;
  for (auto _ : state) {
    shared.Paint(*grown[next++ % grown.size()], image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations());  // programs painted
  state.counters["nodes/program"] = benchmark::Counter(static_cast<double>(nodes) / static_cast<double>(grown.size()));
}
BENCHMARK(BM_PaintGrownProgram)->ArgName("capacity")->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The background fill a pane paints before its drawing, for scale.
void BM_PaneBackground(benchmark::State& state) {
  QImage image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaneBackground)->Apply(PaneSizes);

}  // namespace
}  // namespace quillora
