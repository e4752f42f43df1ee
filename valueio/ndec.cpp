// SPDX-License-Identifier: MIT
// The fewest decimals that reproduce a float or a double.
//
// By definition n decimals pass when printf's text of the value through
// "%.n" and the conversion letter, read back with strtod (and rounded to a
// float for a float), lies within 1e-9 of the value.  Nothing here prints
// or reads text where it can be avoided: printf's text has the value
// R * 10^-q for the integer R that rounded() computes exactly, and strtod
// of it is the correctly rounded double of that quotient, which is one
// IEEE division or product when R < 2^53 and |q| <= 22.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "valueio/guard.h"
#include "valueio/internal.h"
#include "valueio/valueio.h"

namespace valueio {
namespace {

constexpr double tolerance = 1e-9;
constexpr int maxtried = 9;
constexpr std::uint64_t two53 = std::uint64_t{1} << 53;

constexpr double exact10[maxexact10 + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::uint64_t ten[11] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000u};

enum verdict { fails, passes, unknown };

// Whether back, what strtod read from the text, lies within the tolerance
// of v.  A float compares as the float its text reads back as, the
// difference taken in double so that it is never rounded to 32 bits.
verdict within(double back, double v, bool single)
{
  double diff = (single ? static_cast<double>(tofloat(back)) : back) - v;
  return std::fabs(diff) < tolerance ? passes : fails;
}

// The literal test of one count: print, read back, compare.  The longest
// text is -DBL_MAX through "%.9f": a sign, 309 digits, the point and nine
// decimals.
verdict literal(double v, bool single, char c, int n)
{
  char fmt[8], printed[1 + 309 + 1 + maxtried + 1];
  (void)std::snprintf(fmt, sizeof fmt, "%%.*%c", c);
  (void)std::snprintf(printed, sizeof printed, fmt, n, v);
  return within(std::strtod(printed, nullptr), v, single);
}

// What strtod reads back from the text R * 10^-q, with v's sign, compared
// with v; unknown where one IEEE operation cannot give it.
verdict compare(double v, bool single, std::uint64_t r, int q)
{
  if (r >= two53 || q > maxexact10 || q < -maxexact10) return unknown;
  double back = q >= 0 ? static_cast<double>(r) / exact10[q] : static_cast<double>(r) * exact10[-q];
  return within(std::signbit(v) ? -back : back, v, single);
}

// Whether a value that cannot lie within 1e-9 of any other double reads
// back as itself with p significant digits: exactly when p reaches the
// shortest digit count that round-trips.  A power of two is closer to the
// double below it than to the one above, and is left to the literal test.
verdict shortest(double a, binary b, int p)
{
  if (b.m == two53 / 2) return unknown;
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  int digits = 0;
  for (char* s = buf; s < res.ptr && *s != 'e'; ++s) digits += digit(*s);
  return p >= digits ? passes : fails;
}

// Whether the text of a rounded to R * 10^-q certainly lies farther than
// the tolerance from a, from t = a * 10^q in double (scale holds 10^q): R is
// the integer nearest to a * 10^q, at least the distance of t to it less
// the rounding of t.  The slack covers the rounding of the text read back
// and, for a float, its rounding to a float.
bool farfrom(double a, double t, double scale, bool single)
{
  if (!(t < 0x1p62)) return false;
  double frac = t - static_cast<double>(static_cast<std::int64_t>(t));
  double dist = frac < 0.5 ? frac : 1 - frac;
  double slack = single ? 0x1p-22 : 0x1p-50;
  return dist > (tolerance + a * slack) * scale * (1 + 0x1p-40) + t * 0x1p-50 + 1e-15;
}

// n decimals of "%f": the text is R / 10^n, which goes to *got.
verdict fixed(double v, double a, bool single, int n, fixedr* got)
{
  if (farfrom(a, a * exact10[n], exact10[n], single)) return fails;
  bool exact;
  if (!rounded(split(a), n, &got->r, &exact)) return unknown;
  got->known = true;
  if (exact) return passes;  // the text is the value itself
  return compare(v, single, got->r, n);
}

// The digits R that printf shows for a rounded to p significant digits and
// its scale q: the text is R * 10^-q, 10^(p-1) <= R < 10^p, with e the
// decimal exponent of a or an estimate of it.
bool sigdigits(binary b, int e, int p, std::uint64_t* r, int* q, bool* exact)
{
  for (int tries = 0; tries < 4; ++tries) {
    *q = p - 1 - e;
    if (!rounded(b, *q, r, exact)) return false;
    if (*r >= ten[p])
      ++e;
    else if (*r < ten[p - 1])
      --e;
    else
      return true;
  }
  return false;
}

// p significant digits of "%e" or "%g": the same value for both letters.
// e is floor(log10 a), or one less or more where a lies that near a power
// of ten (sure is then false).
verdict significant(double v, double a, bool single, int p, int e, bool sure)
{
  int q = p - 1 - e;
  if (sure && q <= maxexact10 && q >= -maxexact10) {
    // Rounding up to 10^p at this scale is the same text as 10^(p-1) at
    // the next, so the bound holds either way.
    double t = q >= 0 ? a * exact10[q] : a / exact10[-q];
    double scale = q >= 0 ? exact10[q] : 1 / exact10[-q];
    if (farfrom(a, t, scale, single)) return fails;
  }
  binary b = split(a);
  std::uint64_t r;
  bool exact;
  if (sigdigits(b, e, p, &r, &q, &exact)) {
    if (exact) return passes;
    verdict k = compare(v, single, r, q);
    if (k != unknown) return k;
  }
  // Beyond 2^53 the doubles lie at least 2 apart.
  if (!single && a >= 0x1p53) return shortest(a, b, p);
  return unknown;
}

}  // namespace

int decimals(double v, bool single, char c, fixedr* got)
{
  if (!std::isfinite(v)) return maxtried + 1;  // "inf" and "nan" read back unequal
  double a = std::fabs(v);
  // Zero reads back as zero; below 1e-9 every letter's text with no
  // decimals lies within the tolerance.
  if (a < tolerance) return 0;
  bool f = c == 'f' || c == 'F';
  int p1 = c == 'e' || c == 'E';  // "%.ne" shows n + 1 digits, "%.ng" n
  int e = 0;
  bool sure = false;
  if (!f) {
    double lg = std::log10(a);
    e = static_cast<int>(std::floor(lg));
    sure = std::fabs(lg - std::nearbyint(lg)) > 1e-9;
  }
  for (int n = 0; n <= maxtried; ++n) {
    // A value farther than the bound from every multiple of 10^-8 is as far
    // from every multiple of 10^-n for n < 8: once the common few decimals
    // have failed, one test at 8 can rule out all the rest below 9.
    if (f && n == 3 && farfrom(a, a * exact10[8], exact10[8], single)) n = 9;
    fixedr r;
    verdict k = f ? fixed(v, a, single, n, &r) : significant(v, a, single, n ? n + p1 : 1, e, sure);
    if (k == unknown) k = literal(v, single, c, n);
    if (k == passes) {
      if (got) *got = r;
      return n;
    }
  }
  return maxtried + 1;
}

std::int16_t ndec(const void* slot, const char* conv)
{
  callguard state;
  bool single = cf(conv) == 8;
  const char* cc = floatletter(conv);
  return static_cast<std::int16_t>(decimals(real(slot, single ? 8 : 9), single, cc ? *cc : 'f'));
}

}  // namespace valueio
