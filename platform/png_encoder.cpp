// png_encoder.cpp: PNG written by hand over zlib. Scrawlets are mostly a few pen colours on a
// background, so a palette image a quarter the size of truecolour is the common case; the rows
// are deflated in independent strips on several threads and joined into one zlib stream.
#include "platform/png_encoder.h"

#include <zlib.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <thread>
#include <vector>

namespace quillora {

namespace {

constexpr int kMaxPaletteSize = 256;
// Rows of about this many raw bytes make one strip; fixed by the image alone, so the file's
// bytes never depend on how many threads made it.
constexpr size_t kStripBytes = 256 * 1024;
constexpr size_t kMaxThreads = 8;
constexpr size_t kMaxChunkData = 1 << 20;

// The colours of an image with at most 256 of them, each pixel's index into them.
struct Palette {
  std::vector<uint32_t> colours;  // 0xAARRGGBB, in order of first appearance
  std::vector<uint8_t> indices;   // one per pixel, rows top to bottom
};

// A small open-addressing table from colour to palette index.
class ColourTable {
 public:
  // The colour's index, added when new; -1 once a 257th colour is met.
  int IndexOf(uint32_t colour, std::vector<uint32_t>& colours) {
    size_t slot = (colour * 0x9E3779B1u) >> (32 - kBits);
    while (true) {
      if (indices_[slot] < 0) {
        if (colours.size() == kMaxPaletteSize) return -1;
        keys_[slot] = colour;
        indices_[slot] = static_cast<int16_t>(colours.size());
        colours.push_back(colour);
        return indices_[slot];
      }
      if (keys_[slot] == colour) return indices_[slot];
      slot = (slot + 1) & (kSlots - 1);
    }
  }

 private:
  static constexpr int kBits = 10;
  static constexpr size_t kSlots = size_t{1} << kBits;
  std::array<uint32_t, kSlots> keys_{};
  std::array<int16_t, kSlots> indices_ = [] {
    std::array<int16_t, kSlots> empty{};
    empty.fill(-1);
    return empty;
  }();
};

// The pixel as 0xAARRGGBB; an image without alpha is opaque whatever its padding byte holds.
uint32_t PixelAt(const uint32_t* row, int x, bool alpha) { return alpha ? row[x] : (row[x] | 0xFF000000u); }

std::optional<Palette> FindPalette(const QImage& image, bool alpha) {
  Palette palette;
  const int width = image.width(), height = image.height();
  palette.indices.resize(static_cast<size_t>(width) * height);
  ColourTable table;
  uint32_t last = PixelAt(reinterpret_cast<const uint32_t*>(image.constScanLine(0)), 0, alpha);
  int lastIndex = table.IndexOf(last, palette.colours);
  uint8_t* out = palette.indices.data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const uint32_t colour = PixelAt(row, x, alpha);
      if (colour != last) {
        lastIndex = table.IndexOf(colour, palette.colours);
        if (lastIndex < 0) return std::nullopt;
        last = colour;
      }
      *out++ = static_cast<uint8_t>(lastIndex);
    }
  }
  return palette;
}

int BitDepthFor(size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

// How the rows become the bytes that are deflated: each a filter byte and the row's samples.
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual size_t RowBytes() const = 0;  // with the filter byte
  // Writes row y, filtered, to out (RowBytes() bytes).
  virtual void WriteRow(int y, uint8_t* out) const = 0;
};

// Palette indices packed to the bit depth, unfiltered: filters only blur an index image.
class IndexedRows : public RowSource {
 public:
  IndexedRows(const Palette& palette, int width, int depth) : palette_(palette), width_(width), depth_(depth) {}
  size_t RowBytes() const override { return 1 + (static_cast<size_t>(width_) * depth_ + 7) / 8; }
  void WriteRow(int y, uint8_t* out) const override {
    const uint8_t* indices = palette_.indices.data() + static_cast<size_t>(y) * width_;
    *out++ = 0;
    if (depth_ == 8) {
      std::memcpy(out, indices, width_);
      return;
    }
    const int perByte = 8 / depth_;
    for (int x = 0; x < width_; x += perByte) {
      unsigned byte = 0;
      for (int i = 0; i < perByte; ++i) {
        byte <<= depth_;
        if (x + i < width_) byte |= indices[x + i];
      }
      *out++ = static_cast<uint8_t>(byte);
    }
  }

 private:
  const Palette& palette_;
  int width_;
  int depth_;
};

// 8-bit RGB or RGBA samples, each row filtered by Up, or by Sub on the first row: flat areas and
// vertical strokes become runs of zeros.
class TruecolourRows : public RowSource {
 public:
  TruecolourRows(const QImage& image, bool alpha) : image_(image), channels_(alpha ? 4 : 3) {}
  size_t RowBytes() const override { return 1 + static_cast<size_t>(image_.width()) * channels_; }
  void WriteRow(int y, uint8_t* out) const override {
    const int width = image_.width();
    const auto* row = reinterpret_cast<const uint32_t*>(image_.constScanLine(y));
    uint8_t* samples = out + 1;
    if (y == 0) {
      out[0] = 1;  // Sub
      uint32_t left = 0;
      for (int x = 0; x < width; ++x) {
        const uint32_t pixel = row[x];
        Put(samples + static_cast<size_t>(x) * channels_, pixel, left);
        left = pixel;
      }
      return;
    }
    out[0] = 2;  // Up
    const auto* above = reinterpret_cast<const uint32_t*>(image_.constScanLine(y - 1));
    for (int x = 0; x < width; ++x) Put(samples + static_cast<size_t>(x) * channels_, row[x], above[x]);
  }

 private:
  // The pixel's samples less the reference pixel's, byte by byte (mod 256).
  void Put(uint8_t* out, uint32_t pixel, uint32_t reference) const {
    out[0] = static_cast<uint8_t>((pixel >> 16) - (reference >> 16));
    out[1] = static_cast<uint8_t>((pixel >> 8) - (reference >> 8));
    out[2] = static_cast<uint8_t>(pixel - reference);
    if (channels_ == 4) out[3] = static_cast<uint8_t>((pixel >> 24) - (reference >> 24));
  }

  const QImage& image_;
  int channels_;
};

// One strip of rows deflated as part of a raw deflate stream: every strip but the last ends on a
// byte boundary (a sync flush), so the strips joined in order are one stream.
struct Strip {
  int firstRow = 0, endRow = 0;
  std::vector<uint8_t> deflated;
  uLong adler = 1;
  size_t rawBytes = 0;
  bool ok = false;
};

void DeflateStrip(const RowSource& rows, Strip& strip, bool last) {
  const size_t rowBytes = rows.RowBytes();
  std::vector<uint8_t> raw(rowBytes * (strip.endRow - strip.firstRow));
  for (int y = strip.firstRow; y < strip.endRow; ++y) rows.WriteRow(y, raw.data() + rowBytes * (y - strip.firstRow));
  strip.rawBytes = raw.size();
  strip.adler = adler32_z(adler32_z(0, nullptr, 0), raw.data(), raw.size());

  z_stream stream{};
  // Run-length matching: nearly all that repeats in a filtered picture is a run.
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 9, Z_RLE) != Z_OK) return;
  strip.deflated.resize(deflateBound(&stream, raw.size()) + 16);
  stream.next_in = raw.data();
  stream.avail_in = static_cast<uInt>(raw.size());
  stream.next_out = strip.deflated.data();
  stream.avail_out = static_cast<uInt>(strip.deflated.size());
  const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
  const int result = deflate(&stream, flush);
  strip.ok = (last ? result == Z_STREAM_END : result == Z_OK) && stream.avail_in == 0;
  strip.deflated.resize(stream.total_out);
  deflateEnd(&stream);
}

// The zlib stream of all rows: header, the strips' deflate data, the Adler-32 of the whole.
std::optional<std::vector<uint8_t>> DeflateRows(const RowSource& rows, int height) {
  const size_t rowBytes = rows.RowBytes();
  const int rowsPerStrip = static_cast<int>(std::max<size_t>(1, kStripBytes / rowBytes));
  std::vector<Strip> strips((height + rowsPerStrip - 1) / rowsPerStrip);
  for (size_t i = 0; i < strips.size(); ++i) {
    strips[i].firstRow = static_cast<int>(i) * rowsPerStrip;
    strips[i].endRow = std::min(height, strips[i].firstRow + rowsPerStrip);
  }

  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < strips.size();) {
      try {
        DeflateStrip(rows, strips[i], i + 1 == strips.size());
      } catch (const std::bad_alloc&) {
        strips[i].ok = false;
      }
    }
  };
  const size_t threads =
      std::min({strips.size(), kMaxThreads, size_t{std::max(1u, std::thread::hardware_concurrency())}});
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads: the strips are still all taken
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();

  size_t total = 6;
  for (const Strip& strip : strips) {
    if (!strip.ok) return std::nullopt;
    total += strip.deflated.size();
  }
  std::vector<uint8_t> stream;
  stream.reserve(total);
  stream.push_back(0x78);  // deflate, 32 KiB window
  stream.push_back(0x01);  // fastest compression; the check bits make 0x7801 a multiple of 31
  uLong adler = strips.front().adler;
  for (size_t i = 0; i < strips.size(); ++i) {
    stream.insert(stream.end(), strips[i].deflated.begin(), strips[i].deflated.end());
    if (i > 0) adler = adler32_combine(adler, strips[i].adler, static_cast<z_off_t>(strips[i].rawBytes));
  }
  for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<uint8_t>(adler >> shift));
  return stream;
}

void PutUint32(QByteArray& out, uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                         static_cast<char>(value)};
  out.append(bytes, 4);
}

void PutChunk(QByteArray& out, const char type[4], const uint8_t* data, size_t size) {
  PutUint32(out, static_cast<uint32_t>(size));
  const qsizetype start = out.size();
  out.append(type, 4);
  if (size) out.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  PutUint32(out, static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(out.constData() + start), size + 4)));
}

QByteArray Encode(const QImage& image, bool alpha) {
  const int width = image.width(), height = image.height();
  const std::optional<Palette> palette = FindPalette(image, alpha);
  const int depth = palette ? BitDepthFor(palette->colours.size()) : 8;
  std::optional<IndexedRows> indexed;
  std::optional<TruecolourRows> truecolour;
  const RowSource* rows = nullptr;
  if (palette)
    rows = &indexed.emplace(*palette, width, depth);
  else
    rows = &truecolour.emplace(image, alpha);
  const std::optional<std::vector<uint8_t>> data = DeflateRows(*rows, height);
  if (!data) return {};

  QByteArray out;
  out.reserve(static_cast<qsizetype>(data->size() + 1024));
  out.append("\x89PNG\r\n\x1a\n", 8);
  uint8_t header[13];
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    header[4 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
  }
  header[8] = static_cast<uint8_t>(depth);
  header[9] = palette ? 3 : (alpha ? 6 : 2);  // colour type: palette, RGBA or RGB
  header[10] = header[11] = header[12] = 0;   // deflate, adaptive filtering, no interlace
  PutChunk(out, "IHDR", header, sizeof header);
  if (palette) {
    std::vector<uint8_t> entries, opacity;
    for (const uint32_t colour : palette->colours) {
      entries.insert(entries.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                     static_cast<uint8_t>(colour)});
      opacity.push_back(static_cast<uint8_t>(colour >> 24));
    }
    PutChunk(out, "PLTE", entries.data(), entries.size());
    // Entries past the last translucent one are opaque without being listed.
    while (!opacity.empty() && opacity.back() == 0xFF) opacity.pop_back();
    if (!opacity.empty()) PutChunk(out, "tRNS", opacity.data(), opacity.size());
  }
  for (size_t at = 0; at < data->size(); at += kMaxChunkData)
    PutChunk(out, "IDAT", data->data() + at, std::min(kMaxChunkData, data->size() - at));
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace

QByteArray EncodePng(const QImage& image) {
  if (image.isNull()) return {};
  const bool alpha = image.hasAlphaChannel();
  const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  try {
    // No copy when the image is already in the format, as a drawn picture is.
    const QImage pixels = image.format() == format ? image : image.convertToFormat(format);
    if (pixels.isNull()) return {};
    return Encode(pixels, alpha);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace quillora
