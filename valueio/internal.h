// SPDX-License-Identifier: MIT
// Internals shared by the library's steps; not part of its interface.
#ifndef VALUEIO_INTERNAL_H
#define VALUEIO_INTERNAL_H

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "valueio/precision.h"

namespace valueio {

// a * b rounded once to double, as strtod rounds the exact product, and
// never fused with a sum that follows it: fma with a zero addend is the
// product's own rounding, which a compiler may not contract further.  A
// zero product is +0 whatever the factors' signs.  The 68881 has no fused
// multiply-add, and in double precision its product rounds once; its
// fma, done in software, was seen under qemu-m68k to round some products
// wrongly.
#if FLT_EVAL_METHOD == 2
inline double product(double a, double b) { return a * b; }
#else
inline double product(double a, double b) { return std::fma(a, b, 0.0); }
#endif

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
// characters without "%" of codes 0 and 2 to 9: a number of at most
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

// The first character of s that is one of set, or null: strpbrk, without
// the setup that makes it slow on texts as short as these.
inline const char* firstof(const char* s, const char* set)
{
  for (; *s; ++s)
    for (const char* k = set; *k; ++k)
      if (*s == *k) return s;
  return nullptr;
}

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
      if (seen & kindsigned) t = 4;
      if (seen & kindunsigned) t = 5;
      if (seen & kindfloat) t = 8;
      if (seen & kindshort) t = static_cast<std::int8_t>(t - 2);
      if (seen & kindlong) t = static_cast<std::int8_t>(t + (t == 8 ? 1 : 2));
      if (seen & kindtext) t = 1;
      if (seen & kindchar) t = 0;
      of[seen] = t;
    }
  }
};
inline constexpr codetable codes;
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
};

// conv read once.
reading examine(const char* conv);

// One conversion of a format that check() has accepted.
struct spec {
  char len;     // length modifier: 0, 'H' for hh, 'h', 'l', 'q' for ll, 'L'
  char letter;  // conversion letter
};

// Whether the format that r reads, a complete one or a conversion string
// of codes 0 to 7 with "%" put in front, holds exactly one conversion,
// valid for the argument that type code t passes; its parts go to *sp,
// an integer conversion's length L as l: both name 32 bits.  Every such
// format is at most fmtsize - 1 characters long where this holds.
bool accepts(const reading& r, std::int8_t t, spec* sp);

// accepts() of the format fmt, whose integer conversion's length L
// becomes l in fmt, as printf must be given it.
bool check(char* fmt, std::int8_t t, spec* sp);

// render()'s paths, each as render(): plain() for floats and doubles
// without "%", direct() (below) for the other codes and complete() for a
// complete format of a float or double, each deferred where it leaves the
// value to printf's path, printed().
long plain(char* out, const void* slot, const char* conv, const reading& r);
long complete(char* out, const void* slot, const char* conv, const reading& r);
long printed(char* out, const void* slot, const char* conv, const reading& r, char* scratch);

// render() of conv into out, with t = typecode(conv) and cc the float letter that
// typecode() finds in it (below code 8 it is not read), out its own scratch.
long render(char* out, const void* slot, const char* conv, std::int8_t t, const char* cc);

// render() of codes 0 to 7 for a conversion string without "%", written
// without printf into out of outsize bytes: the same text and length, or
// deferred where the conversion is one that printf's path is left to show
// or to refuse.
constexpr long deferred = -2;
long direct(char* out, const void* slot, const char* conv, const reading& r);

// direct() of conv, with t = typecode(conv).
long direct(char* out, const void* slot, const char* conv, std::int8_t t);

// The value of slot as the conversion string conv shows it (r its
// reading, r.t >= 0), through every stage of vpr, into out, which holds
// outsize bytes: the text takes fewer.  Its length up to the first NUL, or
// -1 where vpr prints "vpr ERROR".  The paths that printf does without
// write nothing behind the text's NUL; printf's own path formats into
// scratch, which holds outsize bytes too and may be out itself, and
// copies its text to out where it is not.  Inline, so that a call goes
// straight to the path that shows the value.
inline long render(char* out, const void* slot, const char* conv, const reading& r, char* scratch)
{
  long fast;
  if (!r.complete)
    fast = r.t >= 8 ? plain(out, slot, conv, r) : direct(out, slot, conv, r);
  else
    fast = r.t >= 8 ? complete(out, slot, conv, r) : deferred;
  return fast != deferred ? fast : printed(out, slot, conv, r, scratch);
}

// The digits that a text with k decimals shows for a value, R = |v| * 10^k
// rounded, where they were computed on the way: known is false where they
// were not.  placed tells that x holds floor(log10 |v|), exactly.
// Copied a member at a time: the steps store them so, and a copy of the
// whole in wider loads would wait for those stores to reach the cache.
struct fixedr {
  bool known = false;
  std::uint64_t r = 0;
  int k = 0;
  bool placed = false;
  int x = 0;
  // A copy onto itself stores each member as it was.
  fixedr& operator=(const fixedr& o)  // NOLINT(cert-oop54-cpp)
  {
    known = o.known;
    r = o.r;
    k = o.k;
    placed = o.placed;
    x = o.x;
    return *this;
  }
};

// ndec of v, a double or (single) a float widened, through conversion
// letter c.  *got (when not null) receives what deciding the count found
// of the text with the decimals returned: its digits R and decimals k
// (k = n for "f"; for "e" and "g" the position of the last significant
// digit), and the decimal exponent of v.
int decimals(double v, bool single, char c, fixedr* got = nullptr);

// The float (type code 8) or double (9) in slot, as a double: a float
// widens exactly.
inline double real(const void* slot, std::int8_t t)
{
  if (t == 8) {
    float f;
    std::memcpy(&f, slot, sizeof f);
    return f;
  }
  double d;
  std::memcpy(&d, slot, sizeof d);
  return d;
}

// The T in slot, widened.
template <class T>
long long load(const void* slot)
{
  T v;
  std::memcpy(&v, slot, sizeof v);
  return v;
}

// The integer in slot at the width of type code t (0, 2 to 7), sign- or
// zero-extended.
inline long long integer(const void* slot, std::int8_t t)
{
  switch (t) {
  case 0:
  case 2: return load<std::int8_t>(slot);
  case 3: return load<std::uint8_t>(slot);
  case 4: return load<std::int16_t>(slot);
  case 5: return load<std::uint16_t>(slot);
  case 6: return load<std::int32_t>(slot);
  default: return load<std::uint32_t>(slot);
  }
}

// snprintf of one integer through a checked format, passed with the exact
// type that sp's length modifier and letter read.
int putint(char* out, std::size_t size, const char* fmt, const spec& sp, long long v);

// Engineering form of the value in slot (t is 8 or 9), followed by trail,
// into out.  Its length where re-shaped (always more than 0); 0: out left
// as it is (infinity, NaN); -1: the form does not fit.
long eng(char* out, std::size_t size, const void* slot, std::int8_t t, const char* trail);

// For one decimal exponent k of a finite double or float a > 0: the
// smallest double whose log10 floors to k (at), and the power of ten that
// scales such an a to its mantissa, 10^-k, as m * 2^e with a 64-bit
// significand m.  Both are those that log10 and pow (powl beyond 10^308)
// give on x86-64, where they have always been computed; tenpowers[i]
// holds k = tenlowest + i, up to tenhighest.
struct tenpower {
  double at;
  std::uint64_t m;
  int e;
};
constexpr int tenlowest = -324, tenhighest = 308;
extern const tenpower tenpowers[tenhighest - tenlowest + 1];

// The signed mantissa of x != 0, finite, in its own type, with *e lowered to
// a multiple of three: x = mantissa * 10^*e.  Each product is formed at
// extended precision (a 64-bit significand) and rounded once to the
// mantissa's type, whatever long double is on the target.
float scale(float x, int* e);
double scale(double x, int* e);

// Commas between groups of three integer digits, in place; the mantissa
// alone when engform.  False, with out unchanged, when it would not fit.
bool group(char* s, std::size_t size, bool engform);

// group() of s of length len: the new length, or -1 where it does not fit.
long grouped(char* s, std::size_t len, std::size_t size, bool engform);

// Copies literal format text, "%%" becoming "%", after the NUL-terminated
// text at out.  False when it does not fit.
bool append(char* out, std::size_t size, const char* lit);

// append() after the len characters at out: the new length, or -1.
long extend(char* out, std::size_t len, std::size_t size, const char* lit);

// 2^x for -1022 <= x <= 1023, made from its bits: ldexp is a call.
inline double twoto(int x)
{
  std::uint64_t u = static_cast<std::uint64_t>(1023 + x) << 52;
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

// A finite double's magnitude as m * 2^e, m below 2^53 (no hidden bit for a
// subnormal).
struct binary {
  std::uint64_t m;
  int e;
};
inline binary split(double a)
{
  std::uint64_t u;
  std::memcpy(&u, &a, sizeof u);
  std::uint64_t frac = u & ((std::uint64_t{1} << 52) - 1);
  int exp = static_cast<int>((u >> 52) & 0x7ff);
  // A subnormal has no hidden bit and the exponent of the smallest normal.
  if (exp == 0) return {frac, -1074};
  return {frac | std::uint64_t{1} << 52, exp - 1075};
}

// The fewest decimals of "%f" that reproduce a double, a = |v| (split into
// b), and their digits in *got, as decimals() finds them, for
// 2^-28 <= a < 2^21, where nine decimals always pass; false elsewhere and
// where the text of a count lies too near the tolerance to tell from the
// digits alone.
bool ninedecimals(binary b, int* n, fixedr* got);

// As ninedecimals(), for 2^23 <= a < 2^52, where the text passes exactly
// when it reads back as a itself; false elsewhere and for a power of two.
bool widedecimals(binary b, int* n, fixedr* got);

// decimals() of a float a = |v| (split into b), 10^-9 <= a < 2^23, through
// letter c, from its digits alone; false for a float near a power of two
// and for a whole float through "e" and "g".
bool floatdecimals(binary b, char c, int* n, fixedr* got);

// Whether a (split into b) is a whole number below 2^limit, limit <= 64;
// then its value goes to *v.
inline bool wholeof(binary b, int limit, std::uint64_t* v)
{
  if (b.m == 0) {
    *v = 0;
    return true;
  }
  int tz = __builtin_ctzll(b.m), top = 64 - __builtin_clzll(b.m);
  if (b.e + tz < 0 || top + b.e > limit) return false;
  *v = (b.m >> tz) << (b.e + tz);
  return true;
}

// The gap between a (split into b) and the next value of its type above:
// a float (single) or a double.
inline double gapof(binary b, bool single) { return twoto(b.e + (single ? 53 - 24 : 0)); }

// 5^0 to 5^9.
inline constexpr std::uint64_t fives[10] = {
    1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125};

// Whether a > 0 (split into b) is a short decimal, a whole number below
// 2^53 or M / 2^s with s <= 9, whose exact digits *r * 10^-*places
// (places <= 9) fit 64 bits; a fraction's last digit is a 5.
inline bool shortdecimal(binary b, std::uint64_t* r, int* places)
{
  int tz = __builtin_ctzll(b.m);
  int e = b.e + tz;
  std::uint64_t m = b.m >> tz;
  if (e >= 0) {
    if (64 - __builtin_clzll(m) + e > 53) return false;
    *r = m << e;
    *places = 0;
    return true;
  }
  // M / 2^s = M * 5^s / 10^s, below 2^64 where M has at most 43 bits.
  if (-e > 9 || 64 - __builtin_clzll(m) > 43) return false;
  *places = -e;
  *r = m * fives[-e];
  return true;
}

// 10^0 to 10^19: every power of ten below 2^64.
inline constexpr std::uint64_t tens[20] = {1u,
                                           10u,
                                           100u,
                                           1000u,
                                           10000u,
                                           100000u,
                                           1000000u,
                                           10000000u,
                                           100000000u,
                                           1000000000u,
                                           10000000000u,
                                           100000000000u,
                                           1000000000000u,
                                           10000000000000u,
                                           100000000000000u,
                                           1000000000000000u,
                                           10000000000000000u,
                                           100000000000000000u,
                                           1000000000000000000u,
                                           10000000000000000000u};

// The number of decimal digits of x > 0.
inline int digitsof(std::uint64_t x)
{
  int t = (64 - __builtin_clzll(x)) * 1233 >> 12;  // log10(2) is about 1233 / 4096; t <= 19
  return t - (x < tens[t]) + 1;
}

// x / 10^j for 0 <= j <= 19, with a constant divisor in each case, which
// the compiler turns into a product.
inline std::uint64_t quotient(std::uint64_t x, int j)
{
  switch (j) {
  case 0: return x;
  case 1: return x / tens[1];
  case 2: return x / tens[2];
  case 3: return x / tens[3];
  case 4: return x / tens[4];
  case 5: return x / tens[5];
  case 6: return x / tens[6];
  case 7: return x / tens[7];
  case 8: return x / tens[8];
  case 9: return x / tens[9];
  case 10: return x / tens[10];
  case 11: return x / tens[11];
  case 12: return x / tens[12];
  case 13: return x / tens[13];
  case 14: return x / tens[14];
  case 15: return x / tens[15];
  case 16: return x / tens[16];
  case 17: return x / tens[17];
  case 18: return x / tens[18];
  default: return x / tens[19];
  }
}

// "000" to "999".
struct triples {
  char t[1000][3];
  constexpr triples() : t{}
  {
    for (int i = 0; i < 1000; ++i) {
      t[i][0] = static_cast<char>('0' + i / 100);
      t[i][1] = static_cast<char>('0' + i / 10 % 10);
      t[i][2] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr triples threes;

// "000" to "999", each with a NUL behind it, so that one copy of four
// bytes writes a group and the end of the text behind it.
struct quads {
  char t[1000][4];
  constexpr quads() : t{}
  {
    for (int i = 0; i < 1000; ++i) {
      t[i][0] = static_cast<char>('0' + i / 100);
      t[i][1] = static_cast<char>('0' + i / 10 % 10);
      t[i][2] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr quads fours;

// The n lowest decimal digits of x, leading zeros included, written to the
// n characters that end at end; what remains of x, x / 10^n.
std::uint64_t putdigits(char* end, std::uint64_t x, int n);

// The powers of ten that a double holds exactly: 10^0 to 10^22.
constexpr int maxexact10 = 22;
inline constexpr double exact10[maxexact10 + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// R = b * 10^q rounded half to even, the integer whose digits printf shows
// for b with q decimals (q may be negative: R then counts units of 10^-q).
// *exact tells that no rounding took place.  False, with nothing stored,
// when R would not fit 64 bits or q lies outside [-22, 27].
bool rounded(binary b, int q, std::uint64_t* r, bool* exact);

// The text of printf's "%.nf" for finite v, written from the rounded digits
// into out: a minus sign when v's sign bit is set, the integer digits, and
// the point and n decimals when n > 0.  The digits are those of known when
// it holds them (the caller vouches that they are v's with n decimals).
// With commas, a comma stands between each group of three integer digits.
// Its length, or 0, with out unchanged, when v is not finite, when the
// text does not fit size, or when |v| * 10^n reaches 2^64 (or n exceeds
// 27) and |v| is not a whole number.
std::size_t fixeddigits(char* out, std::size_t size, double v, int n, const fixedr& known = {},
                        bool commas = false);

// fixeddigits() of digits at hand, R = r: a minus sign where minus, the
// integer digits, and the point and n decimals when n > 0, in out, which
// holds them and a NUL; with commas, a comma between each group of three
// integer digits.  Its length.  Nothing is written behind the NUL.
std::size_t putfixed(char* out, bool minus, std::uint64_t r, int n, bool commas);

// A double rounded to the nearest float as IEEE 754 rounds, also beyond
// the float range, where a C++ conversion is undefined.
float tofloat(double d);

// The low 32 bits, in two's complement, of the whole part of d; 0 for an
// infinity or NaN.
std::uint32_t low32(double d);

// The value modulo 2^N in T's N bits: the two's complement conversion,
// defined for every u.
template <class T>
T wrap(unsigned long long u)
{
  using U = std::make_unsigned_t<T>;
  constexpr U max = static_cast<U>(std::numeric_limits<T>::max());
  U w = static_cast<U>(u);
  if (w <= max) return static_cast<T>(w);
  return static_cast<T>(static_cast<T>(w - max - 1) + std::numeric_limits<T>::min());
}

}  // namespace valueio

#endif
