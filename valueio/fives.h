// SPDX-License-Identifier: MIT
// The powers of five that carry a decimal number's digits to its binary
// value: 5^q for q from -342 to 308, each as the first 128 bits of its
// binary expansion (fivepowers.cpp, which mkfivepowers.cpp prints).  A
// number of at most 19 digits times 10^q lies below the smallest
// subnormal's half below that range, and beyond the largest double above it.
#ifndef VALUEIO_FIVES_H
#define VALUEIO_FIVES_H

#include <cstdint>

namespace valueio {

constexpr int minfive = -342;
constexpr int maxfive = 308;
// The highest power held exactly: 5^55 < 2^128 < 5^56.
constexpr int exactfive = 55;

// 5^q * 2^(127 - log2five(q)), in [2^127, 2^128): rounded down for q >= 0,
// which is exact up to exactfive, and rounded up for q < 0, which is never
// exact.  So the true power lies in [p, p + 1) or in (p - 1, p).
struct fivepower {
  std::uint64_t hi, lo;
};
extern const fivepower fivepowers[maxfive - minfive + 1];

// floor(q * log2(5)) for minfive <= q <= maxfive, from log2(5) to 32
// binary places; the generator checks every q against 5^q's length.
constexpr int log2five(int q)
{
  long long x = q * 9972605231LL;
  return x >= 0 ? static_cast<int>(x >> 32) : -static_cast<int>((-x + 0xffffffffLL) >> 32);
}

}  // namespace valueio

#endif
