// SPDX-License-Identifier: MIT
// Characters, texts and integers written as printf writes them, without
// printf: the conversion string read as check() reads it with "%" put in
// front, the value narrowed as printf narrows it, its digits, sign, prefix,
// padding and the trailing text, then the digit groups.
#include <cstring>

#include "valueio/common.h"
#include "valueio/digits.h"
#include "valueio/format.h"
#include "valueio/group.h"
#include "valueio/integer.h"
#include "valueio/narrow.h"
#include "valueio/reading.h"
#include "valueio/tens.h"
#include "valueio/value.h"

namespace valueio {
namespace {

// The parts of one conversion, as the reading gives them.  Read a field at
// a time: they were just stored so, and a copy of the whole would load them
// wider than they were stored, which waits for the stores to complete.
using shape = conversion;

// Whether check() accepts the letter of s, read as "%" put in front of a
// conversion string, for type code t (0 to 7).  *len receives the length
// modifier, L as l for the integer letters, as there.
bool accepted(const shape& s, std::int8_t t, char* len)
{
  *len = s.len;
  // Code 1 passes a text, every other code an integer.
  switch (s.letter) {
  case 'd':
  case 'i':
  case 'u':
    if (s.alt) return false;
    [[fallthrough]];
  case 'o':
  case 'x':
  case 'X':
    if (t == ttext) return false;
    if (s.len == 'L') *len = 'l';
    return true;
  case 'c': return !(t == ttext || s.len || s.alt || s.zero || s.prec >= 0);
  case 's': return !(t != ttext || s.len || s.alt || s.zero);
  default: return false;
  }
}

// How many digits m has in base 8, 10 or 16; zero has one.  Counted from
// the bits and shifts: a division by a base not known at compile time
// costs more than the digits themselves.
std::size_t ndigits(unsigned long long m, unsigned base)
{
  if (base == 10) return m ? static_cast<std::size_t>(digitsof(m)) : 1;
  std::size_t n = 1;
  unsigned shift = base == 16 ? 4 : 3;
  for (; m >> shift; m >>= shift) ++n;
  return n;
}

// The decimal digits of m, written leftwards to just before p, with a
// comma before each three from the right where group; where they start.
// Three digits a division: the divisions are what takes the time.
template <class U>
char* decimal(char* p, U m, bool group)
{
  for (; m >= 1000; m /= 1000) {
    auto x = static_cast<std::uint32_t>(m % 1000);
    if (group) {
      p = putgroup(p, x);
    } else {
      p -= 3;
      std::memcpy(p, fours.t[x], 3);
    }
  }
  const char* d = fours.t[m];
  if (m >= 100) {
    p -= 3;
    std::memcpy(p, d, 3);
  } else if (m >= 10) {
    p -= 2;
    std::memcpy(p, d + 1, 2);
  } else {
    *--p = d[2];
  }
  return p;
}

// The nd digits of m in base 8, 10 or 16, then zeros more "0", written
// leftwards to just before end, a comma before every third character from
// the right where group.
template <class U>
void fill(char* end, U m, unsigned base, std::size_t nd, std::size_t zeros, bool group,
          const char* alphabet)
{
  char* p = end;
  unsigned k = 0;  // characters since the last comma
  if (base == 10 && nd > 0) {
    p = decimal(p, m, group);
    k = nd % groupdigits == 0 ? groupdigits : static_cast<unsigned>(nd % groupdigits);
  } else {
    unsigned shift = base == 16 ? 4 : 3;
    for (std::size_t i = 0; i < nd; ++i, ++k, m >>= shift) {
      if (group && k == groupdigits) {
        *--p = ',';
        k = 0;
      }
      *--p = alphabet[m & (base - 1)];
    }
  }
  for (std::size_t i = 0; i < zeros; ++i, ++k) {
    if (group && k == groupdigits) {
      *--p = ',';
      k = 0;
    }
    *--p = '0';
  }
}

char* spaces(char* o, std::size_t n)
{
  if (n) std::memset(o, ' ', n);
  return o + n;
}

// The trailing text of length n and its NUL at o; the end of the text.
char* finish(char* o, const char* trail, std::size_t n)
{
  if (n) std::memcpy(o, trail, n);
  o[n] = '\0';
  return o + n;
}

// The n characters at body padded to the width, then the trailing text.
char* padded(char* o, const char* body, std::size_t n, const shape& s, const char* trail,
             std::size_t traillen)
{
  auto width = static_cast<std::size_t>(s.width);
  std::size_t pad = width > n ? width - n : 0;
  if (!s.left) o = spaces(o, pad);
  if (n) std::memcpy(o, body, n);
  o += n;
  if (s.left) o = spaces(o, pad);
  return finish(o, trail, traillen);
}

// The longest field: a sign or "0x" and the widest precision's zeros, or
// the widest width, with a comma per three digits, then the trailing text
// of a conversion string that fits the format text.  A text (ttext) is
// measured against the output text itself.
constexpr std::size_t widest = 99;
static_assert(widest == 99 && maxdigits == 2, "a width or precision has two digits");
static_assert(2 + widest + widest / 3 + fmtsize < outsize, "output text too small");

// An integer letter's field for the value u as printf is passed it, then the
// trailing text, with the digit groups of code t.  The text's length, or
// -1 where grouped() finds no room.
long number(char* out, unsigned long long u, const shape& s, char len, std::int8_t t,
            const char* trail, std::size_t traillen, bool marks)
{
  bool neg;
  unsigned long long m = magnitude(u, s.letter, len, &neg);
  bool hex = s.letter == 'x' || s.letter == 'X';
  unsigned base = hex ? 16 : s.letter == 'o' ? 8 : 10;
  // A precision of 0 shows no digit of zero.
  std::size_t nd = m == 0 && s.prec == 0 ? 0 : ndigits(m, base);
  auto prec = static_cast<std::size_t>(s.prec < 0 ? 1 : s.prec);
  std::size_t zeros = prec > nd ? prec - nd : 0;
  // "#" with "o" makes the first digit a 0, for zero also where the
  // precision leaves no digit.
  if (s.alt && s.letter == 'o' && zeros == 0 && (m != 0 || nd == 0)) zeros = 1;
  char prefix[2] = {};
  std::size_t np = 0;
  if ((s.letter == 'd' || s.letter == 'i') && (neg || s.plus || s.blank)) {
    prefix[np++] = neg ? '-' : s.plus ? '+' : ' ';
  } else if (hex && s.alt && m != 0) {
    prefix[np++] = '0';
    prefix[np++] = s.letter;
  }
  auto width = static_cast<std::size_t>(s.width);
  std::size_t pad = width > np + zeros + nd ? width - np - zeros - nd : 0;
  // "0" pads with zeros, but not with a precision or "-".
  if (s.zero && !s.left && s.prec < 0) {
    zeros += pad;
    pad = 0;
  }
  // The codes from tint16 on are grouped.  The digits of "d", "i", "u" and "o" are one
  // run with no digit before it; where the trailing text holds no digit or
  // point, grouped() would put its commas into that run alone.
  bool group = t >= tint16 && !hex && !marks;
  std::size_t run = zeros + nd;
  std::size_t commas =
      group && run > 0 ? static_cast<std::size_t>(groupsof(static_cast<int>(run))) : 0;

  char* o = out;
  if (!s.left) o = spaces(o, pad);
  for (std::size_t i = 0; i < np; ++i) *o++ = prefix[i];
  o += run + commas;
  const char* alphabet = s.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  // Most values fit 32 bits, whose divisions are the faster.
  if (m > 0xffffffffU)
    fill(o, m, base, nd, zeros, group, alphabet);
  else
    fill(o, static_cast<std::uint32_t>(m), base, nd, zeros, group, alphabet);
  if (s.left) o = spaces(o, pad);
  auto n = finish(o, trail, traillen) - out;
  if (t < tint16 || group) return n;
  return grouped(out, static_cast<std::size_t>(n), outsize, false);
}

// "d", "i" or "u" with no flag, width or precision, of a magnitude m below
// 2^32, and the trailing text: as number(), with the digit groups of code
// t where the trailing text holds no mark.  Written from the left, copies
// of a fixed length each, whose bytes behind the place of the next are
// written over by it; so are the text's end, and nothing behind it.  The
// length of a group ahead of others and the count of those follow from
// the digit count: no branch but the count's loop on the digits, which
// come in at random.
long bare(char* out, std::uint32_t m, bool neg, bool group, const char* trail, std::size_t traillen)
{
  *out = '-';  // written over by the digits where there is no sign
  char* o = out + neg;
  int nd = digitsof(m | 1);  // the lowest bit never changes the count; 0 has one digit
  std::uint32_t m1 = m / 1000, m2 = m1 / 1000;
  const std::uint32_t groups[4] = {m % 1000, m1 % 1000, m2 % 1000, m2 / 1000};
  int n = groupsof(nd);  // groups behind the first
  std::uint32_t first = groups[n];
  int lead = nd - groupdigits * n;  // its digits, 1 to 3
  // Its digits and a NUL, two bytes at a time from either end.
  const char* d = fours.t[first] + 3 - lead;
  std::memcpy(o, d, 2);
  std::memcpy(o + lead - 1, d + lead - 1, 2);
  o += lead;
  for (int i = n - 1; i >= 0; --i) {
    *o = ',';
    o += group;
    std::memcpy(o, fours.t[groups[i]], 4);
    o += 3;
  }
  for (std::size_t i = 0; i < traillen; ++i) o[i] = trail[i];
  o[traillen] = '\0';
  return o + traillen - out;
}

}  // namespace

long direct(char* out, const void* slot, const char* conv, const reading& r)
{
  // A "%" anywhere makes the conversion string a complete format.
  if (r.complete) return deferred;
  const shape& s = r.conv;
  // "d", "i" and "u" alone, the most of all, first, with the fewest tests:
  // as below.
  if (s.bare && (s.letter == 'd' || s.letter == 'i' || s.letter == 'u') && r.t != ttext &&
      r.length + 1 < fmtsize && (r.t < tint16 || !(r.afterconv & kindmark))) {
    bool neg;
    unsigned long long m = magnitude(static_cast<unsigned long long>(intof(slot, r.t)),
                                     s.letter,
                                     s.len == 'L' ? 'l' : s.len,
                                     &neg);
    const char* trail = s.at + 1;
    if (m <= 0xffffffffU)
      return bare(out,
                  static_cast<std::uint32_t>(m),
                  neg,
                  r.t >= tint16,
                  trail,
                  r.length - static_cast<std::size_t>(trail - conv));
  }
  // A text alone, next of all: copied as it is read, a loop rather than
  // strlen and memcpy, whose calls cost more on texts this short.  It
  // must fit the output text with the trailing text, as snprintf's must;
  // the formatter's path refuses what does not.
  if (s.bare && s.letter == 's' && !s.len && r.t == ttext && r.length + 1 < fmtsize) {
    const char* text = static_cast<const char*>(slot);
    const char* trail = s.at + 1;
    std::size_t traillen = r.length - static_cast<std::size_t>(trail - conv);
    std::size_t limit = outsize - 1 - traillen, n = 0;
    for (char ch; n <= limit && (ch = text[n]) != '\0'; ++n) out[n] = ch;
    if (n > limit) return deferred;
    return finish(out + n, trail, traillen) - out;
  }
  // A character alone: it and the trailing text, or nothing at all for a
  // NUL, which ends what is shown.
  if (s.bare && s.letter == 'c' && !s.len && r.t != ttext && r.length + 1 < fmtsize) {
    auto ch =
        static_cast<char>(wrap<unsigned char>(static_cast<unsigned long long>(intof(slot, r.t))));
    const char* trail = s.at + 1;
    *out = ch;
    if (ch == '\0') return 0;
    return finish(out + 1, trail, r.length - static_cast<std::size_t>(trail - conv)) - out;
  }
  char len;
  if (s.wide || !accepted(s, r.t, &len)) return deferred;
  // "%" and the conversion string must fit the format text.
  if (r.length + 1 >= fmtsize) return deferred;
  const char* trail = s.at + 1;
  auto traillen = r.length - static_cast<std::size_t>(trail - conv);
  // A digit or point in the trailing text moves the digit groups.
  bool marks = (r.afterconv & kindmark) != 0;

  if (s.letter == 's') {
    const char* text = static_cast<const char*>(slot);
    std::size_t n;
    if (s.prec >= 0) {
      const void* nul = std::memchr(text, '\0', static_cast<std::size_t>(s.prec));
      n = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text)
              : static_cast<std::size_t>(s.prec);
    } else {
      n = std::strlen(text);
    }
    // The text and its padding must fit the output text, as snprintf's
    // must; the formatter's path refuses what does not.
    auto width = static_cast<std::size_t>(s.width);
    if ((n > width ? n : width) + traillen >= outsize) return deferred;
    return padded(out, text, n, s, trail, traillen) - out;
  }
  // The value as printf is passed it, modulo 2^64.
  auto u = static_cast<unsigned long long>(intof(slot, r.t));
  if (s.letter != 'c') return number(out, u, s, len, r.t, trail, traillen, marks);
  char ch = static_cast<char>(wrap<unsigned char>(u));
  if (ch != '\0') return padded(out, &ch, 1, s, trail, traillen) - out;
  // A NUL ends what is shown, the padding before it included.
  std::size_t pad = s.left || s.width <= 1 ? 0 : static_cast<std::size_t>(s.width - 1);
  *spaces(out, pad) = '\0';
  return static_cast<long>(pad);
}

}  // namespace valueio
