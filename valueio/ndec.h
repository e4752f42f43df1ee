// SPDX-License-Identifier: MIT
// The count of decimals (ndec.cpp): the fewest with which a value's text
// reads back within the tolerance, and the digits found on the way.
#ifndef VALUEIO_NDEC_H
#define VALUEIO_NDEC_H

#include <cstdint>
#include "valueio/binary.h"
#include "valueio/rounding.h"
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

// As ninedecimals(), for 2^21 <= a < 2^23, where a's gap lies near the
// tolerance; false elsewhere and near a power of two.
bool middecimals(binary b, int* n, fixedr* got);

// decimals() of a float a = |v| (split into b), 10^-9 <= a < 2^23, through
// letter c, from its digits alone; false for a float near a power of two
// and for a whole float through "e" and "g".
bool floatdecimals(binary b, char c, int* n, fixedr* got);

// The digits of 2^s for s < 64, by s: the count of a value's decimals
// starts from them, and a load is quicker than counting them.
struct twodigits {
  int n[64];
};
inline constexpr twodigits digitsoftwo = [] {
  twodigits t{};
  for (int s = 0; s < 64; ++s) {
    t.n[s] = 1;
    for (std::uint64_t x = std::uint64_t{1} << s; x >= 10; x /= 10) ++t.n[s];
  }
  return t;
}();

// The fewest decimals k, from k0 down to first, at which an interval around
// a value holds an integer, given the integers it holds at k0 decimals,
// lo to hi: at fewer decimals, it holds one where it holds a multiple of
// 10^(k0-k), where the largest one up to hi reaches lo.
// Mostly the interval holds no multiple of 100 and at random one of 10 or
// not: the first two steps are taken at once, with no branch on them.
[[gnu::always_inline]] inline int fewest(std::uint64_t lo, std::uint64_t hi, int k0, int first)
{
  int k = k0;
  if (k0 - first >= 2) {
    bool one = hi / 10 * 10 >= lo, two = hi / 100 * 100 >= lo;
    if (!two) return k0 - one;
    k -= 2;
    hi /= 100;
    lo = (lo + 99) / 100;
  }
  for (; k > first && hi / 10 >= (lo + 9) / 10; --k) {
    hi /= 10;
    lo = (lo + 9) / 10;
  }
  return k;
}

// floatdecimals() of a float through "f" or "F" where a = M / 2^s, M of
// 24 bits and 1 <= s <= 29 (2^-6 <= a < 2^23): its neighbours lie 2^-29 or
// more away, far beyond the tolerance, so a text passes exactly where it
// reads back as a, where it lies strictly within half the gap, 2^-(s+1),
// of a; the bound has s + 1 decimals, more than any count tried, so no
// text lies on it.  At k0 decimals, 10^k0 > 2^s, the interval holds an
// integer, and fewest() finds the fewest at which it still does; then the
// text, the integer nearest to a * 10^k, lies in it too.  False elsewhere
// and for a power of two, whose lower neighbour lies nearer.  Inline: it
// stands on the commonest path of a float.
inline bool floatfixed(binary b, int* n, fixedr* got)
{
  int s = -b.e - 29;
  std::uint64_t mant = b.m >> 29;
  if (s < 1 || s > 29 || mant == std::uint64_t{1} << 23) return false;
  int k0 = digitsoftwo.n[s];
  std::uint64_t lo = ((2 * mant - 1) * tens[k0] + (std::uint64_t{2} << s) - 1) >> (s + 1),
                hi = (2 * mant + 1) * tens[k0] >> (s + 1);
  int k = fewest(lo, hi, k0, 0);
  std::uint64_t m = mant * tens[k], one = std::uint64_t{1} << s, whole = m >> s;
  *n = k;
  *got = {true, whole + upward(whole, m & (one - 1), one / 2), k, false, 0};
  return true;
}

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
