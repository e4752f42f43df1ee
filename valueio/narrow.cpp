// SPDX-License-Identifier: MIT
// Narrowing conversions of doubles, defined for every value.
#include <cfloat>
#include <cmath>

#include "valueio/narrow.h"

namespace valueio {

float tofloat(double d)
{
  // Beyond FLT_MAX IEEE 754 rounds to FLT_MAX up to the midpoint between
  // FLT_MAX and 2^128, and to infinity from there on (a tie goes to the
  // even 2^128, which overflows); C++ leaves that conversion undefined.
  constexpr double midpoint = 0x1.ffffffp127;
  if (std::fabs(d) > FLT_MAX) {
    float r = std::fabs(d) < midpoint ? FLT_MAX : HUGE_VALF;
    return d < 0 ? -r : r;
  }
  return static_cast<float>(d);
}

std::uint32_t low32(double d)
{
  if (!std::isfinite(d)) return 0;
  // fmod is exact, and so is the sum: the remainder is a whole number below
  // 2^32 in magnitude.
  constexpr double two32 = 4294967296.0;
  double m = std::fmod(std::trunc(d), two32);
  if (m < 0) m += two32;
  return static_cast<std::uint32_t>(m);
}

}  // namespace valueio
