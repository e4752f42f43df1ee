// SPDX-License-Identifier: MIT
// The count from a value's bits alone (bitsdec.cpp), its strategies, and
// the steps of theirs that the display takes too.
#ifndef VALUEIO_BITSDEC_H
#define VALUEIO_BITSDEC_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include "valueio/binary.h"
#include "valueio/count.h"
#include "valueio/quads.h"
#include "valueio/rounding.h"
#include "valueio/tens.h"
#include "valueio/u128.h"

namespace valueio {

// decimals() of a value's bits u (a float's widened to a double's, as
// widened() gives them), where its digits alone decide the count, in
// integer arithmetic alone: no floating-point instruction runs, so the
// caller's floating-point environment plays no part.  The count, and *got
// as decimals() fills it; -1 elsewhere, with *got undefined.
int bitsdecimals(std::uint64_t u, bool single, char c, fixedr* got);

// decimals() of a short binary fraction or whole number a = |v| > 0 (split
// into b), a float where single, through letter c, from its digits alone;
// false for any other value and where a's gap lies too near the tolerance
// (bitsdec.cpp works it out).
bool shortfraction(binary b, bool single, char c, int* n, fixedr* got);

// The fewest decimals of "%f" that reproduce a double, a = |v| (split into
// b), and their digits in *got, as decimals() finds them, for
// 2^-28 <= a < 2^21, where nine decimals always pass; false elsewhere and
// where the text of a count lies too near the tolerance to tell from the
// digits alone.
bool ninedecimals(binary b, int* n, fixedr* got);

// Where ninedecimals() cannot tell a count from the digits alone: a rest
// within this many units of 2^-s * 10^-9 of the tolerance, 2^s (its
// comment in bitsdec.cpp works the band out).  proofs/band.py shows that
// it must reach 481035776 units; it stays below 2^31, the least 2^(s-1)
// that nine decimals lie within, so that they pass outside the band.
constexpr std::uint64_t ninedecimalsband = 2000000000;
static_assert(ninedecimalsband >= 481035776 && ninedecimalsband < std::uint64_t{1} << 31,
              "the band holds what reading back moves a text, and nine decimals pass beyond it");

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
  // At k0 - first = 2 the loop would give the same k, a multiple of 100 in
  // the interval being one of 10 (proofs/wide.py runs every k0 and first).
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
// more away, beyond the tolerance (apartbits), so a text passes exactly where it
// reads back as a, where it lies strictly within half the gap, 2^-(s+1),
// of a; the bound has s + 1 decimals, more than any count tried, so no
// text lies on it.  At k0 decimals, 10^k0 > 2^s, the interval holds an
// integer, and fewest() finds the fewest at which it still does; then the
// text, the integer nearest to a * 10^k, lies in it too.  False elsewhere
// and for a power of two, whose lower neighbour lies nearer.  Inline: it
// stands on the commonest path of a float.
inline bool floatcount(binary b, int* n, fixedr* got)
{
  int s = -b.e - 29;
  std::uint64_t mant = b.m >> 29;
  // A power of two would come out the same, its own text (at s - 23
  // decimals, or none) the only one in either interval, but its lower
  // neighbour lies nearer than the interval takes: the argument does not
  // hold for it, and the short decimals and whole numbers take every one.
  if (s < 1 || s > apartbits || mant == std::uint64_t{1} << 23) return false;
  int k0 = digitsoftwo.n[s];
  // (2M - 1) * 10^k0 is an odd number times 2^k0, k0 <= s (proofs/wide.py),
  // never a multiple of 2^(s+1): the - 1 changes nothing here, and keeps lo
  // the ceiling of the quotient, as the proof takes it.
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
    // Below 2^53, the domain of the short decimals' proof (proofs/short.py);
    // any bound up to 64 bits keeps the shift defined, from 2^51 on
    // shortfraction()'s gap test refuses every whole number anyway, and
    // eng.cpp's shortdigits() bounds the digits it takes itself.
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

// The text of a = n * 2^be, n a double's significand (2^52 <= n < 2^53),
// with nine decimals, where they are the fewest as ninedecimals() finds
// them in its first steps, in the same units (10^-9 and 2^s of them in the
// rest): where W = floor(a * 10^9) ends in 2 to 7, or in 1 or 8 with its
// rest beyond the band of its nearer end, no count of fewer decimals
// passes and the count is sure (W % 100 of 1 or 98 rounds to the same
// text at eight decimals and at seven, which the band decides alike), and
// the text is W rounded half to even.  For 2^-11 <= a < 1000 (s = -be from 32 to 63):
// its length, or 0 where this does not hold or a lies outside (the count
// is found as ninedecimals() finds it).  A short decimal with eight
// decimals or fewer has W = a * 10^9 exactly, ending in 0, so it is never
// taken here.  a < 1000 and W ending in 1 to 8 bound R below 10^12: one to
// three integer digits, which need no digit groups.  The digits come from
// tables, with no branch on their count, which comes at random.
inline std::size_t ninefast(char* out, bool minus, std::uint64_t n, int be)
{
  int s = -be;
  // a < 2^21, where nine decimals pass (maxtried), and 2^s in 64 bits: the
  // range that proofs/nine.py proves, read from this line.
  if (s < 32 || s > 63) return 0;
  u128 x = mul(n, tens[9]);
  std::uint64_t one = std::uint64_t{1} << s, rest = static_cast<std::uint64_t>(x) & (one - 1);
  auto w = static_cast<std::uint64_t>(x >> s);
  constexpr std::uint64_t band = ninedecimalsband;
  std::uint64_t last = w % 10;
  if (last == 0 || last == 9 || w >= 1000 * tens[9]) return 0;
  if ((last == 1 || last == 8) && (last == 1 ? rest : one - rest) <= band) return 0;
  std::uint64_t r = w + upward(w, rest, one / 2);
  std::uint64_t ip = r / tens[9], frac = r - ip * tens[9];
  int whole = 1 + (ip >= 10) + (ip >= 100);
  out[0] = '-';
  char* p = out + minus;
  const char* d = fours.t[ip] + 3 - whole;
  std::memcpy(p, d, 2);
  std::memcpy(p + whole - 1, d + whole - 1, 2);
  p += whole;
  *p++ = '.';
  auto f = static_cast<std::uint32_t>(frac);
  std::uint32_t hi = f / 1000000, lo = f - hi * 1000000, mid = lo / 1000;
  std::memcpy(p, fours.t[hi], 4);
  std::memcpy(p + 3, fours.t[mid], 4);
  std::memcpy(p + 6, fours.t[lo - mid * 1000], 4);
  return static_cast<std::size_t>(p + 9 - out);
}

}  // namespace valueio

#endif
