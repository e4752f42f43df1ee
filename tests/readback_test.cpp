// SPDX-License-Identifier: MIT
// Whether a decimal reads back within the tolerance of a value, decided
// without reading it back: a table of the ties at the ends of the run of
// doubles (to the even end and away from it), the float halfway points
// that round into the run or out of it, the gap below a power of two, and
// a seeded sweep of decimals around both ends of the tolerance, each held
// to strtod (and the float rounding) of the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "valueio/common.h"
#include "valueio/readback.h"

namespace {

// What the definition asks: the text read back, rounded to a float for a
// float, within the tolerance.
bool reference(double v, bool single, const std::string& digits, long long x)
{
  std::string text = digits + "e" + std::to_string(x);
  double back = std::strtod(text.c_str(), nullptr);
  if (single) back = static_cast<double>(static_cast<float>(back));
  return std::fabs((v < 0 ? -back : back) - v) < valueio::tolerance;
}

bool decided(double v, bool single, const std::string& digits, long long x)
{
  return valueio::readsback(v, single, digits.data(), digits.size(), x);
}

struct row {
  double v;
  bool single;
  const char* digits;
  long long x;
  bool passes;
};

// 1e23 lies halfway between 0x1.52d02c7e14af6p+76, which is even, and the
// double above it; 16777219 and 16777221 halfway between the floats
// around 16777220, whose mantissa is even; 16777215.5 halfway below 2^24;
// 2^128 - 2^103 halfway from the largest float to the next power of two,
// which reads back as an infinity.
const row rows[] = {
    {0x1.52d02c7e14af6p+76, false, "1", 23, true},
    {0x1.52d02c7e14af7p+76, false, "1", 23, false},
    {-0x1.52d02c7e14af6p+76, false, "1", 23, true},
    {0x1.52d02c7e14af5p+76, false, "99999999999999983222784", 0, false},
    {0x1.52d02c7e14af4p+76, false, "99999999999999966445568", 0, true},
    {16777220, true, "16777219", 0, true},
    {16777220, true, "16777221", 0, true},
    {16777218, true, "16777219", 0, false},
    {16777222, true, "16777221", 0, false},
    {16777220, true, "1677722100000000186264514923095703125", -29, true},
    {16777220, true, "1677722100000000186264514923095703126", -29, false},
    {16777220, true, "1677721899999999813735485076904296875", -29, true},
    {16777220, true, "1677721899999999813735485076904296874", -29, false},
    {16777216, true, "167772155", -1, true},
    {16777216, true, "1677721549999", -5, false},
    {0.1, false, "1000000009", -10, true},
    {0.1, false, "1000000011", -10, false},
    {0.1, false, "0000", -4, false},
    {1e-9, false, "0", 0, false},
    {1.5e-9, false, "1", -9, true},
    {0x1.fffffffffffffp+1023, false, "17976931348623158", 292, true},
    {0x1.fffffffffffffp+1023, false, "17976931348623159", 292, false},
    {0x1.fffffep+127, true, "3402823567797336", 23, true},
    {0x1.fffffep+127, true, "340282356779733661637539395458142568448", 0, false},
};

TEST(Readback, AtTheEndsOfTheRun)
{
  for (const row& r : rows) {
    EXPECT_EQ(decided(r.v, r.single, r.digits, r.x), r.passes)
        << std::hexfloat << r.v << (r.single ? " (float) " : " ") << r.digits << "e" << r.x;
    EXPECT_EQ(reference(r.v, r.single, r.digits, r.x), r.passes)
        << "the table itself, at " << std::hexfloat << r.v << " " << r.digits << "e" << r.x;
  }
}

// Decimals of 9 to 25 digits from v - 2 * tolerance to v + 2 * tolerance,
// at the tolerance's distance, and within a few units of the last place
// of v, for doubles and floats of every magnitude from the tolerance up.
TEST(Readback, AsStrtodReadsTheSameText)
{
  std::mt19937_64 gen(20270104);
  std::uniform_real_distribution<double> mag(-9, 300), unit(-1, 1);
  std::uniform_int_distribution<int> width(9, 25), ulps(-4, 4);
  int wrong = 0;
  for (int i = 0; i < 200000 && wrong < 10; ++i) {
    bool single = i & 1;
    double v = std::pow(10.0, single ? std::fmod(mag(gen) + 9, 47) - 9 : mag(gen));
    if (single) v = static_cast<double>(static_cast<float>(v));
    if (v < valueio::tolerance || std::isinf(v)) continue;
    if (i & 2) v = -v;
    double t = v;
    switch (i / 4 % 3) {
    case 0: t += 2 * valueio::tolerance * unit(gen); break;
    case 1:  // where the tolerance itself decides
      t += (unit(gen) < 0 ? -1 : 1) * valueio::tolerance * (1 + 0x1p-30 * unit(gen));
      break;
    default:
      for (int k = ulps(gen); k != 0; k += k < 0 ? 1 : -1)
        t = std::nextafter(t, k < 0 ? 0.0 : HUGE_VAL);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", width(gen) - 1, std::fabs(t));
    // d.ddd...e±X as the digits and the power of ten of the last.
    std::string digits;
    char* e = std::strchr(text, 'e');
    for (char* p = text; p < e; ++p)
      if (*p != '.') digits += *p;
    long long x = std::atoll(e + 1) - static_cast<long long>(digits.size()) + 1;
    bool want = reference(v, single, digits, x);
    if (decided(v, single, digits, x) == want) continue;
    ++wrong;
    ADD_FAILURE() << std::hexfloat << v << (single ? " (float) " : " ") << digits << "e" << x
                  << ": " << !want << ", not " << want;
  }
}

}  // namespace
