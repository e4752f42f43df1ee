// SPDX-License-Identifier: MIT
// The digits of a number's text (digits.cpp): "%.nf" written from digits
// at hand, or from the value rounded exactly in integers.
#ifndef VALUEIO_DIGITS_H
#define VALUEIO_DIGITS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include "valueio/ndec.h"
#include "valueio/rounding.h"
#include "valueio/tens.h"
#include "valueio/u128.h"

namespace valueio {

// "000" to "999", each with a NUL behind it, so that one copy of four
// bytes writes a group and the end of the text behind it; a copy of
// three writes the group alone.
struct quads {
  char t[1000][4];
  constexpr quads() : t{}
  {
    for (int i = 0; i < 1000; ++i) {
      t[i][0] = static_cast<char>('0' + i / 100);
      t[i][1] = static_cast<char>('0' + i / 10 % 10);
      t[i][2] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr quads fours;

// The text of a = n * 2^be, n a double's significand (2^52 <= n < 2^53),
// with nine decimals, where they are the fewest as ninedecimals() finds
// them in its first steps, in the same units (10^-9 and 2^s of them in the
// rest): where W = floor(a * 10^9) ends in 2 to 7, or in 1 or 8 with its
// rest beyond the band of its nearer end, no count of fewer decimals
// passes and the count is sure (W % 100 of 1 or 98 rounds to the same
// text at eight decimals and at seven, which the band decides alike), and
// the text is W rounded half to even.  For 2^-11 <= a < 1000 (s = -be from 32 to 63):
// its length, or 0 where this does not hold or a lies outside (the count
// is found as ninedecimals() finds it).  A short decimal with eight
// decimals or fewer has W = a * 10^9 exactly, ending in 0, so it is never
// taken here.  a < 1000 and W ending in 1 to 8 bound R below 10^12: one to
// three integer digits, which need no digit groups.  The digits come from
// tables, with no branch on their count, which comes at random.
inline std::size_t ninefast(char* out, bool minus, std::uint64_t n, int be)
{
  int s = -be;
  if (s < 32 || s > 63) return 0;
  u128 x = mul(n, tens[9]);
  std::uint64_t one = std::uint64_t{1} << s, rest = static_cast<std::uint64_t>(x) & (one - 1);
  auto w = static_cast<std::uint64_t>(x >> s);
  constexpr std::uint64_t band = ninedecimalsband;
  std::uint64_t last = w % 10;
  if (last == 0 || last == 9 || w >= 1000 * tens[9]) return 0;
  if ((last == 1 || last == 8) && (last == 1 ? rest : one - rest) <= band) return 0;
  std::uint64_t r = w + upward(w, rest, one / 2);
  std::uint64_t ip = r / tens[9], frac = r - ip * tens[9];
  int whole = 1 + (ip >= 10) + (ip >= 100);
  out[0] = '-';
  char* p = out + minus;
  const char* d = fours.t[ip] + 3 - whole;
  std::memcpy(p, d, 2);
  std::memcpy(p + whole - 1, d + whole - 1, 2);
  p += whole;
  *p++ = '.';
  auto f = static_cast<std::uint32_t>(frac);
  std::uint32_t hi = f / 1000000, lo = f - hi * 1000000, mid = lo / 1000;
  std::memcpy(p, fours.t[hi], 4);
  std::memcpy(p + 3, fours.t[mid], 4);
  std::memcpy(p + 6, fours.t[lo - mid * 1000], 4);
  return static_cast<std::size_t>(p + 9 - out);
}

// The n lowest decimal digits of x, leading zeros included, written to the
// n characters that end at end; what remains of x, x / 10^n.
std::uint64_t putdigits(char* end, std::uint64_t x, int n);

// The text of printf's "%.nf" for finite v, written from the rounded digits
// into out: a minus sign when v's sign bit is set, the integer digits, and
// the point and n decimals when n > 0.  The digits are those of known when
// it holds them (the caller vouches that they are v's with n decimals).
// With commas, a comma stands between each group of three integer digits.
// Its length, or 0, with out unchanged, when v is not finite, when the
// text does not fit size, or when |v| * 10^n reaches 2^64 (or n exceeds
// 27) and |v| is not a whole number.
std::size_t fixeddigits(char* out, std::size_t size, double v, int n, const fixedr& known = {},
                        bool commas = false);

// fixeddigits() of digits at hand, R = r: a minus sign where minus, the
// integer digits, and the point and n decimals when n > 0, in out, which
// holds them and a NUL; with commas, a comma between each group of three
// integer digits.  Its length.  Nothing is written behind the NUL.
std::size_t putfixed(char* out, bool minus, std::uint64_t r, int n, bool commas);

}  // namespace valueio

#endif
