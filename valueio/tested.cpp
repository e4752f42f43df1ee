// SPDX-License-Identifier: MIT
// The count where a value's bits alone do not decide it: each count from
// the value's digits at K decimals (the direct decision), then the exact
// tests of one IEEE operation, then the definition itself.  By definition
// n decimals pass when printf's text of the value through "%.n" and the
// conversion letter, read back with strtod (and rounded to a float for a
// float), lies within the tolerance, 1e-9, of the value.  printf's text
// has the value R * 10^-q for the integer R that rounded() computes
// exactly, and strtod of it is the correctly rounded double of that
// quotient, which is one IEEE division or product when R < 2^53 and
// |q| <= 22.  Where no test decides, the text's exact digits (exact.h)
// are placed exactly against the doubles that lie within the tolerance
// (readback.h): nothing is printed or read back here.
#include <algorithm>
#include <cmath>

#include "valueio/binary.h"
#include "valueio/common.h"
#include "valueio/count.h"
#include "valueio/exact.h"
#include "valueio/guard.h"
#include "valueio/narrow.h"
#include "valueio/precision.h"
#include "valueio/readback.h"
#include "valueio/rounding.h"
#include "valueio/shortest.h"
#include "valueio/tens.h"
#include "valueio/tested.h"
#include "valueio/u128.h"

namespace valueio {
namespace {

// How near an integer log10(a) may lie before its floor is in doubt: the
// libm's error there is far smaller.  Not the tolerance, a distance
// between logarithms.
constexpr double nearlog = 1e-9;

enum verdict { fails, passes, unknown };

// Whether back, the double that a text reads back as, lies within the
// tolerance of v.  A float compares as the float its text reads back as, the
// difference taken in double so that it is never rounded to 32 bits.
verdict tolerated(double back, double v, bool single)
{
  double diff = (single ? static_cast<double>(tofloat(back)) : back) - v;
  return std::fabs(diff) < tolerance ? passes : fails;
}

// Step 14: the definition.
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
  return tolerated(std::signbit(v) ? -back : back, v, single);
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

// Step 13: the exact tests.
// n decimals of "%f": the text is R / 10^n, which goes to *got.
verdict placestest(double v, double a, bool single, int n, fixedr* got)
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

// Step 13 through "e" and "g".
// p significant digits of "%e" or "%g": the same value for both letters.
// e is floor(log10 a), or one less or more where a lies that near a power
// of ten (sure is then false).
verdict digitstest(double v, double a, bool single, int p, int e, bool sure)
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

// ---- Step 12: the direct decision, from the value's digits at K decimals ----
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
    // A fraction of one half exactly, a = N / 2^(K+1), is a tie, to even as
    // printf rounds it.  bitsdecimals() decides every such value but the
    // float 2^-10, whose tie falls on an even digit either way.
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
  // Below a power of two the gap is half the one above.  Where only that
  // half falls short of the tolerance (the double 2^23, the float 2^-6), a
  // is a short decimal, which shortfraction() decides first; wide still says
  // what judge() takes it for.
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
  // An exact tie goes to even, as printf rounds it.  No value left to this
  // step has one: a * 10^K whole and ending in 5 * 10^(j-1) is a short
  // decimal or a whole number that bitsdecimals() decides.
  return !s.zero || (q & 1);
}

// The verdict for the text of a at k decimals, and its digits R in *got.
verdict judge(const atk& s, const near& w, int k, fixedr* got)
{
  // At K decimals the text passes too, but the steps below find its digits
  // R for the display, which need not round a again.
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
    // At last = 9 - reach the distance to 10^j, 10 - last - frac, exceeds
    // reach all the same: >= takes the fraction as a whole unit, as the
    // loop below does.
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

}  // namespace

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
    if (k == unknown) {
      r = {};
      slow.arm();  // the tests below assume round-to-nearest
      k = f ? placestest(v, a, single, n, &r) : digitstest(v, a, single, n ? n + p1 : 1, e, sure);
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

}  // namespace valueio
