// SPDX-License-Identifier: MIT
// The decimal rounding that printf applies to a double, computed exactly in
// integers: no text is printed or read.
#include <cmath>
#include <cstring>

#include "valueio/internal.h"
#include "valueio/u128.h"
#include "valueio/whole.h"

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

std::uint64_t putdigits(char* end, std::uint64_t x, int n)
{
  static constexpr char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // Eight digits at a time split in halves and then in pairs, each split
  // independent of the others, rather than a chain of divisions by 100
  // that each waits on the last.
  for (; n >= 8; n -= 8) {
    std::uint64_t q = x / 100000000;
    auto r = static_cast<std::uint32_t>(x - q * 100000000);
    std::size_t hi = r / 10000, lo = r - hi * 10000;
    std::size_t h1 = hi / 100, l1 = lo / 100;
    end -= 8;
    std::memcpy(end, pairs + h1 * 2, 2);
    std::memcpy(end + 2, pairs + (hi - h1 * 100) * 2, 2);
    std::memcpy(end + 4, pairs + l1 * 2, 2);
    std::memcpy(end + 6, pairs + (lo - l1 * 100) * 2, 2);
    x = q;
  }
  for (; n >= 2; n -= 2) {
    std::memcpy(end -= 2, pairs + x % 100 * 2, 2);
    x /= 100;
  }
  if (n) {
    *--end = static_cast<char>('0' + x % 10);
    x /= 10;
  }
  return x;
}

std::size_t fixeddigits(char* out, std::size_t size, double v, int n, const fixedr& known,
                        bool commas)
{
  if (!std::isfinite(v) || n < 0) return 0;
  std::uint64_t r = known.r;
  bool exact;
  if (!known.known) {
    // A whole number's digits may leave 64 bits, and its decimals are
    // zeros however many there are.
    binary b = split(std::fabs(v));
    if (n > maxpow5 || !rounded(b, n, &r, &exact))
      return wholedigits(out, size, b, std::signbit(v), n, commas);
  } else if (n > maxpow5) {
    return 0;
  }
  // A sign, the integer digits (at least one) with their commas, and the
  // point and n decimals.
  int len = r ? digitsof(r) : 1;
  int whole = len > n ? len - n : 1, groups = commas ? (whole - 1) / 3 : 0;
  bool minus = std::signbit(v);
  std::size_t need = minus + static_cast<std::size_t>(whole + groups) + (n ? 1 + n : 0);
  if (need >= size) return 0;
  return putfixed(out, minus, r, n, commas);
}

}  // namespace valueio
