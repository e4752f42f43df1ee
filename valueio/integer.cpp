// SPDX-License-Identifier: MIT
// Characters, texts and integers written as printf writes them, without
// printf: the conversion string read as check() reads it with "%" put in
// front, the value narrowed as printf narrows it, its digits, sign, prefix,
// padding and the trailing text, then the digit groups.
#include <cstring>

#include "valueio/internal.h"

namespace valueio {
namespace {

// The parts of one accepted conversion.
struct shape {
  bool left = false;   // "-": padded on the right
  bool plus = false;   // "+": a sign also before a positive value
  bool blank = false;  // " ": a blank where the sign of a positive value goes
  bool alt = false;    // "#": "0" before octal digits, "0x" or "0X" before hex ones
  bool zero = false;   // "0": padded with zeros after the sign or prefix
  int width = 0;
  int prec = -1;  // -1 where none is given
  char len = 0;   // as spec::len, with L read as l for the integer letters
  char letter = 0;
};

// A width or precision of at most maxdigits digits, as check() takes it;
// false where it has more.
bool count(const char*& p, int* n)
{
  int k = 0;
  for (; digit(*p); ++p) {
    if (++k > maxdigits) return false;
    *n = *n * 10 + (*p - '0');
  }
  return true;
}

// The conversion that "%" + conv starts with, into *s: its trailing text,
// or null where check() refuses it for type code t (0 to 7).
const char* parse(const char* conv, std::int8_t t, shape* s)
{
  const char* p = conv;
  for (;; ++p) {
    switch (*p) {
    case '-': s->left = true; continue;
    case '+': s->plus = true; continue;
    case ' ': s->blank = true; continue;
    case '#': s->alt = true; continue;
    case '0': s->zero = true; continue;
    default: break;
    }
    break;
  }
  if (!count(p, &s->width)) return nullptr;
  if (*p == '.') {
    ++p;
    s->prec = 0;
    if (!count(p, &s->prec)) return nullptr;
  }
  switch (*p) {
  case 'h':
    s->len = p[1] == 'h' ? 'H' : 'h';
    p += s->len == 'H' ? 2 : 1;
    break;
  case 'l':
    s->len = p[1] == 'l' ? 'q' : 'l';
    p += s->len == 'q' ? 2 : 1;
    break;
  case 'L':
    s->len = 'L';
    ++p;
    break;
  default: break;
  }
  // Code 1 passes a text, every other code an integer.
  s->letter = *p;
  switch (s->letter) {
  case 'd':
  case 'i':
  case 'u':
    if (s->alt) return nullptr;
    [[fallthrough]];
  case 'o':
  case 'x':
  case 'X':
    if (t == 1) return nullptr;
    if (s->len == 'L') s->len = 'l';
    break;
  case 'c':
    if (t == 1 || s->len || s->alt || s->zero || s->prec >= 0) return nullptr;
    break;
  case 's':
    if (t != 1 || s->len || s->alt || s->zero) return nullptr;
    break;
  default: return nullptr;
  }
  return p + 1;
}

// What printf shows of u for an integer letter: the magnitude, *neg telling
// that a minus sign goes before it.  The argument has the type that putint()
// passes for the length (int for none, "h" and "hh"); printf narrows it to
// short or char for "h" and "hh" itself.
unsigned long long magnitude(unsigned long long u, const shape& s, bool* neg)
{
  *neg = false;
  if (s.letter == 'd' || s.letter == 'i') {
    long long v;
    switch (s.len) {
    case 'q': v = wrap<long long>(u); break;
    case 'l': v = wrap<long>(u); break;
    case 'h': v = wrap<short>(u); break;
    case 'H': v = static_cast<long long>(u & 0xff) - (u & 0x80 ? 0x100 : 0); break;  // a char
    default: v = wrap<int>(u); break;
    }
    *neg = v < 0;
    auto m = static_cast<unsigned long long>(v);
    return *neg ? 0 - m : m;
  }
  switch (s.len) {
  case 'q': return u;
  case 'l': return wrap<unsigned long>(u);
  case 'h': return wrap<unsigned short>(u);
  case 'H': return wrap<unsigned char>(u);
  default: return wrap<unsigned>(u);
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
    auto c = static_cast<unsigned>(m % 1000);
    p -= 3;
    p[0] = static_cast<char>('0' + c / 100);
    p[1] = static_cast<char>('0' + c / 10 % 10);
    p[2] = static_cast<char>('0' + c % 10);
    if (group) *--p = ',';
  }
  auto c = static_cast<unsigned>(m);
  do *--p = static_cast<char>('0' + c % 10);
  while (c /= 10);
  return p;
}

// The nd > 0 decimal digits of m, with a comma before each three from the
// right where group, written forwards at o: their length.  The digits are
// laid out in place for ten, in groups of three, and the last len of them
// copied as 16 bytes at once, with no branch on the length; the caller
// writes over those past len.
std::size_t forward(char* o, std::uint32_t m, std::size_t nd, bool group)
{
  std::uint32_t m1 = m / 1000, m2 = m1 / 1000;
  char img[32] = {};
  img[0] = static_cast<char>('0' + m2 / 1000);  // at most 4
  const std::uint32_t groups[3] = {m2 % 1000, m1 % 1000, m % 1000};
  char* p = img + 1;
  for (std::uint32_t g : groups) {
    if (group) *p++ = ',';
    std::memcpy(p, threes.t[g], 3);
    p += 3;
  }
  std::size_t len = nd + (group ? (nd - 1) / 3 : 0);
  std::memcpy(o, p - len, 16);
  return len;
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
    k = nd % 3 == 0 ? 3 : static_cast<unsigned>(nd % 3);
  } else {
    unsigned shift = base == 16 ? 4 : 3;
    for (std::size_t i = 0; i < nd; ++i, ++k, m >>= shift) {
      if (group && k == 3) {
        *--p = ',';
        k = 0;
      }
      *--p = alphabet[m & (base - 1)];
    }
  }
  for (std::size_t i = 0; i < zeros; ++i, ++k) {
    if (group && k == 3) {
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
// of a conversion string that fits the format text.  A text of code 1 is
// measured against the output text itself.
constexpr std::size_t widest = 99;
static_assert(widest == 99 && maxdigits == 2, "a width or precision has two digits");
static_assert(2 + widest + widest / 3 + fmtsize < outsize, "output text too small");

// An integer letter's field for the value u that putint() passes, then the
// trailing text, with the digit groups of code t.  The text's length, or
// -1 where grouped() finds no room.
long number(char* out, unsigned long long u, const shape& s, std::int8_t t, const char* trail,
            std::size_t traillen, bool marks)
{
  bool neg;
  unsigned long long m = magnitude(u, s, &neg);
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
  // Codes 4 to 7 are grouped.  The digits of "d", "i", "u" and "o" are one
  // run with no digit before it; where the trailing text holds no digit or
  // point, grouped() would put its commas into that run alone.
  bool group = t >= 4 && !hex && !marks;
  std::size_t run = zeros + nd;
  std::size_t commas = group && run > 0 ? (run - 1) / 3 : 0;

  char* o = out;
  if (!s.left) o = spaces(o, pad);
  // Both characters, whatever np: the digits follow at o + np, over what
  // is not the prefix's.
  std::memcpy(o, prefix, 2);
  o += np;
  const char* alphabet = s.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  // Most values fit 32 bits, whose divisions are the faster.
  if (base == 10 && zeros == 0 && nd > 0 && m <= 0xffffffffU) {
    o += forward(o, static_cast<std::uint32_t>(m), nd, group);
  } else {
    o += run + commas;
    if (m > 0xffffffffU)
      fill(o, m, base, nd, zeros, group, alphabet);
    else
      fill(o, static_cast<std::uint32_t>(m), base, nd, zeros, group, alphabet);
  }
  if (s.left) o = spaces(o, pad);
  auto len = finish(o, trail, traillen) - out;
  if (t < 4 || group) return len;
  return grouped(out, static_cast<std::size_t>(len), outsize, false);
}

}  // namespace

long direct(char* out, const void* slot, const char* conv, std::int8_t t)
{
  shape s;
  const char* trail = parse(conv, t, &s);
  if (!trail) return deferred;
  // A "%" in the trailing text makes the conversion string a complete
  // format.  A digit or point there moves the digit groups.
  bool marks = false;
  const char* q = trail;
  for (; *q; ++q) {
    if (*q == '%') return deferred;
    marks = marks || digit(*q) || *q == '.';
  }
  auto traillen = static_cast<std::size_t>(q - trail);
  // "%" and the conversion string must fit the format text.
  if (static_cast<std::size_t>(q - conv) + 1 >= fmtsize) return deferred;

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
    // must; printf's own path refuses what does not.
    auto width = static_cast<std::size_t>(s.width);
    if ((n > width ? n : width) + traillen >= outsize) return deferred;
    return padded(out, text, n, s, trail, traillen) - out;
  }
  // The value as putint() passes it, modulo 2^64.
  auto u = static_cast<unsigned long long>(integer(slot, t));
  if (s.letter != 'c') return number(out, u, s, t, trail, traillen, marks);
  char ch = static_cast<char>(wrap<unsigned char>(u));
  long len = padded(out, &ch, 1, s, trail, traillen) - out;
  // A NUL ends what is shown, the padding before it included.
  if (ch == '\0') return s.left || s.width <= 1 ? 0 : s.width - 1;
  return len;
}

}  // namespace valueio
