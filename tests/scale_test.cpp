// SPDX-License-Identifier: MIT
// The engineering form's mantissa and exponent, the same on every target:
// against the products at x87's extended precision where the target has
// it, and everywhere against a digest of those results made on x86-64.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>

#include "fnv.h"
#include "valueio/eng.h"

namespace {

// Every value the checks visit: random bit patterns of finite non-zero
// doubles and floats, and the doubles around every power of ten, where
// log10 and the powers decide the exponent and the last digits.
void visit(const std::function<void(double)>& dbl, const std::function<void(float)>& flt)
{
  std::mt19937_64 gen(20261223);
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t u = gen();
    double d;
    std::memcpy(&d, &u, sizeof d);
    if (std::isfinite(d) && d != 0) dbl(d);
  }
  for (int k = -323; k <= 308; ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", k);
    double d = std::strtod(text, nullptr);
    for (int i = 0; i < 40 && d > 0x1p-1074; ++i) d = std::nextafter(d, 0.0);
    for (int i = 0; i < 80; ++i, d = std::nextafter(d, INFINITY)) dbl(d);
  }
  // Near the smallest doubles, where the powers change from double to
  // extended precision.
  for (double d = 0x1p-1074; d < 1e-306; d = std::fmax(d * 1.0009765625, std::nextafter(d, 1.0)))
    dbl(d);
  for (int i = 0; i < 100000; ++i) {
    auto u = static_cast<std::uint32_t>(gen());
    float f;
    std::memcpy(&f, &u, sizeof f);
    if (std::isfinite(f) && f != 0) flt(f);
  }
}

// The digest of each mantissa and exponent.
struct digest : fnv {
  template <class T>
  void scaled(T x)
  {
    int e = 0;
    T m = valueio::scale(x, &e);
    std::uint64_t bits;
    if constexpr (sizeof m == 4) {
      std::uint32_t b;
      std::memcpy(&b, &m, sizeof b);
      bits = b;
    } else {
      std::memcpy(&bits, &m, sizeof bits);
    }
    word(bits);
    word(static_cast<std::uint64_t>(static_cast<std::int64_t>(e)));
  }
  // The eight bytes of w from the lowest, as x86-64 holds them in memory.
  void word(std::uint64_t w)
  {
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(w >> (8 * i));
    add(b, sizeof b);
  }
};

TEST(Scale, SameOnEveryTarget)
{
  digest d;
  visit([&](double x) { d.scaled(x); }, [&](float x) { d.scaled(x); });
  // Made on x86-64, where the results are those of x87 (see below).
  EXPECT_EQ(d.h, 0xcdeade0142e01bdau) << std::hex << d.h;
}

// x86-64 with glibc only: i386 has x87 too, but its glibc's pow differs
// from x86-64's in the last bit for 14 powers of ten in the double range
// (1e-307 among them), and MinGW's pow is not glibc's either; the digest
// above already holds both to x86-64's results.
#if LDBL_MANT_DIG == 64 && defined(__x86_64__) && defined(__GLIBC__)
// The mantissa as x87 forms it: log10 and floor for the exponent, pow for
// the power of ten (powl below 1e-308), each product in long double and
// rounded to T when it is stored.
template <class T>
T x87(T x, int* e)
{
  T a = x >= 0 ? x : -x;
  int ex = static_cast<int>(std::floor(std::log10(static_cast<double>(a))));
  long double p = ex < -308 ? std::pow(10.0L, static_cast<long double>(-ex))
                            : static_cast<long double>(std::pow(10.0, static_cast<double>(-ex)));
  auto m = static_cast<T>(static_cast<long double>(a) * p);
  while (!(ex % 3 == 0 && m >= 1)) {
    m = static_cast<T>(static_cast<long double>(m) * 10);
    --ex;
  }
  *e = ex;
  return static_cast<T>((x > 0 ? 1 : -1) * static_cast<long double>(m));
}

template <class T>
void same(T x, int* wrong)
{
  int e = 0, xe = 0;
  T m = valueio::scale(x, &e), xm = x87(x, &xe);
  if ((m != xm || e != xe) && ++*wrong <= 10)
    ADD_FAILURE() << std::hexfloat << x << ": " << m << " E" << e << ", x87 " << xm << " E" << xe;
}

TEST(Scale, AsX87ProductsGive)
{
  int wrong = 0;
  visit([&](double x) { same(x, &wrong); }, [&](float x) { same(x, &wrong); });
  // And many more random doubles than the digest takes.
  std::mt19937_64 gen(7);
  for (int i = 0; i < 3000000; ++i) {
    std::uint64_t u = gen();
    double d;
    std::memcpy(&d, &u, sizeof d);
    if (std::isfinite(d) && d != 0) same(d, &wrong);
  }
  EXPECT_EQ(wrong, 0);
}
#endif

}  // namespace
