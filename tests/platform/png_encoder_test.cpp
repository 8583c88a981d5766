// png_encoder_test.cpp: images encoded as PNG read back pixel for pixel, by Qt and by a small
// decoder of the test's own that checks every chunk's CRC and the zlib stream's checksum.
#include "platform/png_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/picture_export.h"

namespace quillora {
namespace {

uint32_t BigEndian(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// What the decoder found: the header's fields and the pixels as 0xAARRGGBB, or why it failed.
struct Decoded {
  std::string error;
  int width = 0, height = 0, depth = 0, colourType = 0;
  std::vector<uint32_t> pixels;
};

Decoded Failed(std::string why) {
  Decoded failed;
  failed.error = std::move(why);
  return failed;
}

uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// Reads the PNG colour types 2, 3 and 6 at the depths the encoder writes; any filter.
Decoded Decode(const QByteArray& file) {
  Decoded out;
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.constData());
  const size_t size = file.size();
  if (size < 8 || std::string(file.constData(), 8) != "\x89PNG\r\n\x1a\n") return Failed("no signature");
  std::vector<uint8_t> idat, palette, opacity;
  bool ended = false;
  for (size_t at = 8; !ended;) {
    if (at + 12 > size) return Failed("chunk past the end");
    const uint32_t length = BigEndian(bytes + at);
    if (at + 12 + length > size) return Failed("chunk past the end");
    const std::string type(file.constData() + at + 4, 4);
    const uint8_t* data = bytes + at + 8;
    if (crc32(0, bytes + at + 4, length + 4) != BigEndian(data + length)) return Failed("bad CRC in " + type);
    if (type == "IHDR") {
      out.width = static_cast<int>(BigEndian(data));
      out.height = static_cast<int>(BigEndian(data + 4));
      out.depth = data[8];
      out.colourType = data[9];
      if (data[10] || data[11] || data[12]) return Failed("unknown method or interlace");
    } else if (type == "PLTE") {
      palette.assign(data, data + length);
    } else if (type == "tRNS") {
      opacity.assign(data, data + length);
    } else if (type == "IDAT") {
      idat.insert(idat.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
    if (ended && at != size) return Failed("bytes after IEND");
  }
  const int channels = out.colourType == 2 ? 3 : out.colourType == 6 ? 4 : 1;
  const size_t bitsPerPixel = static_cast<size_t>(channels) * out.depth;
  const size_t rowBytes = (out.width * bitsPerPixel + 7) / 8;
  const size_t bpp = std::max<size_t>(1, bitsPerPixel / 8);
  std::vector<uint8_t> raw((rowBytes + 1) * out.height);
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, idat.data(), idat.size()) != Z_OK || rawSize != raw.size())
    return Failed("the zlib stream does not inflate to the rows");
  std::vector<uint8_t> previous(rowBytes, 0), row(rowBytes);
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* line = raw.data() + y * (rowBytes + 1);
    const int filter = line[0];
    for (size_t i = 0; i < rowBytes; ++i) {
      const int a = i >= bpp ? row[i - bpp] : 0, b = previous[i], c = i >= bpp ? previous[i - bpp] : 0;
      const int predictions[5] = {0, a, b, (a + b) / 2, Paeth(a, b, c)};
      if (filter > 4) return Failed("unknown filter");
      row[i] = static_cast<uint8_t>(line[i + 1] + predictions[filter]);
    }
    for (int x = 0; x < out.width; ++x) {
      uint32_t pixel;
      if (out.colourType == 3) {
        const size_t bit = x * static_cast<size_t>(out.depth);
        const unsigned index = (row[bit / 8] >> (8 - out.depth - bit % 8)) & ((1u << out.depth) - 1);
        if (3 * index + 2 >= palette.size()) return Failed("index past the palette");
        const unsigned alpha = index < opacity.size() ? opacity[index] : 0xFF;
        pixel = alpha << 24 | palette[3 * index] << 16 | palette[3 * index + 1] << 8 | palette[3 * index + 2];
      } else {
        const uint8_t* s = row.data() + x * channels;
        pixel = (channels == 4 ? uint32_t{s[3]} : 0xFFu) << 24 | uint32_t{s[0]} << 16 | uint32_t{s[1]} << 8 | s[2];
      }
      out.pixels.push_back(pixel);
    }
    std::swap(previous, row);
  }
  return out;
}

// The image's pixels as 0xAARRGGBB, opaque when it has no alpha channel.
std::vector<uint32_t> PixelsOf(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(argb.width()) * argb.height());
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
    pixels.insert(pixels.end(), row, row + argb.width());
  }
  return pixels;
}

// An image of this size with exactly this many colours (0: nearly every pixel its own colour), in
// runs of three pixels.
QImage Picture(int width, int height, int colours, QImage::Format format = QImage::Format_RGB32) {
  QImage image(width, height, format == QImage::Format_RGB888 ? QImage::Format_RGB32 : format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto at = static_cast<uint32_t>(y * width + x);
      const uint32_t n = colours ? at / 3 % colours : at * 2654435761u >> 8;
      const uint32_t rgb = n * 0x010307u & 0xFFFFFF;
      const uint32_t alpha = image.hasAlphaChannel() ? (n * 37u & 0xFF) : 0xFF;
      reinterpret_cast<uint32_t*>(image.scanLine(y))[x] = alpha << 24 | rgb;
    }
  return image.convertToFormat(format);
}

struct Case {
  const char* name;
  int width, height, colours;
  QImage::Format format;
  int depth, colourType;  // what the file's header should say
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class PngEncoderCases : public ::testing::TestWithParam<Case> {};

TEST_P(PngEncoderCases, ReadsBackPixelForPixelWithTheExpectedHeader) {
  const Case& c = GetParam();
  const QImage image = Picture(c.width, c.height, c.colours, c.format);
  const QByteArray file = EncodePng(image);
  ASSERT_FALSE(file.isEmpty());

  const Decoded decoded = Decode(file);
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.width, c.width);
  EXPECT_EQ(decoded.height, c.height);
  EXPECT_EQ(decoded.depth, c.depth);
  EXPECT_EQ(decoded.colourType, c.colourType);
  const std::vector<uint32_t> expected = PixelsOf(image);
  EXPECT_TRUE(decoded.pixels == expected);

  QImage read;
  ASSERT_TRUE(read.loadFromData(file, "PNG"));
  EXPECT_EQ(read.size(), image.size());
  EXPECT_TRUE(PixelsOf(read) == expected);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngEncoderCases,
                         ::testing::Values(Case{"OnePixel", 1, 1, 1, QImage::Format_RGB32, 1, 3},
                                           Case{"TwoColoursOddWidth", 13, 5, 2, QImage::Format_RGB32, 1, 3},
                                           Case{"FourColours", 7, 9, 4, QImage::Format_RGB32, 2, 3},
                                           Case{"FiveColours", 33, 3, 5, QImage::Format_RGB32, 4, 3},
                                           Case{"SeventeenColours", 101, 17, 17, QImage::Format_RGB32, 8, 3},
                                           Case{"AllTheColoursAPaletteHolds", 257, 31, 256, QImage::Format_RGB32, 8, 3},
                                           Case{"OneColourTooMany", 255, 33, 257, QImage::Format_RGB32, 8, 2},
                                           Case{"Truecolour", 199, 61, 0, QImage::Format_RGB32, 8, 2},
                                           Case{"TruecolourOneColumn", 1, 300, 0, QImage::Format_RGB32, 8, 2},
                                           Case{"TruecolourOneRow", 301, 1, 0, QImage::Format_RGB32, 8, 2},
                                           // Many strips, each deflated on its own and joined into one stream.
                                           Case{"TruecolourManyStrips", 1921, 1081, 0, QImage::Format_RGB32, 8, 2},
                                           Case{"FewColoursManyStrips", 3839, 2161, 6, QImage::Format_RGB32, 4, 3},
                                           Case{"TranslucentFewColours", 41, 23, 9, QImage::Format_ARGB32, 4, 3},
                                           Case{"TranslucentTruecolour", 67, 45, 0, QImage::Format_ARGB32, 8, 6},
                                           Case{"FromAnotherFormat", 29, 19, 0, QImage::Format_RGB888, 8, 2}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(PngEncoder, IgnoresThePaddingByteOfAnImageWithoutAlpha) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(0xFF336699u);
  reinterpret_cast<uint32_t*>(image.scanLine(2))[1] = 0x00336699u;  // same colour, padding cleared
  const Decoded decoded = Decode(EncodePng(image));
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.depth, 1);
  EXPECT_EQ(decoded.pixels, std::vector<uint32_t>(16, 0xFF336699u));
}

TEST(PngEncoder, NullImageGivesNoBytes) { EXPECT_TRUE(EncodePng(QImage()).isEmpty()); }

// The largest picture exported, in few colours and in truecolour, read back by both decoders.
TEST(PngEncoder, LargestPictureReadsBack) {
  for (const int colours : {3, 0}) {
    const QImage image = Picture(kMaxPictureSide, kMaxPictureSide, colours);
    const QByteArray file = EncodePng(image);
    ASSERT_FALSE(file.isEmpty());
    const Decoded decoded = Decode(file);
    ASSERT_EQ(decoded.error, "");
    const std::vector<uint32_t> expected = PixelsOf(image);
    EXPECT_TRUE(decoded.pixels == expected) << colours;
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "PNG");
    reader.setAllocationLimit(0);  // Qt refuses images of 256 MiB and more by default
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    EXPECT_TRUE(PixelsOf(read) == expected) << colours;
  }
}

}  // namespace
}  // namespace quillora
