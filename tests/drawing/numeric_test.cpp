// numeric_test.cpp: the drawing language's float-to-integer conversions, for every kind of input.
#include "drawing/numeric.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace quillora {
namespace {

// Infinity and NaN get rows of their own because a plain C++ cast of either to an integer is
// undefined.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Values past either end clamp to the int32 limits instead of wrapping. The row 2147483646.5 sits
// just under the limit, so it must lose its fraction without being clamped.
TEST(Numeric, TruncationSaturatesAndTakesNaNToZero) {
  struct Case {
    double value;
    int32_t result;
  };
  const Case cases[] = {
      {2.7, 2},
      {-2.7, -2},
      {-0.0, 0},
      {kNaN, 0},
      {kInf, INT32_MAX},
      {-kInf, INT32_MIN},
      {3e9, INT32_MAX},
      {-3e9, INT32_MIN},
      {2147483647.0, INT32_MAX},
      {2147483646.5, 2147483646},
      {-2147483648.0, INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncateToInt(c.value), c.result) << c.value;
}

// The fraction goes first, then the integer is reduced modulo 2^bits: 300 at 8 bits leaves 300 -
// 256 = 44, and -32385 at 24 bits gives 16777216 - 32385 = 16744831. 1e30 gives 0 because a double
// that large is a multiple of 2^16.
TEST(Numeric, LowBitsComeFromTheExactTruncatedInteger) {
  struct Case {
    double value;
    int bits;
    uint32_t result;
  };
  const Case cases[] = {
      {3.7, 16, 3},
      {65537, 16, 1},
      {65536.5, 16, 0},
      {-1, 16, 65535},
      {2147483904.0, 16, 256},     // 2^31 + 256, past the int32 range
      {4294967297.0, 16, 1},       // 2^32 + 1
      {-4294967297.0, 16, 65535},  // two's complement bits, as a remainder would give them
      {1e30, 16, 0},
      {kInf, 16, 0},
      {-kInf, 16, 0},
      {kNaN, 16, 0},
      {300, 8, 44},
      {-1, 8, 255},
      {2.9, 8, 2},
      {-256.5, 8, 0},
      {-257, 8, 255},
      {4294967340.0, 8, 44},  // 2^32 + 44
      {-32385, 24, 16744831},
      {16777215, 24, 16777215},
      {16777216, 24, 0},
  };
  // The width is printed too, since -1 appears at both 16 and 8 bits.
  for (const Case& c : cases) EXPECT_EQ(LowBits(c.value, c.bits), c.result) << c.value << " " << c.bits;
}

// The low 16 bits are read as two's complement: 100000 - 131072 = -31072.
TEST(Numeric, SignedLow16BitsWrap) {
  struct Case {
    double value;
    int16_t result;
  };
  const Case cases[] = {
      {32767, 32767}, {32768, -32768}, {65535, -1}, {-1, -1}, {-32769, 32767}, {100000, -31072}, {kNaN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Low16Signed(c.value), c.result) << c.value;
}

TEST(Numeric, SurfaceCoordinatesStayDrawable) {
  struct Case {
    double value;
    int result;
  };
  const Case cases[] = {
      {12.9, 12},     {-12.9, -12},  {32767.5, 32767}, {1e9, 32767},
      {-1e9, -32767}, {kInf, 32767}, {-kInf, -32767},  {kNaN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SurfaceCoordinate(c.value), c.result) << c.value;
}

TEST(Numeric, BoundsKeepSignAndMagnitude) {
  struct Case {
    double value;
    double magnitude;  // BoundMagnitude to 1 .. 16000
    double atLeastTwo;
  };
  const Case cases[] = {
      {0, 1, 2},       {0.5, 1, 2}, {-0.5, -1, -2}, {-5, -5, -5}, {20000, 16000, 20000}, {-20000, -16000, -20000},
      {kNaN, 1, kNaN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoundMagnitude(c.value, 16000), c.magnitude) << c.value;
    if (c.atLeastTwo == c.atLeastTwo) {
      EXPECT_EQ(AtLeastTwo(c.value), c.atLeastTwo) << c.value;
    }
  }
  EXPECT_EQ(Bound(9000, 8000), 8000);
  EXPECT_EQ(Bound(-kInf, 8000), -8000);
  EXPECT_NE(Bound(kNaN, 8000), Bound(kNaN, 8000));  // NaN passes; the conversions take it to 0
}

}  // namespace
}  // namespace quillora
