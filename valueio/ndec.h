// SPDX-License-Identifier: MIT
// The count of decimals (ndec.cpp): the fewest with which a value's text
// reads back within the tolerance, and the digits found on the way.
#ifndef VALUEIO_NDEC_H
#define VALUEIO_NDEC_H

#include <cstdint>
#include "valueio/binary.h"
#include "valueio/tens.h"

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

// ndec of v, a double or (single) a float widened, through conversion
// letter c.  *got (when not null) receives what deciding the count found
// of the text with the decimals returned: its digits R and decimals k
// (k = n for "f"; for "e" and "g" the position of the last significant
// digit), and the decimal exponent of v.
int decimals(double v, bool single, char c, fixedr* got = nullptr);

// decimals() in two steps.  bitsdecimals() of a value's bits u (a float's
// widened to a double's, as widened() gives them), where its digits alone
// decide the count, in integer arithmetic alone: no floating-point
// instruction runs, so the caller's floating-point environment plays no
// part.  The count, and *got as decimals() fills it; -1 elsewhere, with
// *got undefined.  testeddecimals() is decimals() where bitsdecimals()
// gives -1, in the default floating-point environment.
int bitsdecimals(std::uint64_t u, bool single, char c, fixedr* got);
int testeddecimals(double v, bool single, char c, fixedr* got = nullptr);

// decimals() of a short binary fraction or whole number a = |v| > 0 (split
// into b), a float where single, through letter c, from its digits alone;
// false for any other value and where a's gap lies too near the tolerance
// (ndec.cpp works it out).
bool shortfraction(binary b, bool single, char c, int* n, fixedr* got);

// The fewest decimals of "%f" that reproduce a double, a = |v| (split into
// b), and their digits in *got, as decimals() finds them, for
// 2^-28 <= a < 2^21, where nine decimals always pass; false elsewhere and
// where the text of a count lies too near the tolerance to tell from the
// digits alone.
bool ninedecimals(binary b, int* n, fixedr* got);

// Where ninedecimals() cannot tell a count from the digits alone: a rest
// within this many units of 2^-s * 10^-9 of the tolerance, 2^s (its
// comment in ndec.cpp works the band out).
constexpr std::uint64_t ninedecimalsband = 2000000000;

// As ninedecimals(), for 2^23 <= a < 2^52, where the text passes exactly
// when it reads back as a itself; false elsewhere and for a power of two.
bool widedecimals(binary b, int* n, fixedr* got);

// decimals() of a float a = |v| (split into b), 10^-9 <= a < 2^23, through
// letter c, from its digits alone; false for a float near a power of two
// and for a whole float through "e" and "g".
bool floatdecimals(binary b, char c, int* n, fixedr* got);

// Whether a > 0 (split into b) is a short decimal, a whole number below
// 2^53 or M / 2^s with s <= 9, whose exact digits *r * 10^-*places
// (places <= 9) fit 64 bits; a fraction's last digit is a 5.
inline bool shortdecimal(binary b, std::uint64_t* r, int* places)
{
  int tz = __builtin_ctzll(b.m);
  int e = b.e + tz;
  std::uint64_t m = b.m >> tz;
  if (e >= 0) {
    if (64 - __builtin_clzll(m) + e > 53) return false;
    *r = m << e;
    *places = 0;
    return true;
  }
  // M / 2^s = M * 5^s / 10^s, below 2^64 where M has at most 43 bits.
  if (-e > 9 || 64 - __builtin_clzll(m) > 43) return false;
  *places = -e;
  *r = m * fives[-e];
  return true;
}

}  // namespace valueio

#endif
