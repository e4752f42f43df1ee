// SPDX-License-Identifier: MIT
// Display of one typed value.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
#include <sys/single_threaded.h>
#define VALUEIO_SINGLE_THREADED 1
#endif

#include "valueio/guard.h"
#include "valueio/internal.h"
#include "valueio/valueio.h"

namespace valueio {
namespace {

// The format text that printf is given for a conversion string without
// "%": for floats and doubles rebuilt with the fewest exact decimals and
// the trailing text, otherwise the string with "%" put in front.
bool build(char* fmt, const void* slot, const char* conv, std::int8_t t, const char* cc)
{
  int n;
  if (t >= 8)
    n = std::snprintf(
        fmt, fmtsize, "%%.%d%s%c%s", ndec(slot, conv), t == 9 ? "l" : "", *cc, cc + 1);
  else
    n = std::snprintf(fmt, fmtsize, "%%%s", conv);
  return n >= 0 && static_cast<std::size_t>(n) < fmtsize;
}

// The stages after formatting out, of length len: the engineering form for
// a float or double whose text holds "e" or "E", then the digit groups from
// code 4 on.  Those letters can only be at text or after it in out.  The
// final length, or -1 where a stage does not fit.
long stages(char* out, std::size_t len, const char* text, const void* slot, std::int8_t t,
            const char* cc)
{
  int shaped = 0;
  if (t >= 8 && firstof(text, "eE")) {
    long n = eng(out, outsize, slot, t, cc + 1);
    if (n < 0) return -1;
    if (n > 0) len = static_cast<std::size_t>(n);
    shaped = n > 0;
  }
  return t < 4 ? static_cast<long>(len) : grouped(out, len, outsize, shaped > 0);
}

constexpr long notplain = deferred;

// The engineering form of the value in slot with its digit groups, in out.
long engform(char* out, const void* slot, std::int8_t t, const char* trail)
{
  long n = eng(out, outsize, slot, t, trail);
  if (n < 0) return -1;
  // A mantissa of at most three integer digits takes no comma.  Those
  // come at random: the digits are counted, with no branch between.  The
  // form takes four characters at least.
  const char* p = out + (*out == '-');
  int run = digit(p[1]) + digit(p[2]) + digit(p[3]);
  if (digit(p[0]) && run < 3) return n;
  return grouped(out, static_cast<std::size_t>(n), outsize, true);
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
inline long follow(char* out, std::size_t len, bool commas, const char* trail, const trailing& tr)
{
  // The number takes at most 22 characters, the text at most 63.
  // A loop, not memcpy: the text is mostly empty or a few characters,
  // which a call costs more than.
  for (std::size_t i = 0; i <= tr.len; ++i) out[len + i] = trail[i];
  if (commas) return static_cast<long>(len + tr.len);
  return grouped(out, len + tr.len, outsize, false);
}

// R = a * 10^n rounded half to even (a split into b), as rounded() gives
// it, for n <= 4 in 64 bits: M * 5^n < 2^53 * 5^4 < 2^64, shifted by the
// exponent.  False where the product is whole, or the shift passes 63.
inline bool fewdecimals(binary b, int n, std::uint64_t* r)
{
  int s = -(b.e + n);
  if (n > 4 || s < 1 || s > 63) return false;
  std::uint64_t x = b.m * fives[n], whole = x >> s, rest = x & ((std::uint64_t{1} << s) - 1),
                half = std::uint64_t{1} << (s - 1);
  *r = whole + ((rest > half) | ((rest == half) & whole));
  return true;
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
  // The digits where they are not at hand as fixeddigits() rounds them,
  // and beyond 64 bits its own text.  Below one half a value shows no
  // digit but a 0 with no decimals, as every value below 1e-9 does
  // through "f".
  std::uint64_t r = got.r;
  bool exact;
  bool zero = n == 0 && std::fabs(v) < 0.5;
  if (zero) r = 0;
  bool near = !got.known && !zero && fewdecimals(split(std::fabs(v)), n, &r);
  std::size_t len = got.known || zero || near || rounded(split(std::fabs(v)), n, &r, &exact)
                        ? putfixed(out, std::signbit(v), r, n, commas)
                        : fixeddigits(out, outsize, v, n, got, commas);
  return len ? follow(out, len, commas, trail, tr) : notplain;
}

// The text of finite v through "%.ng" in out, where it has no exponent:
// p = n (at least 1) significant digits, at most p - 1 - x decimals for
// the exponent x of the rounded value, its trailing zeros and a point
// with none behind it dropped.  Its length; 0 where the text takes an
// exponent, -1 where the digits are not at hand.  With commas, the digit
// groups are written with the digits.
long general(char* out, double v, int n, const fixedr& got, bool commas)
{
  double a = std::fabs(v);
  int p = n ? n : 1;
  if (a == 0) return static_cast<long>(putfixed(out, std::signbit(v), 0, 0, commas));
  // Below 1e-9 the exponent is below -4; from 2^64 on it reaches p.
  if (a < 1e-9 || a >= 0x1p64) return 0;
  if (!got.placed) return -1;
  int k = p - 1 - got.x;  // the decimals of p significant digits
  std::uint64_t r = got.r;
  bool exact;
  if (!(got.known && got.k == k) && !rounded(split(a), k, &r, &exact)) return -1;
  int x = got.x;
  if (r == tens[p]) {  // rounded up to the next power of ten
    r = tens[p - 1];
    ++x;
    --k;
  }
  if (x < -4 || x >= p) return 0;
  for (; k > 0 && r % 10 == 0; --k) r /= 10;
  return static_cast<long>(putfixed(out, std::signbit(v), r, k, commas));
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
long plain(char* out, const void* slot, const char* conv, const reading& r)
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
    int n = decimals(v, t == 8, *cc, &got);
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
    exponent = a >= (t == 8 ? 1e9 : 1e10) || (a < 1e-5 && a > 0);
  }
  // "%.", one or two digits of decimals, "l" for a double, the letter and
  // the trailing text, as the format text would hold them.  Where the text
  // takes an exponent the decimals themselves are wanted only where their
  // digits decide.
  std::size_t fmtlen = 2 + 1 + (t == 9) + 1 + tr.len;
  fixedr got;
  int n = !exponent || fmtlen + 1 == fmtsize ? decimals(v, t == 8, *cc, &got) : 0;
  if (n >= 10) ++fmtlen;
  if (fmtlen >= fmtsize) return -1;
  if (exponent) return engform(out, slot, t, trail);
  if (letter == 'f') return fixedtext(out, v, n, got, slot, t, trail, tr);
  long len = general(out, v, n, got, tr.bare);
  if (len == 0) return engform(out, slot, t, trail);
  if (len < 0) return notplain;
  return follow(out, static_cast<std::size_t>(len), tr.bare, trail, tr);
}

// A complete format for a float or double that printf need not print:
// "%.N" and "f" or "F" (with "l" or "L" or neither) and plain text, whose
// digits are at hand, or any accepted "e" or "E" conversion of a finite
// value, whose text always holds an "e" and so takes the engineering form.
// As render() (-1 where the format is refused), or notplain.
long complete(char* out, const void* slot, const char* conv, const reading& r)
{
  spec sp;
  if (!accepts(r, r.t, &sp)) return -1;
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

long printed(char* out, const void* slot, const char* conv, const reading& r, char* scratch)
{
  std::int8_t t = r.t;
  spec sp{};
  if (r.complete || t <= 7) {
    if (!accepts(r, t, &sp)) return -1;
  } else {
    sp.len = t == 9 ? 'l' : 0;
    sp.letter = *r.letter;
  }
  char fmt[fmtsize];
  const char* format = conv;
  if (!r.complete) {
    if (!build(fmt, slot, conv, t, r.letter)) return -1;
    format = fmt;
  }
  if (t <= 7 && sp.len != r.conv.len) {
    // C defines L for floating conversions alone: printf is given the l
    // that it stands for.
    if (format == conv) {
      std::memcpy(fmt, conv, r.length + 1);
      format = fmt;
    }
    fmt[!r.complete + (r.conv.at - 1 - conv)] = 'l';
  }
  int n;
  {
    textguard state;
    if (t == 1)
      n = std::snprintf(scratch, outsize, format, static_cast<const char*>(slot));
    else if (t >= 8 && sp.len == 'L')
      n = std::snprintf(scratch, outsize, format, static_cast<long double>(real(slot, t)));
    else if (t >= 8)
      n = std::snprintf(scratch, outsize, format, real(slot, t));
    else
      n = putint(scratch, outsize, format, sp, integer(slot, t));
  }
  if (n < 0 || static_cast<std::size_t>(n) >= outsize) return -1;
  // A character or text can hold a NUL, which ends what is shown.
  long len = stages(scratch, std::strlen(scratch), scratch, slot, t, r.letter);
  if (len >= 0 && scratch != out) std::memcpy(out, scratch, static_cast<std::size_t>(len) + 1);
  return len;
}

long render(char* out, const void* slot, const char* conv, std::int8_t t, const char* cc)
{
  reading r = examine(conv);
  r.t = t;
  if (t >= 8) r.letter = cc;
  return render(out, slot, conv, r, out);
}

namespace {

// Where the process has but one thread, as the C library tells, no other
// can write to stdout while a call makes its line, and the stream's lock
// is not needed: the characters go straight into its buffer.

// The end of stdout's buffer where n bytes fit behind its text there, or
// null.  A line-buffered stream keeps its end of room at the buffer's
// start, behind the text in it, so that every character goes through the
// stream's own code; so the room is a signed difference.
char* room(std::size_t n)
{
#ifdef VALUEIO_SINGLE_THREADED
  if (__libc_single_threaded) {
    FILE* f = stdout;
    char* to = f->_IO_write_ptr;
    if (to && f->_IO_write_end - to >= static_cast<std::ptrdiff_t>(n)) return to;
  }
#endif
  (void)n;
  return nullptr;
}

// The n bytes made at room(), now the stream's text.
void commit(char* to, std::size_t n) { stdout->_IO_write_ptr = to + n; }

// One write of the whole line to stdout, s readable to n + 15.
void put(const char* s, std::size_t n)
{
#ifdef VALUEIO_SINGLE_THREADED
  if (__libc_single_threaded) {
    // What putc_unlocked does a character at a time, for the whole line:
    // into the buffer where it has room, else through fwrite_unlocked.
    // Sixteen bytes a copy, with no branch on the length of a short line:
    // those past n lie beyond the buffer's text, where the next write goes.
    char* to = room(n + 15);
    if (to) {
      for (std::size_t i = 0; i < n; i += 16) std::memcpy(to + i, s + i, 16);
      commit(to, n);
    } else {
      (void)fwrite_unlocked(s, 1, n, stdout);
    }
    return;
  }
#endif
  (void)std::fwrite(s, 1, n, stdout);
}

}  // namespace

void vpr(const char* label, const void* slot, const char* conv)
{
  // The label, the text and its line end go out in one write, which other
  // threads' writes cannot split; a label too long for the line takes the
  // stream's lock for its three writes instead.  The call runs in the
  // default floating-point environment, and render() sets the C locale
  // where it prints.
  reading r = examine(conv);
  envguard env(r.t >= 8);
  constexpr std::size_t labelroom = 128;
  std::size_t lead = *label ? std::strlen(label) : 0;
  bool whole = lead < labelroom;
  // The line is made where it goes, in stdout's buffer, where that has
  // room for the longest: then nothing copies it.
  char* to = whole ? room(lead + 3 + outsize) : nullptr;
  char line[labelroom + 3 + outroom];
  char* start = to ? to : line;
  if (whole && lead) {
    // The text follows at once: no NUL between.
    char* p = std::copy_n(label, lead, start);
    std::copy_n(" = ", 3, p);
    lead += 3;
  }
  char* out = whole ? start + lead : line;
  long len = r.t < 0 ? -1 : render(out, slot, conv, r, out);
  if (len < 0) {
    streamlock held(stdout);
    // The line "cf ERROR" comes from cf, as it always has.
    if (r.t < 0) (void)cf(conv);
    std::puts("vpr ERROR");
    return;
  }
  auto n = static_cast<std::size_t>(len);
  bool newline = r.newline && !std::memchr(out, '\n', n);
  if (whole) {
    if (newline) out[n++] = '\n';
    if (to)
      commit(to, lead + n);
    else
      put(line, lead + n);
    return;
  }
  streamlock held(stdout);
  if (*label) {
    std::fputs(label, stdout);
    std::fputs(" = ", stdout);
  }
  (void)std::fwrite(out, 1, n, stdout);
  if (newline) std::putchar('\n');
}

}  // namespace valueio
