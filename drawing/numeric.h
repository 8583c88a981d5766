// numeric.h: the drawing language's conversions and bounds, each defined for every input.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace quillora {

// Infinities and quiet overflow to them are relied upon: floats are IEEE single precision.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

// Radians per turn unit: 60 turn units make a full turn (0.10472 is a hair above pi / 30).
inline constexpr double kRadiansPerTurnUnit = 0.10472;

// Turtle positions and box sizes are held within +-8000, centred shapes within 16000.
inline constexpr double kPositionBound = 8000.0;
inline constexpr double kCentredBound = 16000.0;

// Coordinates handed to a surface lie within +-32767, the range of a 16-bit device
// coordinate. Ordinary drawings stay well inside it (positions within +-8000, a centred shape
// reaches +-32000 at most); only a turtle that box shapes carried far out, or a bend whose
// chord is far longer than its radius, is cut back to it.
inline constexpr int kSurfaceBound = 32767;

// Truncates toward zero to a 32-bit integer; saturates at the integer range, NaN gives 0.
inline int32_t TruncateToInt(double v) {
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (v != v) return 0;  // NaN
  return static_cast<int32_t>(v);
}

// The low `bits` bits (at most 24) of the exact truncated value, as the remainder of that
// integer by 2^bits would give them (two's complement bits for a negative value). Infinities
// and NaN, which have no low bits, give 0, as every value beyond 2^bits' multiples of floats do.
inline uint32_t LowBits(double v, int bits) {
  const uint32_t mask = (uint32_t{1} << bits) - 1;
  if (v > -2147483648.0 && v < 2147483648.0) return static_cast<uint32_t>(static_cast<int64_t>(v)) & mask;
  if (!std::isfinite(v)) return 0;
  const double modulus = static_cast<double>(mask) + 1.0;
  double remainder = std::fmod(std::trunc(v), modulus);  // exact for doubles
  if (remainder < 0) remainder += modulus;
  return static_cast<uint32_t>(remainder);
}

// The truncated value as a signed 16-bit integer: its low 16 bits.
inline int16_t Low16Signed(double v) { return static_cast<int16_t>(static_cast<uint16_t>(LowBits(v, 16))); }

// Bounded to +-limit; NaN passes through (the integer conversions turn it into 0). Written as
// min and max so it compiles without branches, which random programs would mispredict.
inline double Bound(double v, double limit) { return v > limit ? limit : (v < -limit ? -limit : v); }
inline int32_t BoundInt(int32_t v, int32_t limit) { return v > limit ? limit : (v < -limit ? -limit : v); }

// Bounded in magnitude to 1 .. limit, keeping the sign (0 becomes 1; so does NaN).
inline double BoundMagnitude(double v, double limit) {
  if (v < 0) return v > -1.0 ? -1.0 : (v < -limit ? -limit : v);
  return v > limit ? limit : (v >= 1.0 ? v : 1.0);
}

// A magnitude below 2 becomes 2 with the value's sign (0 becomes +2).
inline double AtLeastTwo(double v) {
  if (std::fabs(v) < 2.0) return v < 0 ? -2.0 : 2.0;
  return v;
}

// A coordinate for a surface: truncated, and within the surface bound.
inline int SurfaceCoordinate(double v) { return static_cast<int>(BoundInt(TruncateToInt(v), kSurfaceBound)); }

// -1 for a negative value, +1 otherwise (0 included).
inline double SignOf(double v) { return v < 0 ? -1.0 : 1.0; }

}  // namespace quillora
