// SPDX-License-Identifier: MIT
// A double as the integers of its bits: its significand and binary
// exponent, and the powers of two made from them.
#ifndef VALUEIO_BINARY_H
#define VALUEIO_BINARY_H

#include <cstdint>
#include <cstring>

namespace valueio {

// 2^x for -1022 <= x <= 1023, made from its bits: ldexp is a call.
inline double twoto(int x)
{
  std::uint64_t u = static_cast<std::uint64_t>(1023 + x) << 52;
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

// A double's bits, and those of its sign and of the smallest magnitude
// that is not finite (infinity; above it the NaNs).  Non-negative doubles
// order as their bits do.
inline std::uint64_t doublebits(double a)
{
  std::uint64_t u;
  std::memcpy(&u, &a, sizeof u);
  return u;
}
constexpr std::uint64_t signbit64 = std::uint64_t{1} << 63;
constexpr std::uint64_t infinitybits = std::uint64_t{0x7ff} << 52;

// A finite double's magnitude as m * 2^e, m below 2^53 (no hidden bit for a
// subnormal), from the double or from its bits u, the sign bit clear.
struct binary {
  std::uint64_t m;
  int e;
};
inline binary splitbits(std::uint64_t u)
{
  std::uint64_t frac = u & ((std::uint64_t{1} << 52) - 1);
  int exp = static_cast<int>((u >> 52) & 0x7ff);
  // A subnormal has no hidden bit and the exponent of the smallest normal.
  if (exp == 0) return {frac, -1074};
  return {frac | std::uint64_t{1} << 52, exp - 1075};
}
inline binary split(double a) { return splitbits(doublebits(a)); }

// Whether a (split into b) is a whole number below 2^limit, limit <= 64;
// then its value goes to *v.
inline bool wholeof(binary b, int limit, std::uint64_t* v)
{
  if (b.m == 0) {
    *v = 0;
    return true;
  }
  int tz = __builtin_ctzll(b.m), top = 64 - __builtin_clzll(b.m);
  if (b.e + tz < 0 || top + b.e > limit) return false;
  *v = (b.m >> tz) << (b.e + tz);
  return true;
}

// The gap between a (split into b) and the next value of its type above:
// a float (single) or a double.
inline double gapof(binary b, bool single) { return twoto(b.e + (single ? 53 - 24 : 0)); }

}  // namespace valueio

#endif
