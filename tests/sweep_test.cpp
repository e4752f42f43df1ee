// SPDX-License-Identifier: MIT
// The computed decimals and the printf-free display against their
// definition: the trial loop of ndecref and the format that vpr rebuilt
// from it.  A seeded sweep over random bit patterns and the values that
// occur in practice, for every conversion letter, doubles and floats.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "capture.h"
#include "ndec_reference.h"
#include "valueio/internal.h"
#include "valueio/valueio.h"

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

double bitsdouble(std::uint64_t u)
{
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

float bitsfloat(std::uint32_t u)
{
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// The next double above or below, a few units of the last place away.
double ulps(double d, int k)
{
  for (; k > 0; --k) d = std::nextafter(d, INFINITY);
  for (; k < 0; ++k) d = std::nextafter(d, -INFINITY);
  return d;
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

// vpr's text as it was formatted before digits were written directly: the
// format rebuilt with the reference decimals, through snprintf, then the
// engineering form and the digit groups.
std::string reference(const void* slot, const char* conv, std::int8_t t)
{
  const char* cc = std::strpbrk(conv, "eEfFgG");
  double v = valueio::real(slot, t);
  char fmt[valueio::fmtsize], out[valueio::outsize];
  int n = std::snprintf(
      fmt, sizeof fmt, "%%.%d%s%c%s", ndecref(v, t == 8, *cc), t == 9 ? "l" : "", *cc, cc + 1);
  valueio::spec sp;
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof fmt || !valueio::check(fmt, t, &sp))
    return "vpr ERROR";
  n = std::snprintf(out, sizeof out, fmt, v);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof out) return "vpr ERROR";
  int shaped = 0;
  if (std::strpbrk(out, "eE")) {
    shaped = valueio::eng(out, sizeof out, slot, t, cc + 1);
    if (shaped < 0) return "vpr ERROR";
  }
  if (!valueio::group(out, sizeof out, shaped > 0)) return "vpr ERROR";
  return out;
}

std::string shown(const void* slot, const char* conv)
{
  char out[valueio::outsize];
  std::int8_t t = valueio::cf(conv);
  return valueio::render(out, slot, conv, t) >= 0 ? out : "vpr ERROR";
}

TEST(SweepDisplay, TextsAsTheRebuiltFormatPrintsThem)
{
  const char* doubles[] = {
      "lf", "lf\n", "lf m", "lf feet", "Lf", "lF", "le", "lE\n", "le feet", "lg", "lf e"};
  const char* floats[] = {"f", "f\n", "f mm", "F", "e", "E m", "g"};
  values gen(19700101);
  int wrong = 0;
  for (int i = 0; i < displayed && wrong < 10; ++i) {
    double d = gen.next();
    float f = gen.nextfloat();
    for (const char* conv : doubles) {
      std::string want = reference(&d, conv, 9), got = shown(&d, conv);
      if (got != want && ++wrong)
        ADD_FAILURE() << std::hexfloat << d << " through " << conv << ": " << got << ", not "
                      << want;
    }
    for (const char* conv : floats) {
      std::string want = reference(&f, conv, 8), got = shown(&f, conv);
      if (got != want && ++wrong)
        ADD_FAILURE() << std::hexfloat << f << "f through " << conv << ": " << got << ", not "
                      << want;
    }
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

INSTANTIATE_TEST_SUITE_P(Modes, SweepRounding,
                         testing::Values(rounding{FE_TONEAREST, "tonearest"},
                                         rounding{FE_UPWARD, "upward"},
                                         rounding{FE_DOWNWARD, "downward"},
                                         rounding{FE_TOWARDZERO, "towardzero"}),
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
        EXPECT_EQ(shown(&d, conv.c_str()), reference(&d, conv.c_str(), 9)) << d << " " << conv;
        conv = letter + std::string(k, 'x');
        EXPECT_EQ(shown(&f, conv.c_str()), reference(&f, conv.c_str(), 8)) << f << " " << conv;
      }
    }
  }
}

}  // namespace
