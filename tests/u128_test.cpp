// SPDX-License-Identifier: MIT
// The two-halves 128-bit arithmetic, which 32-bit targets use: against the
// compiler's own unsigned __int128 where it has one, and everywhere
// against identities that hold of any correct division and product.
#include <gtest/gtest.h>

#include <random>

#include "valueio/u128.h"

namespace {

using valueio::u128h;

// Operands of every size: random bits cut to a random length, so that
// small divisors, equal lengths and top bits all occur.
u128h operand(std::mt19937_64& gen)
{
  u128h x{gen(), gen()};
  int keep = static_cast<int>(gen() % 129);
  return keep == 128 ? x : keep == 0 ? u128h{} : x >> (128 - keep);
}

TEST(Halves, DivisionAndProductAgree)
{
  std::mt19937_64 gen(128);
  for (int i = 0; i < 200000; ++i) {
    u128h n = operand(gen), d = operand(gen);
    if (!d) d = 1;
    u128h q = n / d, r = n % d;
    ASSERT_TRUE(r < d);
    ASSERT_TRUE(q * d + r == n) << std::hex << n.hi << ":" << n.lo << " / " << d.hi << ":" << d.lo;
    std::uint64_t a = gen() >> (gen() % 64), b = gen() >> (gen() % 64);
    u128h p = valueio::mulh(a, b);
    if (a) {
      ASSERT_TRUE(p / a == b);
      ASSERT_FALSE(p % a);
    }
  }
}

TEST(Halves, BitsAndShifts)
{
  EXPECT_EQ(bits(u128h{}), 0);
  EXPECT_EQ(bits(u128h{1}), 1);
  EXPECT_EQ(bits(u128h{1, 0}), 65);
  EXPECT_EQ(bits(u128h{~0ull, ~0ull}), 128);
  for (int s = 0; s < 128; ++s) {
    u128h one = u128h{1} << s;
    EXPECT_EQ(bits(one), s + 1) << s;
    EXPECT_TRUE((one >> s) == 1) << s;
  }
}

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 native;

native wide(u128h x) { return static_cast<native>(x.hi) << 64 | x.lo; }

TEST(Halves, AsTheCompilersOwn)
{
  std::mt19937_64 gen(64);
  for (int i = 0; i < 200000; ++i) {
    u128h a = operand(gen), b = operand(gen);
    native x = wide(a), y = wide(b);
    int s = static_cast<int>(gen() % 128);
    ASSERT_EQ(wide(a + b), x + y);
    ASSERT_EQ(wide(a - b), x - y);
    ASSERT_EQ(wide(a * b), x * y);
    ASSERT_EQ(wide(a << s), x << s);
    ASSERT_EQ(wide(a >> s), x >> s);
    ASSERT_EQ(a < b, x < y);
    ASSERT_EQ(bits(a), valueio::bits(x));
    if (y) {
      ASSERT_EQ(wide(a / b), x / y);
      ASSERT_EQ(wide(a % b), x % y);
    }
    ASSERT_EQ(wide(valueio::mulh(a.lo, b.lo)), static_cast<native>(a.lo) * b.lo);
  }
}
#endif

}  // namespace
