// SPDX-License-Identifier: MIT
// The count from a value's bits alone (steps 1 to 11 of the design's
// table), in integer arithmetic: no floating-point instruction runs, so
// the caller's floating-point environment plays no part.  Each strategy
// decides the count in its domain from the value's exact digits, or
// leaves it to the floating tests (tested.cpp).
#include <algorithm>
#include <cstring>

#include "valueio/binary.h"
#include "valueio/bitsdec.h"
#include "valueio/common.h"
#include "valueio/count.h"
#include "valueio/rounding.h"
#include "valueio/shortest.h"
#include "valueio/tens.h"
#include "valueio/u128.h"

namespace valueio {
namespace {

// Step 3: short decimals.
// A short binary fraction a = M / 2^s, s <= 9, or a whole number (s = 0):
// its text with s decimals is exactly a, and every text that rounds a
// coarser lies at least 5 * 10^-s from it (1 for a whole number), since
// the last of its s decimals is a 5.  Where that distance exceeds the
// tolerance and two gaps of a's type, no such text reads back within the
// tolerance, and every count follows from a's digits R = a * 10^s alone.
// False where a is not such a value (the general decision follows).
//
// That test, farapart() of a's gap 2^g, is made once for every count of
// places by the compiler, in the same arithmetic (round-to-nearest), and
// shortgaps holds the largest g that passes it: it passes for every
// smaller g too, its right side rising with g.  So the count takes no
// floating-point instruction here.  2 * gap is exact, so the sum is the
// same fused or not.
constexpr double apart[10] = {1, 5e-1, 5e-2, 5e-3, 5e-4, 5e-5, 5e-6, 5e-7, 5e-8, 5e-9};
constexpr bool farapart(int places, double gap)
{
  return apart[places] * (1 - 0x1p-20) > 2 * gap + tolerance;
}
// a >= 2^-9 and its gap at least 2^-61 (2^-32 for a float's).
constexpr int lowestgap = -61;
struct gaps {
  int widest[10];
  constexpr gaps() : widest{}
  {
    for (int p = 0; p < 10; ++p) {
      double gap = 1;
      for (int g = 0; g > lowestgap; --g) gap /= 2;
      int g = lowestgap;
      while (farapart(p, gap * 2)) {
        gap *= 2;
        ++g;
      }
      widest[p] = g;
    }
  }
};
constexpr gaps shortgaps;
static_assert(farapart(9, 0x1p-61) && farapart(0, 0x1p-2) && !farapart(0, 0x1p-1),
              "every short fraction's gap lies in the table's range");

}  // namespace

bool shortfraction(binary b, bool single, char c, int* n, fixedr* got)
{
  std::uint64_t r;
  int places, digits;
  if (!shortdecimal(b, &r, &places)) return false;  // m > 0: a >= the tolerance
  if (b.e + (single ? 53 - 24 : 0) > shortgaps.widest[places]) return false;
  digits = digitsof(r);
  got->placed = true;
  got->x = digits - 1 - places;
  if (c == 'f' || c == 'F') {
    *n = places;
    *got = {true, r, places, true, got->x};
    return true;
  }
  // The significant digits of the exact text: a whole number may end in
  // zeros, a fraction ends in 5.  r > 0 ends in digits - 1 zeros at most:
  // the cap is that bound, and never binds.
  int zs = places ? 0 : zeros(r, digits - 1), p = digits - zs;
  bool e10 = c == 'e' || c == 'E';
  int count = e10 ? p - 1 : (p == 1 ? 0 : p);
  if (count > maxtried) {
    *n = maxtried + 1;
    return true;
  }
  *n = count;
  *got = {true, r / tens[zs], places - zs, true, got->x};
  return true;
}

namespace {

// The tolerance is an odd significand times 2^-82, so tolerance * 2^s is
// whole only from s = 82 on, and below it floor(tolerance * 2^s), the
// largest i with i / 2^s within it, is that significand shifted right by
// 82 - s: in integers, so that the counts that take it run no
// floating-point instruction.
constexpr std::uint64_t tolm = 4835703278458517;
static_assert((tolm & 1) && static_cast<double>(tolm) * 0x1p-82 == tolerance,
              "the tolerance is an odd significand times 2^-82");

// Step 7: nine decimals.
// a = M / 2^s with M of 53 bits (32 <= s <= 80), and a * 10^9 is
// W + rest / 2^s exactly.  In units of 2^-s * 10^-9, the text of k
// decimals lies D from a, the tolerance is 2^s, and a's gap is 10^9.
// Reading the text back moves it by at most half the gap where it lies:
// 5 * 10^8 units in a's binade, 10^9 in the binade above, as high as a
// text goes (rounded up, it exceeds a by at most half its last place, at
// most half the text itself, so it lies at 2a or below).  The tolerance,
// a double, lies within 2^(s-53) units (2^27 at most) of 10^-9, and the
// difference of the text read back and a is exact where it nears the
// tolerance, as the two then lie within a factor of two of each other
// (a >= 2^-28): so D decides but in a band of 2 * 10^9 around 2^s, which
// holds those moves, under 1.2 * 10^9 units together, with room.  Nine
// decimals always pass: D <= 2^(s-1), and 2^(s-1) >= 2^31 exceeds the
// moves too.  With j = 9 - k fewer, the text is W rounded to a multiple
// of 10^j, and W % 10^j is 0 or 10^j - 1 where it passes, 1 or 10^j - 2
// where it may lie in the band; where it is none of them, it is none of
// them for every larger j too.
// The rest is held in R, which takes 2^s.  W, and whether a rest is
// left, go to *at: the other letters round a from them too.
static_assert(tolerance == 1e-9 && maxtried == 9,
              "the units are 10^-9, the tolerance itself, and nine decimals are the most");
struct ninths {
  std::uint64_t w;
  bool rest;
};
template <class R>
bool ninedecimals(binary b, int s, int* n, fixedr* got, ninths* at)
{
  u128 x = mul(b.m, tens[9]);
  R one = R{1} << s, rest = static_cast<R>(x) & (one - 1);
  auto w = static_cast<std::uint64_t>(x >> s);
  *at = {w, rest != 0};
  constexpr std::uint64_t band = ninedecimalsband;
  int best = 0;
  std::uint64_t r = w + upward(w, rest, one / 2);
  bool unsure = false;
  // Unrolled, each step divides by a constant: a jump through the table of
  // quotient()'s cases costs more than the division itself.
#pragma GCC unroll 9
  for (int j = 1; j <= 9; ++j) {
    std::uint64_t p = tens[j], q = quotient(w, j), low = w - q * p;
    if (low == 0 || low == p - 1) {
      bool down = low == 0;
      if (down ? rest + band < one : rest > band) {
        best = j;
        r = down ? q : q + 1;
        unsure = false;
      } else {
        unsure = true;
      }
    } else if (low == 1 || low == p - 2) {
      unsure = unsure || (low == 1 ? rest : one - rest) <= band;
    } else {
      break;
    }
  }
  if (unsure) return false;
  *n = 9 - best;
  *got = {true, r, 9 - best, false, 0};
  return true;
}

[[gnu::always_inline]] inline bool ninedecimals(binary b, int* n, fixedr* got, ninths* at)
{
  int s = -b.e;
  // Up to s = 80, a >= 2^-28: a text read back near the tolerance lies
  // within a factor of two of a, where the difference is exact, as the
  // band's proof takes it (proofs/band.py).
  if (s < 32 || s > 80 || b.m < two53 / 2) return false;
  return s < 64 ? ninedecimals<std::uint64_t>(b, s, n, got, at)
                : ninedecimals<u128>(b, s, n, got, at);
}

// Step 10: "e" and "g" from "f".
// Through "e" (e10) or "g", the text of p significant digits is a
// rounded at k = p - 1 - x decimals, x the decimal exponent of a: the
// same value as the text of k decimals through "f", rounded up to the
// next power of ten or not, so it passes exactly where that one does.
// From the first p on, k runs up by one a step.  Given kf, the fewest
// decimals that pass through "f", and their digits *r, the count whose
// text is the first that passes, with its decimals *k and digits *r; false
// past the last count.  Where kf is 0 and a >= 1, the texts of k < 0, a
// rounded to a multiple of 10^-k, pass as far as they are R's text: for
// the values that ninedecimals() and widedecimals() take, a text that
// passes is an integer only where it is R (a lies within the tolerance
// of it, or it reads back as a), and one of k < 0 fails where kf > 0.
bool throughfixed(int kf, int x, bool e10, std::uint64_t* r, int* k, int* n)
{
  *k = kf;
  if (kf == 0 && x > 0) {
    *k = -zeros(*r, x);
    *r /= tens[-*k];
  }
  int p = *k + 1 + x;
  if (p > maxtried + e10) return false;
  *n = e10 ? p - 1 : p == 1 ? 0 : p;
  return true;
}

// decimals() of a double through "e" (e10) or "g" where ninedecimals()
// finds its count through "f".  Where a < 1 every k is positive, and k =
// kf comes at p = kf + 1 + x >= 1 unless kf < -x, where a lies just below
// a power of ten: left to the general decision.  Past the last count the
// digits are those of the next text, of maxtried + 1 counted digits.
bool significantnine(binary b, bool e10, int* n, fixedr* got)
{
  int kf, k;
  fixedr f;
  ninths at;
  if (!ninedecimals(b, &kf, &f, &at)) return false;
  int x = digitsof(at.w) - 10;  // a * 10^9 >= 1
  std::uint64_t r = f.r;
  if (kf < -x) return false;
  if (throughfixed(kf, x, e10, &r, &k, n)) {
    *got = {true, r, k, true, x};
    return true;
  }
  // The next text has k <= kf decimals: where fewer, its digits are W
  // rounded at 10^j, half to even, a rest left making it more than half.
  k = maxtried + e10 - x;
  int j = 9 - k;
  if (k < kf) {
    std::uint64_t q = quotient(at.w, j), low = at.w - q * tens[j];
    r = q + upward(q, 2 * low + at.rest, tens[j]);
  }
  *n = maxtried + 1;
  *got = {true, r, k, true, x};
  return true;
}

// As significantnine(), where widedecimals() finds the count through "f":
// a >= 2^23, whose exponent its integer part gives.  Past the last count
// the digits are left to the renderer, as the shortest digits leave them.
bool significantwide(binary b, bool e10, int* n, fixedr* got)
{
  int kf, k;
  fixedr f;
  if (!widedecimals(b, &kf, &f)) return false;
  int x = digitsof(b.m >> -b.e) - 1;  // widedecimals() takes b.e < 0
  std::uint64_t r = f.r;
  if (throughfixed(kf, x, e10, &r, &k, n)) {
    *got = {true, r, k, true, x};
  } else {
    *n = maxtried + 1;
    *got = {false, 0, 0, true, x};
  }
  return true;
}

}  // namespace

bool ninedecimals(binary b, int* n, fixedr* got)
{
  ninths at;
  return ninedecimals(b, n, got, &at);
}

// Step 8: the rounding interval.
// a = M / 2^s with M of 53 bits (1 <= s <= 29), so 2^23 <= a < 2^52, lies
// at least 2^-29 from its neighbours, beyond the tolerance (apartbits), so
// a text passes exactly where it reads back as a: where it lies strictly
// within half the gap, 2^-(s+1), of a.  The bound itself has s + 1
// decimals, more than any count tried, so no text lies on it.  At k0
// decimals, 10^k0 > 2^s, the interval holds an integer, and fewest() finds
// the fewest at which it still does; then the text, the integer nearest to
// a * 10^k, lies in it too.  Not for a power of two, whose lower neighbour
// lies nearer.
bool widedecimals(binary b, int* n, fixedr* got)
{
  int s = -b.e;
  if (s < 1 || s > apartbits || b.m == two53 / 2) return false;
  int k0 = digitsoftwo.n[s];
  u128 unit = u128{1} << (s + 1);
  auto lo = static_cast<std::uint64_t>((mul(2 * b.m - 1, tens[k0]) + unit - 1) >> (s + 1));
  auto hi = static_cast<std::uint64_t>(mul(2 * b.m + 1, tens[k0]) >> (s + 1));
  int k = fewest(lo, hi, k0, 0);
  // a * 10^k < 2^(53-s) * 10 * 2^s: its whole units fit 64 bits.
  u128 x = mul(b.m, tens[k]), one = u128{1} << s;
  auto whole = static_cast<std::uint64_t>(x >> s);
  got->r = whole + upward(whole, x & (one - 1), one / 2);
  *n = k;
  got->known = true;
  got->k = k;
  got->placed = false;
  got->x = 0;
  return true;
}

// Step 9: the doubles within the tolerance.
// a = M / 2^s with M of 53 bits and s = 30 or 31 (2^21 <= a < 2^23),
// through "f": a's gap, 2^-s, lies near the tolerance, so a text passes
// where it reads back as one of the doubles a + i / 2^s with |i| <= I,
// I = floor(tolerance * 2^s), as for a float (floatdecimals()): where
// 2D < (2I + 1) * 10^k, D = |M * 10^k - R * 2^s| for the text R / 10^k,
// and the text never lies on that bound.  That holds where the doubles
// down to I + 1 below a lie in its binade, and up to I above it; false
// elsewhere.  Nine decimals always pass (half a gap and half of 10^-9
// stay below the tolerance), and a count that passes passes with more
// decimals too: the search goes down from nine.  M * 10^k takes up to 83
// bits.
bool middecimals(binary b, int* n, fixedr* got)
{
  int s = -b.e;
  // The two binades below 2^23 where a's neighbours lie within the
  // tolerance (from s = apartbits + 1) and nine decimals need not pass
  // below them: proofs/mid.py proves each s and count, read from this line.
  if (s != 30 && s != 31) return false;
  std::uint64_t within = tolm >> (82 - s);
  if (b.m < two53 / 2 + within + 1 || b.m + within >= two53) return false;
  u128 one = u128{1} << s, mask = one - 1, bound = 2 * within + 1;
  auto passes = [&](int k, std::uint64_t* r) {
    u128 m = mul(b.m, tens[k]), rest = m & mask;
    auto whole = static_cast<std::uint64_t>(m >> s);
    std::uint64_t up = upward(whole, rest, one / 2);
    u128 d = up ? one - rest : rest;
    *r = whole + up;
    // No text lies on the bound (proofs/mid.py): <= would pass the same.
    return 2 * d < bound * tens[k];
  };
  std::uint64_t r, fewer;
  if (!passes(9, &r)) return false;
  int k = 9;
  for (; k > 0 && passes(k - 1, &fewer); --k) r = fewer;
  *n = k;
  *got = {true, r, k, false, 0};
  return true;
}

// Step 4: floats by their gaps.
// a = M / 2^s with M of 24 bits (1 <= s <= 62), so a * 10^k = M * 10^k / 2^s,
// below 2^54 for k <= 9.  The text of k decimals, R / 10^k, is a rounded
// half to even, D / (2^s * 10^k) from it.  The floats a + i / 2^s with
// |i| <= I lie within the tolerance of a, and no other: the text passes
// exactly where it reads back as one of them, where it lies within
// (I + 1/2) / 2^s of a, 2D < (2I + 1) * 10^k.  That holds where the floats
// down to I + 1 below a lie in its binade, and up to I above it.  The text
// never lies near that bound: 2D - (2I + 1) * 10^k, which is
// +-2(M * 10^k - R * 2^s) - (2I + 1) * 10^k, is 2^k times an odd number for
// k <= s, so the text lies at least 2^-(s+1) / 5^k from the bound, more
// than the half of a double's gap, 2^-(s+29), that reading it back
// through a double can move it.  A count that passes passes with more
// decimals too, as its text is one with more.  Through "e" and "g" the
// text of p significant digits is a rounded at k = p - 1 - x decimals, x
// the decimal exponent of a; no text with k < 0 passes where a is not
// whole: it lies at least the gap from a, and a >= 1 has no other float
// within the tolerance.
bool floatdecimals(binary b, char c, int* n, fixedr* got)
{
  int s = -b.e - 29;
  bool f = c == 'f' || c == 'F';
  if (f && s < 30) return floatcount(b, n, got);
  if (s < 1 || s > 62) return false;
  std::uint64_t mant = b.m >> 29, mask = (std::uint64_t{1} << s) - 1,
                half = std::uint64_t{1} << (s - 1);
  if (!f && (mant & mask) == 0) return false;  // whole: its text may end in zeros
  // a >= 10^-9, the tolerance: a * 10^9 >= 1.
  static_assert(tolerance == 1e-9, "a * 10^9 is at least 1");
  int x = f ? 0 : digitsof(mant * tens[9] >> s) - 10;
  int first = x < 0 ? -x : 0;
  // Whether the text of k decimals passes; its digits to *r.
  auto passes = [&](int k, std::uint64_t bound, std::uint64_t* r) {
    std::uint64_t m = mant * tens[k], whole = m >> s, rest = m & mask;
    std::uint64_t up = upward(whole, rest, half);
    // D exactly.  One less would pass the same texts: 2D - bound * 10^k is
    // 2^k times an odd number (above), never 0 or 1 for k >= 1, and at
    // k = 0 the text tried is a itself or 0, never one rounded up.
    std::uint64_t d = rest + up * (mask + 1 - 2 * rest);
    *r = whole + up;
    return 2 * d < bound * tens[k];
  };
  constexpr std::uint64_t low = std::uint64_t{1} << 23;
  int k;
  std::uint64_t r;
  if (s < 30) {
    // Only a itself lies within the tolerance (I = 0): its neighbours lie
    // 2^-29 or more away.  At k0 decimals,
    // 10^k0 > 2^s, the gap spans more than one unit, and its middle part
    // around a holds a text.
    if (mant == low) return false;
    int k0 = digitsoftwo.n[s];
    std::uint64_t lo = ((2 * mant - 1) * tens[k0] + (std::uint64_t{2} << s) - 1) >> (s + 1),
                  hi = (2 * mant + 1) * tens[k0] >> (s + 1);
    k = fewest(lo, hi, k0, first);
    if (!passes(k, 1, &r)) return false;
  } else {
    // I, the largest i with i / 2^s below the tolerance (tolm); a needs
    // most of the nine decimals, and the search goes down from them.
    std::uint64_t within = tolm >> (82 - s);  // below 2^33
    // With the I-th float above a on the power of two, a text up to
    // (I + 1) / 2^s above a would read back as it, within the tolerance,
    // past the bound tested.  No float's count comes out otherwise (the
    // exhaustive run), but the argument needs the margin.
    if (mant < low + within + 1 || mant + within >= 2 * low) return false;
    std::uint64_t bound = 2 * within + 1, fewer;
    if (!passes(9, bound, &r)) return false;
    for (k = 9; k > first && passes(k - 1, bound, &fewer); --k) r = fewer;
  }
  int p = k + 1 + x;
  *n = f ? k : c == 'e' || c == 'E' ? p - 1 : p == 1 ? 0 : p;
  *got = {true, r, k, !f, x};
  return true;
}

// Step 5: whole floats.
// A whole float a = M * 2^t below 2^53, not a power of two, through "e"
// and "g": its text of p significant digits is a rounded to a multiple of
// 10^j, j = x + 1 - p, D from a.  It reads back as a where D lies within
// half the gap, 2^(t-1), or on it where M is even (the tie goes to the
// even neighbour); where the gap is 1 or less, only a itself does.  Such
// a text lies below 2^53, so it is exact as a double, as every text below
// 2^53 is; one from 2^53 on reads back as 2^53 or more, not as a.  A count
// that fails fails with a digit fewer too, so the search goes down from
// a's own digits.
bool floatwhole(binary b, char c, int* n, fixedr* got)
{
  std::uint64_t mant = b.m >> 29, v;
  int t = b.e + 29;
  if (!wholeof(b, 53, &v) || v == 0 || mant == std::uint64_t{1} << 23) return false;
  std::uint64_t half = t >= 1 ? std::uint64_t{1} << (t - 1) : 0;
  int x = digitsof(v) - 1;
  // a rounded at 10^j lies at most 10^j / 2 from it: below half where
  // 10^j < 2^t, so the search starts at the largest such j.
  int j = t >= 1 ? std::min(x, digitsoftwo.n[t] - 1) : 0;
  std::uint64_t r = v;
  auto nearest = [&](int i, std::uint64_t* d) {
    std::uint64_t p = tens[i], q = quotient(v, i), low = v - q * p;
    bool up = 2 * low > p || (2 * low == p && (q & 1));
    *d = up ? p - low : low;
    return q + up;
  };
  std::uint64_t d = 0;
  if (j > 0) r = nearest(j, &d);
  for (; j < x; ++j) {
    std::uint64_t next = nearest(j + 1, &d);
    if (!(d == 0 || d < half || (d == half && !(mant & 1)))) break;
    r = next;
  }
  int p = x + 1 - j;
  if (p > maxtried) return false;
  *n = c == 'e' || c == 'E' ? p - 1 : p == 1 ? 0 : p;
  *got = {true, r, -j, true, x};
  return true;
}

int bitsdecimals(std::uint64_t u, bool single, char c, fixedr* got)
{
  u &= ~signbit64;
  // Step 1: "inf" and "nan" read back unequal.
  if (u >= infinitybits) return maxtried + 1;
  // Step 2: zero reads back as zero; below the tolerance every letter's
  // text with no decimals lies within it.  Non-negative doubles order as
  // their bits.
  bool f = c == 'f' || c == 'F';
  if (u < doublebits(tolerance)) {
    // Through "f" its text is 0 (with the value's sign): R = 0.
    *got = f ? fixedr{true, 0, 0, false, 0} : fixedr{};
    return 0;
  }
  int p1 = c == 'e' || c == 'E';  // "%.ne" shows n + 1 digits, "%.ng" n
  binary b = splitbits(u);
  int n;
  if (shortfraction(b, single, c, &n, got)) return n;
  if (single && (floatdecimals(b, c, &n, got) || (!f && floatwhole(b, c, &n, got)))) return n;
  if (f) {
    // Step 6: a whole number's text with no decimals is the number itself.
    std::uint64_t whole;
    if (wholeof(b, 64, &whole)) {
      *got = {true, whole, 0, false, 0};
      return 0;
    }
    // Beyond 2^64 every value is whole: its digits are the exact text,
    // which fixeddigits() makes without them.
    if (b.e >= 0) {
      *got = {};
      return 0;
    }
    if (!single &&
        (ninedecimals(b, &n, got) || widedecimals(b, &n, got) || middecimals(b, &n, got)))
      return n;
  }
  if (!single && !f && (significantnine(b, p1, &n, got) || significantwide(b, p1, &n, got)))
    return n;
  // Step 11: from 2^23 on no other double lies within the tolerance (the
  // gap is 2^-29 or more: apartbits), so the text of p significant digits passes exactly
  // where it reads back as a itself: from the shortest round-trip count
  // on, as shortest() says.  Below 2^64 the integer part gives the
  // exponent exactly.  A power of two is left to the decision below.
  constexpr std::uint64_t from23 = std::uint64_t{1023 + 52 - apartbits} << 52,
                          to64 = std::uint64_t{1023 + 64} << 52;
  if (!single && !f && u >= from23 && u < to64 && b.m != two53 / 2) {
    double a;
    std::memcpy(&a, &u, sizeof a);
    int p = shortestdigits(a);
    n = p1 ? p - 1 : p == 1 ? 0 : p;
    *got = {};
    got->placed = true;
    got->x = digitsof(b.e >= 0 ? b.m << b.e : b.m >> -b.e) - 1;
    return n > maxtried ? maxtried + 1 : n;
  }
  return -1;
}

}  // namespace valueio
