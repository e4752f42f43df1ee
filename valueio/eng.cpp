// SPDX-License-Identifier: MIT
// Engineering notation: a mantissa in [1, 1000) and an exponent that is a
// multiple of three.
#include <cmath>
#include <cstring>
#include <limits>

#include "valueio/binary.h"
#include "valueio/bitsdec.h"
#include "valueio/common.h"
#include "valueio/digits.h"
#include "valueio/eng.h"
#include "valueio/fixed.h"
#include "valueio/ndec.h"
#include "valueio/precision.h"
#include "valueio/quads.h"
#include "valueio/rounding.h"
#include "valueio/tenpowers.h"
#include "valueio/tens.h"
#include "valueio/u128.h"
#include "valueio/value.h"

namespace valueio {
namespace {

// The longest form ahead of the trailing text: a sign, four integer digits,
// the point, nine decimals, " E" and a four-character exponent.
constexpr std::size_t maxform = 1 + 4 + 1 + 9 + 2 + 4;
static_assert(outsize > maxform + fmtsize, "engineering form too long");

// The decimal exponent of a > 0 as floor(log10(a)): the floor of
// log2(a) * 78913 / 2^18 is that of log10(a) or one less in every binade
// of the doubles, subnormal ones too, and the thresholds rise with k, so
// one threshold decides.  A branch, not arithmetic: the row of the
// product is loaded as soon as the branch is guessed, where arithmetic
// would make it wait for the comparison.  The bias keeps the shifted
// number positive, where the shift is a floor.  a and the threshold are
// compared as their bits, u and the threshold's, which order as the
// doubles do where neither is negative: no floating-point instruction.
inline int decade(std::uint64_t u, binary b)
{
  constexpr int bias = 400;
  int k = (((b.e + bits64(b.m) - 1) * 78913 + (bias << 18)) >> 18) - bias;
  std::uint64_t at;
  std::memcpy(&at, &tenpowers[k + 1 - tenlowest].at, sizeof at);
  if (u >= at) ++k;
  return k;
}

// n * 2^e rounded half to even to 64 significant bits, for n of 64 to 127
// bits (a product with a 64-bit significand): in 64-bit halves.  The
// rounding is arithmetic, not a branch, as it goes either way at random.
// It never carries out to 2^64, which would take n within 2^(s-1) below
// 2^(64+s), a product within 2^-65 of a power of two.  n is b.m * p.m, a
// double's significand (a float's, widened) by the row of tenpowers that
// its decimal exponent picks, and no row's doubles come that near: each
// product length leaves one candidate significand per binade, which
// tests/carry_test.cpp checks for every row (the nearest, at 1e-81, stays
// 9.26 times as far), so a table that had one fails there.  All integers,
// from the bits of a and of the table: no fused multiply-add or wider
// register (x87, the 68881) plays a part.
inline std::uint64_t round64(u128 n, int* e)
{
  auto hi = static_cast<std::uint64_t>(n >> 64), lo = static_cast<std::uint64_t>(n);
  int s = bits64(hi);  // the bits beyond 64
  if (s == 0) return lo;
  std::uint64_t whole = hi << (64 - s) | lo >> s, rest = lo & ((std::uint64_t{1} << s) - 1),
                half = std::uint64_t{1} << (s - 1);
  *e += s;
  return whole + upward(whole, rest, half);
}

// n * 2^e rounded half to even to at most keep significant bits, keep < 64;
// as round64, with no branch on the rounding.
inline std::uint64_t roundto(std::uint64_t n, int* e, int keep)
{
  int s = bits64(n) - keep;
  if (s <= 0) return n;
  std::uint64_t whole = n >> s, rest = n & ((std::uint64_t{1} << s) - 1),
                half = std::uint64_t{1} << (s - 1);
  whole += upward(whole, rest, half);
  std::uint64_t over = whole >> keep;  // 1 where rounded up to 2^keep
  *e += s + static_cast<int>(over);
  return whole >> over;
}

// The mantissa of x != 0 as n * 2^be, n with the bits of x's type, and
// its decimal exponent ex, a multiple of three: |x| = n * 2^be * 10^ex.
struct mantissa {
  std::uint64_t n;
  int be, ex;
};

// Scales a != 0 (split into b), whose decimal exponent is ex, to its
// mantissa and lowers the exponent to a multiple of three, n with digits bits,
// those of a's own type (a float widened has 24).  The first product,
// a * 10^-k for the decimal exponent k of a, is formed at extended
// precision and stored in that type: the exact product rounded to a 64-bit
// significand, then to the type's.  A tenfold step's exact product has at
// most 57 significant bits, which a 64-bit significand holds: it is
// rounded once, as the type's own multiplication rounds it in
// round-to-nearest.  All in integers, so that the caller's rounding mode
// plays no part; n has the type's bits throughout.
template <int digits>
mantissa scaledfrom(binary b, int ex)
{
  // 10^0 is 2^63 * 2^-63 in the table: a itself, in T's bits, exactly as
  // the product and its roundings leave it, so no result differs.  The
  // values from 1 to 10 are common enough to spare them the product: "le"
  // of them takes 0.74 of the time (magnitude_bench, mag/le/1e0).
  if (ex == 0) return {b.m >> (53 - digits), b.e + 53 - digits, 0};
  const tenpower& p = tenpowers[ex - tenlowest];
  int be = b.e + p.e;
  std::uint64_t n = roundto(round64(mul(b.m, p.m), &be), &be, digits);
  // n * 2^be >= 1 where its highest bit stands at 2^0 or above.
  while (!(ex % 3 == 0 && bits64(n) + be > 0)) {
    n = roundto(n * 10, &be, digits);
    --ex;
  }
  return {n, be, ex};
}

// scaledfrom() of the value with bits u, from its decimal exponent.
template <int digits>
mantissa scaledbits(std::uint64_t u)
{
  binary b = splitbits(u);
  return scaledfrom<digits>(b, decade(u, b));
}

// scaledbits() of x != 0, in the bits of its type T.
template <class T>
mantissa scaledbits(T x)
{
  return scaledbits<std::numeric_limits<T>::digits>(doublebits(x >= 0 ? x : -x));
}

// The signed mantissa of x in its own type.  n is below 2^53, exact as a
// double; the mantissa is near 1 to 1000, so the power of two scales it
// exactly too.
template <class T>
T signedof(mantissa s, T x)
{
  auto m = static_cast<T>(static_cast<double>(s.n) * twoto(s.be));
  return x > 0 ? m : -m;
}

template <class T>
T scaled(T x, int* e)
{
  mantissa s = scaledbits(x);
  *e = s.ex;
  return signedof(s, x);
}

// The mantissa's digits where x = r * 10^-q exactly, a short decimal
// (shortdecimal()): x's decimal exponent *k, the number of r's digits
// less one less q, and so its multiple of three *ex, are exact, and the
// mantissa's exact digits are r * 10^-*places (the last of them not 0).
// False where the mantissa would take more than maxshortq decimals, or r
// its digits beyond 2^53: its decimals are then found as for any value.
// Where this holds the exact mantissa lies at least 10^-maxshortq below
// 1000, so the mantissa that scaledbits() rounds never reaches 1000 and
// takes the same exponent.
constexpr int maxshortq = 8;

inline bool shortdigits(std::uint64_t r, int q, std::uint64_t* digits, int* places, int* k, int* ex)
{
  if (q == 0) {  // a whole number may end in zeros, up to 15 of them
    for (; r % 10000 == 0; q -= 4) r /= 10000;
    if (r % 100 == 0) {
      r /= 100;
      q -= 2;
    }
    if (r % 10 == 0) {
      r /= 10;
      --q;
    }
  }
  *k = digitsof(r) - 1 - q;
  *ex = *k - (*k % 3 + 3) % 3;
  q += *ex;
  if (q > maxshortq) return false;
  // q is now at least r's digits less three: it is negative only where r
  // has one or two, which two tenfold steps keep far below 2^53.
  for (; q < 0; ++q) r *= 10;
  if (r >= std::uint64_t{1} << 53) return false;
  *digits = r;
  *places = q;
  return true;
}

// A float's mantissa m below 10 that takes no tenfold step (its decimal
// exponent is a multiple of three) is R * 10^-q correctly rounded: the
// product is formed within 2^-63 of it, and R * 10^-q lies at least
// 2^-25 * 10^-q of itself from the middle of two floats, and never on it
// (that would take q >= 21).  So R's text reads back as m.  With q <=
// floatsure, a text with fewer decimals lies at least 10^-q from R *
// 10^-q, and so more than 10^-q less half a gap from m, beyond half a gap
// (m's gap is 2^-20 at most): it reads back as another float, and no
// other float lies within the tolerance of m.  R's text then has the
// fewest decimals, and the mantissa itself is not needed.
constexpr int floatsure = 6;
static_assert(1 / exact10[floatsure] > 0x1p-20 + tolerance, "a coarser text lies beyond the gap");

// Whether a short decimal's digits R * 10^-q are the fewest decimals of
// its mantissa m = n * 2^be (1 <= m < 1000): whether R's text with q
// decimals reads back as m and every coarser text lies at least 10^-q
// away, which for q <= maxshortq far exceeds the tolerance and two gaps of
// m's type.
//
// A double's mantissa lies within a few roundings, far within 2^-40, of R
// * 10^-q, which then lies within the tolerance, and 10^-8 far exceeds
// two of its gaps (at most 2^-42) and the tolerance: a double's digits
// always pass.  A float's mantissa carries the float's rounding: its text
// reads back as m where R * 10^-q lies strictly nearer to m than half the
// gap to either neighbour, then no float but m lies within the tolerance
// (a power of two's lower neighbour lies half the gap away, but a power of
// two from 1 to 512 is whole: R * 10^-q is m itself or lies 10^-q away,
// beyond two gaps, for q within floatplaces); each coarser
// text reads back as another float, at least the gap away.  In integers:
// |m - R * 10^-q| = |n * 10^q - R * 2^-be| * 2^be / 10^q, below 2^60 for
// R < 10^11 and 14 <= -be <= 23.
bool floatnear(std::uint64_t n, int be, std::uint64_t r, int q)
{
  std::uint64_t a = n * tens[q], b = r << -be, d = a > b ? a - b : b - a;
  return 2 * d < tens[q];
}

// The most decimals a float's mantissa m = n * 2^be, 2^23 <= n < 2^24,
// takes as a short decimal, by -be - 14 (m from 1 to 1000): the q at which
// 10^-q, less a margin, still exceeds two gaps, 2^(be+1), the tolerance
// and m * 2^-39 (m below 2^(be+24)).
constexpr double halves(int k)  // 2^-k, exact
{
  double h = 1;
  for (; k > 0; --k) h /= 2;
  return h;
}

constexpr int floatplacesof(int be)
{
  // One gap would do: R * 10^-q lies within half a gap of m (floatnear()),
  // so a coarser text 10^-q from it lies beyond half a gap of m; the second
  // is margin, as floatsure's bound takes one.
  double gaps = 2 * halves(-be) + tolerance + halves(-be - 24 + 39);
  int q = 0;
  while (q < maxshortq && 1 / exact10[q + 1] * (1 - 0x1p-20) > gaps) ++q;
  return q;
}

struct placestable {
  int q[10];
};
constexpr placestable floatplaces = [] {
  placestable t{};
  for (int i = 0; i < 10; ++i) t.q[i] = floatplacesof(-14 - i);
  return t;
}();
static_assert(1 / exact10[maxshortq] > 5 * tolerance,
              "a coarser text lies far beyond the tolerance");

// trail, literal format text, copied behind the len characters at out,
// "%%" becoming "%": the new length, or -1 where it does not fit size.
long extend(char* out, std::size_t len, std::size_t size, const char* trail)
{
  std::size_t n = len;
  for (const char* p = trail; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') ++p;
    if (n + 1 >= size) return -1;
    out[n++] = *p;
  }
  out[n] = '\0';
  return static_cast<long>(n);
}

// The exponent e behind the mantissa's len characters at out: " E", a
// sign and one to three digits.  The form's length, or -1 where it does
// not fit (or len is 0).
inline long exponent(char* out, std::size_t len, std::size_t size, int e)
{
  // " E", a sign and three digits at most.
  if (len == 0 || len + 2 + 4 >= size) return -1;
  out[len++] = ' ';
  out[len++] = 'E';
  // The sign and the exponent's one to three digits and a NUL, from a
  // table, with no branch on them: they come at random.
  out[len] = '-';
  len += e < 0;
  auto u = static_cast<unsigned>(e < 0 ? -e : e);
  // u is a multiple of three, never 10 or 100: ">" would count alike.
  int digits = 1 + (u >= 10) + (u >= 100);
  const char* d = fours.t[u] + 3 - digits;
  std::memcpy(out + len, d, 2);
  std::memcpy(out + len + digits - 1, d + digits - 1, 2);
  len += static_cast<std::size_t>(digits);
  return static_cast<long>(len);
}

// The text of the mantissa of a != 0, the value with bits u (a double's,
// or a float's widened, digits the bits of its type), with its fewest
// exact decimals as "%.*f" prints them, from the digits alone, in integer
// arithmetic: no floating-point instruction runs.  Its length, *ex its
// exponent, or 0 where the digits alone do not settle the decimals.  The
// mantissa's digits fit 64 bits (below 10^13).
template <int digits>
std::size_t mantissabits(char* out, bool minus, std::uint64_t u, int* ex)
{
  constexpr bool single = digits == std::numeric_limits<float>::digits;
  std::uint64_t r;
  int q, k;
  binary b = splitbits(u);
  bool short10 = shortdecimal(b, &r, &q) && shortdigits(r, q, &r, &q, &k, ex);
  if (short10 && (!single || (k == *ex && q <= floatsure)))
    return putfixed(out, minus, r, q, false);
  mantissa s = short10 ? scaledfrom<digits>(b, k) : scaledfrom<digits>(b, decade(u, b));
  *ex = s.ex;
  if (single) {
    if (short10 && q <= floatplaces.q[-s.be - 14] && floatnear(s.n, s.be, r, q))
      return putfixed(out, minus, r, q, false);
  } else if (std::size_t len = ninefast(out, minus, s.n, s.be)) {
    return len;
  }
  int n;
  fixedr got;
  // A float's mantissa, from 1 to 1000, has only itself within the
  // tolerance (floatcount()), but for a power of two.
  binary m = single ? binary{s.n << 29, s.be - 29} : binary{s.n, s.be};
  bool found = single ? floatcount(m, &n, &got) || floatdecimals(m, 'f', &n, &got)
                      : ninedecimals(m, &n, &got);
  return found ? putfixed(out, minus, got.r, n, false) : 0;
}

// The form "m E e" of x != 0, finite, where mantissabits() does not make
// it: the mantissa in its own type and its fewest exact decimals found in
// the default floating-point environment, as "%.*f E%d" prints it.  Its
// length, or -1 where it does not fit.
template <class T>
long form(char* out, std::size_t size, T x)
{
  mantissa s = scaledbits(x);
  auto md = static_cast<double>(signedof(s, x));
  fixedr r;
  int n = decimals(md, sizeof x == sizeof(float), 'f', &r);
  std::size_t len =
      r.known ? putfixed(out, std::signbit(md), r.r, n, false) : fixeddigits(out, size, md, n, r);
  return exponent(out, len, size, s.ex);
}

// "0 E0", the form of zero of either sign: its length, or -1 where it does
// not fit.
long zero(char* out, std::size_t size)
{
  if (size <= 4) return -1;
  std::memcpy(out, "0 E0", 5);
  return 4;
}

// The form of n characters (-1 where it does not fit) and the trailing
// text behind it.
inline long trailed(char* out, long n, std::size_t size, const char* trail)
{
  if (n < 0) return -1;
  // The form ends in its NUL: most trailing texts are empty.
  return *trail ? extend(out, static_cast<std::size_t>(n), size, trail) : n;
}

}  // namespace

float scale(float x, int* e) { return scaled(x, e); }
double scale(double x, int* e) { return scaled(x, e); }

long eng(char* out, std::size_t size, const void* slot, std::int8_t t, const char* trail)
{
  if (long n = engbits(out, size, widened(slot, t), t == tfloat, trail)) return n;
  [[maybe_unused]] doubleprecision rounding;
  double d = real(slot, t);
  if (!std::isfinite(d)) return 0;
  long n = t == tfloat ? form(out, size, static_cast<float>(d))  // exact: d is a float
                       : form(out, size, d);
  return trailed(out, n, size, trail);
}

long engbits(char* out, std::size_t size, std::uint64_t u, bool single, const char* trail)
{
  bool minus = u >> 63;
  u &= ~signbit64;
  if (u >= infinitybits) return 0;
  if (u == 0) return trailed(out, zero(out, size), size, trail);
  int ex;
  std::size_t len = single ? mantissabits<std::numeric_limits<float>::digits>(out, minus, u, &ex)
                           : mantissabits<std::numeric_limits<double>::digits>(out, minus, u, &ex);
  return len ? trailed(out, exponent(out, len, size, ex), size, trail) : 0;
}

}  // namespace valueio
