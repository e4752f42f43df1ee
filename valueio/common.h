// SPDX-License-Identifier: MIT
// What every step of the library shares: the type codes, the sizes of its
// texts and the tolerance.  Not part of its interface.
#ifndef VALUEIO_COMMON_H
#define VALUEIO_COMMON_H

#include <cstddef>
#include <cstdint>

namespace valueio {

// The type codes that cf gives, each naming what a value slot holds.
constexpr std::int8_t tchar = 0;    // a character, in an int8_t
constexpr std::int8_t ttext = 1;    // a text: char, NUL-terminated
constexpr std::int8_t tint8 = 2;    // int8_t
constexpr std::int8_t tuint8 = 3;   // uint8_t
constexpr std::int8_t tint16 = 4;   // int16_t: the first code with digit groups
constexpr std::int8_t tuint16 = 5;  // uint16_t
constexpr std::int8_t tint32 = 6;   // int32_t
constexpr std::int8_t tuint32 = 7;  // uint32_t
constexpr std::int8_t tfloat = 8;   // float
constexpr std::int8_t tdouble = 9;  // double

// Whether code t passes a float or double.
constexpr bool floating(std::int8_t t) { return t >= tfloat; }

// Whether code t passes an integer (a character is one, in printf's eyes).
constexpr bool integral(std::int8_t t) { return t == tchar || (t >= tint8 && t <= tuint32); }

// A text of k decimals (or significant digits) passes where it reads back
// within this of the value.  Every threshold derived from it is tied to it
// by a static_assert where it stands, or, where no test at compile time
// can decide the relation, names the proof under proofs/ that holds it.
constexpr double tolerance = 1e-9;

// The format text: a conversion string of up to 62 characters with "%" put
// in front, or a complete format of up to 63.
constexpr std::size_t fmtsize = 64;

// The output text.  The longest number printf makes for an accepted
// conversion is -DBL_MAX through "%.99f": a sign, 309 integer digits, the
// point and 99 decimals (widths, at most 99, never exceed it).  The literal
// text around the conversion adds at most fmtsize - 3 characters, and the
// digit groups at most one comma per three characters of what precedes
// them.
constexpr std::size_t maxnum = 1 + 309 + 1 + 99;
constexpr std::size_t maxplain = maxnum + fmtsize - 3;
constexpr std::size_t outsize = 640;
static_assert(outsize >= maxplain + maxplain / 3 + 1, "output text too small");

// The longest text, with its NUL, of a conversion string of len
// characters without "%" of any code but ttext: a number of at most
// 1 + 309 + 1 + 10 characters (-DBL_MAX's digits, or a point and the 10
// decimals that ndec counts at most; a character's or an integer's field
// takes at most 2 + 99), the trailing text, and a comma for every three
// characters of those.
inline std::size_t plainsize(std::size_t len)
{
  std::size_t n = 1 + 309 + 1 + 10 + len;
  return n + n / 3 + 1;
}

// What vpr's own line holds behind its label: the output text, and room
// for the copies of a fixed length that it reads behind the text's end.
constexpr std::size_t outroom = outsize + 32;

// The widest digit string in a width or precision.
constexpr int maxdigits = 2;

// One of 0 to 9, and nothing else (isdigit depends on the locale).
inline bool digit(char c) { return c >= '0' && c <= '9'; }

// The value of each character as a hexadecimal digit, 16 or more for a
// character that is none; a decimal digit's is c - '0', below 10.
struct hextable {
  unsigned char v[256];
  constexpr hextable() : v()
  {
    for (unsigned char& x : v) x = 255;
    for (int i = 0; i < 10; ++i) v['0' + i] = static_cast<unsigned char>(i);
    for (int i = 0; i < 6; ++i) v['a' + i] = v['A' + i] = static_cast<unsigned char>(10 + i);
  }
};
inline constexpr hextable hexdigits;
inline unsigned hexvalue(char c) { return hexdigits.v[static_cast<unsigned char>(c)]; }

// White space as the formatted input of the "C" locale skips it.
inline bool space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace valueio

#endif
