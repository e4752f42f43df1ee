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

constexpr std::uint64_t infinityof(const format& f)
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

// z / 2^k rounded to nearest, ties to even, for 0 < k < 128, where sticky
// tells that something nonzero lies below z's last bit; *near, whether
// the bits below the result's last lie within 8 of a halfway point.
// Inline, so that a normal result's constant k makes constant shifts.
[[gnu::always_inline]] inline std::uint64_t rounded(u128 z, bool sticky, int k, bool* near)
{
  u128 whole = z >> k, rest = z - (whole << k), half = u128{1} << (k - 1);
  auto a = static_cast<std::uint64_t>(whole);
  if (rest > half || (rest == half && (sticky || (a & 1)))) ++a;
  *near = (rest > half ? rest - half : half - rest) <= 8;
  return a;
}

// The bits of (z + d) * 2^e rounded to nearest, ties to even, where z != 0,
// and d, in units of z's last bit, is 0 or, where sticky is set, lies in
// (0, 1).  z is first set to 128 bits, and at least 75 bits lie below the
// result's last, while z holds at least 61 significant bits wherever
// sticky is set: so sticky only ever breaks a tie.  A subnormal has the
// exponent field 0; a rounding that carries out of the fraction adds one
// to the field, as the bits' sum shows, up to the infinity's bits.
// *close, where given, tells whether the bits below the result's last lie
// within 8 units of z at 128 bits of a halfway point (or the value near
// the smallest subnormal's half): only then can z + 1 or z - 1, at most 2
// of those units away and a sticky unit more, round otherwise, for the
// rounding is monotonic and changes only at a halfway point.
template <const format& f>
std::uint64_t pack(u128 z, bool sticky, int e, bool* close = nullptr)
{
  int shift = 128 - bits(z);
  z = z << shift;
  e -= shift;
  int top = 127 + e;  // the value lies in [2^top, 2^(top + 1))
  bool near = false;
  std::uint64_t bits = infinityof(f);
  if (top >= f.emin && top <= f.emax) {
    // A normal result: the same bits below its last whatever e is.
    bits = (static_cast<std::uint64_t>(top - f.emin) << f.mbits) +
           rounded(z, sticky, 127 - f.mbits, &near);
  } else if (top < f.emin) {
    int k = f.emin - f.mbits - e;  // bits below the result's last
    near = k >= 128;
    if (k > 128)
      bits = 0;  // below a quarter of the smallest subnormal
    else if (k == 128)
      bits = z != u128{1} << 127 || sticky;  // from half of it, a tie at half
    else
      bits = rounded(z, sticky, k, &near);
  }
  if (close) *close = near;
  return bits;
}

// What w * 10^q may round to, for w != 0 and minfive <= q <= maxfive: the
// bits from the lowest and the highest value that the product of w by the
// table's power can stand for.
struct candidates {
  std::uint64_t lo, hi;
};

template <const format& f>
candidates scaled(std::uint64_t w, int q)
{
  int lz = __builtin_clzll(w);
  const fivepower& p = fivepowers[q - minfive];
  // (w << lz) * p as 192 bits: z above 2^64, and whether the rest is 0.
  u128 low = mul(w << lz, p.lo);
  u128 z = mul(w << lz, p.hi) + (low >> 64);
  bool sticky = static_cast<std::uint64_t>(low) != 0;
  int e = 64 + q + log2five(q) - 127 - lz;
  bool close;
  std::uint64_t at = pack<f>(z, sticky, e, &close);
  // p is exact, rounded up or rounded down: the true product is the one
  // computed, or lies less than w < 2^64 below or above it.
  if ((q >= 0 && q <= exactfive) || !close) return {at, at};
  if (q < 0) return {pack<f>(z - 1, sticky, e), at};
  u128 up = z + 1;  // 2^128 where z has all bits set
  return {at, up ? pack<f>(up, sticky, e) : pack<f>(u128{1} << 127, sticky, e + 1)};
}

template <unsigned radix>
unsigned digitvalue(char c)
{
  if (radix == 10) return static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
  return hexvalue(c);
}

// A number's text: its sign, the significand's digits and point
// [begin, end) with the first significant digits that 64 bits hold (19
// decimal, 16 hexadecimal ones), the power of the radix of the last of
// them, and whether a nonzero digit follows them; and the exponent, 0
// where there is none or its letter or sign has no digit behind it,
// saturated far beyond any that can matter.
struct number {
  bool negative = false, hex = false;
  const char* begin = nullptr;
  const char* end = nullptr;
  std::uint64_t digits = 0;
  long long power = 0;
  bool more = false;
  long long exponent = 0;
};

template <unsigned radix>
const char* significand(const char* p, const char* end, number* n)
{
  constexpr int most = radix == 10 ? 19 : 16;
  int taken = 0;
  while (p < end && *p == '0') ++p;
  for (unsigned v; p < end && (v = digitvalue<radix>(*p)) < radix; ++p) {
    if (taken < most) {
      n->digits = n->digits * radix + v;
      ++taken;
    } else {
      n->more |= v != 0;
      ++n->power;
    }
  }
  if (p == end || *p != '.') return p;
  ++p;
  if (taken == 0)
    for (; p < end && *p == '0'; ++p) --n->power;
  for (unsigned v; p < end && (v = digitvalue<radix>(*p)) < radix; ++p) {
    if (taken < most) {
      n->digits = n->digits * radix + v;
      ++taken;
      --n->power;
    } else {
      n->more |= v != 0;
    }
  }
  return p;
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
  p = n.hex ? significand<16>(p, end, &n) : significand<10>(p, end, &n);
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
template <const format& f>
std::uint64_t decide(const number& t, candidates c)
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

template <const format& f>
std::uint64_t decimal(const number& t)
{
  if (t.digits == 0) return 0;
  // Even 10^19 * 10^-343 lies below half the smallest subnormal, and
  // 1 * 10^309 above the largest double.
  long long power = t.power + t.exponent;
  if (power < minfive) return 0;
  if (power > maxfive) return infinityof(f);
  // A whole number of up to 19 digits is its own significand.
  if (power == 0 && !t.more) return pack<f>(t.digits, false, 0);
  int q = static_cast<int>(power);
  candidates c = scaled<f>(t.digits, q);
  if (t.more) c.hi = scaled<f>(t.digits + 1, q).hi;
  return c.lo == c.hi ? c.lo : decide<f>(t, c);
}

// Every bit of a hexadecimal significand counts: its first 16 significant
// digits, and whether a nonzero one follows.
template <const format& f>
std::uint64_t hexadecimal(const number& t)
{
  if (t.digits == 0) return 0;
  return pack<f>(t.digits, t.more, clamp(4 * t.power + t.exponent));
}

template <const format& f>
std::uint64_t convert(const char* text, std::size_t length)
{
  number t = split(text, text + length);
  std::uint64_t magnitude = t.hex ? hexadecimal<f>(t) : decimal<f>(t);
  return magnitude | static_cast<std::uint64_t>(t.negative) << (f.width - 1);
}

}  // namespace

int comparedecimal(const char* digits, std::size_t n, long long x, std::uint64_t m, long long y)
{
  number t;
  t.begin = digits;
  t.end = digits + n;
  t.exponent = x;
  return comparehalf(readdigits(t), m, y);
}

double convert64(const char* text, std::size_t length)
{
  std::uint64_t u = convert<binary64>(text, length);
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

float convert32(const char* text, std::size_t length)
{
  auto u = static_cast<std::uint32_t>(convert<binary32>(text, length));
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

}  // namespace valueio
