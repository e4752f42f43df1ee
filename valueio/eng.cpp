// Engineering notation: a mantissa in [1, 1000) and an exponent that is a
// multiple of three.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "valueio/internal.h"
#include "valueio/valueio.h"

namespace valueio {
namespace {

// The longest form ahead of the trailing text: a sign, four integer digits,
// the point, nine decimals, " E" and a four-character exponent.
constexpr std::size_t maxform = 1 + 4 + 1 + 9 + 2 + 4;
static_assert(outsize > maxform + fmtsize, "engineering form too long");

// Scales x != 0 to a signed mantissa of its own type T and lowers *e to a
// multiple of three.  Each product is formed at extended precision and
// rounded once to T when it is stored.
template <class T>
T scaled(T x, int* e)
{
  T a = x >= 0 ? x : -x;
  int ex = static_cast<int>(std::floor(std::log10(static_cast<double>(a))));
  // 10^-ex leaves the double range below 1e-308 (subnormals); long double
  // holds it there.
  long double p = ex < -308 ? std::pow(10.0L, static_cast<long double>(-ex))
                            : static_cast<long double>(std::pow(10.0, static_cast<double>(-ex)));
  T m = static_cast<T>(static_cast<long double>(a) * p);
  while (!(ex % 3 == 0 && m >= 1)) {
    m = static_cast<T>(static_cast<long double>(m) * 10);
    --ex;
  }
  *e = ex;
  int sign = x > 0 ? 1 : -1;
  return static_cast<T>(sign * static_cast<long double>(m));
}

// The form "m E e" with the fewest exact decimals of the mantissa, as
// "%.*f E%d" prints it: the mantissa's digits fit 64 bits (below 10^13).
template <class T>
int form(char* out, std::size_t size, T x)
{
  int e;
  T m = scaled(x, &e);
  auto md = static_cast<double>(m);
  fixedr r;
  int n = decimals(md, sizeof m == sizeof(float), 'f', &r);
  std::size_t len = fixeddigits(out, size, md, n, r);
  if (len == 0 || len + 2 + 6 >= size) return -1;
  out[len++] = ' ';
  out[len++] = 'E';
  auto res = std::to_chars(out + len, out + size - 1, e);
  *res.ptr = '\0';
  return static_cast<int>(res.ptr - out);
}

}  // namespace

float scale(float x, int* e) { return scaled(x, e); }
double scale(double x, int* e) { return scaled(x, e); }

int eng(char* out, std::size_t size, const void* slot, std::int8_t t, const char* trail)
{
  double d = real(slot, t);
  if (std::isinf(d) || std::isnan(d)) return 0;
  int n;
  if (d == 0)  // no logarithm, and no tenfold step ever reaches 1
    n = std::snprintf(out, size, "0 E0");
  else if (t == 8)
    n = form(out, size, static_cast<float>(d));  // exact: d is a float
  else
    n = form(out, size, d);
  if (n < 0 || static_cast<std::size_t>(n) >= size) return -1;
  return append(out, size, trail) ? 1 : -1;
}

}  // namespace valueio
