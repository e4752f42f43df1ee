// SPDX-License-Identifier: MIT
// The first step of every call: a conversion string read once, its type
// code and all that the later steps ask of it (reading.cpp, cf.cpp).
#ifndef VALUEIO_READING_H
#define VALUEIO_READING_H

#include <cstddef>
#include <cstdint>

#include "valueio/common.h"

namespace valueio {

// What a character of a conversion string tells, a bit each: the letters
// that classify it, and what the stages ask of the text around a
// conversion.
constexpr unsigned kindchar = 1u << 0;      // c
constexpr unsigned kindtext = 1u << 1;      // s
constexpr unsigned kindsigned = 1u << 2;    // d, i
constexpr unsigned kindunsigned = 1u << 3;  // u
constexpr unsigned kindfloat = 1u << 4;     // e, E, f, F, g, G
constexpr unsigned kindshort = 1u << 5;     // h
constexpr unsigned kindlong = 1u << 6;      // l, L
constexpr unsigned kindexp = 1u << 7;      // e, E: a text that holds one takes the engineering form
constexpr unsigned kindmark = 1u << 8;     // a digit or a point, which moves the digit groups
constexpr unsigned kindpercent = 1u << 9;  // %
constexpr unsigned kindnewline = 1u << 10;  // a newline
constexpr unsigned kindflag = 1u << 11;     // - + space #, which start a conversion

struct kindtable {
  std::uint16_t of[256];
  constexpr kindtable() : of{}
  {
    put("c", kindchar);
    put("s", kindtext);
    put("di", kindsigned);
    put("u", kindunsigned);
    put("fFgG", kindfloat);
    put("eE", kindfloat | kindexp);
    put("h", kindshort);
    put("lL", kindlong);
    put(".0123456789", kindmark);
    put("%", kindpercent);
    put("\n", kindnewline);
    put("-+ #", kindflag);
  }
  constexpr void put(const char* cs, unsigned k)
  {
    for (; *cs; ++cs) of[static_cast<unsigned char>(*cs)] = static_cast<std::uint16_t>(k);
  }
  unsigned operator[](char c) const { return of[static_cast<unsigned char>(c)]; }
};
inline constexpr kindtable kindof;

// The type code of a string whose characters' kinds, ORed, are seen,
// negative where they name no type: the rules of cf in their order, for
// each set of the seven letters' kinds that classify.
struct codetable {
  std::int8_t of[128];
  constexpr codetable() : of{}
  {
    for (unsigned seen = 0; seen < 128; ++seen) {
      std::int8_t t = -1;
      if (seen & kindsigned) t = tint16;
      if (seen & kindunsigned) t = tuint16;
      if (seen & kindfloat) t = tfloat;
      // h moves two codes down, l two up, or one from float to double.
      if (seen & kindshort) t = static_cast<std::int8_t>(t - 2);
      if (seen & kindlong) t = static_cast<std::int8_t>(t + (t == tfloat ? 1 : 2));
      if (seen & kindtext) t = ttext;
      if (seen & kindchar) t = tchar;
      of[seen] = t;
    }
  }
};
inline constexpr codetable codes;
static_assert(tint16 - 2 == tint8 && tuint16 - 2 == tuint8 && tint16 + 2 == tint32 &&
                  tuint16 + 2 == tuint32 && tfloat + 1 == tdouble,
              "h and l move the codes as cf's rules do");
static_assert((kindchar | kindtext | kindsigned | kindunsigned | kindfloat | kindshort |
               kindlong) == 127,
              "the kinds that classify are the seven lowest bits");
inline std::int8_t codeof(unsigned seen) { return codes.of[seen & 127]; }

// cf without its message: the type code of conv, negative when it names
// no type.  *letter (when not null) receives the first of "eEfFgG" in
// conv, or null.
std::int8_t typecode(const char* conv, const char** letter = nullptr);

// One conversion as its text gives it, behind its "%" (or at the start of
// a conversion string without one, which gets "%" put in front).
struct conversion {
  bool left = false;   // "-": padded on the right
  bool plus = false;   // "+": a sign also before a positive value
  bool blank = false;  // " ": a blank where the sign of a positive value goes
  bool alt = false;    // "#"
  bool zero = false;   // "0": padded with zeros
  bool wide = false;   // a width or precision of more than maxdigits digits
  bool bare = true;    // no flag, width or precision
  int width = 0;
  int prec = -1;             // -1 where none is given
  char len = 0;              // length modifier: 0, 'H' for hh, 'h', 'l', 'q' for ll, 'L'
  char letter = 0;           // the conversion letter; 0 where the text ends first
  const char* at = nullptr;  // where the letter (or that end) stands
};

// A conversion string as one pass reads it, all that the stages ask of
// it.  Without "%" (complete false), conv is the conversion it starts
// with; with "%", the first one behind a "%" that is not half of "%%",
// and convs counts those.  behind holds the kinds of the characters
// behind the first float letter, afterconv those behind conv's letter:
// exact where the string holds at most one conversion.
struct reading {
  std::int8_t t = -1;            // the type code, as typecode() gives it
  const char* letter = nullptr;  // the first of "eEfFgG", as typecode() finds it
  std::size_t length = 0;        // strlen
  bool complete = false;         // holds "%": a complete format
  bool newline = false;          // holds a newline
  int convs = 0;                 // conversions of a complete format
  conversion conv;
  unsigned behind = 0;
  unsigned afterconv = 0;
  bool plain = false;  // "%.N", a length or none and a float letter, nothing more
};

// conv read once.
reading examine(const char* conv);

// The conversion letter of a float or double in conv, or null: the first
// of the letters that classify as one.
inline const char* floatletter(const char* conv)
{
  for (; *conv; ++conv) {
    switch (*conv) {
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G': return conv;
    default: break;
    }
  }
  return nullptr;
}

}  // namespace valueio

#endif
