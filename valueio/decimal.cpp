// SPDX-License-Identifier: MIT
// The decimal rounding that printf applies to a double, computed exactly in
// integers: no text is printed or read.
#include <charconv>
#include <cmath>
#include <cstring>

#include "valueio/internal.h"
#include "valueio/u128.h"

namespace valueio {
namespace {

// 5^27 is the largest power of five below 2^63.
constexpr int maxpow5 = 27;

template <class T, int N>
struct powers {
  T p[N + 1];
  constexpr explicit powers(T base) : p{}
  {
    p[0] = 1;
    for (int i = 1; i <= N; ++i) p[i] = p[i - 1] * base;
  }
};

constexpr powers<std::uint64_t, maxpow5> pow5(5);
constexpr powers<u128, maxexact10> pow10(10);

}  // namespace

binary split(double a)
{
  std::uint64_t u;
  std::memcpy(&u, &a, sizeof u);
  std::uint64_t frac = u & ((std::uint64_t{1} << 52) - 1);
  int exp = static_cast<int>((u >> 52) & 0x7ff);
  // A subnormal has no hidden bit and the exponent of the smallest normal.
  if (exp == 0) return {frac, -1074};
  return {frac | std::uint64_t{1} << 52, exp - 1075};
}

bool rounded(binary b, int q, std::uint64_t* r, bool* exact)
{
  // b * 10^q = n * 2^e / d: the power of five joins the mantissa, the power
  // of two the exponent; a negative q divides.
  if (q > maxpow5 || q < -maxexact10) return false;
  u128 n = b.m, d = 1;
  int e = b.e;
  if (q >= 0) {
    n *= pow5.p[q];
    e += q;
  } else {
    d = pow10.p[-q];
  }
  if (e >= 0) {
    // n < 2^116 here; the shifted value must stay below 2^128.
    if (e > 127 - bits(n)) return false;
    n <<= e;
  } else if (d == 1) {
    int s = -e;
    if (s >= 128) {
      // n < 2^116 is far below half of 2^s: the value rounds to 0.
      *r = 0;
      *exact = n == 0;
      return true;
    }
    bool lossless;
    u128 whole = halfeven(n, s, &lossless);
    if (whole >> 64) return false;
    *r = static_cast<std::uint64_t>(whole);
    *exact = lossless;
    return true;
  } else {
    if (-e > 126 - bits(d)) return false;
    d <<= -e;
  }
  u128 whole = n / d, rest = n % d;
  // rest < d < 2^127, so 2 * rest does not overflow.
  if (2 * rest > d || (2 * rest == d && (whole & 1))) ++whole;
  if (whole >> 64) return false;
  *r = static_cast<std::uint64_t>(whole);
  *exact = rest == 0;
  return true;
}

std::size_t fixeddigits(char* out, std::size_t size, double v, int n, const fixedr& known)
{
  if (!std::isfinite(v) || n < 0 || n > maxpow5) return 0;
  std::uint64_t r = known.r;
  bool exact;
  if (!known.known && !rounded(split(std::fabs(v)), n, &r, &exact)) return 0;
  // A sign, 20 digits, a point and up to 27 decimals, with leading zeros.
  char digits[24];
  auto res = std::to_chars(digits, digits + sizeof digits, r);
  auto len = static_cast<std::size_t>(res.ptr - digits);
  auto whole = len > static_cast<std::size_t>(n) ? len - n : 0;  // integer digits in r
  std::size_t need = std::signbit(v) + (whole ? whole : 1) + (n ? 1 + n : 0);
  if (need >= size) return 0;
  char* p = out;
  if (std::signbit(v)) *p++ = '-';
  if (whole) {
    std::memcpy(p, digits, whole);
    p += whole;
  } else {
    *p++ = '0';
  }
  if (n) {
    *p++ = '.';
    for (std::size_t z = len; z < static_cast<std::size_t>(n); ++z) *p++ = '0';
    std::memcpy(p, digits + whole, len - whole);
    p += len - whole;
  }
  *p = '\0';
  return static_cast<std::size_t>(p - out);
}

}  // namespace valueio
