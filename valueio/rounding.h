// SPDX-License-Identifier: MIT
// The decimal rounding that printf applies to a double, computed exactly in
// integers (rounding.cpp).
#ifndef VALUEIO_ROUNDING_H
#define VALUEIO_ROUNDING_H

#include <cstdint>
#include "valueio/binary.h"
#include "valueio/tens.h"

namespace valueio {

// The most decimals that rounded() takes: 5^27 is the largest power of
// five below 2^63.
constexpr int maxpow5 = 27;

// R = b * 10^q rounded half to even, the integer whose digits printf shows
// for b with q decimals (q may be negative: R then counts units of 10^-q).
// *exact tells that no rounding took place.  False, with nothing stored,
// when R would not fit 64 bits or q lies outside [-maxexact10, maxpow5].
bool rounded(binary b, int q, std::uint64_t* r, bool* exact);

// 1 where whole units and a rest of half = 1/2 unit or more round up, half
// to even; else 0.  Arithmetic, not a branch: the rest falls either way
// at random, which a branch would guess wrong half the time.
template <class R>
constexpr std::uint64_t upward(std::uint64_t whole, R rest, R half)
{
  return (rest > half) | ((rest == half) & (whole & 1));
}

// rounded() for n <= 4 decimals in 64 bits, with no division: M * 5^n <
// 2^53 * 5^4 < 2^63, shifted by the exponent.  A shift of 64 or more
// leaves less than one half, R = 0: a value far below the last decimal
// shown, the common case of a fixed count of decimals.  False where the
// product is whole or n > 4 (rounded() then).
inline bool fewdecimals(binary b, int n, std::uint64_t* r)
{
  int s = -(b.e + n);
  if (n > 4 || s < 1) return false;
  if (s > 63) {
    *r = 0;
    return true;
  }
  std::uint64_t x = b.m * fives[n], whole = x >> s, rest = x & ((std::uint64_t{1} << s) - 1);
  *r = whole + upward(whole, rest, std::uint64_t{1} << (s - 1));
  return true;
}

}  // namespace valueio

#endif
