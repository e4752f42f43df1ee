// SPDX-License-Identifier: MIT
// The text of a float or double through a conversion string, and the
// formatter's path for every code, which writes what printf would.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "valueio/binary.h"
#include "valueio/bitsdec.h"
#include "valueio/check.h"
#include "valueio/common.h"
#include "valueio/digits.h"
#include "valueio/eng.h"
#include "valueio/fixed.h"
#include "valueio/format.h"
#include "valueio/group.h"
#include "valueio/guard.h"
#include "valueio/narrow.h"
#include "valueio/ndec.h"
#include "valueio/quads.h"
#include "valueio/render.h"
#include "valueio/rounding.h"
#include "valueio/tens.h"
#include "valueio/value.h"
#include "valueio/valueio.h"
#include "valueio/whole.h"

namespace valueio {
namespace {

// The first character of s that is one of set, or null: strpbrk, without
// the setup that makes it slow on texts as short as these.
inline const char* firstof(const char* s, const char* set)
{
  for (; *s; ++s)
    for (const char* k = set; *k; ++k)
      if (*s == *k) return s;
  return nullptr;
}

// The stages after formatting out, of length len: the engineering form for
// a float or double whose text holds "e" or "E", then the digit groups from
// tint16 on.  Those letters can only be at text or after it in out.  The
// final length, or -1 where a stage does not fit.
long reshape(char* out, std::size_t len, const char* text, const void* slot, std::int8_t t,
             const char* cc)
{
  int shaped = 0;
  if (floating(t) && firstof(text, "eE")) {
    long n = eng(out, outsize, slot, t, cc + 1);
    if (n < 0) return -1;
    if (n > 0) len = static_cast<std::size_t>(n);
    shaped = n > 0;
  }
  return t < tint16 ? static_cast<long>(len) : grouped(out, len, outsize, shaped > 0);
}

constexpr long notplain = deferred;

// The engineering form of n characters in out (-1 where it did not fit)
// with its digit groups.
inline long engshaped(char* out, long n)
{
  if (n < 0) return -1;
  // A mantissa of at most three integer digits takes no comma.  Those
  // come at random: the digits are counted, with no branch between.  The
  // form takes four characters at least.
  const char* p = out + (*out == '-');
  int run = digit(p[1]) + digit(p[2]) + digit(p[3]);
  if (digit(p[0]) && run < 3) return n;
  return grouped(out, static_cast<std::size_t>(n), outsize, true);
}

// The engineering form of the value in slot with its digit groups, in out.
long engform(char* out, const void* slot, std::int8_t t, const char* trail)
{
  return engshaped(out, eng(out, outsize, slot, t, trail));
}

// The trailing text behind the conversion letter cc: its length, whether it
// holds an "e" (the engineering form follows), and whether it is bare, with
// no digit and no point (the digit groups stay where the number puts
// them).  False where it holds "%": printf's work.
struct trailing {
  std::size_t len = 0;
  bool e = false, bare = true;
};

inline bool scan(const char* conv, const reading& r, const char* cc, trailing* tr)
{
  if (r.behind & kindpercent) return false;
  tr->len = r.length - static_cast<std::size_t>(cc + 1 - conv);
  tr->e = (r.behind & kindexp) != 0;
  tr->bare = !(r.behind & kindmark);
  return true;
}

// The stages after a number of len characters in out, with its digit
// groups already written where commas: the trailing text as it stands,
// which holds no "e", then the digit groups.  As render().
inline long withtrail(char* out, std::size_t len, bool commas, const char* trail,
                      const trailing& tr)
{
  // The number takes at most 1 + 309 + 1 + 10 characters (a whole
  // number's digits, or ten decimals at most) and its commas, the text at
  // most 63, which plainsize() counts and out holds.
  // A loop, not memcpy: the text is mostly empty or a few characters,
  // which a call costs more than.
  for (std::size_t i = 0; i <= tr.len; ++i) out[len + i] = trail[i];
  if (commas) return static_cast<long>(len + tr.len);
  return grouped(out, len + tr.len, outsize, false);
}

// Whether a (split into b) shows no digit but a 0 with n decimals where
// n = 0: below one half, as every value below the tolerance does through
// "f".
inline bool belowhalf(binary b, int n)
{
  return n == 0 && (b.m == 0 || 63 - __builtin_clzll(b.m) + b.e < -1);
}

// The text of a (split into b, its sign minus) with n decimals from its
// digits rounded exactly in integers, and beyond 64 bits its own text;
// 0 where those do not give it.  Integer arithmetic alone.
inline std::size_t fixedbits(char* out, binary b, bool minus, int n, bool commas)
{
  std::uint64_t r = 0;
  bool exact;
  if (belowhalf(b, n) || fewdecimals(b, n, &r) || rounded(b, n, &r, &exact))
    return putfixed(out, minus, r, n, commas);
  return wholedigits(out, outsize, b, minus, n, commas);
}

// The text of a (split into b, its sign minus) with n decimals, from its
// digits in got where known, else as fixedbits() makes it.
// Inline: it stands on the commonest path.
[[gnu::always_inline]] inline std::size_t fixedof(char* out, binary b, bool minus, int n,
                                                  const fixedr& got, bool commas)
{
  if (!got.known) return fixedbits(out, b, minus, n, commas);
  return putfixed(out, minus, belowhalf(b, n) ? 0 : got.r, n, commas);
}

// The text of v with n decimals (its digits in got where known) and the
// stages after it; notplain where its digits leave 64 bits.  A bare
// trailing text leaves the digit groups where the number puts them, so
// they are written with its digits.
inline long fixedtext(char* out, double v, int n, const fixedr& got, const void* slot,
                      std::int8_t t, const char* trail, const trailing& tr)
{
  // The text's engineering form, whatever its digits: none are written
  // that it would leave behind its end.
  if (tr.e) return engform(out, slot, t, trail);
  bool commas = tr.bare;
  std::size_t len = fixedof(out, split(std::fabs(v)), minusof(slot, t), n, got, commas);
  return len ? withtrail(out, len, commas, trail, tr) : notplain;
}

// The "g" text of R * 10^-k, a value rounded to p significant digits
// whose exponent before the rounding is x: R may have carried to 10^p,
// the next power of ten.  Its trailing zeros and a bare point dropped;
// 0 where the text takes an exponent.
long gdigits(char* out, bool minus, std::uint64_t r, int k, int x, int p, bool commas)
{
  if (r == tens[p]) {
    r = tens[p - 1];
    ++x;
    --k;
  }
  if (x < -4 || x >= p) return 0;
  for (; k > 0 && r % 10 == 0; --k) r /= 10;
  return static_cast<long>(putfixed(out, minus, r, k, commas));
}

// The text of finite v through "%.ng" in out, where it has no exponent:
// p = n (at least 1) significant digits, at most p - 1 - x decimals for
// the exponent x of the rounded value, its trailing zeros and a point
// with none behind it dropped.  Its length; 0 where the text takes an
// exponent, -1 where the digits are not at hand.  With commas, the digit
// groups are written with the digits; minus is v's sign bit.
long gfixed(char* out, double v, bool minus, int n, const fixedr& got, bool commas)
{
  double a = std::fabs(v);
  int p = n ? n : 1;
  if (a == 0) return static_cast<long>(putfixed(out, minus, 0, 0, commas));
  // Below the tolerance (where got is not placed) the exponent is below
  // -4; from 2^64 on it reaches p.
  static_assert(tolerance < 1e-4, "a value below the tolerance shows an exponent");
  if (a < tolerance || a >= 0x1p64) return 0;
  if (!got.placed) return -1;
  int k = p - 1 - got.x;  // the decimals of p significant digits
  std::uint64_t r = got.r;
  bool exact;
  if (!(got.known && got.k == k) && !rounded(split(a), k, &r, &exact)) return -1;
  return gdigits(out, minus, r, k, got.x, p, commas);
}

// Whether "%g" with precision p (0 counting as 1) surely shows an
// exponent for the magnitude with bits u: at 10^p or more (10^p a double
// for p <= 22), or not zero and below 9 * 10^-5, which no rounding lifts
// to 10^-4.
// Compared as bits, which order as the magnitudes do.
inline bool surelyexponent(std::uint64_t u, int p)
{
  if (p == 0) p = 1;
  return (p <= maxexact10 && u >= doublebits(exact10[p])) || (u != 0 && u < doublebits(9e-5));
}

// The text of a plain "%.Pg" (reading.h) of the magnitude with bits u
// and the sign minus, where it shows no exponent: P significant digits
// (0 counting as 1) rounded half to even from the exact value, at
// P - 1 - X decimals for its decimal exponent X, trailing zeros and a bare
// point dropped, with the digit groups, as the formatter writes it for
// printed().  Its length; 0 where the formatter is left to it: P above
// 17, a value below 10^-4 or from 10^P on (or rounded up to it), where
// the text may take an exponent.  Each double at 10^-4 to 10^-1 lies
// above the power it rounds, so a magnitude below it lies below the power.
long plaing(char* out, std::uint64_t u, bool minus, int prec)
{
  int p = prec ? prec : 1;
  if (u == 0) return static_cast<long>(putfixed(out, minus, 0, 0, true));
  if (p > 17 || u < doublebits(1e-4) || u >= doublebits(exact10[p])) return 0;
  binary b = splitbits(u);
  int x;
  if (u < doublebits(1.0)) {
    x = u < doublebits(1e-3) ? -4 : u < doublebits(1e-2) ? -3 : u < doublebits(1e-1) ? -2 : -1;
  } else {
    // Below 10^17 < 2^57: the integer part fits 64 bits.
    std::uint64_t whole = b.e >= 0 ? b.m << b.e : b.m >> -b.e;
    x = digitsof(whole) - 1;
  }
  int k = p - 1 - x;  // 0 to 20 decimals
  std::uint64_t r;
  bool exact;
  if (!rounded(b, k, &r, &exact)) return 0;
  return gdigits(out, minus, r, k, x, p, true);
}

// A complete format of a finite float or double (bits, a float's widened)
// as printed() shows it, in integer arithmetic alone: the formatter's
// text and its digit groups, or where that holds an "e" (the exponent of
// "e", "E", "g" or "G", or the trailing text's) the engineering form
// from engbits(); deferred where that does not decide.  The literal text
// ahead of the conversion holds no "e": the conversion's letter is the
// first float letter.
long formatbits(char* out, const char* conv, const reading& r, const spec& sp, std::uint64_t bits)
{
  const char* cc = r.letter;
  bool exp = (r.behind & kindexp) != 0;
  char lower = static_cast<char>(sp.letter | 0x20);
  if (lower == 'g' && !exp)
    exp = surelyexponent(bits & ~signbit64, r.conv.prec < 0 ? 6 : r.conv.prec);
  if (!exp && lower == 'g' && r.plain)
    if (long n = plaing(out, bits & ~signbit64, bits >> 63, r.conv.prec)) return n;
  if (!exp && lower != 'e') {
    // The digit groups go in with the digits where no digit or point of
    // the literal text moves them.
    const char* at = conversionat(conv);
    bool commas = !(r.behind & kindmark);
    for (const char* p = conv; p < at && commas; ++p) commas = !(kindof[*p] & kindmark);
    argument a;
    a.bits = bits;
    bool shown;
    long n =
        formatted(out, conv, at, r.conv, sp.letter, a, cc + 1, conv + r.length, commas, &shown);
    if (!shown) return commas ? n : grouped(out, static_cast<std::size_t>(n), outsize, false);
  }
  long n = engbits(out, outsize, bits, r.t == tfloat, cc + 1);
  return n ? engshaped(out, n) : deferred;
}

}  // namespace

// The rebuilt "%.nf", "%.ne", "%.ng", their upper-case letters and their
// "l" forms with plain trailing text, which is all of printf's work in
// the common case, done without printf.  A finite value's digits are the
// same through either case of a letter.  Through "e", and through "g"
// where it takes an exponent, the text holds an "e": the engineering form
// follows, which depends on the value and the trailing text alone; so it
// does where the trailing text holds one.  As render(), or notplain where
// the conversion string holds "%", the value is not finite, or its digits
// are not at hand (the caller formats it as ever).
long floatconv(char* out, const void* slot, const char* conv, const reading& r)
{
  std::int8_t t = r.t;
  const char* cc = r.letter;
  const char* trail = cc + 1;
  // "f", "F", "e" or "E" with nothing behind, the most of all, first: as
  // below, with the fewest tests.  The rebuilt format always fits; the
  // digit groups go in with the digits, and the engineering form needs no
  // count.
  char lower = static_cast<char>(*cc | 0x20);
  if ((lower == 'f' || lower == 'e') && *trail == '\0' && !r.complete) {
    double v = real(slot, t);
    if (!std::isfinite(v)) return notplain;
    if (lower == 'e') return engform(out, slot, t, trail);
    fixedr got;
    int n = decimals(v, t == tfloat, *cc, &got);
    return fixedtext(out, v, n, got, slot, t, trail, {0, false, true});
  }
  trailing tr;
  if (r.complete || !scan(conv, r, cc, &tr)) return notplain;
  double v = real(slot, t);
  if (!std::isfinite(v)) return notplain;
  char letter = static_cast<char>(*cc | 0x20);  // lower case
  // The text holds an "e" through "e" and where the trailing text holds
  // one; then it takes the engineering form, whatever its digits.  Through
  // "g", with at most 10 significant digits, a value of 10^10 or more
  // shows an exponent whatever their count, and so does one below 10^-5,
  // which no rounding lifts to 10^-4.  A float's text with 9 reads back as
  // itself, so it takes at most 9, and shows one from 10^9 on.
  bool exponent = letter == 'e' || tr.e;
  if (letter == 'g' && !exponent) {
    double a = std::fabs(v);
    exponent = a >= (t == tfloat ? 1e9 : 1e10) || (a < 1e-5 && a > 0);
  }
  // "%.", one or two digits of decimals, "l" for a double, the letter and
  // the trailing text, as the format text would hold them.  Where the text
  // takes an exponent the decimals themselves are wanted only where their
  // digits decide.
  std::size_t fmtlen = 2 + 1 + (t == tdouble) + 1 + tr.len;
  fixedr got;
  int n = !exponent || fmtlen + 1 == fmtsize ? decimals(v, t == tfloat, *cc, &got) : 0;
  if (n >= 10) ++fmtlen;
  if (fmtlen >= fmtsize) return -1;
  if (exponent) return engform(out, slot, t, trail);
  if (letter == 'f') return fixedtext(out, v, n, got, slot, t, trail, tr);
  long len = gfixed(out, v, minusof(slot, t), n, got, tr.bare);
  if (len == 0) return engform(out, slot, t, trail);
  if (len < 0) return notplain;
  return withtrail(out, static_cast<std::size_t>(len), tr.bare, trail, tr);
}

long bitwise(char* out, const void* slot, const char* conv, const reading& r)
{
  // The commonest float through "f" or "F" first, from its own bits, with
  // no widening: one from 2^-6 to 2^23 has only itself within the
  // tolerance, and floatcount() decides its count, whatever its digits,
  // but for a power of two.
  if (r.t == tfloat && !r.complete && (*r.letter | 0x20) == 'f') {
    std::uint32_t f;
    std::memcpy(&f, slot, sizeof f);
    int s = 150 - static_cast<int>(f >> 23 & 0xff);
    std::uint64_t mant = (f & 0x7fffff) | 0x800000;
    int n;
    fixedr got;
    binary b{mant << 29, -s - 29};
    if (floatcount(b, &n, &got)) return static_cast<long>(fixedof(out, b, f >> 31, n, got, true));
  }
  spec sp;
  // floatformat()'s steps for "%.Nf", in its order: the check first.
  if (r.complete && !accepted(r, r.t, &sp)) return -1;
  std::uint64_t bits = widened(slot, r.t), u = bits & ~signbit64;
  bool minus = bits >> 63;
  if (u >= infinitybits) return deferred;
  const char* cc = r.letter;
  char letter = r.complete ? sp.letter : *cc;
  if (letter == 'e' || letter == 'E') {
    long n = engbits(out, outsize, bits, r.t == tfloat, cc + 1);
    return n ? engshaped(out, n) : deferred;
  }
  binary b = splitbits(u);
  if (r.complete) {
    // "%.N" at the very start, "f" or "F" and plain text behind: the
    // digits rounded at once where they fit, else as any other format.
    trailing tr;
    if ((sp.letter == 'f' || sp.letter == 'F') && conv[0] == '%' && conv[1] == '.' &&
        digit(conv[2]) && scan(conv, r, cc, &tr) && !tr.e) {
      if (std::size_t len = fixedbits(out, b, minus, r.conv.prec, tr.bare))
        return withtrail(out, len, tr.bare, cc + 1, tr);
    }
    return formatbits(out, conv, r, sp, bits);
  }
  // Below the tolerance the count is 0 and the text 0, with the value's
  // sign; from 2^52 on every value is whole, its count 0 and its text its
  // own digits.
  std::uint64_t whole;
  if (u < doublebits(tolerance)) return static_cast<long>(putfixed(out, minus, 0, 0, true));
  if (b.e >= 0) {
    std::size_t len = wholeof(b, 64, &whole) ? putfixed(out, minus, whole, 0, true)
                                             : wholedigits(out, outsize, b, minus, 0, true);
    return len ? static_cast<long>(len) : deferred;
  }
  // Else the count and digits as fixedtext() takes them from decimals(),
  // where the digits alone decide the count.  A value that is not a short
  // decimal (nor whole, then) goes at once to the step that decimals()
  // reaches for it, the commonest case.
  fixedr got;
  int n;
  std::uint64_t digits;
  if (!shortdecimal(b, &digits, &n)) {
    if (r.t == tdouble)
      if (std::size_t len = ninefast(out, minus, b.m, b.e)) return static_cast<long>(len);
    bool found = r.t == tfloat ? floatcount(b, &n, &got) || floatdecimals(b, 'f', &n, &got)
                               : ninedecimals(b, &n, &got) || widedecimals(b, &n, &got) ||
                                     middecimals(b, &n, &got);
    return found ? static_cast<long>(fixedof(out, b, minus, n, got, true)) : deferred;
  }
  n = bitsdecimals(bits, r.t == tfloat, 'f', &got);
  if (n < 0) return deferred;
  std::size_t len = fixedof(out, b, minus, n, got, true);
  return len ? static_cast<long>(len) : deferred;
}

// A complete format for a float or double that printf need not print:
// "%.N" and "f" or "F" (with "l" or "L" or neither) and plain text, whose
// digits are at hand, or any accepted "e" or "E" conversion of a finite
// value, whose text always holds an "e" and so takes the engineering form.
// As render() (-1 where the format is refused), or notplain.
long floatformat(char* out, const void* slot, const char* conv, const reading& r)
{
  spec sp;
  if (!accepted(r, r.t, &sp)) return -1;
  std::int8_t t = r.t;
  const char* cc = r.letter;
  double v = real(slot, t);
  if (!std::isfinite(v)) return notplain;
  if (sp.letter == 'e' || sp.letter == 'E') return engform(out, slot, t, cc + 1);
  // "%.N" at the very start: no literal text, flags or width ahead of the
  // precision, which has a digit.
  if (conv[0] != '%' || conv[1] != '.' || !digit(conv[2])) return notplain;
  if (sp.letter != 'f' && sp.letter != 'F') return notplain;
  trailing tr;
  if (!scan(conv, r, cc, &tr)) return notplain;
  return fixedtext(out, v, r.conv.prec, {}, slot, t, cc + 1, tr);
}

long guarded(char* out, const void* slot, const char* conv, const reading& r, char* scratch)
{
  envguard env(true);
  long fast = r.complete ? floatformat(out, slot, conv, r) : floatconv(out, slot, conv, r);
  return fast != deferred ? fast : printed(out, slot, conv, r, scratch);
}

long printed(char* out, const void* slot, const char* conv, const reading& r, char* scratch)
{
  std::int8_t t = r.t;
  conversion c = r.conv;
  char letter;
  const char *lead = conv, *leadend = conv, *trail, *end = conv + r.length;
  argument a;
  if (!r.complete && floating(t)) {
    // "%.n" with the fewest exact decimals, the letter and the trailing
    // text, whatever stood ahead of the letter, as a format text of fewer
    // than fmtsize characters: "%.", one or two digits, "l" for a double.
    int n = ndec(slot, conv);
    trail = r.letter + 1;
    std::size_t fmtlen =
        2 + 1 + (n >= 10) + (t == tdouble) + 1 + static_cast<std::size_t>(end - trail);
    if (fmtlen >= fmtsize) return -1;
    c = conversion{};
    c.prec = n;
    letter = *r.letter;
  } else {
    spec sp;
    if (!accepts(r, t, &sp)) return -1;
    letter = sp.letter;
    trail = r.conv.at + 1;
    if (r.complete) leadend = conversionat(conv);
    if (t == ttext) {
      a.text = static_cast<const char*>(slot);
    } else if (integral(t)) {
      auto u = static_cast<unsigned long long>(intof(slot, t));
      a.magnitude =
          letter == 'c' ? wrap<unsigned char>(u) : magnitude(u, letter, sp.len, &a.negative);
    }
  }
  // A float's NaN keeps the sign of its own bits, as a double's does, on
  // every target: widened() copies them, where RISC-V's and MIPS's
  // conversion to a double gives their default NaN, which has none.
  if (floating(t)) a.bits = widened(slot, t);
  long n = formatted(scratch, lead, leadend, c, letter, a, trail, end);
  if (n < 0) return -1;
  // A character can be a NUL, which ends what is shown.
  long len = reshape(scratch, std::strlen(scratch), scratch, slot, t, r.letter);
  if (len >= 0 && scratch != out) std::memcpy(out, scratch, static_cast<std::size_t>(len) + 1);
  return len;
}

}  // namespace valueio
