// SPDX-License-Identifier: MIT
// The bits of m * 2^y correctly rounded, from m's 32-bit limbs a bit at a
// time, as the definition says it: the reference for hexadecimal numbers
// among the subnormals, where glibc 2.36's reading is wrong (below).
// Shared by tests/convert_test.cpp and bench/exhaustive.cpp.
#ifndef UNGULA_TESTS_EXACTBITS_H
#define UNGULA_TESTS_EXACTBITS_H

#include <cstdint>
#include <vector>

namespace exact {

// Least significant first.
using limbs = std::vector<std::uint32_t>;

inline void muladd(limbs& b, std::uint32_t m, std::uint32_t add)
{
  std::uint64_t carry = add;
  for (std::uint32_t& l : b) {
    std::uint64_t x = std::uint64_t{l} * m + carry;
    l = static_cast<std::uint32_t>(x);
    carry = x >> 32;
  }
  if (carry) b.push_back(static_cast<std::uint32_t>(carry));
}

inline bool bit(const limbs& m, long long i)
{
  auto limb = static_cast<std::size_t>(i / 32);
  return i >= 0 && limb < m.size() && (m[limb] >> (i % 32) & 1);
}

inline long long bitlength(const limbs& m)
{
  for (std::size_t n = m.size(); n > 0; --n)
    if (m[n - 1]) return 32LL * static_cast<long long>(n - 1) + 32 - __builtin_clz(m[n - 1]);
  return 0;
}

// The bits of m * 2^y rounded to nearest, ties to even, in a format of
// mbits fraction bits and the given exponent range, as the definition
// says it, a bit at a time: the reference for the hexadecimal texts whose
// value lies among the subnormals or near them.  There glibc 2.36 gives
// wrong bits for values exact in few bits, its reading of the
// hexadecimal text and of the exact decimal one alike: it takes the bits
// below the rounding bit as zero, so 0x07ccf289d17d926p-1077, whose last
// bits are 3/4 of a unit, reads as a tie (0x0.f99e513a2fb24p-1022, not
// 0x0.f99e513a2fb25p-1022).
inline std::uint64_t exactbits(const limbs& m, long long y, int mbits, int emin, int emax)
{
  long long length = bitlength(m);
  if (length == 0) return 0;
  long long top = length - 1 + y;
  std::uint64_t infinity = static_cast<std::uint64_t>(emax - emin + 2) << mbits;
  if (top > emax) return infinity;
  long long lead = top < emin ? emin : top;
  long long k = lead - mbits - y;  // the bits below the result's last
  std::uint64_t a = 0;
  for (int j = 0; j <= mbits; ++j) a |= std::uint64_t{bit(m, k + j)} << j;
  bool round = bit(m, k - 1), sticky = false;
  for (long long i = k - 2; i >= 0 && !sticky; --i) sticky = bit(m, i);
  if (round && (sticky || (a & 1))) ++a;
  return (static_cast<std::uint64_t>(lead - emin) << mbits) + a;
}

}  // namespace exact

#endif
