// SPDX-License-Identifier: MIT
// The computed decimals and the printf-free display against their
// definition: the trial loop of ndecref, and vpr's text as
// tests/vpr_reference.h makes it with snprintf from the rebuilt format or
// a complete one.  A seeded sweep over random bit patterns, the values
// that occur in practice and those where the direct paths part (the wide
// mix, digits beyond 64 bits, the powers of ten where "%g" changes style),
// for every conversion letter with and without trailing text, doubles and
// floats.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bits.h"
#include "capture.h"
#include "ndec_reference.h"
#include "valueio/common.h"
#include "valueio/narrow.h"
#include "valueio/value.h"
#include "valueio/valueio.h"
#include "vpr_reference.h"

namespace {

// Values per letter and kind; the kinds below share them out.  Under an
// emulator, which runs the trial loop's printf and strtod ten times slower,
// a tenth of them, and of the display's values below.
#ifdef UNGULA_EMULATED
constexpr int perletter = 100000;
constexpr int displayed = 3000;
#else
constexpr int perletter = 1000000;
constexpr int displayed = 30000;
#endif

// The next double above or below, a few units of the last place away.
double ulps(double d, int k)
{
  for (; k > 0; --k) d = std::nextafter(d, INFINITY);
  for (; k < 0; ++k) d = std::nextafter(d, -INFINITY);
  return d;
}

// The same for a float.
float floatulps(float f, int k)
{
  for (; k > 0; --k) f = std::nextafter(f, INFINITY);
  for (; k < 0; ++k) f = std::nextafter(f, -INFINITY);
  return f;
}

// One value of each kind in turn: random bit patterns, then the kinds that
// occur in practice or sit where the tests of ndec turn.
class values {
 public:
  explicit values(std::uint64_t seed) : gen_(seed) {}

  double next()
  {
    static constexpr double tens[] = {
        1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    std::uniform_int_distribution<int> kinds(0, 11), small(-3, 3), dec(0, 12);
    double sign = gen_() & 1 ? -1 : 1;
    switch (kinds(gen_)) {
    case 0: return bitsdouble(gen_());
    case 1: {  // k / 2^m
      auto k = static_cast<double>(gen_() % (1u << 20));
      return sign * std::ldexp(k, -static_cast<int>(gen_() % 40));
    }
    case 2: {  // decimals of 1 to 12 digits, at any scale
      int digits = 1 + static_cast<int>(gen_() % 12);
      auto k = static_cast<double>(gen_() % static_cast<std::uint64_t>(tens[digits]));
      return sign * k / tens[dec(gen_)];
    }
    case 3: {  // near half-way points of n decimals
      int n = static_cast<int>(gen_() % 10);
      auto k = static_cast<double>(gen_() % 100000000);
      return ulps(sign * (k + 0.5) / tens[n], small(gen_));
    }
    case 4: {  // errors near the tolerance: a decimal plus about 1e-9
      int n = static_cast<int>(gen_() % 10);
      auto k = static_cast<double>(gen_() % 1000000);
      double e = 1e-9 * (1 + (std::uniform_real_distribution<double>(-1e-6, 1e-6)(gen_)));
      return ulps(sign * (k / tens[n] + e), small(gen_));
    }
    case 5:  // integers near 2^53
      return sign * (0x1p53 + static_cast<double>(static_cast<int>(gen_() % 2001) - 1000));
    case 6:  // subnormals
      return sign * bitsdouble(gen_() & ((std::uint64_t{1} << 52) - 1));
    case 7:  // the largest values
      return sign * ulps(DBL_MAX, -static_cast<int>(gen_() % 1000));
    case 8:  // uniform in [0, 1000), which needs nine or ten decimals
      return sign * std::uniform_real_distribution<double>(0, 1000)(gen_);
    case 9: {  // powers of two and ten, and their neighbours
      double p = gen_() & 1 ? std::ldexp(1.0, static_cast<int>(gen_() % 2000) - 1000)
                            : std::pow(10.0, static_cast<int>(gen_() % 600) - 300);
      return sign * ulps(p, small(gen_));
    }
    case 10:  // the tolerance itself
      return sign * ulps(1e-9, static_cast<int>(gen_() % 200) - 100);
    default: {  // i * 1.25 + 0.5 and whole numbers
      auto i = static_cast<double>(gen_() % 1000000);
      return gen_() & 1 ? i * 1.25 + 0.5 : i;
    }
    }
  }

  float nextfloat()
  {
    std::uniform_int_distribution<int> kinds(0, 3);
    switch (kinds(gen_)) {
    case 0: return bitsfloat(static_cast<std::uint32_t>(gen_()));
    case 1: {  // the float nearest a value of the double kinds, and neighbours
      float f = valueio::tofloat(next());
      int k = static_cast<int>(gen_() % 7) - 3;
      for (; k > 0; --k) f = std::nextafter(f, INFINITY);
      for (; k < 0; ++k) f = std::nextafter(f, -INFINITY);
      return f;
    }
    case 2:  // the largest floats and the subnormals
      return gen_() & 1 ? std::nextafter(FLT_MAX, 0.0f) : bitsfloat(gen_() & 0x807fffff);
    default: return valueio::tofloat(next());
    }
  }

 private:
  std::mt19937_64 gen_;
};

struct letter {
  char c;
  const char* single;  // conversion string for a float
  const char* dbl;     // and for a double
};

constexpr letter letters[] = {{'f', "f", "lf"},
                              {'e', "e", "le"},
                              {'g', "g", "lg"},
                              {'F', "F", "lF"},
                              {'E', "E", "lE"},
                              {'G', "G", "lG"}};

void PrintTo(const letter& l, std::ostream* os) { *os << l.dbl << " and " << l.single; }

class Sweep : public testing::TestWithParam<letter> {};

TEST_P(Sweep, DecimalsAsTheTrialLoopFindsThem)
{
  const letter& l = GetParam();
  values gen(20261222 + static_cast<unsigned char>(l.c));
  int wrong = 0;
  for (int i = 0; i < perletter / 2 && wrong < 10; ++i) {
    double d = gen.next();
    int want = ndecref(d, false, l.c), got = valueio::ndec(&d, l.dbl);
    if (got != want) {
      ++wrong;
      ADD_FAILURE() << std::hexfloat << d << " through " << l.dbl << ": " << got << ", not "
                    << want;
    }
    float f = gen.nextfloat();
    want = ndecref(f, true, l.c);
    got = valueio::ndec(&f, l.single);
    if (got != want) {
      ++wrong;
      ADD_FAILURE() << std::hexfloat << f << "f through " << l.single << ": " << got << ", not "
                    << want;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Letters, Sweep, testing::ValuesIn(letters), [](const testing::TestParamInfo<letter>& p) {
      return std::string(p.param.c == 'f' || p.param.c == 'e' || p.param.c == 'g' ? "lower_"
                                                                                  : "upper_") +
             p.param.c;
    });

// vpr's text, through the public call that formats it into a buffer.
std::string shown(const void* slot, const char* conv)
{
  char out[valueio::outsize];
  return valueio::vfmt(out, sizeof out, slot, conv) >= 0 ? out : "vpr ERROR";
}

// Counts the values whose text differs from the reference's, each named in
// a failure, so that a sweep stops after the first few.
struct tally {
  int wrong = 0;

  void check(const void* slot, const char* conv, std::int8_t t)
  {
    std::string want = vprref(slot, conv, t), got = shown(slot, conv);
    if (got == want) return;
    ++wrong;
    ADD_FAILURE() << std::hexfloat << valueio::real(slot, t) << (t == 8 ? "f" : "") << " through "
                  << quote(conv) << ": " << quote(got) << ", not " << quote(want);
  }

  // The text as check() compares it, and besides vfmt's return value, the
  // text's length, and a call into a buffer one byte short of the text,
  // which must cut it there and still return its whole length: a path
  // that writes its digits itself must keep to the buffer it is given.
  void exact(const void* slot, const char* conv, std::int8_t t)
  {
    std::string want = vprref(slot, conv, t);
    bool error = want == "vpr ERROR";
    int length = error ? -2 : static_cast<int>(want.size());
    char out[valueio::outsize], cut[valueio::outsize];
    int n = valueio::vfmt(out, sizeof out, slot, conv);
    int m = error ? length : valueio::vfmt(cut, want.size(), slot, conv);
    std::string got = n >= 0 ? out : "vpr ERROR";
    bool same = got == want && n == length && std::strlen(out) == (error ? 0 : want.size()) &&
                m == length && (error || want.compare(0, want.size() - 1, cut) == 0);
    if (same) return;
    ++wrong;
    ADD_FAILURE() << std::hexfloat << valueio::real(slot, t) << (t == 8 ? "f" : "") << " through "
                  << quote(conv) << ": " << quote(got) << " of length " << std::strlen(out)
                  << ", returning " << n << " (" << m << " cut short by one), not " << quote(want)
                  << " returning " << length;
  }
};

TEST(SweepDisplay, TextsAsTheRebuiltFormatPrintsThem)
{
  const char* doubles[] = {
      "lf", "lf\n", "lf m", "lf feet", "Lf", "lF", "le", "lE\n", "le feet", "lg", "lf e"};
  const char* floats[] = {"f", "f\n", "f mm", "F", "e", "E m", "g"};
  values gen(19700101);
  tally t;
  for (int i = 0; i < displayed && t.wrong < 10; ++i) {
    double d = gen.next();
    float f = gen.nextfloat();
    for (const char* conv : doubles) t.check(&d, conv, 9);
    for (const char* conv : floats) t.check(&f, conv, 8);
  }
}

// A part of the sweep as a caller in another rounding mode sees it: vpr's
// texts and ndec's counts the same bytes as in round-to-nearest, and the
// caller's mode in force again after every call.
struct rounding {
  int mode;
  const char* name;
};

void PrintTo(const rounding& r, std::ostream* os) { *os << r.name; }

class SweepRounding : public testing::TestWithParam<rounding> {};

// Every value through every conversion, its text and its count on a line;
// *left counts the calls after which another mode than mode was in force.
std::string texts(const std::vector<double>& ds, const std::vector<float>& fs, int mode, int* left)
{
  const char* doubles[] = {"lf", "lf m", "Lf", "lF", "le", "lE\n", "le feet", "lg", "lG", "lf e"};
  const char* floats[] = {"f", "f mm", "F", "e", "E m", "g", "G"};
  return capture("", [&] {
    std::fesetround(mode);
    auto show = [&](const void* v, const char* conv) {
      valueio::vpr("", v, conv);
      *left += std::fegetround() != mode;
      int n = valueio::ndec(v, conv);
      *left += std::fegetround() != mode;
      std::printf(" %d\n", n);
    };
    for (double d : ds)
      for (const char* conv : doubles) show(&d, conv);
    for (float f : fs)
      for (const char* conv : floats) show(&f, conv);
    std::fesetround(FE_TONEAREST);
  });
}

TEST_P(SweepRounding, SameBytesAsToNearest)
{
  values gen(20261223);
  std::vector<double> ds(2000);
  std::vector<float> fs(2000);
  for (double& d : ds) d = gen.next();
  for (float& f : fs) f = gen.nextfloat();
  int left = 0;
  std::string nearest = texts(ds, fs, FE_TONEAREST, &left);
  std::string got = texts(ds, fs, GetParam().mode, &left);
  EXPECT_EQ(left, 0) << "calls that left the caller's mode changed";
  if (got == nearest) return;
  std::size_t at = 0;
  while (at < got.size() && at < nearest.size() && got[at] == nearest[at]) ++at;
  std::size_t from = nearest.rfind('\n', at == 0 ? 0 : at - 1);
  from = from == std::string::npos ? 0 : from + 1;
  ADD_FAILURE() << "first difference: " << quote(got.substr(from, at - from + 40)) << ", not "
                << quote(nearest.substr(from, at - from + 40));
}

// The modes that the target's <cfenv> names; sh4's, for one, has neither
// upward nor downward, and a mode it cannot name it cannot be asked for.
const rounding modes[] = {
    {FE_TONEAREST, "tonearest"},
#ifdef FE_UPWARD
    {FE_UPWARD, "upward"},
#endif
#ifdef FE_DOWNWARD
    {FE_DOWNWARD, "downward"},
#endif
#ifdef FE_TOWARDZERO
    {FE_TOWARDZERO, "towardzero"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Modes, SweepRounding, testing::ValuesIn(modes),
                         [](const testing::TestParamInfo<rounding>& p) { return p.param.name; });

// Trailing texts around the length at which the rebuilt format stops
// fitting, and values whose digits leave 64 bits or reach ten decimals.
TEST(SweepDisplay, EdgesOfTheDirectDigits)
{
  double values[] = {0.0,      -0.0,   2,       -2.5,   1.0 / 3, 1e-10,    -1e-10,
                     1e19,     1.8e19, 1.9e19,  1e20,   1e300,   DBL_MAX,  1234567890.25,
                     1e10 / 3, 0x1p64, -0x1p64, 9.5e-7, 0.5e-9,  INFINITY, NAN};
  for (double d : values) {
    for (std::size_t k : {0, 50, 56, 57, 58, 59, 60}) {
      float f = valueio::tofloat(d);
      for (const char* letter : {"f", "e"}) {
        std::string conv = "l" + (letter + std::string(k, 'x'));
        EXPECT_EQ(shown(&d, conv.c_str()), vprref(&d, conv.c_str(), 9)) << d << " " << conv;
        conv = letter + std::string(k, 'x');
        EXPECT_EQ(shown(&f, conv.c_str()), vprref(&f, conv.c_str(), 8)) << f << " " << conv;
      }
    }
  }
}

// The values where the texts made from the bits alone turn: around the
// tolerance, the subnormals of either type (a float's widen to normal
// doubles), 2^-28, 2^21 to 2^23 (where a double's gap nears the
// tolerance), 2^52, 2^53 and 2^64, short fractions and decimals, both zeros,
// and the values that are not finite; through "f" and "e" alone and the
// complete "%.Nf" and "e" formats.
TEST(SweepDisplay, EdgesOfTheTextsFromTheBits)
{
  std::vector<double> doubles;
  for (double a : {1e-9,
                   0x1p-1074,
                   0x1p-1022,
                   0x1p-28,
                   0x1p21,
                   0x1p22,
                   0x1p23,
                   0x1p52,
                   0x1p53,
                   0x1p64,
                   0.5,
                   0.1,
                   1.25,
                   3.0,
                   1e-5,
                   999.5,
                   4503599627370495.5})
    for (int k = -2; k <= 2; ++k)
      for (double sign : {1.0, -1.0}) doubles.push_back(sign * ulps(a, k));
  for (double d : {0.0,
                   -0.0,
                   double{INFINITY},
                   -double{INFINITY},
                   double{NAN},
                   -double{NAN},
                   DBL_MAX,
                   -DBL_MAX})
    doubles.push_back(d);
  std::vector<float> floats;
  for (float a : {1e-9f,
                  0x1p-149f,
                  0x1p-127f,
                  FLT_MIN,
                  0x1p-28f,
                  0x1p23f,
                  0x1p24f,
                  0x1p64f,
                  0.5f,
                  0.1f,
                  1.25f,
                  3.0f,
                  1e-5f,
                  999.5f,
                  FLT_MAX})
    for (int k = -2; k <= 2; ++k)
      for (float sign : {1.0f, -1.0f}) floats.push_back(sign * floatulps(a, k));
  for (float f : {0.0f, -0.0f, INFINITY, -INFINITY, NAN, -NAN}) floats.push_back(f);
  // NaNs of either sign from their bits, signalling and with every payload
  // bit: the same text on every target, whose conversions to a double may
  // drop a float NaN's sign.
  for (std::uint32_t u : {0xffc00000u, 0xff800001u, 0xffffffffu, 0x7f800001u})
    floats.push_back(bitsfloat(u));
  // The largest float subnormal, widened to a normal double.
  floats.push_back(floatulps(FLT_MIN, -1));
  for (double d : doubles)
    for (const char* conv : {"lf",
                             "lF",
                             "le",
                             "lE",
                             "%.0lf",
                             "%.3lf",
                             "%.12lf",
                             "%.99lF",
                             "%.3lf m",
                             "%.3Lf",
                             "%10.4le",
                             "%.2le km",
                             "%-12.3lE"})
      EXPECT_EQ(shown(&d, conv), vprref(&d, conv, 9)) << d << " through " << conv;
  for (float f : floats)
    for (const char* conv : {"f", "F", "e", "%.0f", "%.3f", "%.45F", "%.2f mm", "%.4e"})
      EXPECT_EQ(shown(&f, conv), vprref(&f, conv, 8)) << f << " through " << conv;
}

// From 2^21 to 2^23 a double's gap lies near the tolerance, and a text
// passes where it reads back as one of the few doubles within it; next to
// a power of two those of the binade beyond lie closer or farther.  The
// values a few hundred gaps either side of each edge, through "f".
TEST(SweepDisplay, WhereTheGapNearsTheTolerance)
{
  for (double edge : {0x1p21, 0x1p22, 0x1p23})
    for (int k = -300; k <= 300; ++k) {
      double d = ulps(edge, k);
      EXPECT_EQ(shown(&d, "lf"), vprref(&d, "lf", 9)) << k << " gaps from " << edge;
    }
}

// The values on which the display's direct paths turn, besides the kinds
// above: the wide mix (log-uniform in [1e6, 1e15] and [1e-5, 1e-1]), large
// doubles, values whose digits leave 64 bits, and the powers of ten where
// "%g" changes its style.
class widevalues {
 public:
  explicit widevalues(std::uint64_t seed) : gen_(seed), common_(seed + 1) {}

  double next()
  {
    std::uniform_int_distribution<int> kinds(0, 6), small(-3, 3), dec(0, 10);
    std::uniform_real_distribution<double> unit(0, 1);
    double sign = gen_() & 1 ? -1 : 1;
    switch (kinds(gen_)) {
    case 0: return common_.next();
    case 1: return sign * std::pow(10.0, 6 + 9 * unit(gen_));
    case 2: return sign * std::pow(10.0, -5 + 4 * unit(gen_));
    case 3:  // 1e15 to 1e22, past 2^64 from 1.8e19
      return sign * std::pow(10.0, 15 + 7 * unit(gen_));
    case 4: {  // |v| * 10^n near 2^64, on either side, for n of 0 to 10
      double a = 0x1p64 / std::pow(10.0, dec(gen_));
      if (gen_() & 1) a *= 1 + 0x1p-30 * small(gen_);
      return sign * ulps(a, small(gen_));
    }
    case 5: {  // 10^k (1 + j 10^-p): p + 1 digits on either side of a power
      int k = static_cast<int>(gen_() % 25) - 8, p = 1 + static_cast<int>(gen_() % 10);
      double j = small(gen_) + (gen_() & 1 ? 0.5 : 0);
      return sign * ulps(std::pow(10.0, k) * (1 + j * std::pow(10.0, -p)), small(gen_));
    }
    default:  // the largest doubles
      return sign * ulps(DBL_MAX, -static_cast<int>(gen_() % 100));
    }
  }

  float nextfloat()
  {
    if (gen_() % 4 == 0) return common_.nextfloat();
    float f = valueio::tofloat(next());
    for (int k = static_cast<int>(gen_() % 7) - 3; k != 0; k += k > 0 ? -1 : 1)
      f = std::nextafter(f, k > 0 ? INFINITY : -INFINITY);
    return f;
  }

 private:
  std::mt19937_64 gen_;
  values common_;
};

// Letter c's conversion strings for a float (single) or a double: with no
// trailing text, a line end, units, and texts holding "e", which ask for
// the engineering form; for a double also the "L" form.
std::vector<std::string> conversions(char c, bool single)
{
  std::vector<std::string> convs;
  for (const char* trail : {"", "\n", " m", " feet", " e\n"})
    convs.push_back((single ? "" : "l") + (c + std::string(trail)));
  if (!single) convs.push_back(std::string("L") + c);
  return convs;
}

// Values per letter in the sweep of every letter's texts.
#ifdef UNGULA_EMULATED
constexpr int perletterdisplayed = 500;
#else
constexpr int perletterdisplayed = 5000;
#endif

class SweepLetters : public testing::TestWithParam<letter> {};

TEST_P(SweepLetters, TextsAsTheReferenceShowsThem)
{
  const letter& l = GetParam();
  std::vector<std::string> doubles = conversions(l.c, false), floats = conversions(l.c, true);
  widevalues gen(20261224 + static_cast<unsigned char>(l.c));
  tally t;
  for (int i = 0; i < perletterdisplayed && t.wrong < 10; ++i) {
    double d = gen.next();
    float f = gen.nextfloat();
    for (const std::string& conv : doubles) t.check(&d, conv.c_str(), 9);
    for (const std::string& conv : floats) t.check(&f, conv.c_str(), 8);
  }
}

INSTANTIATE_TEST_SUITE_P(Letters, SweepLetters, testing::ValuesIn(letters),
                         [](const testing::TestParamInfo<letter>& p) {
                           return std::string(1, p.param.c) + (p.param.c < 'a' ? "_upper" : "");
                         });

// Complete formats: printf's own text of the format, then the engineering
// form and the digit groups.  Widths, flags, precisions of 0 and 99, "L",
// and literal text on either side of the conversion.
const char* const completedoubles[] = {"%.3lf",
                                       "%10.4le",
                                       "%lg",
                                       "%.0lf",
                                       "%+.5le\n",
                                       "%-12.3lg|",
                                       "%.2lE m",
                                       "%.3Lf",
                                       "%#.0lf",
                                       "%010.3lG",
                                       "%.15lg",
                                       "%.99lf",
                                       "= %.9lF feet",
                                       "% .2le%%"};
const char* const completefloats[] = {"%g",
                                      "%.0f",
                                      "%+.5e\n",
                                      "%.3f",
                                      "%10.4e",
                                      "%-12.3g|",
                                      "%.2e m",
                                      "%G",
                                      "%.9F",
                                      "%#.3g",
                                      "%.99e"};

TEST(SweepDisplay, CompleteFormatsAsPrintfPrintsThem)
{
  widevalues gen(20261225);
  tally t;
  for (int i = 0; i < displayed / 3 && t.wrong < 10; ++i) {
    double d = gen.next();
    float f = gen.nextfloat();
    for (const char* conv : completedoubles) t.check(&d, conv, 9);
    for (const char* conv : completefloats) t.check(&f, conv, 8);
  }
}

// Every letter's conversions and every complete format at the values where
// the paths part: zero, the ends of both ranges, 2^64 / 10^n and its
// neighbours, whole numbers past 2^64, the powers of ten where "%g" changes
// style and where the engineering mantissa rounds up to 1000, infinities
// and NaN.  Each as a double and as the float nearest to it.
TEST(SweepDisplay, EveryLetterAtTheEdges)
{
  std::vector<double> edges = {
      0.0,        -0.0,         DBL_MAX,  -DBL_MAX,       DBL_MIN,  DBL_TRUE_MIN, FLT_MAX,
      FLT_MIN,    FLT_TRUE_MIN, 1e15,     1e16,           1e17,     1e18,         1e19,
      1e20,       1e21,         1e22,     0x1p53 + 2,     999999.5, 9999999.5,    1e-4,
      9.99995e-5, 1e-5,         99999.95, 999.9999999995, 0.5e-9,   1e-9,         123456789.125,
      INFINITY,   -INFINITY,    NAN};
  for (int n = 0; n <= 10; ++n)
    for (int k = -2; k <= 2; ++k) edges.push_back(ulps(0x1p64 / std::pow(10.0, n), k));
  for (int k = -6; k <= 16; ++k)
    for (int j = -1; j <= 1; ++j) edges.push_back(ulps(std::pow(10.0, k), j));
  tally t;
  for (double d : edges) {
    float f = valueio::tofloat(d);
    for (const letter& l : letters) {
      for (const std::string& conv : conversions(l.c, false)) t.check(&d, conv.c_str(), 9);
      for (const std::string& conv : conversions(l.c, true)) t.check(&f, conv.c_str(), 8);
    }
    for (const char* conv : completedoubles) t.check(&d, conv, 9);
    for (const char* conv : completefloats) t.check(&f, conv, 8);
  }
}

// Each value and its neighbours up to three units of the last place
// away, of either sign, through every "e" and "g" conversion: texts as
// the reference shows them, counts as the trial loop finds them.
template <class T>
void significantnear(const T* values, std::size_t n)
{
  constexpr bool single = sizeof(T) == sizeof(float);
  tally t;
  int wrong = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (int k = -3; k <= 3; ++k) {
      T near;
      if constexpr (single)
        near = floatulps(values[i], k);
      else
        near = ulps(values[i], k);
      for (T v : {near, -near}) {
        for (const letter& l : letters) {
          if (l.c == 'f' || l.c == 'F') continue;
          const char* conv = single ? l.single : l.dbl;
          for (const std::string& c : conversions(l.c, single))
            t.check(&v, c.c_str(), single ? 8 : 9);
          int want = ndecref(v, single, l.c), got = valueio::ndec(&v, conv);
          if (got == want || ++wrong > 10) continue;
          ADD_FAILURE() << std::hexfloat << v << " through " << conv << ": " << got << ", not "
                        << want;
        }
      }
    }
  }
}

// Through "e" and "g", doubles whose count follows from their fewest
// decimals through "f": within the tolerance of a round integer, where a
// text with fewer significant digits than the integer part passes;
// rounded up to the next power of ten; just below a power of ten under 1;
// counts of nine and of ten digits, whose digits come from a's at nine
// decimals; and the ends of the ranges that the fixed counts take.  Each
// with its neighbours and of either sign.
TEST(SweepDisplay, SignificantDigitsFromTheFixedCount)
{
  const double values[] = {100.0000000001,
                           99.99999999995,
                           9.9999999999,
                           9.99999999949,
                           1999999.9999999999,
                           1000000.0000000004,
                           120000.00000000003,
                           1200000.0000000002,
                           0.0999999999999,
                           0.0099999999995,
                           0.00999999999,
                           1.23456789,
                           12.3456789,
                           123456.789,
                           1.234567891,
                           3.0000000005,
                           2.9999999995,
                           12.345678912345,
                           98765.4321987654,
                           12.345678885,
                           123.45678885,
                           0x1p-28,
                           0x1p21,
                           0x1p23,
                           0x1p52,
                           12345678.5,
                           123456789.123,
                           1e15 + 0.5,
                           4503599627370495.5};
  significantnear(values, std::size(values));
}

// Through "e" and "g", whole floats up to 2^53, whose texts lie half a gap
// from them or nearer where they read back as them: round decimals and
// their neighbours, the ends of the binades, and texts on the midpoint.
TEST(SweepDisplay, WholeFloatsThroughSignificantDigits)
{
  const float values[] = {1e12f,
                          1e13f,
                          1e14f,
                          1e15f,
                          0x1p40f,
                          0x1p45f,
                          0x1p52f,
                          0x1.fffffep52f,
                          0x1.fffffep39f,
                          3e15f,
                          4.5e15f,
                          9e15f,
                          1.25e13f,
                          8.5e14f,
                          7e11f,
                          1152000065536.0f,
                          1407999934464.0f};
  significantnear(values, std::size(values));
}

// Whole numbers: every double from 2^53 and every float from 2^24 is one,
// and its fixed-point text is all integer digits, up to 309 of them for
// DBL_MAX and 39 for FLT_MAX, and decimals that are all zeros.  Random
// significands at every binary exponent, the powers of two and of ten with
// their neighbours, significands of few bits, doubles near round decimals
// (long runs of zeros or nines in their digits), the largest values.  The
// draws are one to a statement, so that the sequence does not depend on
// the order in which a compiler evaluates arguments.
class wholevalues {
 public:
  explicit wholevalues(std::uint64_t seed) : gen_(seed) {}

  double next()
  {
    std::uniform_int_distribution<int> kinds(0, 7), small(-3, 3), exponent(53, 1023);
    double sign = gen_() & 1 ? -1 : 1;
    int kind = kinds(gen_), k = small(gen_);
    switch (kind) {
    case 1: return sign * ulps(std::ldexp(1.0, exponent(gen_)), k);
    case 2: return sign * ulps(std::pow(10.0, 16 + static_cast<int>(gen_() % 293)), k);
    case 3: {  // an odd significand of up to 20 bits
      int bits = 1 + static_cast<int>(gen_() % 20);
      auto odd = static_cast<double>(gen_() % (std::uint64_t{1} << bits) | 1);
      return sign *
             std::ldexp(odd, 53 + static_cast<int>(gen_() % static_cast<unsigned>(971 - bits)));
    }
    case 4: {  // a few decimal digits times a power of ten
      auto digits = static_cast<double>(1 + gen_() % 999999);
      return sign * ulps(digits * std::pow(10.0, 16 + static_cast<int>(gen_() % 287)), k);
    }
    case 5: return sign * ulps(DBL_MAX, -static_cast<int>(gen_() % 1000));
    default: {  // a random significand
      auto significand = static_cast<double>(gen_() >> 11 | std::uint64_t{1} << 52);
      return sign * std::ldexp(significand, exponent(gen_) - 52);
    }
    }
  }

  float nextfloat()
  {
    std::uniform_int_distribution<int> kinds(0, 5), small(-3, 3), exponent(24, 127);
    float sign = gen_() & 1 ? -1.0f : 1.0f;
    int kind = kinds(gen_), k = small(gen_);
    switch (kind) {
    case 1: return sign * floatulps(std::ldexp(1.0f, exponent(gen_)), k);
    case 2: {
      double ten = std::pow(10.0, 8 + static_cast<int>(gen_() % 31));
      return sign * floatulps(valueio::tofloat(ten), k);
    }
    case 3: return sign * floatulps(FLT_MAX, -static_cast<int>(gen_() % 1000));
    default: {
      auto significand = static_cast<float>(gen_() >> 40 | std::uint64_t{1} << 23);
      return sign * std::ldexp(significand, exponent(gen_) - 23);
    }
    }
  }

  // A complete format of a fixed-point conversion: flags, a width of up to
  // two digits, a precision of 0 to 99 (or none, which is 6), the length
  // that a float or a double takes, and literal text on either side.
  std::string format(bool single)
  {
    static const char* const flags[] = {"", "", "+", " ", "-", "#", "0", "+0", "- "};
    static const char* const befores[] = {"", "", "", "= "};
    static const char* const afters[] = {"", "", " m", "|"};
    static const char* const lengths[] = {"l", "l", "l", "L"};
    std::string width, precision;
    if (gen_() & 1) width = std::to_string(1 + gen_() % 99);
    if (gen_() % 8 != 0) precision = "." + std::to_string(gen_() % 100);
    const char* before = befores[gen_() % 4];
    const char* flag = flags[gen_() % 9];
    const char* length = single ? "" : lengths[gen_() % 4];
    char letter = gen_() & 1 ? 'F' : 'f';
    const char* after = afters[gen_() % 4];
    return before + ("%" + (flag + width + precision + length)) + letter + after;
  }

 private:
  std::mt19937_64 gen_;
};

// The fixed-point conversions of a whole number: the letters with and
// without trailing text (" feet" holds an "e", which asks for the
// engineering form instead), and complete formats with the precisions at
// the ends of the range and where the decimals pass 27, flags, widths up
// to 99 and literal text.
const char* const wholedoubles[] = {
    "lf",     "lF",       "Lf",     "lf m",   "lF\n",      "lf feet",    "%.0lf",     "%.1lf",
    "%.27lf", "%.28lf",   "%.99lf", "%lf",    "%+.2lf",    "%40.1lf",    "%-40.0lf|", "% .3lf",
    "%#.0lf", "%099.0lF", "%.3Lf",  "%.99LF", "= %.2lf m", "%.2lf feet", "%+99.28lf"};
const char* const wholefloats[] = {"f",     "F",       "f m",      "F\n",       "f feet",
                                   "%.0f",  "%.1f",    "%.27f",    "%.28f",     "%.99f",
                                   "%f",    "%+.2f",   "%40.1f",   "%-40.0f|",  "% .3F",
                                   "%#.0f", "%099.0F", "= %.2f m", "%.2f feet", "%+99.28f"};

// Whole values through the fixed-point conversions, and ndec of each,
// which must be the trial loop's count, 0.
struct wholecheck {
  tally t;
  int wrong = 0;

  void check(double d)
  {
    for (const char* conv : wholedoubles) t.exact(&d, conv, 9);
    count(&d, "lf", 9, ndecref(d, false, 'f'));
  }

  void check(float f)
  {
    for (const char* conv : wholefloats) t.exact(&f, conv, 8);
    count(&f, "f", 8, ndecref(f, true, 'f'));
  }

  // Every precision from 0 to 99 through "%.Nf" (single) or "%.Nlf".
  void precisions(const void* slot, bool single)
  {
    for (int n = 0; n <= 99; ++n) {
      std::string conv = "%." + std::to_string(n) + (single ? "f" : "lf");
      t.exact(slot, conv.c_str(), single ? 8 : 9);
    }
  }

  void count(const void* slot, const char* conv, std::int8_t type, int want)
  {
    int got = valueio::ndec(slot, conv);
    if (got == want) return;
    ++wrong;
    ADD_FAILURE() << std::hexfloat << valueio::real(slot, type) << " through " << conv << ": "
                  << got << " decimals, not " << want;
  }

  bool stop() const { return t.wrong + wrong >= 10; }
};

// Values in each sweep of the whole numbers.  printf takes up to 15
// microseconds for a double's text, for the display and the reference
// alike, a float's a microsecond.
#ifdef UNGULA_EMULATED
constexpr int wholes = 300;
#else
constexpr int wholes = 3000;
#endif

TEST(SweepWholes, DoublesAsTheReferenceShowsThem)
{
  wholevalues gen(20261226);
  wholecheck c;
  for (int i = 0; i < wholes && !c.stop(); ++i) {
    double d = gen.next();
    c.check(d);
    std::string conv = gen.format(false);
    c.t.exact(&d, conv.c_str(), 9);
  }
}

TEST(SweepWholes, FloatsAsTheReferenceShowsThem)
{
  wholevalues gen(20261227);
  wholecheck c;
  for (int i = 0; i < wholes * 3 && !c.stop(); ++i) {
    float f = gen.nextfloat();
    c.check(f);
    std::string conv = gen.format(true);
    c.t.exact(&f, conv.c_str(), 8);
  }
}

// Where the whole numbers start and end, the boundaries of 64 and 128
// bits (the neighbours of 2^64 lie 2048 below and 4096 above it), the
// powers of ten that are doubles or floats exactly and the first that is
// not, each with its neighbours and of either sign, through every
// fixed-point conversion and every precision from 0 to 99; then every
// power of two of either kind and its neighbours, their signs in turn.
TEST(SweepWholes, EdgesOfTheWholeNumbers)
{
  const double doubles[] = {0x1p53,
                            0x1p53 + 2,
                            0x1p63,
                            0x1p64 - 2048,
                            0x1p64,
                            0x1p64 + 4096,
                            0x1p65,
                            0x1p128,
                            1e16,
                            1e17,
                            1e18,
                            1e19,
                            1e20,
                            1e21,
                            1e22,
                            1e23,
                            1e300,
                            1e308,
                            DBL_MAX};
  const float floats[] = {
      0x1p24f, 0x1p24f + 2, 0x1p32f, 0x1p64f, 0x1p127f, 1e8f, 1e9f, 1e10f, 1e11f, 1e38f, FLT_MAX};
  wholecheck c;
  for (double sign : {1.0, -1.0}) {
    for (std::size_t i = 0; i < std::size(doubles) && !c.stop(); ++i) {
      for (int k = -1; k <= 1; ++k) {
        double d = sign * ulps(doubles[i], k);
        if (!std::isfinite(d)) continue;
        c.check(d);
        c.precisions(&d, false);
      }
    }
    for (std::size_t i = 0; i < std::size(floats) && !c.stop(); ++i) {
      for (int k = -1; k <= 1; ++k) {
        float f = static_cast<float>(sign) * floatulps(floats[i], k);
        if (!std::isfinite(f)) continue;
        c.check(f);
        c.precisions(&f, true);
      }
    }
  }
  for (int e = 53; e <= 1023 && !c.stop(); ++e)
    for (int k = -1; k <= 1; ++k) c.check((e & 1 ? -1 : 1) * ulps(std::ldexp(1.0, e), k));
  for (int e = 24; e <= 127 && !c.stop(); ++e)
    for (int k = -1; k <= 1; ++k) c.check((e & 1 ? -1 : 1) * floatulps(std::ldexp(1.0f, e), k));
}

}  // namespace
