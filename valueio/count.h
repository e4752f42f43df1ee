// SPDX-License-Identifier: MIT
// What the count's two halves share (bitsdec.cpp, tested.cpp): the most
// decimals a count tries, what it finds of its text on the way, and the
// trailing zeros of its digits.
#ifndef VALUEIO_COUNT_H
#define VALUEIO_COUNT_H

#include <cstdint>
#include "valueio/common.h"

namespace valueio {

// The digits that a text with k decimals shows for a value, R = |v| * 10^k
// rounded, where they were computed on the way: known is false where they
// were not.  placed tells that x holds floor(log10 |v|), exactly.
// Copied a member at a time: the steps store them so, and a copy of the
// whole in wider loads would wait for those stores to reach the cache.
struct fixedr {
  bool known = false;
  std::uint64_t r = 0;
  int k = 0;
  bool placed = false;
  int x = 0;
  // A copy onto itself stores each member as it was.
  fixedr& operator=(const fixedr& o)  // NOLINT(cert-oop54-cpp)
  {
    known = o.known;
    r = o.r;
    k = o.k;
    placed = o.placed;
    x = o.x;
    return *this;
  }
};

// The most decimals that a count tries: past them ndec gives maxtried + 1.
// Nine always pass below 2^21 (their text lies within half of 10^-9),
// which the fast paths for such values take for granted.
constexpr int maxtried = 9;
static_assert(0.5e-9 < tolerance && maxtried == 9, "nine decimals pass for every short value");
constexpr std::uint64_t two53 = std::uint64_t{1} << 53;

// Where a value's gap is 2^-apartbits or wider, no other value of its type
// lies within the tolerance, so a text passes exactly where it reads back
// as the value itself: a float's from 2^-6 (M / 2^s, s <= 29), a double's
// from 2^23.  The finest such gap.
constexpr int apartbits = 29;
static_assert(1.0 / (std::uint64_t{1} << apartbits) > tolerance &&
                  1.0 / (std::uint64_t{1} << (apartbits + 1)) < tolerance,
              "2^-29 is the finest gap beyond the tolerance");

// The inverse of 5^k modulo 2^64, by Newton's iteration.
constexpr std::uint64_t inverse(std::uint64_t x)
{
  std::uint64_t y = x;  // right in the lowest three bits
  for (int i = 0; i < 5; ++i) y *= 2 - x * y;
  return y;
}

struct power5 {
  int k;
  std::uint64_t p, inv;
};
inline constexpr power5 stepsof5[] = {{16, 152587890625u, inverse(152587890625u)},
                                      {8, 390625u, inverse(390625u)},
                                      {4, 625u, inverse(625u)},
                                      {2, 25u, inverse(25u)},
                                      {1, 5u, inverse(5u)}};

// The number of trailing decimal zeros of x, at most cap: x is divisible
// by 10^k when its lowest k bits are zero and the rest, times the inverse
// of 5^k, stays at most (2^64 - 1) / 5^k.  No division.
inline int zeros(std::uint64_t x, int cap)
{
  if (x == 0) return cap;
  if (x & 1) return 0;
  int n = 0;
  for (const power5& f : stepsof5) {
    if (n + f.k > cap || (x & ((std::uint64_t{1} << f.k) - 1))) continue;
    std::uint64_t q = (x >> f.k) * f.inv;
    if (q > ~std::uint64_t{0} / f.p) continue;
    x = q;
    n += f.k;
  }
  return n;
}

}  // namespace valueio

#endif
