// SPDX-License-Identifier: MIT
// Engineering notation: a mantissa in [1, 1000) and an exponent that is a
// multiple of three.
#include <cmath>
#include <cstring>
#include <limits>

#include "valueio/internal.h"
#include "valueio/u128.h"
#include "valueio/valueio.h"

namespace valueio {
namespace {

// The longest form ahead of the trailing text: a sign, four integer digits,
// the point, nine decimals, " E" and a four-character exponent.
constexpr std::size_t maxform = 1 + 4 + 1 + 9 + 2 + 4;
static_assert(outsize > maxform + fmtsize, "engineering form too long");

// The decimal exponent of a > 0 as floor(log10(a)) gives it: an estimate
// from the binary exponent (log10(2) is about 1233 / 4096), then the
// thresholds on either side.
int decade(double a)
{
  binary b = split(a);
  int k = (b.e + bits64(b.m) - 1) * 1233 / 4096;
  auto row = [](int j) { return tenpowers[j - tenlowest]; };
  while (k < tenhighest && a >= row(k + 1).at) ++k;
  while (k > tenlowest && a < row(k).at) --k;
  return k;
}

// n * 2^e rounded half to even to at most 64 significant bits.
std::uint64_t round64(u128 n, int* e)
{
  int s = bits(n) - 64;
  if (s <= 0) return static_cast<std::uint64_t>(n);
  bool exact;
  u128 whole = halfeven(n, s, &exact);
  if (bits(whole) > 64) {  // rounded up to 2^64: one bit fewer, exactly
    whole = whole >> 1;
    ++s;
  }
  *e += s;
  return static_cast<std::uint64_t>(whole);
}

// n * 2^e rounded half to even to at most keep significant bits, keep < 64.
std::uint64_t roundto(std::uint64_t n, int* e, int keep)
{
  int s = bits64(n) - keep;
  if (s <= 0) return n;
  std::uint64_t whole = n >> s, rest = n & ((std::uint64_t{1} << s) - 1),
                half = std::uint64_t{1} << (s - 1);
  if (rest > half || (rest == half && (whole & 1))) ++whole;
  if (bits64(whole) > keep) {  // rounded up to 2^keep
    whole >>= 1;
    ++s;
  }
  *e += s;
  return whole;
}

// a * 10^-k for a > 0 of type T with decimal exponent k, as a product
// formed at extended precision and stored in T: the exact product rounded
// to a 64-bit significand, then to T's.
template <class T>
T product(T a, int k)
{
  const tenpower& p = tenpowers[k - tenlowest];
  binary b = split(static_cast<double>(a));
  int e = b.e + p.e;
  std::uint64_t n = roundto(round64(mul(b.m, p.m), &e), &e, std::numeric_limits<T>::digits);
  // Below 2^53, exact as a double; the mantissa is near 1 to 10, so the
  // power of two scales it exactly too.
  return static_cast<T>(static_cast<double>(n) * twoto(e));
}

// m * 10 rounded to nearest in T, whatever rounding mode the caller has
// set: the exact product, m's significand times 10, rounded half to even
// to T's bits.  m is normal, near 0.1 to 1000.
template <class T>
T tenfold(T m)
{
  binary b = split(static_cast<double>(m));
  int e = b.e;
  std::uint64_t n = roundto(b.m * 10, &e, std::numeric_limits<T>::digits);
  return static_cast<T>(static_cast<double>(n) * twoto(e));
}

// Scales x != 0 to a signed mantissa of its own type T and lowers *e to a
// multiple of three.  A tenfold step's exact product has at most 57
// significant bits, which a 64-bit significand holds: it is rounded once,
// as T's own multiplication rounds it.
template <class T>
T scaled(T x, int* e)
{
  T a = x >= 0 ? x : -x;
  int ex = decade(static_cast<double>(a));
  T m = product(a, ex);
  while (!(ex % 3 == 0 && m >= 1)) {
    m = tenfold(m);
    --ex;
  }
  *e = ex;
  return x > 0 ? m : -m;
}

// The form "m E e" with the fewest exact decimals of the mantissa, as
// "%.*f E%d" prints it: the mantissa's digits fit 64 bits (below 10^13).
// Its length, or -1 where it does not fit.
template <class T>
long form(char* out, std::size_t size, T x)
{
  int e;
  T m = scaled(x, &e);
  auto md = static_cast<double>(m);
  fixedr r;
  int n = decimals(md, sizeof m == sizeof(float), 'f', &r);
  std::size_t len = fixeddigits(out, size, md, n, r);
  // " E", a sign and three digits at most.
  if (len == 0 || len + 2 + 4 >= size) return -1;
  out[len++] = ' ';
  out[len++] = 'E';
  if (e < 0) out[len++] = '-';
  auto u = static_cast<std::uint64_t>(e < 0 ? -e : e);
  int digits = digitsof(u ? u : 1);
  putdigits(out + len + digits, u, digits);
  len += static_cast<std::size_t>(digits);
  out[len] = '\0';
  return static_cast<long>(len);
}

}  // namespace

float scale(float x, int* e) { return scaled(x, e); }
double scale(double x, int* e) { return scaled(x, e); }

long eng(char* out, std::size_t size, const void* slot, std::int8_t t, const char* trail)
{
  double d = real(slot, t);
  if (std::isinf(d) || std::isnan(d)) return 0;
  long n;
  if (d == 0) {  // no logarithm, and no tenfold step ever reaches 1
    if (size <= 4) return -1;
    std::memcpy(out, "0 E0", 5);
    n = 4;
  } else if (t == 8) {
    n = form(out, size, static_cast<float>(d));  // exact: d is a float
  } else {
    n = form(out, size, d);
  }
  if (n < 0) return -1;
  return extend(out, static_cast<std::size_t>(n), size, trail);
}

}  // namespace valueio
