// SPDX-License-Identifier: MIT
// The exact decimal digits of a double: the integer part from its bits
// (beyond 64 bits, every digit by wholedigits()), the fraction F / 2^s as a
// fixed-point number in 32-bit limbs on the stack, nine digits lifted out
// of it by each product by 10^9, then the digits rounded half to even on
// those behind the last one kept and on whether any bit of the fraction
// remains.  A double's fraction has s <= 1074 bits and ends after at most
// s decimals, where the products have shifted its last bit out.
#include <cstdint>

#include "valueio/digits.h"
#include "valueio/exact.h"
#include "valueio/rounding.h"
#include "valueio/tens.h"
#include "valueio/u128.h"
#include "valueio/whole.h"

namespace valueio {
namespace {

constexpr int maxfractionbits = 1074;
constexpr int maxlimbs = (maxfractionbits + 31) / 32;
constexpr std::uint32_t billion = 1000000000;

// F / 2^s as G / 2^(32 count), G = F * 2^(32 count - s) in limbs, least
// significant first: those from lo to top hold every bit that is set.
// Each product of G by 10^9 carries below 10^9 out of the highest limb,
// the next nine digits; until G reaches its highest limb, the carry goes
// into the limb above and the digits are zeros.  A limb times 10^9 plus
// a carry below 2^32 stays below 2^62.
struct fraction {
  std::uint32_t limb[maxlimbs];
  int lo = 0, top = 0, count = 0;

  bool zero() const { return lo == top; }

  std::uint32_t next()
  {
    std::uint64_t carry = 0;
    for (int i = lo; i < top; ++i) {
      std::uint64_t t = std::uint64_t{limb[i]} * billion + carry;
      limb[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (top < count && carry) {
      limb[top++] = static_cast<std::uint32_t>(carry);
      carry = 0;
    }
    while (lo < top && limb[lo] == 0) ++lo;
    return static_cast<std::uint32_t>(carry);
  }
};

// The fraction of m / 2^s, s >= 1, m < 2^53.
void setfraction(fraction* f, std::uint64_t m, int s)
{
  std::uint64_t frac = s >= 64 ? m : m & ((std::uint64_t{1} << s) - 1);
  f->count = (s + 31) / 32;
  int shift = 32 * f->count - s;  // 0 to 31: G = frac * 2^shift < 2^85
  std::uint64_t low = frac << shift, high = shift ? frac >> (64 - shift) : 0;
  std::uint32_t g[3] = {static_cast<std::uint32_t>(low),
                        static_cast<std::uint32_t>(low >> 32),
                        static_cast<std::uint32_t>(high)};
  int top = f->count < 3 ? f->count : 3;
  for (int i = 0; i < top; ++i) f->limb[i] = g[i];
  f->lo = 0;
  f->top = top;
  while (f->top > 0 && f->limb[f->top - 1] == 0) --f->top;
  while (f->lo < f->top && f->limb[f->lo] == 0) ++f->lo;
}

// The integer digits of a (split into b) at d, none for a value below one,
// and its fraction into *f: their count.
int integerpart(binary b, char* d, fraction* f)
{
  f->lo = f->top = f->count = 0;
  std::uint64_t whole;
  if (b.e >= 0) {
    if (b.m == 0) return 0;
    if (bits64(b.m) + b.e > 64)
      return static_cast<int>(wholedigits(d, maxwhole + 1, b, false, 0, false));
    whole = b.m << b.e;
  } else {
    int s = -b.e;
    whole = s >= 64 ? 0 : b.m >> s;
    setfraction(f, b.m, s);
    if (whole == 0) return 0;
  }
  int n = digitsof(whole);
  putdigits(d + n, whole, n);
  return n;
}

// Nine digits of the fraction at d, leading zeros included.
inline void putchunk(char* d, std::uint32_t c) { putdigits(d + 9, c, 9); }

// Whether the n digits at d, of which keep >= 1 are kept, and a fraction
// that more tells remains of, round up: past one half of the last kept
// place, or at one half where that digit is odd.
bool roundsup(const char* d, int n, int keep, bool more)
{
  char c = d[keep];
  if (c != '5') return c > '5';
  for (int i = keep + 1; i < n; ++i)
    if (d[i] != '0') return true;
  return more || ((d[keep - 1] - '0') & 1);
}

// The n digits at d, the first in the place 10^x, rounded to keep.
void finish(decimal* out, char* d, int n, int keep, bool more, int x)
{
  out->carried = false;
  if (n > keep) {
    if (roundsup(d, n, keep, more)) {
      int i = keep - 1;
      while (i >= 0 && d[i] == '9') --i;
      if (i < 0) {  // all nines: the next power of ten
        *--d = '1';
        n = 1;
        ++x;
        out->carried = true;
      } else {
        ++d[i];
        n = i + 1;
      }
    } else {
      n = keep;
    }
  }
  out->d = d;
  out->n = n;
  out->x = x;
}

// The k digits of r (leading zeros included), the first in the place
// 10^x, as the whole of out's digits.
void putshort(decimal* out, std::uint64_t r, int k, int x)
{
  char* d = out->room + 1;
  putdigits(d + k, r, k);
  out->d = d;
  out->n = k;
  out->x = x;
  out->carried = false;
}

// The decimal exponent of a (split into b, not zero), or one below it:
// floor(log2(a) * 78913 / 2^18), as the engineering form estimates it.
// The bias keeps the shifted number positive, where the shift is a floor.
inline int estimate(binary b)
{
  constexpr int bias = 400;
  int t = bits64(b.m) - 1 + b.e;
  return ((t * 78913 + (bias << 18)) >> 18) - bias;
}

}  // namespace

// Where the digits fit 64 bits, rounded() gives them at once, exactly: R,
// a rounded half to even at p decimals.  Else they are lifted out nine at
// a time.
void fixedplaces(binary b, int p, decimal* out)
{
  std::uint64_t r;
  bool exact;
  if (rounded(b, p, &r, &exact)) {
    // Below 10^p (always from p = 20 on) the integer digit is a 0.
    int n = p >= 19 || r < tens[p] ? p + 1 : digitsof(r);
    putshort(out, r, n, n - p - 1);
    return;
  }
  char* d = out->room + 1;
  fraction f;
  int n = integerpart(b, d, &f);
  if (n == 0) d[n++] = '0';
  int keep = n + p, x = n - 1;
  // Nine digits at a time, up to one behind the last kept: at most
  // 16 + p + 9.
  for (; n <= keep && !f.zero(); n += 9) putchunk(d + n, f.next());
  finish(out, d, n, keep, !f.zero(), x);
}

// Up to 19 digits, rounded() gives them at the place of the estimated
// exponent X: below 10^k they are a's with X its exponent (X is never
// above it); above 10^k, X was one low, and at the next place they are
// a's.  Exactly 10^k (a just below 10^(X + 1) rounded up, or at or just
// above it) is left to the digits lifted out one by one, which tell the
// two apart; so is a rounding up to 10^k at the next place, which no
// double reaches: X is one low only where a lies below 2 * 10^(X + 1).
void significant(binary b, int k, decimal* out)
{
  if (b.m != 0 && k <= 19) {
    int x = estimate(b);
    std::uint64_t r;
    bool exact;
    if (rounded(b, k - 1 - x, &r, &exact) && r >= tens[k - 1] && r != tens[k]) {
      if (r < tens[k]) {
        putshort(out, r, k, x);
        return;
      }
      ++x;
      if (rounded(b, k - 1 - x, &r, &exact) && r >= tens[k - 1] && r < tens[k]) {
        putshort(out, r, k, x);
        return;
      }
    }
  }
  char* d = out->room + 1;
  fraction f;
  int n = integerpart(b, d, &f), x = n - 1;
  if (n == 0) {
    if (f.zero()) {  // zero
      d[0] = '0';
      finish(out, d, 1, 1, false, 0);
      return;
    }
    // Past the zeros behind the point to the first digit that is not one.
    int zeros = 0;
    std::uint32_t c;
    while ((c = f.next()) == 0) zeros += 9;
    n = digitsof(c);
    putdigits(d + n, c, n);
    x = -(zeros + 9 - n) - 1;
  }
  for (; n <= k && !f.zero(); n += 9) putchunk(d + n, f.next());
  finish(out, d, n, k, !f.zero(), x);
}

}  // namespace valueio
