// SPDX-License-Identifier: MIT
// Prints valueio/fivepowers.cpp: for q from -342 to 308, the first 128
// bits of 5^q, as fives.h describes them, from exact big integers of
// 32-bit limbs.  Plain integer arithmetic, the same everywhere:
//   mkfivepowers > valueio/fivepowers.cpp
// It stops with an error, and prints no more, where a power's length
// disagrees with log2five() or its bits overflow 128.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fives.h"

namespace {

using big = std::vector<std::uint32_t>;  // least significant limb first

int length(const big& b)
{
  int n = static_cast<int>(b.size());
  while (n > 0 && b[static_cast<std::size_t>(n - 1)] == 0) --n;
  if (n == 0) return 0;
  return 32 * (n - 1) + 32 - __builtin_clz(b[static_cast<std::size_t>(n - 1)]);
}

bool bit(const big& b, int i)
{
  auto limb = static_cast<std::size_t>(i / 32);
  return limb < b.size() && (b[limb] >> (i % 32) & 1);
}

big times5(big b)
{
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : b) {
    std::uint64_t x = std::uint64_t{limb} * 5 + carry;
    limb = static_cast<std::uint32_t>(x);
    carry = x >> 32;
  }
  if (carry) b.push_back(static_cast<std::uint32_t>(carry));
  return b;
}

big twice(big b)
{
  std::uint32_t carry = 0;
  for (std::uint32_t& limb : b) {
    std::uint32_t next = limb >> 31;
    limb = limb << 1 | carry;
    carry = next;
  }
  if (carry) b.push_back(carry);
  return b;
}

bool atleast(const big& a, const big& b)
{
  for (std::size_t i = a.size() > b.size() ? a.size() : b.size(); i-- > 0;) {
    std::uint32_t x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
    if (x != y) return x > y;
  }
  return true;
}

big minus(big a, const big& b)
{
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t x = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
    borrow = x < 0;
    a[i] = static_cast<std::uint32_t>(x + (borrow << 32));
  }
  return a;
}

struct bits128 {
  std::uint64_t hi = 0, lo = 0;
  void push(bool b)
  {
    hi = hi << 1 | lo >> 63;
    lo = lo << 1 | b;
  }
};

void fail(const char* what, int q)
{
  (void)std::fprintf(stderr, "mkfivepowers: %s at q = %d\n", what, q);
  std::exit(1);
}

}  // namespace

int main()
{
  using valueio::maxfive;
  using valueio::minfive;
  // 5^n for n from 0 to the larger of -minfive and maxfive.
  std::vector<big> powers{big{1}};
  for (int n = 1; n <= (-minfive > maxfive ? -minfive : maxfive); ++n)
    powers.push_back(times5(powers.back()));
  if (length(powers[valueio::exactfive]) > 128 || length(powers[valueio::exactfive + 1]) <= 128)
    fail("the exact powers end elsewhere", valueio::exactfive);

  std::puts("// SPDX-License-Identifier: MIT");
  std::puts("// Made by valueio/mkfivepowers.cpp; do not edit.");
  std::puts("// clang-format off");
  std::puts("#include \"valueio/fives.h\"");
  std::puts("");
  std::puts("namespace valueio {");
  std::puts("");
  std::printf("const fivepower fivepowers[%d] = {\n", maxfive - minfive + 1);
  for (int q = minfive; q <= maxfive; ++q) {
    const big& p = powers[static_cast<std::size_t>(q < 0 ? -q : q)];
    int b = length(p);
    bits128 r;
    if (q >= 0) {
      // The first 128 bits, rounded down; zeros behind a shorter power.
      if (valueio::log2five(q) != b - 1) fail("log2five is wrong", q);
      for (int i = b - 1; i >= b - 128; --i) r.push(i >= 0 && bit(p, i));
    } else {
      // 2^(b + 127) / 5^-q, one quotient bit a step, rounded up.
      if (valueio::log2five(q) != -b) fail("log2five is wrong", q);
      big rest{1};
      for (int i = 0; i < b - 1; ++i) rest = twice(rest);
      for (int i = 0; i < 128; ++i) {
        rest = twice(rest);
        bool one = atleast(rest, p);
        if (one) rest = minus(rest, p);
        r.push(one);
      }
      if (!(r.hi >> 63)) fail("the quotient is short", q);
      if (++r.lo == 0 && ++r.hi == 0) fail("the quotient overflows", q);
    }
    std::printf("    {0x%016llxu, 0x%016llxu},  // 5^%d\n",
                static_cast<unsigned long long>(r.hi),
                static_cast<unsigned long long>(r.lo),
                q);
  }
  std::puts("};");
  std::puts("");
  std::puts("}  // namespace valueio");
}
