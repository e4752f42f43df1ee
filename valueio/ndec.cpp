// SPDX-License-Identifier: MIT
// The fewest decimals that reproduce a float or a double.
//
// By definition n decimals pass when printf's text of the value through
// "%.n" and the conversion letter, read back with strtod (and rounded to a
// float for a float), lies within the tolerance, 1e-9, of the value.  Nothing here prints
// or reads text where it can be avoided: printf's text has the value
// R * 10^-q for the integer R that rounded() computes exactly, and strtod
// of it is the correctly rounded double of that quotient, which is one
// IEEE division or product when R < 2^53 and |q| <= 22.  Where no test
// decides, the text's exact digits (exact.h) are placed exactly against
// the doubles that lie within the tolerance (readback.h): nothing is
// printed or read back here.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "valueio/binary.h"
#include "valueio/common.h"
#include "valueio/exact.h"
#include "valueio/guard.h"
#include "valueio/narrow.h"
#include "valueio/ndec.h"
#include "valueio/precision.h"
#include "valueio/readback.h"
#include "valueio/reading.h"
#include "valueio/rounding.h"
#include "valueio/shortest.h"
#include "valueio/tens.h"
#include "valueio/u128.h"
#include "valueio/value.h"
#include "valueio/valueio.h"

namespace valueio {
namespace {

// The most decimals that a count tries: past them ndec gives maxtried + 1.
// Nine always pass below 2^21 (their text lies within half of 10^-9),
// which the fast paths for such values take for granted.
constexpr int maxtried = 9;
static_assert(0.5e-9 < tolerance && maxtried == 9, "nine decimals pass for every short value");
// How near an integer log10(a) may lie before its floor is in doubt: the
// libm's error there is far smaller.  Not the tolerance, a distance
// between logarithms.
constexpr double nearlog = 1e-9;
constexpr std::uint64_t two53 = std::uint64_t{1} << 53;

enum verdict { fails, passes, unknown };

// Whether back, what strtod read from the text, lies within the tolerance
// of v.  A float compares as the float its text reads back as, the
// difference taken in double so that it is never rounded to 32 bits.
verdict within(double back, double v, bool single)
{
  double diff = (single ? static_cast<double>(tofloat(back)) : back) - v;
  return std::fabs(diff) < tolerance ? passes : fails;
}

// The literal test of one count: the exact digits of the text of n
// decimals (or significant digits) of "%.n" and letter c, which are
// printf's, placed against the doubles within the tolerance (readback.h):
// no text is made and none read back.
verdict literal(double v, bool single, char c, int n)
{
  binary b = split(std::fabs(v));
  decimal d;
  char lower = static_cast<char>(c | 0x20);
  if (lower == 'f')
    fixedplaces(b, n, &d);
  else
    significant(b, lower == 'e' ? n + 1 : std::max(n, 1), &d);
  // The power of ten of the last digit lies from 10^-334 to 10^308.
  return readsback(v, single, d.d, static_cast<std::size_t>(d.n), d.x - d.n + 1) ? passes : fails;
}

// What strtod reads back from the text R * 10^-q, with v's sign, compared
// with v; unknown where one IEEE operation cannot give it.  The product is
// rounded before the difference is taken, as strtod rounds it: fused into
// the difference, it would compare the text itself.
verdict compare(double v, bool single, std::uint64_t r, int q)
{
  if (r >= two53 || q > maxexact10 || q < -maxexact10) return unknown;
  auto d = static_cast<double>(r);
  double back = q >= 0 ? d / exact10[q] : product(d, exact10[-q]);
  return within(std::signbit(v) ? -back : back, v, single);
}

// Whether a value that cannot lie within the tolerance of any other double reads
// back as itself with p significant digits: exactly when p reaches the
// shortest digit count that round-trips.  A power of two is closer to the
// double below it than to the one above, and is left to the literal test.
verdict shortest(double a, binary b, int p)
{
  if (b.m == two53 / 2) return unknown;
  return p >= shortestdigits(a) ? passes : fails;
}

// Whether the text of a rounded to R * 10^-q certainly lies farther than
// the tolerance from a, from t = a * 10^q in double (scale holds 10^q): R is
// the integer nearest to a * 10^q, at least the distance of t to it less
// the rounding of t.  The slack covers the rounding of the text read back
// and, for a float, its rounding to a float.  A compiler may fuse the
// product t into the fraction and the bound's products into its sums:
// the fraction is then nearer the exact one, within the rounding of t
// either way, which t * 2^-50 covers, and the bound moves by a unit of
// its last place, far inside its relative slack of 2^-40.  "true" is
// certain either way, and "false" only sends the count to the exact tests,
// so the count is the same.
bool farfrom(double a, double t, double scale, bool single)
{
  if (!(t < 0x1p62)) return false;
  double frac = t - static_cast<double>(static_cast<std::int64_t>(t));
  double dist = frac < 0.5 ? frac : 1 - frac;
  double slack = single ? 0x1p-22 : 0x1p-50;
  return dist > (tolerance + a * slack) * scale * (1 + 0x1p-40) + t * 0x1p-50 + 1e-15;
}

// n decimals of "%f": the text is R / 10^n, which goes to *got.
verdict fixed(double v, double a, bool single, int n, fixedr* got)
{
  if (farfrom(a, a * exact10[n], exact10[n], single)) return fails;
  bool exact;
  if (!rounded(split(a), n, &got->r, &exact)) return unknown;
  got->known = true;
  if (exact) return passes;  // the text is the value itself
  return compare(v, single, got->r, n);
}

// The digits R that printf shows for a rounded to p significant digits and
// its scale q: the text is R * 10^-q, 10^(p-1) <= R < 10^p, with e the
// decimal exponent of a or an estimate of it.
bool sigdigits(binary b, int e, int p, std::uint64_t* r, int* q, bool* exact)
{
  for (int tries = 0; tries < 4; ++tries) {
    *q = p - 1 - e;
    if (!rounded(b, *q, r, exact)) return false;
    if (*r >= tens[p])
      ++e;
    else if (*r < tens[p - 1])
      --e;
    else
      return true;
  }
  return false;
}

// p significant digits of "%e" or "%g": the same value for both letters.
// e is floor(log10 a), or one less or more where a lies that near a power
// of ten (sure is then false).
verdict significant(double v, double a, bool single, int p, int e, bool sure)
{
  int q = p - 1 - e;
  if (sure && q <= maxexact10 && q >= -maxexact10) {
    // Rounding up to 10^p at this scale is the same text as 10^(p-1) at
    // the next, so the bound holds either way.
    double t = q >= 0 ? a * exact10[q] : a / exact10[-q];
    double scale = q >= 0 ? exact10[q] : 1 / exact10[-q];
    if (farfrom(a, t, scale, single)) return fails;
  }
  binary b = split(a);
  std::uint64_t r;
  bool exact;
  if (sigdigits(b, e, p, &r, &q, &exact)) {
    if (exact) return passes;
    verdict k = compare(v, single, r, q);
    if (k != unknown) return k;
  }
  // Beyond 2^53 the doubles lie at least 2 apart.
  if (!single && a >= 0x1p53) return shortest(a, b, p);
  return unknown;
}

// ---- The direct decision, from the value's digits at K decimals ----
//
// For the tolerance <= a < 2^64 the integer a * 10^K (and its fraction) is
// exact in 64 bits for the largest K <= maxtried that keeps it there.  Every count's text
// is a rounded at k decimals (k = n for "f", the position of the last
// significant digit for "e" and "g"), so its distance E from a follows
// from the digits alone, and so does the verdict, but for a narrow band
// around the tolerance that goes to the tests above.

// a * 10^K = whole + frac with 0 <= frac < 1.
struct atk {
  std::uint64_t whole;
  int k;        // K
  int half;     // the sign of frac - 1/2
  bool zero;    // frac == 0
  double frac;  // frac, to double precision
};

// a * 10^K for the largest K <= maxtried that keeps it below 2^64; false
// where a >= 2^64.  From the tolerance on, a * 10^maxtried is at least 1,
// so that K = maxtried shows every digit that a count tried can show.
static_assert(maxtried <= 27, "5^maxtried must fit the 128-bit product with a's 53 bits");
bool scaleup(binary b, atk* s)
{
  for (int k = maxtried; k >= 0; --k) {
    u128 n = mul(b.m, fives[k]);
    int e = b.e + k;
    if (e >= 0) {
      if (bits(n) + e > 64) continue;
      *s = {static_cast<std::uint64_t>(n << e), k, -1, true, 0.0};
      return true;
    }
    int sh = -e;
    if (sh >= 128) return false;
    u128 whole = n >> sh;
    if (bits(whole) > 64) continue;
    u128 rest = n - (whole << sh), half = u128{1} << (sh - 1);
    double frac = sh > 64
                      ? static_cast<double>(static_cast<std::uint64_t>(rest >> (sh - 64))) * 0x1p-64
                      : static_cast<double>(static_cast<std::uint64_t>(rest)) * twoto(-sh);
    *s = {static_cast<std::uint64_t>(whole), k, rest < half ? -1 : rest > half, rest == 0, frac};
    return true;
  }
  return false;
}

// What the direct decision needs of a value besides its digits, in units
// of 10^-K: the tolerance, the gap to the next value of its type above (and
// below, where a is a power of two, half of it), and a double's gap.
struct near {
  bool single, powtwo;
  bool wide;  // both gaps reach the tolerance: only a itself passes
  double tol, gap, ulp;
  std::uint64_t reach;  // no count whose E lies beyond it passes
};

near around(binary b, bool single, int k)
{
  near w;
  w.single = single;
  w.powtwo = b.m == two53 / 2;
  double scale = exact10[k];
  double gap = gapof(b, single);
  w.wide = (w.powtwo ? gap / 2 : gap) >= tolerance;
  w.tol = tolerance * scale;
  w.gap = gap * scale;
  w.ulp = twoto(b.e) * scale;
  // A bound with 2 units to spare, so the rounding of the sum (or a
  // product fused into it) never brings it below the distances it bounds;
  // any such bound finds the same count, since every count it skips fails.
  double reach = w.tol + w.gap + w.ulp + 2;
  w.reach = reach < 0x1p63 ? static_cast<std::uint64_t>(reach) : ~std::uint64_t{0};
  return w;
}

// Whether a at K - j decimals rounds up from q, the whole units of 10^j
// in a * 10^K, with r units of 10^-K over them and above = 10^j - r: when
// the rest (r + frac) / 10^j exceeds one half, or at one half exactly, to
// an even R.
inline bool roundsup(const atk& s, std::uint64_t q, std::uint64_t r, std::uint64_t above)
{
  if (above > r + 1) return false;
  if (above < r) return true;
  if (above == r + 1) return s.half > 0 || (s.half == 0 && (q & 1));
  return !s.zero || (q & 1);
}

// The verdict for the text of a at k decimals, and its digits R in *got.
verdict judge(const atk& s, const near& w, int k, fixedr* got)
{
  if (k > s.k) return passes;  // E < 10^-10 or far below the gap: shown on
  int j = s.k - k;
  std::uint64_t d = tens[j], q = quotient(s.whole, j), r = s.whole - q * d, above = d - r;
  bool up = roundsup(s, q, r, above);
  got->known = true;
  got->r = q + up;
  if (!up && r == 0 && s.zero) return passes;  // the text is the value itself
  double e = up ? static_cast<double>(above) - s.frac : static_cast<double>(r) + s.frac;
  double gap = !up && w.powtwo ? w.gap / 2 : w.gap;
  if (w.wide) {
    // Every other value of the type lies at least the tolerance away: the
    // text passes when it reads back as a itself, within half the gap.  A
    // float reads back through a double, which may move it by half a
    // double's gap.
    // Sums of exact products (of powers of two by 10^K), fused or not.
    double half = gap / 2, slack = half * 0x1p-40 + (w.single ? w.ulp : 0);
    if (e < half - slack) return passes;
    if (e > half + slack) return fails;
    return unknown;
  }
  // Read back, the text lies within a gap (and a float within a double's
  // gap more) of itself.
  double err = gap + (w.single ? w.ulp : 0);
  if (e + err < w.tol * (1 - 0x1p-40)) return passes;
  if (e - err > w.tol * (1 + 0x1p-40)) return fails;
  return unknown;
}

// The inverse of 5^k modulo 2^64, by Newton's iteration.
constexpr std::uint64_t inverse(std::uint64_t x)
{
  std::uint64_t y = x;  // right in the lowest three bits
  for (int i = 0; i < 5; ++i) y *= 2 - x * y;
  return y;
}

struct power5 {
  int k;
  std::uint64_t p, inv;
};
constexpr power5 stepsof5[] = {{16, 152587890625u, inverse(152587890625u)},
                               {8, 390625u, inverse(390625u)},
                               {4, 625u, inverse(625u)},
                               {2, 25u, inverse(25u)},
                               {1, 5u, inverse(5u)}};

// The number of trailing decimal zeros of x, at most cap: x is divisible
// by 10^k when its lowest k bits are zero and the rest, times the inverse
// of 5^k, stays at most (2^64 - 1) / 5^k.  No division.
int zeros(std::uint64_t x, int cap)
{
  if (x == 0) return cap;
  if (x & 1) return 0;
  int n = 0;
  for (const power5& f : stepsof5) {
    if (n + f.k > cap || (x & ((std::uint64_t{1} << f.k) - 1))) continue;
    std::uint64_t q = (x >> f.k) * f.inv;
    if (q > ~std::uint64_t{0} / f.p) continue;
    x = q;
    n += f.k;
  }
  return n;
}

// The largest j at which the rest r_j = whole % 10^j may still lie within
// reach of 0 or of 10^j: beyond it every count fails.  Once both distances
// exceed reach, they do at every larger j too.  Where reach is a single
// digit, r_j lies within it only as a last digit behind zeros (or nines).
int reachable(const atk& s, std::uint64_t reach, int limit)
{
  if (limit == 0) return 0;
  if (reach < 9) {
    std::uint64_t last = s.whole % 10, rest = s.whole / 10;
    int j = 0;
    if (last <= reach) j = 1 + zeros(rest, limit - 1);
    if (last >= 9 - reach) j = std::max(j, 1 + zeros(rest + 1, limit - 1));
    return j;
  }
  std::uint64_t rest = s.whole, r = 0;
  for (int j = 1; j <= limit; ++j) {
    r += rest % 10 * tens[j - 1];
    rest /= 10;
    if (r > reach && tens[j] - r - 1 > reach) return j - 1;
  }
  return limit;
}

// A short binary fraction a = M / 2^s, s <= 9, or a whole number (s = 0):
// its text with s decimals is exactly a, and every text that rounds a
// coarser lies at least 5 * 10^-s from it (1 for a whole number), since
// the last of its s decimals is a 5.  Where that distance exceeds the
// tolerance and two gaps of a's type, no such text reads back within the
// tolerance, and every count follows from a's digits R = a * 10^s alone.
// False where a is not such a value (the general decision follows).
//
// That test, farapart() of a's gap 2^g, is made once for every count of
// places by the compiler, in the same arithmetic (round-to-nearest), and
// shortgaps holds the largest g that passes it: it passes for every
// smaller g too, its right side rising with g.  So the count takes no
// floating-point instruction here.  2 * gap is exact, so the sum is the
// same fused or not.
constexpr double apart[10] = {1, 5e-1, 5e-2, 5e-3, 5e-4, 5e-5, 5e-6, 5e-7, 5e-8, 5e-9};
constexpr bool farapart(int places, double gap)
{
  return apart[places] * (1 - 0x1p-20) > 2 * gap + tolerance;
}
// a >= 2^-9 and its gap at least 2^-61 (2^-32 for a float's).
constexpr int lowestgap = -61;
struct gaps {
  int widest[10];
  constexpr gaps() : widest{}
  {
    for (int p = 0; p < 10; ++p) {
      double gap = 1;
      for (int g = 0; g > lowestgap; --g) gap /= 2;
      int g = lowestgap;
      while (farapart(p, gap * 2)) {
        gap *= 2;
        ++g;
      }
      widest[p] = g;
    }
  }
};
constexpr gaps shortgaps;
static_assert(farapart(9, 0x1p-61) && farapart(0, 0x1p-2) && !farapart(0, 0x1p-1),
              "every short fraction's gap lies in the table's range");

}  // namespace

bool shortfraction(binary b, bool single, char c, int* n, fixedr* got)
{
  std::uint64_t r;
  int places, digits;
  if (!shortdecimal(b, &r, &places)) return false;  // m > 0: a >= the tolerance
  if (b.e + (single ? 53 - 24 : 0) > shortgaps.widest[places]) return false;
  digits = digitsof(r);
  got->placed = true;
  got->x = digits - 1 - places;
  if (c == 'f' || c == 'F') {
    *n = places;
    *got = {true, r, places, true, got->x};
    return true;
  }
  // The significant digits of the exact text: a whole number may end in
  // zeros, a fraction ends in 5.
  int zs = places ? 0 : zeros(r, digits - 1), p = digits - zs;
  bool e10 = c == 'e' || c == 'E';
  int count = e10 ? p - 1 : (p == 1 ? 0 : p);
  if (count > maxtried) {
    *n = maxtried + 1;
    return true;
  }
  *n = count;
  *got = {true, r / tens[zs], places - zs, true, got->x};
  return true;
}

namespace {

// The tolerance is an odd significand times 2^-82, so tolerance * 2^s is
// whole only from s = 82 on, and below it floor(tolerance * 2^s), the
// largest i with i / 2^s within it, is that significand shifted right by
// 82 - s: in integers, so that the counts that take it run no
// floating-point instruction.
constexpr std::uint64_t tolm = 4835703278458517;
static_assert((tolm & 1) && static_cast<double>(tolm) * 0x1p-82 == tolerance,
              "the tolerance is an odd significand times 2^-82");

// a = M / 2^s with M of 53 bits (32 <= s <= 80), and a * 10^9 is
// W + rest / 2^s exactly.  In units of 2^-s * 10^-9, the text of k
// decimals lies D from a, the tolerance is 2^s, and a's gap is 10^9.
// Reading the text back moves it by at most half the gap where it lies:
// 5 * 10^8 units in a's binade, 10^9 in the binade above, as high as a
// text goes (rounded up, it exceeds a by at most half its last place, at
// most half the text itself, so it lies at 2a or below).  The tolerance,
// a double, lies within 2^(s-53) units (2^27 at most) of 10^-9, and the
// difference of the text read back and a is exact where it nears the
// tolerance, as the two then lie within a factor of two of each other
// (a >= 2^-28): so D decides but in a band of 2 * 10^9 around 2^s, which
// holds those moves, under 1.2 * 10^9 units together, with room.  Nine
// decimals always pass: D <= 2^(s-1), and 2^(s-1) >= 2^31 exceeds the
// moves too.  With j = 9 - k fewer, the text is W rounded to a multiple
// of 10^j, and W % 10^j is 0 or 10^j - 1 where it passes, 1 or 10^j - 2
// where it may lie in the band; where it is none of them, it is none of
// them for every larger j too.
// The rest is held in R, which takes 2^s.  W, and whether a rest is
// left, go to *at: the other letters round a from them too.
static_assert(tolerance == 1e-9 && maxtried == 9,
              "the units are 10^-9, the tolerance itself, and nine decimals are the most");
struct ninths {
  std::uint64_t w;
  bool rest;
};
template <class R>
bool ninedecimals(binary b, int s, int* n, fixedr* got, ninths* at)
{
  u128 x = mul(b.m, tens[9]);
  R one = R{1} << s, rest = static_cast<R>(x) & (one - 1);
  auto w = static_cast<std::uint64_t>(x >> s);
  *at = {w, rest != 0};
  constexpr std::uint64_t band = ninedecimalsband;
  int best = 0;
  std::uint64_t r = w + upward(w, rest, one / 2);
  bool unsure = false;
  // Unrolled, each step divides by a constant: a jump through the table of
  // quotient()'s cases costs more than the division itself.
#pragma GCC unroll 9
  for (int j = 1; j <= 9; ++j) {
    std::uint64_t p = tens[j], q = quotient(w, j), low = w - q * p;
    if (low == 0 || low == p - 1) {
      bool down = low == 0;
      if (down ? rest + band < one : rest > band) {
        best = j;
        r = down ? q : q + 1;
        unsure = false;
      } else {
        unsure = true;
      }
    } else if (low == 1 || low == p - 2) {
      unsure = unsure || (low == 1 ? rest : one - rest) <= band;
    } else {
      break;
    }
  }
  if (unsure) return false;
  *n = 9 - best;
  *got = {true, r, 9 - best, false, 0};
  return true;
}

[[gnu::always_inline]] inline bool ninedecimals(binary b, int* n, fixedr* got, ninths* at)
{
  int s = -b.e;
  if (s < 32 || s > 80 || b.m < two53 / 2) return false;
  return s < 64 ? ninedecimals<std::uint64_t>(b, s, n, got, at)
                : ninedecimals<u128>(b, s, n, got, at);
}

// Through "e" (e10) or "g", the text of p significant digits is a
// rounded at k = p - 1 - x decimals, x the decimal exponent of a: the
// same value as the text of k decimals through "f", rounded up to the
// next power of ten or not, so it passes exactly where that one does.
// From the first p on, k runs up by one a step.  Given kf, the fewest
// decimals that pass through "f", and their digits *r, the count whose
// text is the first that passes, with its decimals *k and digits *r; false
// past the last count.  Where kf is 0 and a >= 1, the texts of k < 0, a
// rounded to a multiple of 10^-k, pass as far as they are R's text: for
// the values that ninedecimals() and widedecimals() take, a text that
// passes is an integer only where it is R (a lies within the tolerance
// of it, or it reads back as a), and one of k < 0 fails where kf > 0.
bool throughfixed(int kf, int x, bool e10, std::uint64_t* r, int* k, int* n)
{
  *k = kf;
  if (kf == 0 && x > 0) {
    *k = -zeros(*r, x);
    *r /= tens[-*k];
  }
  int p = *k + 1 + x;
  if (p > maxtried + e10) return false;
  *n = e10 ? p - 1 : p == 1 ? 0 : p;
  return true;
}

// decimals() of a double through "e" (e10) or "g" where ninedecimals()
// finds its count through "f".  Where a < 1 every k is positive, and k =
// kf comes at p = kf + 1 + x >= 1 unless kf < -x, where a lies just below
// a power of ten: left to the general decision.  Past the last count the
// digits are those of the next text, of maxtried + 1 counted digits.
bool significantnine(binary b, bool e10, int* n, fixedr* got)
{
  int kf, k;
  fixedr f;
  ninths at;
  if (!ninedecimals(b, &kf, &f, &at)) return false;
  int x = digitsof(at.w) - 10;  // a * 10^9 >= 1
  std::uint64_t r = f.r;
  if (kf < -x) return false;
  if (throughfixed(kf, x, e10, &r, &k, n)) {
    *got = {true, r, k, true, x};
    return true;
  }
  // The next text has k <= kf decimals: where fewer, its digits are W
  // rounded at 10^j, half to even, a rest left making it more than half.
  k = maxtried + e10 - x;
  int j = 9 - k;
  if (k < kf) {
    std::uint64_t q = quotient(at.w, j), low = at.w - q * tens[j];
    r = q + upward(q, 2 * low + at.rest, tens[j]);
  }
  *n = maxtried + 1;
  *got = {true, r, k, true, x};
  return true;
}

// As significantnine(), where widedecimals() finds the count through "f":
// a >= 2^23, whose exponent its integer part gives.  Past the last count
// the digits are left to the renderer, as the shortest digits leave them.
bool significantwide(binary b, bool e10, int* n, fixedr* got)
{
  int kf, k;
  fixedr f;
  if (!widedecimals(b, &kf, &f)) return false;
  int x = digitsof(b.m >> -b.e) - 1;  // widedecimals() takes b.e < 0
  std::uint64_t r = f.r;
  if (throughfixed(kf, x, e10, &r, &k, n)) {
    *got = {true, r, k, true, x};
  } else {
    *n = maxtried + 1;
    *got = {false, 0, 0, true, x};
  }
  return true;
}

}  // namespace

bool ninedecimals(binary b, int* n, fixedr* got)
{
  ninths at;
  return ninedecimals(b, n, got, &at);
}

// a = M / 2^s with M of 53 bits (1 <= s <= 29), so 2^23 <= a < 2^52, lies
// at least 2^-29 from its neighbours, far beyond the tolerance, so a text
// passes exactly where it reads back as a: where it lies strictly within
// half the gap, 2^-(s+1), of a.  The bound itself has s + 1 decimals, more
// than any count tried, so no text lies on it.  At k0 decimals,
// 10^k0 > 2^s, the interval holds an integer, and fewest() finds the
// fewest at which it still does; then the text, the integer nearest to
// a * 10^k, lies in it too.  Not for a power of two, whose lower neighbour
// lies nearer.
static_assert(0x1p-29 > tolerance, "2^-29 lies beyond the tolerance");
bool widedecimals(binary b, int* n, fixedr* got)
{
  int s = -b.e;
  if (s < 1 || s > 29 || b.m == two53 / 2) return false;
  int k0 = digitsoftwo.n[s];
  u128 unit = u128{1} << (s + 1);
  auto lo = static_cast<std::uint64_t>((mul(2 * b.m - 1, tens[k0]) + unit - 1) >> (s + 1));
  auto hi = static_cast<std::uint64_t>(mul(2 * b.m + 1, tens[k0]) >> (s + 1));
  int k = fewest(lo, hi, k0, 0);
  // a * 10^k < 2^(53-s) * 10 * 2^s: its whole units fit 64 bits.
  u128 x = mul(b.m, tens[k]), one = u128{1} << s;
  auto whole = static_cast<std::uint64_t>(x >> s);
  got->r = whole + upward(whole, x & (one - 1), one / 2);
  *n = k;
  got->known = true;
  got->k = k;
  got->placed = false;
  got->x = 0;
  return true;
}

// a = M / 2^s with M of 53 bits and s = 30 or 31 (2^21 <= a < 2^23),
// through "f": a's gap, 2^-s, lies near the tolerance, so a text passes
// where it reads back as one of the doubles a + i / 2^s with |i| <= I,
// I = floor(tolerance * 2^s), as for a float (floatdecimals()): where
// 2D < (2I + 1) * 10^k, D = |M * 10^k - R * 2^s| for the text R / 10^k,
// and the text never lies on that bound.  That holds where the doubles
// down to I + 1 below a lie in its binade, and up to I above it; false
// elsewhere.  Nine decimals always pass (half a gap and half of 10^-9
// stay below the tolerance), and a count that passes passes with more
// decimals too: the search goes down from nine.  M * 10^k takes up to 83
// bits.
bool middecimals(binary b, int* n, fixedr* got)
{
  int s = -b.e;
  if (s != 30 && s != 31) return false;
  std::uint64_t within = tolm >> (82 - s);
  if (b.m < two53 / 2 + within + 1 || b.m + within >= two53) return false;
  u128 one = u128{1} << s, mask = one - 1, bound = 2 * within + 1;
  auto passes = [&](int k, std::uint64_t* r) {
    u128 m = mul(b.m, tens[k]), rest = m & mask;
    auto whole = static_cast<std::uint64_t>(m >> s);
    std::uint64_t up = upward(whole, rest, one / 2);
    u128 d = up ? one - rest : rest;
    *r = whole + up;
    return 2 * d < bound * tens[k];
  };
  std::uint64_t r, fewer;
  if (!passes(9, &r)) return false;
  int k = 9;
  for (; k > 0 && passes(k - 1, &fewer); --k) r = fewer;
  *n = k;
  *got = {true, r, k, false, 0};
  return true;
}

// a = M / 2^s with M of 24 bits (1 <= s <= 62), so a * 10^k = M * 10^k / 2^s,
// below 2^54 for k <= 9.  The text of k decimals, R / 10^k, is a rounded
// half to even, D / (2^s * 10^k) from it.  The floats a + i / 2^s with
// |i| <= I lie within the tolerance of a, and no other: the text passes
// exactly where it reads back as one of them, where it lies within
// (I + 1/2) / 2^s of a, 2D < (2I + 1) * 10^k.  That holds where the floats
// down to I + 1 below a lie in its binade, and up to I above it.  The text
// never lies near that bound: 2D - (2I + 1) * 10^k, which is
// +-2(M * 10^k - R * 2^s) - (2I + 1) * 10^k, is 2^k times an odd number for
// k <= s, so the text lies at least 2^-(s+1) / 5^k from the bound, more
// than the half of a double's gap, 2^-(s+29), that reading it back
// through a double can move it.  A count that passes passes with more
// decimals too, as its text is one with more.  Through "e" and "g" the
// text of p significant digits is a rounded at k = p - 1 - x decimals, x
// the decimal exponent of a; no text with k < 0 passes where a is not
// whole: it lies at least the gap from a, and a >= 1 has no other float
// within the tolerance.
bool floatdecimals(binary b, char c, int* n, fixedr* got)
{
  int s = -b.e - 29;
  bool f = c == 'f' || c == 'F';
  if (f && s < 30) return floatfixed(b, n, got);
  if (s < 1 || s > 62) return false;
  std::uint64_t mant = b.m >> 29, mask = (std::uint64_t{1} << s) - 1,
                half = std::uint64_t{1} << (s - 1);
  if (!f && (mant & mask) == 0) return false;  // whole: its text may end in zeros
  // a >= 10^-9, the tolerance: a * 10^9 >= 1.
  static_assert(tolerance == 1e-9, "a * 10^9 is at least 1");
  int x = f ? 0 : digitsof(mant * tens[9] >> s) - 10;
  int first = x < 0 ? -x : 0;
  // Whether the text of k decimals passes; its digits to *r.
  auto passes = [&](int k, std::uint64_t bound, std::uint64_t* r) {
    std::uint64_t m = mant * tens[k], whole = m >> s, rest = m & mask;
    std::uint64_t up = upward(whole, rest, half);
    std::uint64_t d = rest + up * (mask + 1 - 2 * rest);
    *r = whole + up;
    return 2 * d < bound * tens[k];
  };
  constexpr std::uint64_t low = std::uint64_t{1} << 23;
  int k;
  std::uint64_t r;
  if (s < 30) {
    // Only a itself lies within the tolerance (I = 0): its neighbours lie
    // 2^-29 or more away.  At k0 decimals,
    // 10^k0 > 2^s, the gap spans more than one unit, and its middle part
    // around a holds a text.
    if (mant == low) return false;
    int k0 = digitsoftwo.n[s];
    std::uint64_t lo = ((2 * mant - 1) * tens[k0] + (std::uint64_t{2} << s) - 1) >> (s + 1),
                  hi = (2 * mant + 1) * tens[k0] >> (s + 1);
    k = fewest(lo, hi, k0, first);
    if (!passes(k, 1, &r)) return false;
  } else {
    // I, the largest i with i / 2^s below the tolerance (tolm); a needs
    // most of the nine decimals, and the search goes down from them.
    std::uint64_t within = tolm >> (82 - s);  // below 2^33
    if (mant < low + within + 1 || mant + within >= 2 * low) return false;
    std::uint64_t bound = 2 * within + 1, fewer;
    if (!passes(9, bound, &r)) return false;
    for (k = 9; k > first && passes(k - 1, bound, &fewer); --k) r = fewer;
  }
  int p = k + 1 + x;
  *n = f ? k : c == 'e' || c == 'E' ? p - 1 : p == 1 ? 0 : p;
  *got = {true, r, k, !f, x};
  return true;
}

// A whole float a = M * 2^t below 2^53, not a power of two, through "e"
// and "g": its text of p significant digits is a rounded to a multiple of
// 10^j, j = x + 1 - p, D from a.  It reads back as a where D lies within
// half the gap, 2^(t-1), or on it where M is even (the tie goes to the
// even neighbour); where the gap is 1 or less, only a itself does.  Such
// a text lies below 2^53, so it is exact as a double, as every text below
// 2^53 is; one from 2^53 on reads back as 2^53 or more, not as a.  A count
// that fails fails with a digit fewer too, so the search goes down from
// a's own digits.
bool floatwhole(binary b, char c, int* n, fixedr* got)
{
  std::uint64_t mant = b.m >> 29, v;
  int t = b.e + 29;
  if (!wholeof(b, 53, &v) || v == 0 || mant == std::uint64_t{1} << 23) return false;
  std::uint64_t half = t >= 1 ? std::uint64_t{1} << (t - 1) : 0;
  int x = digitsof(v) - 1;
  // a rounded at 10^j lies at most 10^j / 2 from it: below half where
  // 10^j < 2^t, so the search starts at the largest such j.
  int j = t >= 1 ? std::min(x, digitsoftwo.n[t] - 1) : 0;
  std::uint64_t r = v;
  auto nearest = [&](int i, std::uint64_t* d) {
    std::uint64_t p = tens[i], q = quotient(v, i), low = v - q * p;
    bool up = 2 * low > p || (2 * low == p && (q & 1));
    *d = up ? p - low : low;
    return q + up;
  };
  std::uint64_t d = 0;
  if (j > 0) r = nearest(j, &d);
  for (; j < x; ++j) {
    std::uint64_t next = nearest(j + 1, &d);
    if (!(d == 0 || d < half || (d == half && !(mant & 1)))) break;
    r = next;
  }
  int p = x + 1 - j;
  if (p > maxtried) return false;
  *n = c == 'e' || c == 'E' ? p - 1 : p == 1 ? 0 : p;
  *got = {true, r, -j, true, x};
  return true;
}

int bitsdecimals(std::uint64_t u, bool single, char c, fixedr* got)
{
  u &= ~signbit64;
  if (u >= infinitybits) return maxtried + 1;  // "inf" and "nan" read back unequal
  // Zero reads back as zero; below the tolerance every letter's text with
  // no decimals lies within it.  Non-negative doubles order as their bits.
  bool f = c == 'f' || c == 'F';
  if (u < doublebits(tolerance)) {
    // Through "f" its text is 0 (with the value's sign): R = 0.
    *got = f ? fixedr{true, 0, 0, false, 0} : fixedr{};
    return 0;
  }
  int p1 = c == 'e' || c == 'E';  // "%.ne" shows n + 1 digits, "%.ng" n
  binary b = splitbits(u);
  int n;
  if (shortfraction(b, single, c, &n, got)) return n;
  if (single && (floatdecimals(b, c, &n, got) || (!f && floatwhole(b, c, &n, got)))) return n;
  if (f) {
    // A whole number's text with no decimals is the number itself.
    std::uint64_t whole;
    if (wholeof(b, 64, &whole)) {
      *got = {true, whole, 0, false, 0};
      return 0;
    }
    // Beyond 2^64 every value is whole: its digits are the exact text,
    // which fixeddigits() makes without them.
    if (b.e >= 0) {
      *got = {};
      return 0;
    }
    if (!single &&
        (ninedecimals(b, &n, got) || widedecimals(b, &n, got) || middecimals(b, &n, got)))
      return n;
  }
  if (!single && !f && (significantnine(b, p1, &n, got) || significantwide(b, p1, &n, got)))
    return n;
  // From 2^23 on no other double lies within the tolerance (the gap is
  // 2^-29 or more), so the text of p significant digits passes exactly
  // where it reads back as a itself: from the shortest round-trip count
  // on, as shortest() says.  Below 2^64 the integer part gives the
  // exponent exactly.  A power of two is left to the decision below.
  constexpr std::uint64_t from23 = std::uint64_t{1023 + 23} << 52,
                          to64 = std::uint64_t{1023 + 64} << 52;
  if (!single && !f && u >= from23 && u < to64 && b.m != two53 / 2) {
    double a;
    std::memcpy(&a, &u, sizeof a);
    int p = shortestdigits(a);
    n = p1 ? p - 1 : p == 1 ? 0 : p;
    *got = {};
    got->placed = true;
    got->x = digitsof(b.e >= 0 ? b.m << b.e : b.m >> -b.e) - 1;
    return n > maxtried ? maxtried + 1 : n;
  }
  return -1;
}

int decimals(double v, bool single, char c, fixedr* got)
{
  fixedr r;
  int n = bitsdecimals(doublebits(v), single, c, &r);
  if (n < 0) return testeddecimals(v, single, c, got);
  if (got) *got = r;
  return n;
}

int testeddecimals(double v, bool single, char c, fixedr* got)
{
  [[maybe_unused]] doubleprecision rounding;
  double a = std::fabs(v);
  bool f = c == 'f' || c == 'F';
  int p1 = c == 'e' || c == 'E';
  binary b = split(a);
  atk s{};
  bool direct = scaleup(b, &s);
  callguard slow;
  if (!direct) slow.arm();
  int e = 0;
  bool sure = false;
  if (direct) {
    e = digitsof(s.whole) - 1 - s.k;  // exact: whole >= 1
    sure = true;
  } else if (!f) {
    double lg = std::log10(a);
    e = static_cast<int>(std::floor(lg));
    // The nearest integer as floor finds it: MinGW-w64's nearbyint
    // clears the x87 unit's raised flags, which are the caller's.
    sure = std::fabs(lg - std::floor(lg + 0.5)) > nearlog;
  }
  // The decimals k of the text of n decimals (f) or of p significant
  // digits, whose last stands at 10^(e - p + 1).
  auto at = [&](int n) { return f ? n : (n ? n + p1 : 1) - 1 - e; };
  int first = 0;
  near w{};
  if (direct) {
    w = around(b, single, s.k);
    // The first n whose k reaches lowest: k rises with n, by one a step
    // (from n = 1 on for "g").
    int lowest = s.k - reachable(s, w.reach, std::min(19, s.k - at(0)));
    first = std::max(0, lowest - at(0) + (!f && !p1 && lowest > at(0)));
  }
  for (int n = first; n <= maxtried; ++n) {
    fixedr r;
    verdict k = direct ? judge(s, w, at(n), &r) : unknown;
    if (k == unknown && !direct && f && n == 3 && farfrom(a, a * exact10[8], exact10[8], single))
      n = 9;
    if (k == unknown) {
      r = {};
      slow.arm();  // the tests below assume round-to-nearest
      k = f ? fixed(v, a, single, n, &r) : significant(v, a, single, n ? n + p1 : 1, e, sure);
    }
    if (k == unknown) k = literal(v, single, c, n);
    if (k == passes) {
      if (got) {
        *got = r;
        got->k = at(n);
        got->placed = direct;
        got->x = e;
      }
      return n;
    }
  }
  if (got) {
    // Through "e" and "g" the text that follows, of maxtried + 1 counted
    // digits, ends at K decimals or above it where a >= 1: its digits are
    // then at hand in a's, as each count's were.
    int k = at(maxtried + 1), j = s.k - k;
    *got = {};
    if (direct && !f && j >= 0) {
      std::uint64_t q = quotient(s.whole, j), r = s.whole - q * tens[j];
      got->known = true;
      got->r = q + roundsup(s, q, r, tens[j] - r);
    }
    got->k = k;
    got->placed = direct;
    got->x = e;
  }
  return maxtried + 1;
}

namespace {

// testeddecimals() in the default floating-point environment.
[[gnu::noinline]] int guardedcount(double v, bool single, char c)
{
  envguard env(true);
  return testeddecimals(v, single, c);
}

}  // namespace

std::int16_t ndec(const void* slot, const char* conv)
{
  // One pass classifies conv and finds its letter; a bad conversion
  // string gets cf's message all the same.
  const char* cc;
  std::int8_t t = typecode(conv, &cc);
  if (t < 0) (void)cf(conv);
  bool single = t == tfloat;
  char c = cc ? *cc : 'f';
  // The count from the value's bits needs no environment; the tests that
  // follow run in the default one.
  fixedr got;
  int n = bitsdecimals(widened(slot, single ? tfloat : tdouble), single, c, &got);
  return static_cast<std::int16_t>(
      n >= 0 ? n : guardedcount(real(slot, single ? tfloat : tdouble), single, c));
}

}  // namespace valueio
