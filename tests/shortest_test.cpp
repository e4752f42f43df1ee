// SPDX-License-Identifier: MIT
// The shortest round-trip digit count, against std::to_chars(double), the
// C++ runtime's shortest text, which the library no longer calls: a table
// of values whose texts are known, every power of two and of ten with its
// neighbours, and a seeded sweep of bit patterns, most of them at 2^53 and
// beyond, where the decimals consult the count.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "modes.h"
#include "valueio/shortest.h"

namespace {

using valueio::shortestdigits;

// The significant digits of to_chars's shortest scientific text of a.
int reference(double a)
{
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  int digits = 0;
  for (const char* s = buf; s < res.ptr && *s != 'e'; ++s) digits += *s >= '0' && *s <= '9';
  return digits;
}

double frombits(std::uint64_t u)
{
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

#ifdef UNGULA_EMULATED
constexpr int sweep = 100000;
#else
constexpr int sweep = 1000000;
#endif

struct known {
  double a;
  int digits;
  const char* why;
};

const known table[] = {
    {1.0, 1, "one digit"},
    {0.1, 1, "not exact in binary, yet one digit reads back"},
    {1.0 / 3, 16, "sixteen threes"},
    {0.1 + 0.2, 17, "0.30000000000000004"},
    {0x1p53, 16, "the first double the decimals send here"},
    {0x1p53 + 2, 16, "its neighbour above"},
    {0x1p54, 17, "a power of two: its gap below is half the one above"},
    {0x1p60, 16, "1.152921504606847e+18"},
    {0x1p64, 17, "1.8446744073709552e+19"},
    {4.35e15, 3, "a short whole number below 2^53"},
    {1e21, 1, "a power of ten beyond 2^53"},
    {1e22, 1, "the last power of ten that is exact"},
    {1e23, 1, "not exact; its nearest double reads back from 1e23"},
    {123456789012345678.0, 17, "1.2345678901234568e+17"},
    {0x1p1023, 15, "8.98846567431158e+307"},
    {DBL_MAX, 17, "1.7976931348623157e+308"},
    {DBL_MIN, 17, "2.2250738585072014e-308, the least normal"},
    {std::nextafter(DBL_MIN, 0.0), 16, "the greatest subnormal"},
    {0x1p-1074, 1, "the least subnormal: 5e-324"},
    {0x1p-1073, 1, "1e-323"},
    {0x1p-1074 * 3, 2, "1.5e-323"},
    {-0x1p54, 17, "the sign does not count"},
    {-1e23, 1, "nor here"},
};

TEST(Shortest, KnownTexts)
{
  for (const auto& k : table) {
    SCOPED_TRACE(k.why);
    EXPECT_EQ(shortestdigits(k.a), k.digits) << k.a;
    EXPECT_EQ(reference(k.a), k.digits) << k.a;
  }
}

// Powers of two have the narrower gap below them; powers of ten and their
// neighbours have the shortest texts and those one digit longer.
TEST(Shortest, PowersAndTheirNeighbours)
{
  for (int e = -1074; e <= 1023; ++e) {
    double a = std::ldexp(1.0, e);
    for (double b : {std::nextafter(a, 0.0), a, std::nextafter(a, HUGE_VAL)}) {
      if (b == 0 || std::isinf(b)) continue;
      ASSERT_EQ(shortestdigits(b), reference(b)) << b;
    }
  }
  for (int e = -323; e <= 308; ++e) {
    double a = std::pow(10.0, e);
    double b = a;
    for (int i = 0; i < 3; ++i) b = std::nextafter(b, 0.0);
    for (int i = 0; i < 7; ++i, b = std::nextafter(b, HUGE_VAL)) {
      if (b == 0 || std::isinf(b)) continue;
      ASSERT_EQ(shortestdigits(b), reference(b)) << b;
    }
  }
}

// Random bit patterns: three in four from 2^53 to DBL_MAX, the rest any
// finite double of either sign, and with each a value of few digits scaled there.
TEST(Shortest, SeededSweep)
{
  std::mt19937_64 gen(22);
  const std::uint64_t from = 0x4340000000000000;  // 2^53
  const std::uint64_t to = 0x7fefffffffffffff;    // DBL_MAX
  for (int i = 0; i < sweep; ++i) {
    std::uint64_t u = gen();
    double a = i % 4 ? frombits(from + u % (to - from + 1)) : frombits(u);
    if (!std::isfinite(a) || a == 0) continue;
    ASSERT_EQ(shortestdigits(a), reference(a)) << a;
    double few =
        static_cast<double>(gen() % 100000) * std::pow(10.0, static_cast<int>(gen() % 300));
    if (!std::isfinite(few) || few == 0) continue;
    ASSERT_EQ(shortestdigits(few), reference(few)) << few;
  }
}

// Decided on the bits: the same count under every rounding mode that the
// target names.
TEST(Shortest, AnyRoundingMode)
{
  std::mt19937_64 gen(53);
  for (int i = 0; i < sweep / 10; ++i) {
    double a = frombits(0x4340000000000000 + gen() % 0x3caf'ffff'ffff'ffff);
    int want = reference(a);
    for (int mode : roundingmodes) {
      ASSERT_EQ(std::fesetround(mode), 0);
      int got = shortestdigits(a);
      std::fesetround(FE_TONEAREST);
      ASSERT_EQ(got, want) << a << " in mode " << mode;
    }
  }
}

}  // namespace
