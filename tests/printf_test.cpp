// SPDX-License-Identifier: MIT
// The library's own formatter of complete formats (format.cpp, exact.cpp)
// against glibc's snprintf of the same format and argument, byte for byte:
// every flag alone and together, widths below and above the text, no
// precision, 0, 1, middle ones and 99, each letter and length modifier, at
// the values where digits, rounding and styles turn; a seeded sweep of
// random values through random formats; and the same formats end to end
// through vfmt, against the display's definition.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bits.h"
#include "fnv.h"
#include "glibcprintf.h"
#include "putint.h"
#include "valueio/check.h"
#include "valueio/common.h"
#include "valueio/format.h"
#include "valueio/group.h"
#include "valueio/narrow.h"
#include "valueio/reading.h"
#include "valueio/valueio.h"
#include "vpr_reference.h"

namespace {

#ifdef UNGULA_EMULATED
constexpr int swept = 20000;
constexpr bool everyshape = false;
#else
constexpr int swept = 400000;
constexpr bool everyshape = true;
#endif

const std::string toolong = "(does not fit)";

// 10^k as strtod reads it, correctly rounded: the host's pow need not be.
double tenpow(int k)
{
  char s[16];
  (void)std::snprintf(s, sizeof s, "1e%d", k);
  return std::strtod(s, nullptr);
}

std::uint64_t bitsof(double d)
{
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// The formatter's text of fmt, a complete format accepted for type code
// t, with argument a.
std::string mine(const std::string& fmt, std::int8_t t, const valueio::argument& a)
{
  valueio::reading r = valueio::examine(fmt.c_str());
  r.t = t;
  valueio::spec sp{};
  if (!valueio::accepts(r, t, &sp)) return "(refused)";
  char out[valueio::outsize];
  const char* f = fmt.c_str();
  long n = valueio::formatted(
      out, f, valueio::conversionat(f), r.conv, sp.letter, a, r.conv.at + 1, f + r.length);
  return n < 0 ? toolong : std::string(out, static_cast<std::size_t>(n));
}

std::string clipped(const char* out, int n)
{
  if (n < 0 || static_cast<std::size_t>(n) >= valueio::outsize) return toolong;
  return std::string(out, static_cast<std::size_t>(n));
}

// snprintf's text of a double through fmt, widened to long double for "L".
std::string theirs(const std::string& fmt, double v)
{
  char out[valueio::outsize];
  bool wide = fmt.find('L') != std::string::npos;
  int n = wide ? glibcprintf(out, sizeof out, fmt.c_str(), static_cast<long double>(v))
               : glibcprintf(out, sizeof out, fmt.c_str(), v);
  return clipped(out, n);
}

std::string minefloat(const std::string& fmt, double v)
{
  valueio::argument a;
  a.bits = bitsof(v);
  return mine(fmt, 9, a);
}

// An integer u through fmt (for code 6 or 7, as the length reads it),
// both ways: the value as the reference passes it, and as the formatter
// reads it.
std::string theirsint(const std::string& fmt, long long v)
{
  valueio::spec sp{};
  std::string f = fmt;
  if (!valueio::check(&f[0], 6, &sp)) return "(refused)";
  char out[valueio::outsize];
  return clipped(out, valueio::putint(out, sizeof out, f.c_str(), sp, v));
}

std::string mineint(const std::string& fmt, long long v)
{
  valueio::reading r = valueio::examine(fmt.c_str());
  valueio::spec sp{};
  r.t = 6;
  if (!valueio::accepts(r, 6, &sp)) return "(refused)";
  valueio::argument a;
  auto u = static_cast<unsigned long long>(v);
  a.magnitude = sp.letter == 'c' ? valueio::wrap<unsigned char>(u)
                                 : valueio::magnitude(u, sp.letter, sp.len, &a.negative);
  return mine(fmt, 6, a);
}

// The flags alone and together, "0" with "-" (where it is ignored) among
// them.
const char* const floatflags[] = {
    "", "-", "+", " ", "#", "0", "-+", "+0", " 0", "#0", "-#", "+ ", "-0", "+#0", "- #0"};
const char* const widths[] = {"", "1", "8", "25", "99"};
const char* const precisions[] = {"", ".", ".0", ".1", ".6", ".17", ".40", ".99"};
const char* const floatlengths[] = {"", "l", "L"};
const char floatletters[] = {'e', 'E', 'f', 'F', 'g', 'G'};

std::vector<std::string> floatformats()
{
  std::vector<std::string> all;
  for (const char* fl : floatflags)
    for (const char* w : widths)
      for (const char* p : precisions)
        for (const char* len : floatlengths)
          for (char c : floatletters) all.push_back(std::string("%") + fl + w + p + len + c);
  return all;
}

// Where the digits, their rounding and the styles turn.
std::vector<double> edges()
{
  std::vector<double> v = {0.0,
                           DBL_TRUE_MIN,
                           2 * DBL_TRUE_MIN,
                           3 * DBL_TRUE_MIN,
                           DBL_MIN,
                           std::nextafter(DBL_MIN, 0.0),
                           std::nextafter(DBL_MIN, 1.0),
                           DBL_MAX,
                           std::nextafter(DBL_MAX, 0.0),
                           FLT_MAX,
                           FLT_MIN,
                           FLT_TRUE_MIN,
                           0x1p52,
                           0x1p53,
                           0x1p53 + 2,
                           0x1p63,
                           0x1p64,
                           std::nextafter(0x1p64, 0.0),
                           0x1p-1022,
                           0x1p-1000,
                           0x1p-100,
                           0x1p100,
                           0x1p1000,
                           0x1p1023,
                           // ties at a precision: 0.125 at "%.2f", 2.5 at "%.0f", and their
                           // neighbours in the digits
                           0.125,
                           0.375,
                           0.5,
                           1.5,
                           2.5,
                           3.5,
                           9.5,
                           99.5,
                           0.0625,
                           1e15 + 0.5,
                           0x1p-20,
                           125.0,
                           135.0,
                           1250000.0,
                           // rounded up into the next power of ten
                           9.5,
                           0.95,
                           9.9999995,
                           999999.5,
                           9999995.0,
                           0.00099999995,
                           0.0001,
                           0.00001,
                           99999.95,
                           1e-5,
                           9.99995e-5,
                           1234.5678,
                           0.1,
                           1.0 / 3,
                           2.0 / 3,
                           3.14159265358979323846,
                           123456789012345678.0,
                           1e300 / 7};
  for (int k = -10; k <= 25; ++k) {
    double p = tenpow(k);
    v.push_back(p);
    v.push_back(std::nextafter(p, 0.0));
    v.push_back(std::nextafter(p, INFINITY));
  }
  v.push_back(1e308);
  v.push_back(1e-308);
  v.push_back(1e-320);
  std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  v.push_back(INFINITY);
  v.push_back(-INFINITY);
  v.push_back(NAN);
  v.push_back(-NAN);
  v.push_back(bitsdouble(0x7ff0000000000001));  // a signalling NaN's payload
  v.push_back(bitsdouble(0xfff8000000abcdef));
  return v;
}

// Counts the differences, failing on each of the first few, and digests
// the library's texts.  MinGW's printf is not glibc's (glibcprintf.h): on
// Windows the floats' texts are held to the digest of glibc's, made on
// Linux, where each text is held to glibc's own.  The integers' are held
// to MinGW's printf as glibcprintf.h puts it right: their internal steps
// read an "l" argument as the target's long, 32 bits on Windows and i386,
// so their texts of wider values are not x86-64's, nor is their digest.
enum class reference { floats, integers };

struct tally {
  tally(std::uint64_t made, reference kind) : made_(made), kind_(kind) {}
  // Where the test takes every case, the digest of the texts is the one
  // made on x86-64 with glibc.
  ~tally()
  {
#ifndef UNGULA_EMULATED
    if (kind_ == reference::floats || sizeof(long) == sizeof(long long)) {
      EXPECT_EQ(texts.h, made_) << std::hex << "digest " << texts.h;
    }
#endif
  }
  tally(const tally&) = delete;
  tally& operator=(const tally&) = delete;

  int wrong = 0;
  fnv texts;
  void check(const std::string& fmt, const std::string& want, const std::string& got,
             const std::string& of)
  {
    texts.add(got.c_str(), got.size() + 1);
    if (host() && kind_ == reference::floats) return;
    if (want == got || ++wrong > 10) return;
    ADD_FAILURE() << fmt << " of " << of << ": \"" << got << "\", not \"" << want << "\"";
  }

 private:
  // Whether the host's printf is MinGW's.
  static constexpr bool host()
  {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
  }
  std::uint64_t made_;
  reference kind_;
};

std::string hex(double v)
{
  char s[40];
  (void)std::snprintf(s, sizeof s, "%a", v);
  return s;
}

TEST(Printf, EveryFloatShapeAtTheEdges)
{
  std::vector<std::string> formats = floatformats();
  std::vector<double> values = edges();
  tally t(0xad1345bce52a6d6du, reference::floats);
  std::size_t step = everyshape ? 1 : 7;
  for (std::size_t i = 0; i < formats.size(); i += step)
    for (double v : values)
      t.check(formats[i], theirs(formats[i], v), minefloat(formats[i], v), hex(v));
}

// The longest texts: every digit of DBL_MAX and 99 decimals, 99 decimals
// of the smallest subnormal's exponent form.
TEST(Printf, TheLongestTexts)
{
  const struct {
    const char* fmt;
    double v;
    std::size_t len;
  } cases[] = {
      {"%.99f", -DBL_MAX, 1 + 309 + 1 + 99},
      {"%+.99lf", DBL_MAX, 1 + 309 + 1 + 99},
      {"%.99e", DBL_TRUE_MIN, 1 + 1 + 99 + 5},
      {"%.99le", -DBL_TRUE_MIN, 1 + 1 + 1 + 99 + 5},
      {"%#.99g", DBL_TRUE_MIN, 1 + 1 + 98 + 5},
      {"%.99f", DBL_TRUE_MIN, 1 + 1 + 99},
      {"%99.99Lf", 1e300, 301 + 1 + 99},
  };
  for (const auto& c : cases) {
    std::string want = theirs(c.fmt, c.v);
    EXPECT_EQ(want.size(), c.len) << c.fmt;
    EXPECT_EQ(minefloat(c.fmt, c.v), want) << c.fmt;
  }
}

// The styles of "g" and the rounding of ties, as glibc shows them.
TEST(Printf, GeneralStyleAndTies)
{
  const struct {
    const char* fmt;
    double v;
    const char* text;
  } cases[] = {
      {"%.2f", 0.125, "0.12"},
      {"%.2f", 0.375, "0.38"},
      {"%.0f", 2.5, "2"},
      {"%.0f", 3.5, "4"},
      {"%.0f", -0.5, "-0"},
      {"%.1e", 125.0, "1.2e+02"},
      {"%.1e", 135.0, "1.4e+02"},
      {"%g", 0.0001, "0.0001"},
      {"%g", 0.00001, "1e-05"},
      {"%g", 100000.0, "100000"},
      {"%g", 1000000.0, "1e+06"},
      {"%.0g", 25.0, "2e+01"},
      {"%#.0g", 3.0, "3."},
      {"%#g", 0.0, "0.00000"},
      {"%g", -0.0, "-0"},
      {"%.3g", 9.9951, "10"},
      {"%.3g", 999.5, "1e+03"},
      {"%#.3g", 100.0, "100."},
      {"%#.0f", 3.0, "3."},
      {"%#.0e", 3.0, "3.e+00"},
      {"%010.2f", -1.5, "-000001.50"},
      {"%-010.2f|", 1.5, "1.50      |"},
      {"%+08.3e", 12.0, "+1.200e+01"},
      {"% g", 1.0, " 1"},
      {"%05f", INFINITY, "  inf"},
      {"%-6F|", -INFINITY, "-INF  |"},
      {"%+G", NAN, "+NAN"},
      {"%08.3e", -NAN, "    -nan"},
      {"a%%b%5.1f%%", 2.25, "a%b  2.2%"},
      // rounded up to 10^p from the style of "f" with no decimals
      {"%#g", 999999.5, "1.e+06"},
      {"%#.2g", 99.5, "1.e+02"},
      {"%#.3g", 999.9996, "1.e+03"},
      {"%#.3g", 9.9999995, "10.0"},
      {"%#.3g", 999999.5, "1.00e+06"},
      {"%#.1g", 9.5, "1.e+01"},
  };
  for (const auto& c : cases) {
    // The texts are glibc's; MinGW's printf writes some otherwise.
#ifndef _WIN32
    EXPECT_EQ(theirs(c.fmt, c.v), c.text) << c.fmt;
#endif
    EXPECT_EQ(minefloat(c.fmt, c.v), c.text) << c.fmt;
  }
}

// Both ends of every binade and every power of ten with its neighbours,
// where the estimate of the decimal exponent and the rounding into the
// next power of ten turn, through the shapes whose digits fit 64 bits and
// beyond.
TEST(Printf, EveryBinadeAndDecade)
{
  std::vector<double> values;
  for (int e = -1074; e <= 1023; ++e) {
    double p = std::ldexp(1.0, e);
    values.push_back(p);
    values.push_back(std::nextafter(2 * p, 0.0));
  }
  for (int k = -323; k <= 308; ++k) {
    double p = tenpow(k);
    values.push_back(p);
    values.push_back(std::nextafter(p, 0.0));
    values.push_back(std::nextafter(p, INFINITY));
  }
  const char* const shapes[] = {"%.0e",
                                "%.5e",
                                "%.16e",
                                "%.18e",
                                "%.19e",
                                "%.30e",
                                "%.17g",
                                "%#.3g",
                                "%#g",
                                "%.20f",
                                "%.27f",
                                "%.99g"};
  tally t(0xd98afa4f906f8b15u, reference::floats);
  std::size_t step = everyshape ? 1 : 5;
  for (std::size_t i = 0; i < values.size(); i += step)
    for (const char* fmt : shapes)
      t.check(fmt, theirs(fmt, values[i]), minefloat(fmt, values[i]), hex(values[i]));
}

// Values of every kind through formats of every shape.
TEST(Printf, SeededSweepOfValuesAndShapes)
{
  std::mt19937_64 gen(20260501);
  std::vector<std::string> formats = floatformats();
  tally t(0x6e9f770eb87c4362u, reference::floats);
  for (int i = 0; i < swept && t.wrong < 10; ++i) {
    double v;
    switch (gen() % 5) {
    case 0: v = bitsdouble(gen()); break;
    case 1: {  // a tie at some decimal place: n + odd / 2^k
      int k = 1 + static_cast<int>(gen() % 52);
      double n = static_cast<double>(gen() % 1000);
      v = n + std::ldexp(static_cast<double>((gen() % (std::uint64_t{1} << 10)) | 1), -k);
      break;
    }
    case 2: {  // a short decimal at any scale
      double k = static_cast<double>(gen() % 100000000);
      v = k * tenpow(static_cast<int>(gen() % 60) - 40);
      break;
    }
    case 3: {  // log-uniform over the whole range: a uniform exponent field
      // One draw after the other: the order of an operator's operands is
      // the compiler's.
      std::uint64_t exponent = gen() % 2047;
      v = bitsdouble(exponent << 52 | gen() >> 12);
      break;
    }
    default:  // a whole number ending in 5, a tie for "e"
      v = static_cast<double>(gen() % 1000000000) * 10 + 5;
      break;
    }
    if (gen() & 1) v = -v;
    const std::string& fmt = formats[gen() % formats.size()];
    t.check(fmt, theirs(fmt, v), minefloat(fmt, v), hex(v));
  }
}

// Integers: every flag, width and precision with each letter and length,
// at the extremes of every width.
const char* const intflags[] = {"", "-", "+", " ", "#", "0", "-+", "+0", " 0", "#0", "-#0", "+ "};
const char* const intwidths[] = {"", "1", "5", "30", "99"};
const char* const intprecisions[] = {"", ".", ".0", ".1", ".5", ".30", ".99"};
const char* const intlengths[] = {"", "hh", "h", "l", "ll", "L"};
const char intletters[] = {'d', 'i', 'o', 'u', 'x', 'X'};

TEST(Printf, EveryIntegerShapeAtTheExtremes)
{
  const long long values[] = {0,
                              1,
                              -1,
                              7,
                              8,
                              255,
                              -128,
                              127,
                              128,
                              -129,
                              32767,
                              -32768,
                              65535,
                              65536,
                              INT_MAX,
                              INT_MIN,
                              static_cast<long long>(UINT_MAX),
                              LLONG_MAX,
                              LLONG_MIN,
                              -1234567890123LL,
                              0x123456789abcdefLL};
  tally t(0x82a6e2954df99585u, reference::integers);
  for (const char* fl : intflags)
    for (const char* w : intwidths)
      for (const char* p : intprecisions)
        for (const char* len : intlengths)
          for (char c : intletters) {
            std::string fmt = std::string("%") + fl + w + p + len + c + "|";
            if (mineint(fmt, 0) == "(refused)") continue;  // "#" with d, i or u
            for (long long v : values)
              t.check(fmt, theirsint(fmt, v), mineint(fmt, v), std::to_string(v));
          }
}

TEST(Printf, CharactersAndTexts)
{
  tally t(0x701e659cf84dc846u, reference::integers);
  for (const char* fl : {"", "-", "+", " ", "- "})
    for (const char* w : {"", "1", "2", "10", "99"})
      for (int ch : {0, int{'A'}, int{' '}, 255, 128, -1}) {
        std::string fmt = std::string("<%") + fl + w + "c>";
        char out[valueio::outsize];
        int n = glibcprintf(out, sizeof out, fmt.c_str(), ch);
        t.check(fmt, clipped(out, n), mineint(fmt, ch), std::to_string(ch));
      }
  const std::string texts[] = {
      "", "a", "abcdef", std::string(200, 'x'), std::string(620, 'y'), std::string(700, 'z')};
  for (const char* fl : {"", "-", "+", " "})
    for (const char* w : {"", "1", "8", "99"})
      for (const char* p : {"", ".", ".0", ".3", ".99"})
        for (const std::string& s : texts) {
          std::string fmt = std::string("[%") + fl + w + p + "s]%%";
          char out[valueio::outsize];
          int n = std::snprintf(out, sizeof out, fmt.c_str(), s.c_str());
          valueio::argument a;
          a.text = s.c_str();
          t.check(fmt, clipped(out, n), mine(fmt, 1, a), std::to_string(s.size()) + " characters");
        }
}

// Random integers through random shapes.
TEST(Printf, SeededSweepOfIntegers)
{
  std::mt19937_64 gen(777);
  tally t(0x381688b81774f082u, reference::integers);
  for (int i = 0; i < swept / 4 && t.wrong < 10; ++i) {
    // One draw after the other: the order of an operator's operands is
    // the compiler's.
    std::string fmt = std::string("%") + intflags[gen() % std::size(intflags)];
    fmt += intwidths[gen() % std::size(intwidths)];
    fmt += intprecisions[gen() % std::size(intprecisions)];
    fmt += intlengths[gen() % std::size(intlengths)];
    fmt += intletters[gen() % std::size(intletters)];
    auto v = static_cast<long long>(gen() >> (gen() % 64));
    if (gen() & 1) v = -v;
    std::string got = mineint(fmt, v);
    if (got == "(refused)") continue;
    t.check(fmt, theirsint(fmt, v), got, std::to_string(v));
  }
}

// End to end: vfmt's text of complete formats, and of conversion strings
// whose values printf's path showed, against the display's definition;
// digits and points in the literal text, which move the digit groups,
// among them.
TEST(Printf, VfmtEndToEnd)
{
  // The literal text ahead of the conversion and behind it.
  const char* const literals[][2] = {{"= ", ""},
                                     {"= ", " m"},
                                     {"= ", "%%"},
                                     {"= ", " feet"},
                                     {"= ", " m."},
                                     {"2: ", "/2"},
                                     {"v.2", ""}};
  std::vector<std::string> formats;
  for (const char* fl : {"", "-", "+", " ", "#", "0", "+0", "-#"})
    for (const char* w : {"", "3", "30"})
      for (const char* p : {"", ".0", ".1", ".10", ".99"})
        for (const char* len : {"", "l", "L"})
          for (char c : floatletters)
            for (const auto& around : literals)
              formats.push_back(std::string(around[0]) + "%" + fl + w + p + len + c + around[1]);
  std::vector<double> values = edges();
  tally t(0xe7418192a55de35bu, reference::floats);
  std::size_t step = everyshape ? 1 : 11;
  for (std::size_t i = 0; i < formats.size(); i += step) {
    const std::string& fmt = formats[i];
    bool single = fmt.find('l') == std::string::npos && fmt.find('L') == std::string::npos;
    for (double d : values) {
      char out[valueio::outsize];
      if (single) {
        float f = valueio::tofloat(d);
        std::string want = vprref(&f, fmt.c_str(), 8);
        int n = valueio::vfmt(out, sizeof out, &f, fmt.c_str());
        t.check(fmt, want, n < 0 ? "vpr ERROR" : out, hex(f));
      } else {
        std::string want = vprref(&d, fmt.c_str(), 9);
        int n = valueio::vfmt(out, sizeof out, &d, fmt.c_str());
        t.check(fmt, want, n < 0 ? "vpr ERROR" : out, hex(d));
      }
    }
  }
  // Infinities and NaNs through a conversion string without "%", which
  // printf's path showed.
  const struct {
    double v;
    const char* conv;
    const char* text;
  } plain[] = {{INFINITY, "lf", "inf"},
               {-INFINITY, "lE", "-INF"},
               {NAN, "lg feet", "nan feet"},
               {-NAN, "lG m", "-NAN m"}};
  for (const auto& c : plain) {
    char out[valueio::outsize];
    (void)valueio::vfmt(out, sizeof out, &c.v, c.conv);
    EXPECT_STREQ(out, c.text) << c.conv;
    EXPECT_EQ(vprref(&c.v, c.conv, 9), c.text) << c.conv;
  }
}

}  // namespace
