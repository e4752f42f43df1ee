// SPDX-License-Identifier: MIT
// A decimal or hexadecimal number correctly rounded to a double or a float,
// in integers only.  The bits come from one rounding of the number itself,
// never from a double on the way to a float.
//
// A decimal number takes its first 19 significant digits w and the power
// of ten q of the last of them.  The product of w by a 128-bit power of
// five (fives.h) lies within 2^64 of w * 5^q at that scale, which is 2^126
// to 2^128 times finer than a double's unit: the value rounds as both ends
// of that interval round, unless a halfway point between two neighbours
// lies inside it.  Digits beyond the 19th widen the interval to that of
// w + 1.  Where the ends round apart, the whole decimal text decides,
// compared exactly with the halfway point between the two candidates.
#include "valueio/convert.h"

#include <cstdint>
#include <cstring>

#include "valueio/big.h"
#include "valueio/common.h"
#include "valueio/fives.h"
#include "valueio/u128.h"

namespace valueio {
namespace {

// A binary interchange format: its width, its fraction bits and the binary
// exponents of its smallest normal and its largest finite values.
struct format {
  int width, mbits, emin, emax;
};
constexpr format binary64{64, 52, -1022, 1023};
constexpr format binary32{32, 23, -126, 127};

constexpr std::uint64_t infinityof(format f)
{
  return static_cast<std::uint64_t>(f.emax - f.emin + 2) << f.mbits;
}

// Binary exponents beyond these give an infinity or zero from any 128-bit
// significand; clamping there keeps the arithmetic within an int.
constexpr long long exponentbound = 1 << 20;
int clamp(long long e)
{
  return static_cast<int>(e < -exponentbound  ? -exponentbound
                          : e > exponentbound ? exponentbound
                                              : e);
}

// The bits of (z + d) * 2^e rounded to nearest, ties to even, where z != 0,
// and d, in units of z's last bit, is 0 or, where sticky is set, lies in
// (0, 1).  z is first set to 128 bits, and at least 75 bits lie below the
// result's last, while z holds at least 61 significant bits wherever
// sticky is set: so sticky only ever breaks a tie.  A subnormal has the exponent field 0; a
// rounding that carries out of the fraction adds one to the field, as the bits' sum shows, up to
// the infinity's bits.
std::uint64_t pack(u128 z, bool sticky, int e, format f)
{
  int shift = 128 - bits(z);
  z = z << shift;
  e -= shift;
  int top = 127 + e;  // the value lies in [2^top, 2^(top + 1))
  if (top > f.emax) return infinityof(f);
  int lead = top < f.emin ? f.emin : top;
  int k = lead - f.mbits - e;  // bits below the result's last
  std::uint64_t a;
  if (k > 128) {
    a = 0;  // below a quarter of the smallest subnormal
  } else if (k == 128) {
    a = z != u128{1} << 127 || sticky;  // from half of it, a tie at half
  } else {
    u128 whole = z >> k, rest = z - (whole << k), half = u128{1} << (k - 1);
    a = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && (sticky || (a & 1)))) ++a;
  }
  return (static_cast<std::uint64_t>(lead - f.emin) << f.mbits) + a;
}

// What w * 10^q may round to, for w != 0 and minfive <= q <= maxfive: the
// bits from the lowest and the highest value that the product of w by the
// table's power can stand for.
struct candidates {
  std::uint64_t lo, hi;
};

candidates scaled(std::uint64_t w, int q, format f)
{
  int lz = __builtin_clzll(w);
  const fivepower& p = fivepowers[q - minfive];
  // (w << lz) * p as 192 bits: z above 2^64, and whether the rest is 0.
  u128 low = mul(w << lz, p.lo);
  u128 z = mul(w << lz, p.hi) + (low >> 64);
  bool sticky = static_cast<std::uint64_t>(low) != 0;
  int e = 64 + q + log2five(q) - 127 - lz;
  std::uint64_t at = pack(z, sticky, e, f);
  // p is exact, rounded up or rounded down: the true product is the one
  // computed, or lies less than w < 2^64 below or above it.
  if (q >= 0 && q <= exactfive) return {at, at};
  if (q < 0) return {pack(z - 1, sticky, e, f), at};
  u128 up = z + 1;  // 2^128 where z has all bits set
  return {at, up ? pack(up, sticky, e, f) : pack(u128{1} << 127, sticky, e + 1, f)};
}

// A number's text without its sign: the significand's digits and point
// [begin, end), and the exponent, 0 where there is none or its letter or
// sign has no digit behind it, saturated far beyond any that can matter.
struct number {
  bool negative = false, hex = false;
  const char* begin = nullptr;
  const char* end = nullptr;
  long long exponent = 0;
};

int hexvalue(char c)
{
  if (digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

number split(const char* p, const char* end)
{
  number n;
  while (p < end && space(*p)) ++p;
  n.negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    n.hex = true;
    p += 2;
  }
  n.begin = p;
  while (p < end && (*p == '.' || (n.hex ? hexvalue(*p) >= 0 : digit(*p)))) ++p;
  n.end = p;
  if (p == end) return n;
  ++p;  // the exponent letter
  bool minus = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  constexpr long long saturated = 1000000000000000;
  long long x = 0;
  for (; p < end && digit(*p); ++p)
    if (x < saturated) x = x * 10 + (*p - '0');
  n.exponent = minus ? -x : x;
  return n;
}

// The rare decision that the scaled product leaves open, in exact big
// integers (big.h).
//
// A halfway point between two adjacent doubles is an odd multiple of
// 2^-1075 or of a larger power of two, below 2^1024: it has at most 768
// significant decimal digits, and the first of them lies at most one
// place from the number's own first digit.  So the number's first 800
// significant digits, and whether any nonzero digit follows them, decide
// any comparison with such a point.
constexpr int keptdigits = 800;
// The comparison takes the kept digits N times 10^x as N * 5^x against
// the halfway point's odd multiplier (below 2^54), or N against that
// multiplier times 5^-x, each side then times a power of two up to the
// other's length (compare() shifts only where both then have the same).
// The first digit lies at 10^-342 or above (a smaller number never gets
// here: it rounds to zero at once) and at 10^308 or below, so
// -x <= 342 + keptdigits - 1 and N * 5^x < 10^309.  The longest side thus
// has fewer bits than 54 + (342 + keptdigits) * log2(5), than
// keptdigits * log2(10), and than 1027: the limbs hold each.
constexpr int maxfivescale = -minfive + keptdigits;
static_assert(biglimbs * 32 >= 54 + (maxfivescale * 2322 + 999) / 1000, "5^x too long");
static_assert(biglimbs * 32 >= (keptdigits * 3322 + 999) / 1000, "the digits too long");

// The digits of a decimal significand, read again in full: the first
// keptdigits significant ones as N, the power of ten of the last of them,
// and whether a nonzero digit follows.
struct digits {
  big n;
  long long power = 0;
  bool more = false;
};

digits readdigits(const number& t)
{
  digits d;
  bool fraction = false;
  int kept = 0;
  std::uint32_t chunk = 0, scale = 1;
  for (const char* p = t.begin; p < t.end; ++p) {
    if (*p == '.') {
      fraction = true;
      continue;
    }
    auto v = static_cast<std::uint32_t>(*p - '0');
    if (kept == 0 && v == 0) {
      d.power -= fraction;
    } else if (kept < keptdigits) {
      chunk = chunk * 10 + v;
      scale *= 10;
      if (scale == 1000000000) {
        muladd(d.n, scale, chunk);
        chunk = 0;
        scale = 1;
      }
      ++kept;
      d.power -= fraction;
    } else {
      d.more |= v != 0;
      d.power += !fraction;
    }
  }
  if (scale > 1) muladd(d.n, scale, chunk);
  d.power += t.exponent;
  return d;
}

// The sign of N * 10^x - m * 2^y, for m odd.
int comparehalf(const digits& d, std::uint64_t m, long long y)
{
  big a = d.n, b;
  b.limb[0] = static_cast<std::uint32_t>(m);
  b.limb[1] = static_cast<std::uint32_t>(m >> 32);
  b.n = b.limb[1] ? 2 : 1;
  // N * 10^x = (N * 5^x) * 2^x, or, times 5^-x on both sides, N * 2^x
  // against m * 5^-x * 2^y.
  if (d.power >= 0)
    timesfive(a, d.power);
  else
    timesfive(b, -d.power);
  return compare(a, d.power - y, b);
}

// Of the bits from lo to hi, the one nearest the number: each candidate
// stands while the number lies below the halfway point to the next, or on
// it where the candidate is even.
std::uint64_t decide(const number& t, candidates c, format f)
{
  digits d = readdigits(t);
  for (std::uint64_t at = c.lo; at < c.hi; ++at) {
    std::uint64_t field = at >> f.mbits, fraction = at & ((std::uint64_t{1} << f.mbits) - 1);
    std::uint64_t a = field ? fraction | std::uint64_t{1} << f.mbits : fraction;
    long long x = static_cast<long long>(field ? field : 1) - 1 + f.emin - f.mbits;
    int sign = comparehalf(d, 2 * a + 1, x - 1);
    if (sign == 0 && d.more) sign = 1;
    if (sign < 0 || (sign == 0 && !(at & 1))) return at;
  }
  return c.hi;
}

std::uint64_t decimal(const number& t, format f)
{
  std::uint64_t w = 0;
  int taken = 0;
  bool more = false, fraction = false;
  long long power = t.exponent;
  for (const char* p = t.begin; p < t.end; ++p) {
    if (*p == '.') {
      fraction = true;
      continue;
    }
    auto v = static_cast<unsigned>(*p - '0');
    if (taken == 0 && v == 0) {
      power -= fraction;
    } else if (taken < 19) {
      w = w * 10 + v;
      ++taken;
      power -= fraction;
    } else {
      more |= v != 0;
      power += !fraction;
    }
  }
  if (w == 0) return 0;
  // Even 10^19 * 10^-343 lies below half the smallest subnormal, and
  // 1 * 10^309 above the largest double.
  if (power < minfive) return 0;
  if (power > maxfive) return infinityof(f);
  int q = static_cast<int>(power);
  candidates c = scaled(w, q, f);
  if (more) c.hi = scaled(w + 1, q, f).hi;
  return c.lo == c.hi ? c.lo : decide(t, c, f);
}

// Every bit of a hexadecimal significand counts: its first 16 significant
// digits as z, and whether a nonzero one follows.
std::uint64_t hexadecimal(const number& t, format f)
{
  std::uint64_t z = 0;
  int taken = 0;
  bool sticky = false, fraction = false;
  long long power = t.exponent;
  for (const char* p = t.begin; p < t.end; ++p) {
    if (*p == '.') {
      fraction = true;
      continue;
    }
    auto v = static_cast<unsigned>(hexvalue(*p));
    if (taken == 0 && v == 0) {
      power -= 4 * fraction;
    } else if (taken < 16) {
      z = z << 4 | v;
      ++taken;
      power -= 4 * fraction;
    } else {
      sticky |= v != 0;
      power += 4 * !fraction;
    }
  }
  if (z == 0) return 0;
  return pack(z, sticky, clamp(power), f);
}

std::uint64_t convert(const char* text, std::size_t length, format f)
{
  number t = split(text, text + length);
  std::uint64_t magnitude = t.hex ? hexadecimal(t, f) : decimal(t, f);
  return magnitude | static_cast<std::uint64_t>(t.negative) << (f.width - 1);
}

}  // namespace

double convert64(const char* text, std::size_t length)
{
  std::uint64_t u = convert(text, length, binary64);
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

float convert32(const char* text, std::size_t length)
{
  auto u = static_cast<std::uint32_t>(convert(text, length, binary32));
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

}  // namespace valueio
