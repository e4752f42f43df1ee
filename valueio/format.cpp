// SPDX-License-Identifier: MIT
// One conversion of a checked format and the literal text around it, as
// glibc's printf writes them: the body of the letter, then the sign or
// prefix, the zeros and the blanks that the flags and the width ask for.
#include <cstring>

#include "valueio/binary.h"
#include "valueio/digits.h"
#include "valueio/exact.h"
#include "valueio/format.h"
#include "valueio/group.h"
#include "valueio/tens.h"

namespace valueio {
namespace {

// The literal text [p, end), each "%%" one "%", at o: where it ends.
char* literal(char* o, const char* p, const char* end)
{
  while (p < end) {
    char ch = *p++;
    *o++ = ch;
    if (ch == '%') ++p;  // the second half of "%%"
  }
  return o;
}

char* repeat(char* o, char ch, std::size_t n)
{
  if (n) std::memset(o, ch, n);
  return o + n;
}

// The n digits of d from place i on, zeros past its stored ones.
char* copydigits(char* o, const decimal& d, int i, int n)
{
  if (n <= 0) return o;
  int have = d.n - i;
  if (have > n) have = n;
  if (have > 0) {
    std::memcpy(o, d.d + i, static_cast<std::size_t>(have));
    o += have;
  } else {
    have = 0;
  }
  return repeat(o, '0', static_cast<std::size_t>(n - have));
}

// "%.pf" of d's digits: its integer digits, and a point where decimals
// follow or "#" keeps it.
char* fixedbody(char* o, const decimal& d, int p, bool alt)
{
  int whole = d.x + 1;
  o = copydigits(o, d, 0, whole);
  if (p > 0 || alt) *o++ = '.';
  return copydigits(o, d, whole, p);
}

// The mantissa of "%.pe": one digit, and the point where decimals follow
// or "#" keeps it.
char* mantissa(char* o, const decimal& d, int p, bool alt)
{
  o = copydigits(o, d, 0, 1);
  if (p > 0 || alt) *o++ = '.';
  return copydigits(o, d, 1, p);
}

// The trailing zeros of the decimals behind the point at point (where
// there is one), which end at o, dropped, and the point where none remain.
char* trimmed(const char* point, char* o)
{
  if (!point) return o;
  while (o[-1] == '0') --o;
  if (o - 1 == point) --o;
  return o;
}

// The body of "%g" with precision p: p significant digits (p = 0 counts
// as 1), in the style of "f" with p - 1 - x decimals where the exponent x
// of the rounded value lies from -4 to p - 1, else of "e" with p - 1; the
// trailing zeros and a bare point dropped unless "#".  glibc chooses the
// style of "f" by the exponent before the rounding, p - 1, and where the
// rounding then carries to 10^p it shows the style of "e" with the
// decimals it had, none: "%#g" of 999999.5 is "1.e+06", not
// "1.00000e+06".  *whole receives the count of integer digits at o, *exp
// whether it shows an exponent.
char* generalbody(char* o, binary b, int p, bool alt, bool upper, int* whole, bool* exp)
{
  if (p == 0) p = 1;
  decimal d;
  significant(b, p, &d);
  int x = d.x;
  char* point = nullptr;
  *whole = 1;
  *exp = !(x < p && x >= -4);
  if (!*exp) {
    int places = p - 1 - x;
    if (x >= 0) {
      *whole = x + 1;
      o = copydigits(o, d, 0, x + 1);
      if (places > 0 || alt) *(point = o++) = '.';
      o = copydigits(o, d, x + 1, places);
    } else {
      *o++ = '0';
      *(point = o++) = '.';
      o = repeat(o, '0', static_cast<std::size_t>(-x - 1));
      o = copydigits(o, d, 0, p);
    }
    return alt ? o : trimmed(point, o);
  }
  int places = d.carried && x == p ? 0 : p - 1;
  point = places > 0 ? o + 1 : nullptr;
  o = mantissa(o, d, places, alt);
  if (!alt) o = trimmed(point, o);
  return printfexponent(o, x, upper);
}

// The sign that goes before a number: "-" for a minus, else "+" or a blank
// where the flags ask, else none (0).
char signof(bool minus, const conversion& c)
{
  if (minus) return '-';
  if (c.plus) return '+';
  return c.blank ? ' ' : '\0';
}

// The run of zeros more "0" and the n characters at p, a comma before
// every third from its right: the digit groups of an integer part.
char* groupedrun(char* o, std::size_t zeros, const char* p, std::size_t n)
{
  std::size_t total = zeros + n, next = total % groupdigits ? total % groupdigits : groupdigits;
  for (std::size_t i = 0; i < total; ++i) {
    if (i == next) {
      *o++ = ',';
      next += groupdigits;
    }
    *o++ = i < zeros ? '0' : p[i - zeros];
  }
  return o;
}

// The field of prefix (np characters), zeros more "0" and the n characters
// of body, padded to the width: blanks to the left, or to the right with
// "-", or zeros behind the prefix where zeropad.  Where run > 0, the zeros
// and the first run characters of body, the integer digits, take their
// digit groups, once padded: as grouped() puts them where nothing else in
// the text moves them.
char* field(char* o, const char* prefix, std::size_t np, std::size_t zeros, const char* body,
            std::size_t n, const conversion& c, bool zeropad, std::size_t run = 0)
{
  auto width = static_cast<std::size_t>(c.width);
  std::size_t len = np + zeros + n, pad = width > len ? width - len : 0;
  if (zeropad && !c.left) {
    zeros += pad;
    pad = 0;
  }
  if (!c.left) o = repeat(o, ' ', pad);
  if (np) std::memcpy(o, prefix, np);
  o += np;
  if (run) {
    o = groupedrun(o, zeros, body, run);
    body += run;
    n -= run;
  } else {
    o = repeat(o, '0', zeros);
  }
  if (n) std::memcpy(o, body, n);
  o += n;
  return c.left ? repeat(o, ' ', pad) : o;
}

// e E f F g G of a double's bits: "0" pads a finite value alone; an
// infinity or NaN shows "inf" or "nan" (in capitals for E F G), its sign
// but no payload.  With commas, the integer digits take their groups;
// *exp receives whether the text shows an exponent.
char* floatfield(char* o, std::uint64_t bits, const conversion& c, char letter, bool commas,
                 bool* exp)
{
  char sign = signof(bits >> 63, c);
  std::uint64_t u = bits & ~signbit64;
  bool upper = letter == 'E' || letter == 'F' || letter == 'G';
  int p = c.prec < 0 ? 6 : c.prec;
  // The body: at most maxwhole integer digits, a point and 99 decimals,
  // written in place behind the sign where no width pads it and no group
  // is put in.
  char room[maxfield];
  static_assert(maxfield >= maxwhole + 1 + maxprecision, "the body of '%.99f' fits");
  char* body = room;
  int whole = 0;
  *exp = false;
  bool finite = u < infinitybits;
  if (!finite) {
    const char* word = u == infinitybits ? (upper ? "INF" : "inf") : (upper ? "NAN" : "nan");
    std::memcpy(body, word, 3);
    auto n = static_cast<std::size_t>(3);
    return field(o, &sign, sign != 0, 0, body, n, c, false);
  }
  binary b = splitbits(u);
  decimal d;
  char lower = static_cast<char>(letter | 0x20);
  // The integer digits before the text is written, where they are known.
  if (lower == 'f') {
    fixedplaces(b, p, &d);
    whole = d.x + 1;
  }
  bool inplace = c.width == 0 && (!commas || (lower == 'f' && whole <= groupdigits));
  if (inplace) {
    if (sign) *o++ = sign;
    body = o;
  }
  char* end;
  switch (lower) {
  case 'f': end = fixedbody(body, d, p, c.alt); break;
  case 'e':
    significant(b, p + 1, &d);
    end = printfexponent(mantissa(body, d, p, c.alt), d.x, upper);
    whole = 1;
    *exp = true;
    break;
  default: end = generalbody(body, b, p, c.alt, upper, &whole, exp); break;
  }
  auto n = static_cast<std::size_t>(end - body);
  if (inplace) return o + n;
  std::size_t run = commas ? static_cast<std::size_t>(whole) : 0;
  return field(o, &sign, sign != 0, 0, room, n, c, c.zero, run);
}

// The digits of m in base 8 or 16, at least one, written leftwards to
// just before end: where they start.
char* powerdigits(char* end, unsigned long long m, unsigned shift, const char* alphabet)
{
  unsigned mask = (1u << shift) - 1;
  do {
    *--end = alphabet[m & mask];
    m >>= shift;
  } while (m);
  return end;
}

// d i o u x X of magnitude m: the digits, no digit for zero with
// precision 0, at least the precision's with zeros ahead, the first a 0
// for "#o", "0x" ahead of a value that is not zero for "#x", the sign for
// "d" and "i"; "0" pads unless a precision is given.
char* intfield(char* o, unsigned long long m, bool neg, const conversion& c, char letter)
{
  bool hex = letter == 'x' || letter == 'X', octal = letter == 'o';
  // 22 octal digits of 2^64 - 1 at most.
  char digits[24];
  char* end = digits + sizeof digits;
  char* start = end;
  if (!(m == 0 && c.prec == 0)) {
    if (hex) {
      start = powerdigits(end, m, 4, letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef");
    } else if (octal) {
      start = powerdigits(end, m, 3, "01234567");
    } else {
      int n = digitsof(m | 1);  // the lowest bit never changes the count; 0 has one digit
      start = end - n;
      putdigits(end, m, n);
    }
  }
  auto nd = static_cast<std::size_t>(end - start);
  auto prec = static_cast<std::size_t>(c.prec < 0 ? 1 : c.prec);
  std::size_t zeros = prec > nd ? prec - nd : 0;
  if (octal && c.alt && zeros == 0 && (m != 0 || nd == 0)) zeros = 1;
  char prefix[2];
  std::size_t np = 0;
  if (letter == 'd' || letter == 'i') {
    if (char s = signof(neg, c)) prefix[np++] = s;
  } else if (hex && c.alt && m != 0) {
    prefix[np++] = '0';
    prefix[np++] = letter;
  }
  return field(o, prefix, np, zeros, start, nd, c, c.zero && c.prec < 0);
}

}  // namespace

const char* conversionat(const char* fmt)
{
  for (; *fmt; ++fmt) {
    if (*fmt != '%') continue;
    if (fmt[1] != '%') return fmt;
    ++fmt;
  }
  return fmt;
}

long formatted(char* out, const char* lead, const char* leadend, const conversion& c, char letter,
               const argument& a, const char* trail, const char* trailend, bool commas, bool* exp)
{
  bool shown = false;
  // The literal text ahead and behind, fewer than fmtsize characters in
  // all, and a field of at most maxfield characters (a text's is measured
  // first) with a comma for every three of them fit out.
  static_assert(fmtsize + maxfield + maxfield / groupdigits + 1 <= outsize,
                "a format's text fits the output text");
  char* o = literal(out, lead, leadend);
  switch (letter) {
  case 'e':
  case 'E':
  case 'f':
  case 'F':
  case 'g':
  case 'G': o = floatfield(o, a.bits, c, letter, commas, &shown); break;
  case 'c': {
    char ch = static_cast<char>(a.magnitude);
    o = field(o, nullptr, 0, 0, &ch, 1, c, false);
    break;
  }
  case 's': {
    // The text up to its NUL, or to the precision; what is longer than
    // the output text with the literal text around it does not fit.
    std::size_t limit = c.prec >= 0 ? static_cast<std::size_t>(c.prec) : outsize, n = 0;
    while (n < limit && a.text[n] != '\0') ++n;
    auto width = static_cast<std::size_t>(c.width);
    std::size_t used = static_cast<std::size_t>(o - out) + (n > width ? n : width) +
                       static_cast<std::size_t>(trailend - trail);
    if (used >= outsize) return -1;
    o = field(o, nullptr, 0, 0, a.text, n, c, false);
    break;
  }
  default: o = intfield(o, a.magnitude, a.negative, c, letter); break;
  }
  o = literal(o, trail, trailend);
  *o = '\0';
  if (exp) *exp = shown;
  return o - out;
}

char* printfexponent(char* o, int x, bool upper)
{
  *o++ = upper ? 'E' : 'e';
  *o++ = x < 0 ? '-' : '+';
  unsigned a = static_cast<unsigned>(x < 0 ? -x : x);
  if (a >= 100) *o++ = static_cast<char>('0' + a / 100);
  *o++ = static_cast<char>('0' + a / 10 % 10);
  *o++ = static_cast<char>('0' + a % 10);
  return o;
}

}  // namespace valueio
