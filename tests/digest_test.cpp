// SPDX-License-Identifier: MIT
// The same bytes on every target: what vpr prints and ndec returns for a
// seeded mix of values through every kind of conversion, reduced to a
// digest that was made on x86-64.  A difference anywhere changes it; the
// tables of the other tests say where.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "capture.h"
#include "fnv.h"
#include "valueio/valueio.h"

namespace {

// Random bit patterns, whole numbers, short decimals and values of every
// magnitude, of either sign.
double value(std::mt19937_64& gen)
{
  double sign = gen() & 1 ? -1 : 1;
  switch (gen() % 4) {
  case 0: {
    std::uint64_t u = gen();
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
  }
  case 1: return sign * static_cast<double>(gen() % 100000000);
  case 2: return sign * static_cast<double>(gen() % 1000000) / 1000;
  default: {
    // One draw after the other: the order of a call's arguments is the
    // compiler's.
    auto m = static_cast<double>(gen() >> 11);
    int e = static_cast<int>(gen() % 2100) - 1126;
    return sign * std::ldexp(m, e);
  }
  }
}

constexpr const char* reals[] = {
    "lf", "le", "lg", "lF", "lE", "lG", "lf feet", "%.3lf", "%10.4le", "%lg\n"};
constexpr const char* singles[] = {"f", "e", "g", "F", "E", "G", "%.2f", "%e"};
constexpr const char* integers[] = {"d", "u", "ld", "lu", "hd", "hu", "c", "5d", "%5lu", "%-8ld"};

TEST(Digest, SameOnEveryTarget)
{
  std::mt19937_64 gen(24122026);
  std::string decimals;
  std::string shown = capture("", [&] {
    for (int i = 0; i < 20000; ++i) {
      double d = value(gen);
      auto f = static_cast<float>(std::isfinite(d) && std::fabs(d) < 3e38 ? d : 1.5);
      auto u = static_cast<std::uint32_t>(gen());
      for (const char* c : reals) {
        valueio::vpr("", &d, c);
        std::putchar('|');
      }
      for (const char* c : singles) {
        valueio::vpr("", &f, c);
        std::putchar('|');
      }
      // Each code reads its own width: u's low bytes, in a variable of
      // that width, so that a big-endian target reads the same values.
      auto u8 = static_cast<std::uint8_t>(u);
      auto u16 = static_cast<std::uint16_t>(u);
      for (const char* c : integers) {
        std::int8_t t = valueio::cf(c);
        const void* slot = t <= 3   ? static_cast<const void*>(&u8)
                           : t <= 5 ? static_cast<const void*>(&u16)
                                    : static_cast<const void*>(&u);
        valueio::vpr("", slot, c);
        std::putchar('|');
      }
      for (const char* c : {"lf", "le", "lg"})
        decimals += static_cast<char>('0' + valueio::ndec(&d, c));
      for (const char* c : {"f", "e", "g"})
        decimals += static_cast<char>('0' + valueio::ndec(&f, c));
    }
  });
  // Made on x86-64 with glibc.
  EXPECT_EQ(digestof(shown), 0xbc7a005427ee7d19u) << std::hex << digestof(shown);
  EXPECT_EQ(digestof(decimals), 0x2517df59595fcb1au) << std::hex << digestof(decimals);
}

}  // namespace
