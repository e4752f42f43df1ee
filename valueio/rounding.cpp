// SPDX-License-Identifier: MIT
// The decimal rounding that printf applies to a double, computed exactly in
// integers: no text is printed or read.
#include "valueio/rounding.h"
#include "valueio/tens.h"
#include "valueio/u128.h"

namespace valueio {
namespace {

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
    // n < 2^116 here; the shifted value must stay below 2^128.  This keeps
    // it below 2^127, which changes no digit: where it refuses, the callers
    // take their other exact path.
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

}  // namespace valueio
