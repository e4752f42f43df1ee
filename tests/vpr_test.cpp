// SPDX-License-Identifier: MIT
// Display of typed values: the format, the label, the newline rule and the
// check that stands between a caller's conversion string and printf.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "capture.h"
#include "slot.h"
#include "valueio/valueio.h"
#include "vfmt_check.h"

namespace {

// A value behind which every byte is 0xff, so that reading past its width
// shows in the text.
template <class T>
slot of(T v)
{
  return holding(v, 0xff);
}

slot text(const char* t)
{
  slot s = filled(0);
  std::strncpy(reinterpret_cast<char*>(s.bytes), t, sizeof s.bytes - 1);
  return s;
}

struct showcase {
  const char* label;
  slot value;
  const char* conv;
  const char* printed;
};

std::string show(const showcase& c)
{
  return capture("", [&] { valueio::vpr(c.label, c.value.bytes, c.conv); });
}

void PrintTo(const showcase& c, std::ostream* os)
{
  *os << quote(c.conv) << " printing " << quote(c.printed);
}

class Display : public testing::TestWithParam<showcase> {};

TEST_P(Display, PrintsExactly)
{
  const showcase& c = GetParam();
  EXPECT_EQ(show(c), c.printed) << "conversion \"" << c.conv << '"';
}

TEST_P(Display, FormatsTheSameIntoABuffer)
{
  const showcase& c = GetParam();
  EXPECT_EQ(throughvfmt(c.label, c.value.bytes, c.conv), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Display,
    testing::Values(showcase{"x", of(2.0), "lf", "x = 2"}, showcase{"", of(2.0), "lf", "2"},
                    showcase{"", of(0.1), "lf\n", "0.1\n"}, showcase{"", of(0.1), "\nlf", "0.1\n"},
                    showcase{"", of(0.1), "%.2lf", "0.10"}, showcase{"", of(0.1), ".2lf", "0.1"},
                    showcase{"", of<std::int16_t>(42), "5d", "   42"},
                    showcase{"", of<std::int8_t>(-5), "hd", "-5"},
                    showcase{"", of<std::uint8_t>(251), "hu", "251"},
                    showcase{"name", text("abc"), "s", "name = abc"},
                    showcase{"any", of(1.0), "x", "cf ERROR\nvpr ERROR\n"},
                    showcase{"", of(2.0), "lf metre", "2 E0 metre"}));

INSTANTIATE_TEST_SUITE_P(
    Types, Display,
    testing::Values(
        // each code reads exactly its own width: the bytes behind are 0xff
        showcase{"", of<std::int8_t>('A'), "c", "A"},
        // a NUL character ends the text shown, as it ends a C string
        showcase{"", of<std::int8_t>(0), "c", ""}, showcase{"n", of<std::int8_t>(0), "%c|", "n = "},
        showcase{"c", of<std::int8_t>(-128), "hd", "c = -128"},
        showcase{"", of<std::int8_t>(5), "hd", "5"},
        showcase{"", of<std::int8_t>('A'), "%d c", "65 c"},
        showcase{"", of<std::int16_t>(-32768), "d", "-32,768"},
        showcase{"", of<std::uint16_t>(65535), "u", "65,535"},
        showcase{"", of<std::int32_t>(INT32_MIN), "ld", "-2,147,483,648"},
        showcase{"", of<std::uint32_t>(UINT32_MAX), "lu", "4,294,967,295"},
        showcase{"", of<std::uint32_t>(UINT32_MAX), "%lx lu", "ffffffff lu"},
        showcase{"", of<std::int32_t>(-1), "%lu", "4,294,967,295"},
        showcase{"", of<std::int16_t>(-1), "%x id", "ffffffff id"},
        showcase{"", of<std::int8_t>(-1), "%hx d", "ffff d"},
        showcase{"", of<std::int32_t>(1234), "%lld", "1,234"},
        showcase{"", of<std::int32_t>(-12345), "Ld", "-12,345"},
        showcase{"", of<std::uint32_t>(UINT32_MAX), "%12Lu", "  4,294,967,295"},
        showcase{"", of<std::int8_t>(-1), "%hhu", "255"}, showcase{"", of(0.5f), "f", "0.5"},
        showcase{"", of(0.1f), "f\n", "0.1\n"}, showcase{"", of(1234.5), "lf", "1,234.5"},
        showcase{"", of(-1234567.25), "Lf", "-1,234,567.25"},
        showcase{"", of(1.0 / 3), "lf", "0.333333333"},
        showcase{"", of(1000000000.5), "lf", "1,000,000,000.5"},
        showcase{"", of(2.5), "%Lf", "2.500000"}, showcase{"", of(2.5), "%+08.3lf", "+002.500"},
        showcase{"", of(0.1), "lf%%", "vpr ERROR\n"},
        showcase{"", of(42.0), "%.0lf%% done", "42 E0% done"},
        showcase{"", of<std::int16_t>(7), "%d%%", "7%"},
        // zero padding is an integer's own; its zeros are grouped like digits
        showcase{"", of<std::int16_t>(42), "%010d", "0,000,000,042"},
        showcase{"", text("blank  "), "%-9s|", "blank    |"}, showcase{"", text(""), "s", ""},
        showcase{"", of(-0.0), "lf", "-0"}, showcase{"", of<double>(INFINITY), "lf", "inf"},
        showcase{"", of(-INFINITY), "f", "-inf"}, showcase{"", of<double>(NAN), "lf", "nan"},
        showcase{"", of<double>(INFINITY), "lE", "INF"},
        // points and digits of the literal text count for the groups
        showcase{"", of<std::int16_t>(1234), "d m.", "123,4 m."},
        showcase{"", of<std::int16_t>(5), "%d/10", "5,/10"},
        // engineering form drops the text ahead of a complete format
        showcase{"", of(12345.0), "V=%le", "12.345 E3"}));

// A float's NaN shows the sign of its own bits, as a double's does, on
// every target, though RISC-V's and MIPS's conversion of a float NaN to
// a double gives their default NaN, which has none.  Through every letter, the
// engineering form's trailing text, and complete formats with flags and a
// width; quiet and signalling, of either sign.
INSTANTIATE_TEST_SUITE_P(
    FloatNaNSign, Display,
    testing::Values(showcase{"", of<std::uint32_t>(0xffc00000u), "f", "-nan"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "F", "-NAN"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "e", "-nan"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "E", "-NAN"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "g", "-nan"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "G", "-NAN"},
                    showcase{"x", of<std::uint32_t>(0xffc00000u), "f mm", "x = -nan mm"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "e V", "-nan V"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "g\n", "-nan\n"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "%f", "-nan"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "%.3e", "-nan"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "%+G", "-NAN"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "%10.2f", "      -nan"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "%-8e|", "-nan    |"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "%08.3e", "    -nan"},
                    showcase{"", of<std::uint32_t>(0xffc00000u), "V=%e", "V=-nan"},
                    showcase{"", of<std::uint32_t>(0xff800001u), "f", "-nan"},  // signalling
                    showcase{"", of<std::uint32_t>(0xff800001u), "%.1e", "-nan"},
                    showcase{"", of<std::uint32_t>(0xffffffffu), "G", "-NAN"},  // every payload bit
                    showcase{"", of<std::uint32_t>(0xffffffffu), "%g", "-nan"},
                    showcase{"", of<std::uint32_t>(0x7fc00000u), "f", "nan"},
                    showcase{"", of<std::uint32_t>(0x7fc00000u), "%+f", "+nan"},
                    showcase{"", of<std::uint32_t>(0x7f800001u), "% e", " nan"},
                    showcase{"", of<std::uint64_t>(0xfff8000000000000u), "lf", "-nan"},
                    showcase{"", of<std::uint64_t>(0xfff8000000000000u), "%lE", "-NAN"},
                    // "L" names a double, widened to long double for printf
                    showcase{"", of<std::uint64_t>(0xfff8000000000000u), "%Lf", "-nan"}));

// "g" from the count's digits, printf's choice of style on them, and the
// formatter's own shapes: the point that "#" keeps, "%g"'s plain style down
// to 10^-4, a precision of two digits.
INSTANTIATE_TEST_SUITE_P(
    Stages, Display,
    testing::Values(showcase{"", of(10.0), "lg", "10 E0"}, showcase{"", of(1.5), "lg", "1.5"},
                    showcase{"", of(123456.0), "lg", "123,456"},
                    showcase{"", of(2.0), "%#.0lf", "2."},
                    showcase{"", of(1e20), "%#.0lf", "100,000,000,000,000,000,000."},
                    showcase{"", of(1.0), "%.3lg", "1"}, showcase{"", of(2.5), "%.3lg", "2.5"},
                    showcase{"", of(0.0001), "%lg", "0.0001"},
                    showcase{"", of(3.25), "%.12lf", "3.250000000000"}));

// Digits that stop exactly on a half at nine decimals round to even, as
// printf's do: 2929687.5 units of 10^-9 up, 976562.5 down.
INSTANTIATE_TEST_SUITE_P(Ties, Display,
                         testing::Values(showcase{"", of(3.0 / 1024), "lg", "0.002929688"},
                                         showcase{"", of(3.0 / 1024), "lf", "0.002929688"},
                                         showcase{"", of(7.0 / 1024), "lg", "0.006835938"},
                                         showcase{"", of(1.0 / 1024), "lg", "0.000976562"},
                                         showcase{"", of(1.0 / 1024), "lf", "0.000976562"},
                                         showcase{"", of(5.0 / 1024), "lG", "0.004882812"},
                                         showcase{
                                             "", of(1000 + 3.0 / 1024), "lf", "1,000.002929688"}));

// Formats that would make printf read another type than the one passed, or
// that are no single conversion: each prints "vpr ERROR" alone.
INSTANTIATE_TEST_SUITE_P(
    Refused, Display,
    testing::Values(showcase{"x", text("abc"), "ls", "vpr ERROR\n"},
                    showcase{"x", text("abc"), "lx", "vpr ERROR\n"},
                    showcase{"x", text("abc"), "l", "vpr ERROR\n"},
                    showcase{"x", text("abc"), "L", "vpr ERROR\n"},
                    showcase{"x", of<std::int32_t>(5), "hf", "vpr ERROR\n"},
                    showcase{"x", text("abc"), "%d items", "vpr ERROR\n"},
                    showcase{"x", of(2.0), "%lf %d", "vpr ERROR\n"},
                    showcase{"x", of(2.0), "%lf %u", "vpr ERROR\n"},
                    showcase{"x", of(2.0), "%le 5%", "vpr ERROR\n"},
                    showcase{"x", of<std::int16_t>(5), "%n d", "vpr ERROR\n"},
                    showcase{"x", of<std::int16_t>(5), "%*d", "vpr ERROR\n"},
                    showcase{"x", of<std::int16_t>(5), "%.*d", "vpr ERROR\n"},
                    showcase{"x", of<std::int16_t>(5), "%1$d", "vpr ERROR\n"},
                    showcase{"x", of<std::int16_t>(5), "%d%d", "vpr ERROR\n"},
                    showcase{"x", of<std::int16_t>(5), "d%", "vpr ERROR\n"},
                    showcase{"x", of<std::int16_t>(5), "%jd", "vpr ERROR\n"},
                    showcase{"x", of<std::int16_t>(5), "%zd", "vpr ERROR\n"},
                    showcase{"x", of<std::int16_t>(5), "%#d", "vpr ERROR\n"},
                    showcase{"x", of<std::int16_t>(5), "%100d", "vpr ERROR\n"},
                    showcase{"x", of<std::int8_t>('A'), "lc", "vpr ERROR\n"},
                    showcase{"x", of<std::int8_t>('A'), "%.2f cm", "vpr ERROR\n"},
                    showcase{"x", of<std::int8_t>('A'), "%p c", "vpr ERROR\n"},
                    showcase{"x", of(2.0), "%lld e", "vpr ERROR\n"},
                    showcase{"x", of(2.0), "%hf", "vpr ERROR\n"},
                    showcase{"x", of(2.0), "e%lf", "vpr ERROR\n"},
                    showcase{"x", of(2.0), "%.100lf", "vpr ERROR\n"},
                    showcase{"x", text("abc"), "%#s", "vpr ERROR\n"},
                    // c takes no precision, neither c nor s a 0 flag, s no length
                    showcase{"x", of<std::int8_t>('A'), "%.2c", "vpr ERROR\n"},
                    showcase{"x", of<std::int8_t>('A'), "%0c", "vpr ERROR\n"},
                    showcase{"x", text("abc"), "%0s", "vpr ERROR\n"},
                    showcase{"x", text("abc"), "hs", "vpr ERROR\n"},
                    // "A" and the zeros behind it make a valid wide text: printf would
                    // show it, so only the check refuses it
                    showcase{"x", text("A"), "ls", "vpr ERROR\n"},
                    showcase{"x", of(2.0), "", "cf ERROR\nvpr ERROR\n"},
                    showcase{"x", of(2.0), "h", "cf ERROR\nvpr ERROR\n"}));

TEST(Display, LongTextIsRefusedWhole)
{
  std::string shown(639, 'a'), toolong(640, 'a');
  EXPECT_EQ(capture("", [&] { valueio::vpr("", shown.c_str(), "s"); }), shown);
  EXPECT_EQ(capture("", [&] { valueio::vpr("", toolong.c_str(), "s"); }), "vpr ERROR\n");
}

TEST(Display, LongestConversionStringFits)
{
  // 63 characters with "%" are taken, 64 refused; without "%" one fewer.
  std::string fmt = "%d" + std::string(61, '=');
  std::int16_t v = 5;
  EXPECT_EQ(capture("", [&] { valueio::vpr("", &v, fmt.c_str()); }), "5" + std::string(61, '='));
  fmt += '=';
  EXPECT_EQ(capture("", [&] { valueio::vpr("", &v, fmt.c_str()); }), "vpr ERROR\n");
}

TEST(Display, LongestRebuiltFormatFits)
{
  // 2 through "lf" and k characters of trailing text rebuilds as "%.0lf"
  // and those k: 63 characters fit the format text, 64 do not; "f" leaves
  // room for one more.
  struct {
    const char* conv;
    std::size_t longest;
  } cases[] = {{"lf", 58}, {"f", 59}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.conv);
    std::string trail(c.longest, 'x');
    std::string conv = c.conv + trail;
    double d = 2;
    float f = 2;
    const void* v = conv[0] == 'l' ? static_cast<const void*>(&d) : &f;
    EXPECT_EQ(capture("", [&] { valueio::vpr("", v, conv.c_str()); }), "2" + trail);
    conv += 'x';
    EXPECT_EQ(capture("", [&] { valueio::vpr("", v, conv.c_str()); }), "vpr ERROR\n");
  }
}

TEST(Display, TextLimitIsTheOutputNotTheText)
{
  std::string t(1000, 'a');
  EXPECT_EQ(capture("", [&] { valueio::vpr("", t.c_str(), "%.5s"); }), "aaaaa");
}

// Lines of every length from 0 to 750 characters, thousands of them, so
// that each meets the end of the stream's buffer at every offset: whole
// and in order, fully buffered (a file, a pipe), line-buffered (a
// terminal) and unbuffered.
TEST(Display, EveryLineReachesTheStreamWhole)
{
  const int modes[] = {_IOFBF, _IOLBF, _IONBF};
  for (int mode : modes) {
    SCOPED_TRACE(mode);
    std::string want;
    std::string got = capture("", [&] {
      static char buffer[333];  // no multiple of 16 or of a line's length
      (void)std::setvbuf(stdout, mode == _IONBF ? nullptr : buffer, mode, sizeof buffer);
      for (int i = 0; i < 4000; ++i) {
        std::string label(static_cast<std::size_t>(i * 7 % 150), 'a' + i % 26);
        std::string text(static_cast<std::size_t>(i * 13 % 600), 'A' + i % 26);
        const char* conv = i % 3 ? "s\n" : "s";
        valueio::vpr(label.c_str(), text.c_str(), conv);
        want += label.empty() ? text : label + " = " + text;
        if (i % 3) want += '\n';
      }
      (void)std::fflush(stdout);
      (void)std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    });
    EXPECT_TRUE(got == want) << got.size() << " characters, not " << want.size();
  }
}

TEST(Display, LabelIsNeverAFormat)
{
  std::int16_t v = 5;
  EXPECT_EQ(capture("", [&] { valueio::vpr("%s%n", &v, "d"); }), "%s%n = 5");
}

TEST(Display, LargestDoubleShowsAllDigits)
{
  double v = DBL_MAX;
  std::string out = capture("", [&] { valueio::vpr("", &v, "lf"); });
  // 309 digits in 103 groups
  ASSERT_EQ(out.size(), 309u + 102u);
  EXPECT_EQ(out.substr(0, 16), "179,769,313,486,");
  EXPECT_EQ(out.substr(out.size() - 8), ",858,368");
  for (std::size_t i = 3; i < out.size(); i += 4) EXPECT_EQ(out[i], ',') << i;
  double neg = -DBL_MAX;
  out = capture("", [&] { valueio::vpr("v", &neg, "%.99lf\n"); });
  EXPECT_EQ(out.size(), 4u + 1 + 309 + 102 + 1 + 99 + 1);
  EXPECT_EQ(out.substr(0, 9), "v = -179,");
}

TEST(Display, LargestFloatShowsAllDigits)
{
  float v = FLT_MAX;
  EXPECT_EQ(capture("", [&] { valueio::vpr("", &v, "f"); }),
            "340,282,346,638,528,859,811,704,183,484,516,925,440");
}

}  // namespace
