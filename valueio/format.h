// SPDX-License-Identifier: MIT
// One conversion of a checked format and the literal text around it,
// written by the library itself, byte for byte as glibc's printf writes
// it (format.cpp): every flag, width and precision of the letters that
// accepts() takes.
#ifndef VALUEIO_FORMAT_H
#define VALUEIO_FORMAT_H

#include <cstddef>
#include <cstdint>

#include "valueio/common.h"
#include "valueio/narrow.h"
#include "valueio/reading.h"

namespace valueio {

// The argument of one conversion, as printf reads it.
struct argument {
  std::uint64_t bits = 0;            // e E f F g G: the double's, a float's widened
  unsigned long long magnitude = 0;  // d i o u x X: the value read, its magnitude for d and i;
                                     // c: the character, 0 to 255
  bool negative = false;             // d i: a minus sign goes before it
  const char* text = nullptr;        // s
};

// What printf reads of u, an integer passed as int (for none, "h" and "hh",
// which printf then narrows to short or char itself), long ('l') or long
// long ('q') for letter c: the magnitude, *neg telling that a minus sign
// goes before it.
inline unsigned long long magnitude(unsigned long long u, char c, char len, bool* neg)
{
  *neg = false;
  if (c == 'd' || c == 'i') {
    long long v;
    switch (len) {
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
  switch (len) {
  case 'q': return u;
  case 'l': return wrap<unsigned long>(u);
  case 'h': return wrap<unsigned short>(u);
  case 'H': return wrap<unsigned char>(u);
  default: return wrap<unsigned>(u);
  }
}

// The longest field of a conversion: -DBL_MAX through "%.99f" (a width,
// at most 99, is less, and so is any other letter's field).
constexpr std::size_t maxfield = maxnum;

// The text of the format [lead, trail end) with the one conversion c, of
// letter letter, between [lead, leadend) and [trail, trailend), whose
// "%%" each show "%", and a NUL, into out, which holds outsize bytes: as
// snprintf(out, outsize, format, ...) writes it for a.  Its length, a NUL
// from "%c" of 0 included; -1 where it does not fit out (a text alone can
// be so long), out's bytes then undefined.  The literal text is that of a
// format text, fewer than fmtsize characters.  With commas, the integer
// digits of a float or double take their digit groups, as grouped() puts
// them where the literal text holds no digit and no point.  *exp (where
// given) receives whether a float or double shows an exponent.
long formatted(char* out, const char* lead, const char* leadend, const conversion& c, char letter,
               const argument& a, const char* trail, const char* trailend, bool commas = false,
               bool* exp = nullptr);

// "e" or "E", the sign of x and at least two of its digits (|x| < 1000),
// as printf writes an exponent, at o: where it ends.
char* printfexponent(char* o, int x, bool upper);

// Where the conversion of the complete format fmt starts, at its "%": the
// first that is not half of "%%".
const char* conversionat(const char* fmt);

}  // namespace valueio

#endif
