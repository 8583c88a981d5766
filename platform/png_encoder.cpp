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
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace quillora {

namespace {

constexpr int kMaxPaletteSize = 256;
// Rows of about this many raw bytes make one strip; fixed by the image alone, so the file's
// bytes never depend on how many threads made it.
constexpr size_t kStripBytes = 256 * 1024;
constexpr size_t kMaxThreads = 8;
// Pixels in a band of rows whose colours one thread counts.
constexpr int kBandPixels = 128 * 1024;
constexpr size_t kMaxChunkData = 1 << 20;

// A small open-addressing table from colour to palette index.
class ColourTable {
 public:
  // The colour's index, added when new; -1 once a 257th colour is met.
  int Add(uint32_t colour, std::vector<uint32_t>& colours) {
    size_t slot = SlotOf(colour);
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
  // The index of a colour that was added.
  uint8_t IndexOf(uint32_t colour) const {
    size_t slot = SlotOf(colour);
    while (keys_[slot] != colour || indices_[slot] < 0) slot = (slot + 1) & (kSlots - 1);
    return static_cast<uint8_t>(indices_[slot]);
  }

 private:
  static constexpr int kBits = 10;
  static constexpr size_t kSlots = size_t{1} << kBits;
  static size_t SlotOf(uint32_t colour) { return (colour * 0x9E3779B1u) >> (32 - kBits); }
  std::array<uint32_t, kSlots> keys_{};
  std::array<int16_t, kSlots> indices_ = [] {
    std::array<int16_t, kSlots> empty{};
    empty.fill(-1);
    return empty;
  }();
};

// The colours of an image with at most 256 of them, and where each stands in the palette.
struct Palette {
  std::vector<uint32_t> colours;  // 0xAARRGGBB, in order of first appearance
  ColourTable table;
};

// The pixel as 0xAARRGGBB; an image without alpha is opaque whatever its padding byte holds.
uint32_t PixelAt(const uint32_t* row, int x, bool alpha) { return alpha ? row[x] : (row[x] | 0xFF000000u); }

// Runs work on up to kMaxThreads threads, the caller's among them, each taking the indices of
// the tasks it does from next (work is void(std::atomic<size_t>& next)) until none are left.
template <typename Work>
void OnThreads(size_t tasks, Work work) {
  std::atomic<size_t> next{0};
  const size_t threads = std::min({tasks, kMaxThreads, size_t{std::max(1u, std::thread::hardware_concurrency())}});
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back([&] { work(next); });
    } catch (const std::system_error&) {
      break;  // fewer threads: the tasks are still all taken
    }
  }
  work(next);
  for (std::thread& helper : helpers) helper.join();
}

// The colours of a band of rows in order of first appearance, found on their own; overflowed
// when the band alone has more than 256.
struct BandColours {
  std::vector<uint32_t> colours;
  bool overflowed = false;
};

void FindBandColours(const QImage& image, bool alpha, int firstRow, int endRow, BandColours& band) {
  ColourTable table;
  const int width = image.width();
  const uint32_t mask = alpha ? 0u : 0xFF000000u;
  uint32_t last = PixelAt(reinterpret_cast<const uint32_t*>(image.constScanLine(firstRow)), 0, alpha);
  table.Add(last, band.colours);
  for (int y = firstRow; y < endRow; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      // Most pixels continue a run: eight at a time are passed over when they all do.
      while (x + 8 <= width) {
        uint32_t differ = 0;
        for (int i = 0; i < 8; ++i) differ |= (row[x + i] | mask) ^ last;
        if (differ) break;
        x += 8;
      }
      if (x == width) break;
      const uint32_t colour = row[x] | mask;
      if (colour == last) continue;
      if (table.Add(colour, band.colours) < 0) {
        band.overflowed = true;
        return;
      }
      last = colour;
    }
  }
}

// The image's palette, in order of first appearance; none when it has more than 256 colours.
// Bands of rows are scanned in parallel and their colours joined in order, which gives the
// order one scan would.
std::unique_ptr<Palette> FindPalette(const QImage& image, bool alpha) {
  const int height = image.height();
  const int rowsPerBand = std::max(1, kBandPixels / image.width());
  std::vector<BandColours> bands((height + rowsPerBand - 1) / rowsPerBand);
  std::atomic<bool> overflowed{false};
  OnThreads(bands.size(), [&](std::atomic<size_t>& next) {
    for (size_t i; !overflowed && (i = next++) < bands.size();) {
      const int firstRow = static_cast<int>(i) * rowsPerBand;
      FindBandColours(image, alpha, firstRow, std::min(height, firstRow + rowsPerBand), bands[i]);
      if (bands[i].overflowed) overflowed = true;
    }
  });
  if (overflowed) return nullptr;
  auto palette = std::make_unique<Palette>();
  for (const BandColours& band : bands)
    for (const uint32_t colour : band.colours)
      if (palette->table.Add(colour, palette->colours) < 0) return nullptr;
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
  IndexedRows(const QImage& image, bool alpha, const Palette& palette, int depth)
      : image_(image), alpha_(alpha), palette_(palette), depth_(depth) {}
  size_t RowBytes() const override { return 1 + (static_cast<size_t>(image_.width()) * depth_ + 7) / 8; }
  void WriteRow(int y, uint8_t* out) const override {
    const int width = image_.width();
    *out++ = 0;
    if (depth_ == 8) {
      IndicesOf(y, out);
      return;
    }
    thread_local std::vector<uint8_t> indices;
    indices.resize(width);
    IndicesOf(y, indices.data());
    const int perByte = 8 / depth_;
    for (int x = 0; x < width; x += perByte) {
      unsigned byte = 0;
      for (int i = 0; i < perByte; ++i) byte = byte << depth_ | (x + i < width ? indices[x + i] : 0);
      *out++ = static_cast<uint8_t>(byte);
    }
  }

 private:
  // Row y's palette indices, one byte each, looked up once a run.
  void IndicesOf(int y, uint8_t* out) const {
    const int width = image_.width();
    const auto* row = reinterpret_cast<const uint32_t*>(image_.constScanLine(y));
    const uint32_t mask = alpha_ ? 0u : 0xFF000000u;
    for (int x = 0; x < width;) {
      const uint32_t colour = row[x] | mask;
      int end = x + 1;
      while (end < width && (row[end] | mask) == colour) ++end;
      std::memset(out + x, palette_.table.IndexOf(colour), end - x);
      x = end;
    }
  }

  const QImage& image_;
  bool alpha_;
  const Palette& palette_;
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
  // Left uninitialised: only the pages the deflated bytes reach are ever touched.
  std::unique_ptr<uint8_t[]> deflated;
  size_t deflatedSize = 0;
  uLong adler = 1;
  size_t rawBytes = 0;
  bool ok = false;
};

// What one thread reuses from strip to strip: a few rows' buffer, kept in the cache, and the
// deflate state, so that a picture touches little memory besides its own pixels.
class StripDeflater {
 public:
  explicit StripDeflater(size_t rowBytes)
      : rowsPerBatch_(std::max<size_t>(1, kBatchBytes / rowBytes)), raw_(new uint8_t[rowsPerBatch_ * rowBytes]) {
    // Run-length matching: nearly all that repeats in a filtered picture is a run, and runs are
    // matches at distance one. A 4 KiB window and memLevel 6 (blocks of 4K symbols) keep the
    // state at a tenth of zlib's default, which a fresh process pays for in page faults, at no
    // cost in size.
    ready_ = deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, -12, 6, Z_RLE) == Z_OK;
  }
  ~StripDeflater() {
    if (ready_) deflateEnd(&stream_);
  }
  StripDeflater(const StripDeflater&) = delete;
  StripDeflater& operator=(const StripDeflater&) = delete;

  void Deflate(const RowSource& rows, Strip& strip, bool last) {
    if (!ready_ || deflateReset(&stream_) != Z_OK) return;
    const size_t rowBytes = rows.RowBytes();
    strip.rawBytes = rowBytes * (strip.endRow - strip.firstRow);
    strip.adler = adler32_z(0, nullptr, 0);
    const size_t capacity = deflateBound(&stream_, strip.rawBytes) + 16;  // and the sync flush's marker
    strip.deflated.reset(new uint8_t[capacity]);
    stream_.next_out = strip.deflated.get();
    stream_.avail_out = static_cast<uInt>(capacity);
    for (int y = strip.firstRow; y < strip.endRow;) {
      const int batchEnd = std::min(strip.endRow, y + static_cast<int>(rowsPerBatch_));
      const size_t size = rowBytes * (batchEnd - y);
      for (uint8_t* out = raw_.get(); y < batchEnd; ++y, out += rowBytes) rows.WriteRow(y, out);
      strip.adler = adler32_z(strip.adler, raw_.get(), size);
      stream_.next_in = raw_.get();
      stream_.avail_in = static_cast<uInt>(size);
      const bool end = y == strip.endRow;
      const int result = deflate(&stream_, !end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH);
      const bool ok = end && last ? result == Z_STREAM_END : result == Z_OK;
      // A full output buffer could hold back part of the flush: the bound leaves room for all.
      if (!ok || stream_.avail_in != 0 || stream_.avail_out == 0) return;
    }
    strip.ok = true;
    strip.deflatedSize = capacity - stream_.avail_out;
  }

 private:
  static constexpr size_t kBatchBytes = 16 * 1024;
  size_t rowsPerBatch_;
  std::unique_ptr<uint8_t[]> raw_;
  z_stream stream_{};
  bool ready_ = false;
};

// The zlib stream of all rows: header, the strips' deflate data, the Adler-32 of the whole.
std::optional<std::vector<uint8_t>> DeflateRows(const RowSource& rows, int height) {
  const size_t rowBytes = rows.RowBytes();
  const int rowsPerStrip = static_cast<int>(std::max<size_t>(1, kStripBytes / rowBytes));
  std::vector<Strip> strips((height + rowsPerStrip - 1) / rowsPerStrip);
  for (size_t i = 0; i < strips.size(); ++i) {
    strips[i].firstRow = static_cast<int>(i) * rowsPerStrip;
    strips[i].endRow = std::min(height, strips[i].firstRow + rowsPerStrip);
  }

  OnThreads(strips.size(), [&](std::atomic<size_t>& next) {
    try {
      StripDeflater deflater(rowBytes);
      for (size_t i; (i = next++) < strips.size();) deflater.Deflate(rows, strips[i], i + 1 == strips.size());
    } catch (const std::bad_alloc&) {
      // The strip taken stays not ok, and so fails the picture.
    }
  });

  size_t total = 6;
  for (const Strip& strip : strips) {
    if (!strip.ok) return std::nullopt;
    total += strip.deflatedSize;
  }
  std::vector<uint8_t> stream;
  stream.reserve(total);
  stream.push_back(0x48);  // deflate, 4 KiB window
  stream.push_back(0x0D);  // fastest compression; the check bits make 0x480D a multiple of 31
  uLong adler = strips.front().adler;
  for (size_t i = 0; i < strips.size(); ++i) {
    stream.insert(stream.end(), strips[i].deflated.get(), strips[i].deflated.get() + strips[i].deflatedSize);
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
  const std::unique_ptr<Palette> palette = FindPalette(image, alpha);
  const int depth = palette ? BitDepthFor(palette->colours.size()) : 8;
  std::optional<IndexedRows> indexed;
  std::optional<TruecolourRows> truecolour;
  const RowSource* rows = nullptr;
  if (palette)
    rows = &indexed.emplace(image, alpha, *palette, depth);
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
