// SPDX-License-Identifier: MIT
// render()'s two ways to a float's or double's text: bitwise() first, as
// vpr and vfmt call it, and the stages alone in the default environment,
// which bitwise() defers to.  Each must give the other's bytes for every
// shape of conversion string, so that the stages hold where bitwise()
// leaves a value to them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "slot.h"
#include "valueio/common.h"
#include "valueio/reading.h"
#include "valueio/render.h"

namespace {

std::string rendered(const slot& s, const char* conv, bool first)
{
  char out[valueio::outroom];
  valueio::reading r = valueio::examine(conv);
  long len = valueio::render(out, s.bytes, conv, r, out, first && valueio::bitwisefirst(conv, r));
  return len < 0 ? "(refused)" : std::string(out, static_cast<std::size_t>(len));
}

// Every value through every conversion string, by both ways.
template <class T, std::size_t N, std::size_t M>
void samebytes(const T (&values)[N], const char* const (&convs)[M])
{
  for (T v : values)
    for (const char* conv : convs) {
      slot s = holding(v, 0xff);
      EXPECT_EQ(rendered(s, conv, false), rendered(s, conv, true)) << v << " through " << conv;
    }
}

TEST(Render, StagesGiveTheBitwiseText)
{
  const double doubles[] = {0.1,
                            2.0,
                            -1234567.891,
                            1e-10,
                            1e300,
                            0.0001,
                            1e23,
                            0.125,
                            123456.0,
                            3.0e-7,
                            -0.0,
                            16777217.5};
  const char* const dconvs[] = {"lf",
                                "le",
                                "lg",
                                "lf m",
                                "le\n",
                                "%.2lf",
                                "%.17lf",
                                "%.0lf",
                                "%.3lf m",
                                "%.2lf ex",
                                "%10.4le",
                                "%#.5lg",
                                "%lg",
                                "%+.3lf",
                                "%.4lE",
                                "%lF",
                                "%-12.3lf|"};
  samebytes(doubles, dconvs);
  const float floats[] = {0.1f, 2.0f, -1234567.9f, 1e-10f, 3e38f, 0.0001f, 16777215.0f};
  const char* const fconvs[] = {"f", "e", "g", "%.3f", "%.2f ex", "%e", "%g", "%.9f", "F"};
  samebytes(floats, fconvs);
}

// A few of them as they must read, through the stages alone.
TEST(Render, StagesAlone)
{
  struct {
    double v;
    const char* conv;
    const char* text;
  } rows[] = {
      {0.1, "%.2lf", "0.10"},
      {1234.5, "%.1lf", "1,234.5"},
      {0.1, "%.2lf m", "0.10 m"},
      {2.0, "lf", "2"},
      {1500.0, "le", "1.5 E3"},
      {0.5, "%10.4le", "500 E-3"},
      {-2.5, "%+.3lf", "-2.500"},
  };
  for (const auto& c : rows) {
    slot s = holding(c.v, 0xff);
    EXPECT_EQ(rendered(s, c.conv, false), c.text) << c.v << " through " << c.conv;
  }
}

}  // namespace
