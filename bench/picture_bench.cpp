// picture_bench.cpp: scrawl png's work on a stored program (draw, encode, write the file), and
// its two parts alone, beside Qt's own PNG writer.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "drawing/scrawlet_function_set.h"
#include "engine/scrawlet.h"
#include "platform/pane_painter.h"
#include "platform/picture_export.h"
#include "platform/png_encoder.h"

namespace quillora {
namespace {

// The busiest of the stored programs: many strokes in many colours.
constexpr const char* kProgram = QUILLORA_BENCH_INPUTS "/programs/wild-0.src";

// The program as scrawl png reads and paints it: the Create preset, a pane of the whole picture
// at Scale 400, warped to the window, timed by the real clock.
struct Picture {
  ScrawletFunctionSet functions;
  BreedParams params;
  std::unique_ptr<Scrawlet> scrawlet;
  PanePaint paint;

  Picture() {
    params.LoadPreset(BreedPreset::kCreate);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
    scrawlet = std::make_unique<Scrawlet>(params, functions);
    std::ifstream text(kProgram);
    if (!text || scrawlet->Read(text, true).code != 0) throw std::runtime_error("cannot read the program");
    paint.params = &params;
  }

  QImage Draw(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintPane(painter, image.rect(), *scrawlet, paint);
    return image;
  }
};

QSize SizeOf(const benchmark::State& state) {
  return QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// Draw, encode and write the file, as scrawl png does (start-up aside).
void BM_ScrawlPng(benchmark::State& state) {
  Picture picture;
  QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("picture.png"));
  for (auto _ : state)
    if (!ExportPicture(*picture.scrawlet, path, PictureFormat::kPng, SizeOf(state), picture.paint))
      state.SkipWithError("not written");
}

void BM_DrawOnly(benchmark::State& state) {
  Picture picture;
  for (auto _ : state) benchmark::DoNotOptimize(picture.Draw(SizeOf(state)));
}

void BM_EncodePng(benchmark::State& state) {
  Picture picture;
  const QImage image = picture.Draw(SizeOf(state));
  for (auto _ : state) benchmark::DoNotOptimize(EncodePng(image));
}

void BM_EncodePngAntialiased(benchmark::State& state) {
  Picture picture;
  picture.paint.antialias = true;  // thousands of colours: truecolour
  const QImage image = picture.Draw(SizeOf(state));
  for (auto _ : state) benchmark::DoNotOptimize(EncodePng(image));
}

// What pictures were written with before: Qt's PNG writer (libpng) at its default level.
void BM_QtPngWriter(benchmark::State& state) {
  Picture picture;
  const QImage image = picture.Draw(SizeOf(state));
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    benchmark::DoNotOptimize(bytes);
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({384, 216})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ScrawlPng)->Apply(Sizes);
BENCHMARK(BM_DrawOnly)->Apply(Sizes);
BENCHMARK(BM_EncodePng)->Apply(Sizes);
BENCHMARK(BM_EncodePngAntialiased)->Apply(Sizes);
BENCHMARK(BM_QtPngWriter)->Apply(Sizes);

}  // namespace
}  // namespace quillora
