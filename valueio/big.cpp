// SPDX-License-Identifier: MIT
// Unsigned big integers in a fixed array: the few operations that an
// exact comparison of a decimal number with a binary one needs.
#include "valueio/big.h"

namespace valueio {
namespace {

long long bitlength(const big& b)
{
  return b.n ? 32LL * (b.n - 1) + 32 - __builtin_clz(b.limb[b.n - 1]) : 0;
}

// b = b * 2^s, where the result fits the limbs.
void shiftup(big& b, long long s)
{
  int limbs = static_cast<int>(s / 32), bitshift = static_cast<int>(s % 32);
  int n = b.n + limbs + 1 > biglimbs ? biglimbs : b.n + limbs + 1;
  // From the top down, so that each limb is read before it is written.
  for (int i = n - 1; i >= 0; --i) {
    int from = i - limbs;
    std::uint64_t hi = from >= 0 && from < b.n ? b.limb[from] : 0;
    std::uint64_t lo = from >= 1 && from - 1 < b.n ? b.limb[from - 1] : 0;
    b.limb[i] = static_cast<std::uint32_t>(((hi << 32 | lo) << bitshift) >> 32);
  }
  b.n = n;
  while (b.n > 0 && b.limb[b.n - 1] == 0) --b.n;
}

}  // namespace

void muladd(big& b, std::uint32_t m, std::uint32_t add)
{
  std::uint64_t carry = add;
  for (int i = 0; i < b.n; ++i) {
    std::uint64_t x = std::uint64_t{b.limb[i]} * m + carry;
    b.limb[i] = static_cast<std::uint32_t>(x);
    carry = x >> 32;
  }
  if (carry && b.n < biglimbs) b.limb[b.n++] = static_cast<std::uint32_t>(carry);
  while (b.n > 0 && b.limb[b.n - 1] == 0) --b.n;
}

void timesfive(big& b, long long x)
{
  // Thirteen fives a step: 5^13 < 2^32.
  constexpr std::uint32_t five13 = 1220703125;
  for (; x >= 13; x -= 13) muladd(b, five13, 0);
  std::uint32_t rest = 1;
  for (; x > 0; --x) rest *= 5;
  muladd(b, rest, 0);
}

int compare(big a, long long s, const big& b)
{
  if (s < 0) {
    big c = b;
    return -compare(c, -s, a);
  }
  long long la = a.n ? bitlength(a) + s : 0, lb = bitlength(b);
  if (la != lb) return la < lb ? -1 : 1;
  if (!a.n) return 0;
  shiftup(a, s);
  for (int i = a.n - 1; i >= 0; --i)
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  return 0;
}

}  // namespace valueio
