// SPDX-License-Identifier: MIT
// Unsigned big integers in a fixed array of 32-bit limbs, least
// significant first (big.cpp): the exact comparisons that decide a
// conversion's rounding where nothing shorter can (convert.cpp).
#ifndef VALUEIO_BIG_H
#define VALUEIO_BIG_H

#include <cstdint>

namespace valueio {

// 2720 bits: the longest number a conversion compares, with a margin
// (convert.cpp's static_asserts tie the two).
constexpr int biglimbs = 85;

struct big {
  std::uint32_t limb[biglimbs] = {};
  int n = 0;  // limbs in use, the highest of them nonzero
};

// b = b * m + add.  A carry beyond the last limb, which the callers'
// bounds rule out, is dropped rather than written.
void muladd(big& b, std::uint32_t m, std::uint32_t add);

// b = b * 5^x for x >= 0, with the same bound.
void timesfive(big& b, long long x);

// The sign of a * 2^s - b, for any s: a shift is made only where the
// result is as long as the other side, so it never passes the limbs.
int compare(big a, long long s, const big& b);

}  // namespace valueio

#endif
