// SPDX-License-Identifier: MIT
// Prompted input: the prompt, the conversion of each type code at exactly
// its width, end of input, junk, long lines and defaults out of range.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "capture.h"
#include "slot.h"
#include "valueio/valueio.h"

namespace {

constexpr unsigned char guard = 0xa5;

slot fresh() { return filled(guard); }

// What the slot must hold after vin: the value, and the guard untouched.
template <class T>
slot stored(T v)
{
  return holding(v, guard);
}

struct vincase {
  const char* conv;
  double def;
  const char* input;
  const char* prompt;
  slot after;
};

void PrintTo(const vincase& c, std::ostream* os)
{
  *os << quote(c.conv) << " default " << c.def << " reply " << quote(c.input);
}

class Input : public testing::TestWithParam<vincase> {};

TEST_P(Input, PromptsAndStores)
{
  const vincase& c = GetParam();
  slot s = fresh();
  std::string out = capture(c.input, [&] { valueio::vin("L", s.bytes, c.conv, c.def, ""); });
  EXPECT_EQ(out, c.prompt) << "\"" << c.conv << "\" reply \"" << c.input << '"';
  EXPECT_EQ(0, std::memcmp(s.bytes, c.after.bytes, sizeof s.bytes))
      << "\"" << c.conv << "\" reply \"" << c.input << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Input,
    testing::Values(vincase{"c", 65, "xyz\n", "L [A] ? ", stored<std::int8_t>('x')},
                    vincase{"c", 65, " q\n", "L [A] ? ", stored<std::int8_t>(' ')},
                    vincase{"c", 65, "\n", "L [A] ? ", stored<std::int8_t>('A')},
                    vincase{"c", 65, "", "L [A] ? ", stored<std::int8_t>('A')},
                    vincase{"c", 300.7, "", "L [,] ? ", stored<std::int8_t>(',')},
                    vincase{"c", 65, "\xe9\n", "L [A] ? ", stored<std::int8_t>(-23)}));

INSTANTIATE_TEST_SUITE_P(
    Bytes, Input,
    testing::Values(vincase{"hd", 300, "", "L [44] ? ", stored<std::int8_t>(44)},
                    vincase{"hd", 5, "300\n", "L [5] ? ", stored<std::int8_t>(44)},
                    vincase{"hd", 5, "-1\n", "L [5] ? ", stored<std::int8_t>(-1)},
                    vincase{"hd", 5, "-129\n", "L [5] ? ", stored<std::int8_t>(127)},
                    vincase{"hd", -2.9, "abc\n", "L [-2] ? ", stored<std::int8_t>(-2)},
                    vincase{"hu", -1, "", "L [255] ? ", stored<std::uint8_t>(255)},
                    vincase{"hu", 5, "-1\n", "L [5] ? ", stored<std::uint8_t>(255)},
                    vincase{"hu", 5, "300\n", "L [5] ? ", stored<std::uint8_t>(44)},
                    vincase{"hu", 5, "256\n", "L [5] ? ", stored<std::uint8_t>(0)}));

INSTANTIATE_TEST_SUITE_P(
    Shorts, Input,
    testing::Values(vincase{"d", 2.9, "\n", "L [2] ? ", stored<std::int16_t>(2)},
                    vincase{"d", -2.9, "\n", "L [-2] ? ", stored<std::int16_t>(-2)},
                    vincase{"d", 70000, "\n", "L [4,464] ? ", stored<std::int16_t>(4464)},
                    vincase{"d", 1, "70000\n", "L [1] ? ", stored<std::int16_t>(4464)},
                    vincase{"d", 1, "  3\n", "L [1] ? ", stored<std::int16_t>(3)},
                    vincase{"d", 1, "12abc\n", "L [1] ? ", stored<std::int16_t>(12)},
                    vincase{"d", 1, "1,500\n", "L [1] ? ", stored<std::int16_t>(1)},
                    vincase{"d", 1, "+7\n", "L [1] ? ", stored<std::int16_t>(7)},
                    vincase{"d", 1, "- 5\n", "L [1] ? ", stored<std::int16_t>(1)},
                    vincase{"d", 1, "\t-32768\n", "L [1] ? ", stored<std::int16_t>(-32768)},
                    vincase{"i", 1, "32768\n", "L [1] ? ", stored<std::int16_t>(-32768)},
                    vincase{"u", -1, "\n", "L [65,535] ? ", stored<std::uint16_t>(65535)},
                    vincase{"u", 1, "65536\n", "L [1] ? ", stored<std::uint16_t>(0)},
                    vincase{"u", 1, "-1\n", "L [1] ? ", stored<std::uint16_t>(65535)}));

INSTANTIATE_TEST_SUITE_P(
    Longs, Input,
    testing::Values(
        vincase{"ld", 2147483648.0, "", "L [-2,147,483,648] ? ", stored<std::int32_t>(INT32_MIN)},
        vincase{"ld", 1, "4294967297\n", "L [1] ? ", stored<std::int32_t>(1)},
        vincase{"ld", 1, "-2147483649\n", "L [1] ? ", stored<std::int32_t>(INT32_MAX)},
        vincase{"lu", -1, "", "L [4,294,967,295] ? ", stored<std::uint32_t>(UINT32_MAX)},
        vincase{"lu", 1, "4294967295\n", "L [1] ? ", stored<std::uint32_t>(UINT32_MAX)},
        vincase{
            "Lu", 1, "99999999999999999999999\n", "L [1] ? ", stored<std::uint32_t>(4135583743u)}));

// Defaults for which a C++ conversion would be undefined.
INSTANTIATE_TEST_SUITE_P(
    UndefinedDefaults, Input,
    testing::Values(
        vincase{"lu", 1099511627781.0, "", "L [5] ? ", stored<std::uint32_t>(5)},
        vincase{
            "lu", -1099511627781.0, "", "L [4,294,967,291] ? ", stored<std::uint32_t>(4294967291u)},
        vincase{"lu", 1e300, "", "L [0] ? ", stored<std::uint32_t>(0)},
        vincase{"ld", NAN, "", "L [0] ? ", stored<std::int32_t>(0)},
        vincase{"d", INFINITY, "", "L [0] ? ", stored<std::int16_t>(0)},
        vincase{"hu", -INFINITY, "", "L [0] ? ", stored<std::uint8_t>(0)},
        vincase{"f", 1e39, "", "L [inf] ? ", stored<float>(INFINITY)},
        vincase{"f", -1e39, "", "L [-inf] ? ", stored<float>(-INFINITY)},
        vincase{"f",
                3.4028235e38,
                "",
                "L [340,282,346,638,528,859,811,704,183,484,516,925,440] ? ",
                stored<float>(3.4028234663852886e38f)},
        vincase{"f", NAN, "", "L [nan] ? ", stored<float>(NAN)},
        // the midpoint between FLT_MAX and 2^128 is a tie, which goes to the
        // even 2^128: infinity; the double just below it rounds down
        vincase{"f", 0x1.ffffffp127, "", "L [inf] ? ", stored<float>(INFINITY)},
        vincase{"f",
                0x1.fffffefffffffp127,
                "",
                "L [340,282,346,638,528,859,811,704,183,484,516,925,440] ? ",
                stored<float>(FLT_MAX)}));

INSTANTIATE_TEST_SUITE_P(
    Floats, Input,
    testing::Values(
        vincase{"f", 0.1, "", "L [0.1] ? ", stored<float>(0.1f)},
        vincase{"f", 0.1, "2.5\n", "L [0.1] ? ", stored<float>(2.5f)},
        vincase{"e", 12345, "1e39\n", "L [12.345 E3] ? ", stored<float>(INFINITY)},
        vincase{"g", 1, "0x1p-3\n", "L [1] ? ", stored<float>(0.125f)},
        // read as a float directly: through the nearest double first it
        // would be 1 + 2^-24, a tie that rounds to 1
        vincase{
            "f", 1, "1.00000005960464477539062500001\n", "L [1] ? ", stored<float>(0x1.000002p+0f)},
        vincase{"lf", 2, "", "L [2] ? ", stored<double>(2)},
        vincase{"lf", 2, "  3.5\n", "L [2] ? ", stored<double>(3.5)},
        vincase{"lf", 2, "4e\n", "L [2] ? ", stored<double>(4)},
        vincase{"lf", 2, "1e400\n", "L [2] ? ", stored<double>(INFINITY)},
        vincase{"lf", 2, "-inf\n", "L [2] ? ", stored<double>(-INFINITY)},
        vincase{"lf", 2, "abc\n", "L [2] ? ", stored<double>(2)},
        vincase{"lf", 2, ".\n", "L [2] ? ", stored<double>(2)},
        vincase{"lf", 2, "7", "L [2] ? ", stored<double>(7)},
        vincase{"lf", 1250, "", "L [1,250] ? ", stored<double>(1250)},
        vincase{"le", 0.5, "", "L [500 E-3] ? ", stored<double>(0.5)},
        vincase{"lf\n", 2, "", "L [2\n] ? ", stored<double>(2)}));

// Replies whose number the formatted input ends elsewhere than a plain
// strtod would: a reply yields a value exactly when the grammar matches,
// and then the value of the characters it took.  A NaN's parentheses must
// close over letters, digits and underscores alone.
TEST(Input, FloatRepliesEndWhereFormattedInputEndsThem)
{
  constexpr double def = 2;
  struct {
    const char* reply;
    bool read;  // false: the default is stored
    double value;
  } cases[] = {
      {"infin", false, 0},  // "infi" commits to "infinity", which does not follow
      {"0x", false, 0},          {"0xg", false, 0},
      {"in", false, 0},          {"-", false, 0},
      {"+", false, 0},           {".", false, 0},
      {"-.", false, 0},          {".e1", false, 0},
      {"infx", true, INFINITY},  {"inf", true, INFINITY},
      {"1e", true, 1},           {"1e+", true, 1},
      {"1.5e", true, 1.5},       {"0e", true, 0},
      {"0x.", true, 0},          {"0x1p", true, 1},
      {"nan(123)", true, NAN},   {"nan(", false, 0},
      {"nan(1", false, 0},       {"nan()", true, NAN},
      {"nan(abc)", true, NAN},   {"nan(a-b)", false, 0},
      {"nan)", true, NAN},       {"-nan(_)x", true, -NAN},
      {"1e400", true, INFINITY}, {"-1e400", true, -INFINITY},
      {"1e-400", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(quote(c.reply));
    double d = -1;
    float f = -1;
    std::string line = std::string(c.reply) + "\n";
    capture(line + line, [&] {
      valueio::vin("", &d, "lf", def, "");
      valueio::vin("", &f, "f", def, "");
    });
    double want = c.read ? c.value : def;
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(d)) << d;
      EXPECT_TRUE(std::isnan(f)) << f;
      EXPECT_EQ(std::signbit(d), std::signbit(want));
      EXPECT_EQ(std::signbit(f), std::signbit(want));
    } else {
      EXPECT_EQ(d, want);
      EXPECT_EQ(f, static_cast<float>(want));
      EXPECT_EQ(std::signbit(d), std::signbit(want));
    }
  }
}

// Blanks end where the reply ends: a NUL in the line, or the end of a
// shorter reply than the one before, whose bytes may still be behind it.
TEST(Input, IntegerBlanksEndAtTheReply)
{
  struct {
    std::string input;
    std::int16_t first, second;
  } cases[] = {
      {std::string("\0"
                   "7\n",
                   3),
       1,
       1},
      {std::string(" \0"
                   "7\n",
                   4),
       1,
       1},
      {std::string("\t\0"
                   " 7\n",
                   5),
       1,
       1},
      {"123\n\n", 123, 1},
      {"123\n \n", 123, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(quote(c.input));
    std::int16_t got[2] = {0, 0};
    // Both calls alike, neither a tail call, so that both replies lie at
    // the same place on the stack, the first one's bytes behind the second.
    capture(c.input, [&] {
      for (std::int16_t& v : got) valueio::vin("", &v, "d", 1, "");
      std::fflush(stdout);
    });
    EXPECT_EQ(got[0], c.first);
    EXPECT_EQ(got[1], c.second);
  }
}

// A NaN keeps the payload that its parentheses give as an integer (in
// decimal, octal or hexadecimal, saturated at 2^64 - 1), in the low bits
// beside the quiet bit: 51 of a double, 22 of a float.  Where those bits
// are all zero, or the sequence is no integer, it is the target's default
// NaN, whose quiet bit is set on most targets and clear on mips and hppa.
TEST(Input, NanReplyKeepsItsPayload)
{
  double quiet = std::numeric_limits<double>::quiet_NaN();
  float quietf = std::numeric_limits<float>::quiet_NaN();
  std::uint64_t q;
  std::uint32_t qf;
  std::memcpy(&q, &quiet, sizeof q);
  std::memcpy(&qf, &quietf, sizeof qf);
  // the payload beside the quiet bit as the target sets it
  auto with = [&](std::uint64_t payload) {
    return (q & ~((std::uint64_t{1} << 51) - 1)) | payload;
  };
  auto withf = [&](std::uint32_t payload) {
    return (qf & ~((std::uint32_t{1} << 22) - 1)) | payload;
  };
  constexpr std::uint64_t sign = std::uint64_t{1} << 63;
  struct {
    const char* reply;
    std::uint64_t bits;
    std::uint32_t fbits;
  } cases[] = {
      {"nan", q, qf},
      {"nan(123)", with(0x7b), withf(0x7b)},
      {"NaN(0x7B)", with(0x7b), withf(0x7b)},
      {"nan(0173)", with(0x7b), withf(0x7b)},
      {"-nan(123)", sign | with(0x7b), 0x80000000u | withf(0x7b)},
      {"nan(0x8000000000000)", q, qf},  // 2^51: no low bit set
      {"nan(0x400000)", with(0x400000), qf},
      {"nan(0x7ffffffffffff)", with(0x7ffffffffffff), withf(0x3fffff)},
      {"nan(9999999999999999999999)", with(0x7ffffffffffff), withf(0x3fffff)},
      {"nan(08)", q, qf},  // octal that stops at the 8
      {"nan(0x)", q, qf},
      {"nan(7b)", q, qf},
      {"nan()", q, qf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(quote(c.reply));
    double d = 1;
    float f = 1;
    std::string line = std::string(c.reply) + "\n";
    capture(line + line, [&] {
      valueio::vin("", &d, "lf", 2, "");
      valueio::vin("", &f, "f", 2, "");
    });
    std::uint64_t got;
    std::uint32_t gotf;
    std::memcpy(&got, &d, sizeof got);
    std::memcpy(&gotf, &f, sizeof gotf);
    EXPECT_EQ(got, c.bits) << std::hex << got;
    EXPECT_EQ(gotf, c.fbits) << std::hex << gotf;
  }
}

TEST(Input, NanReplyIsStored)
{
  double d = 1;
  capture("nan\n", [&] { valueio::vin("", &d, "lf", 2, ""); });
  EXPECT_TRUE(std::isnan(d));
}

TEST(Input, PromptFormsOfTheExamples)
{
  double d = 0;
  EXPECT_EQ(capture("\n", [&] { valueio::vin("Cylinder diameter", &d, "lf", 2, ""); }),
            "Cylinder diameter [2] ? ");
  EXPECT_EQ(d, 2);
  EXPECT_EQ(capture("\n", [&] { valueio::vin("Length", &d, "lf", 1250, "mm"); }),
            "Length [1,250 mm] ? ");
  EXPECT_EQ(capture("\n", [&] { valueio::vin("", &d, "lf", 2, ""); }), " [2] ? ");
  // the label and the units are printed, never used as formats
  EXPECT_EQ(capture("\n", [&] { valueio::vin("%s%n", &d, "lf", 2, "%n%%"); }), "%s%n [2 %n%%] ? ");
  std::string units(100, 'u');
  EXPECT_EQ(capture("\n", [&] { valueio::vin("W", &d, "lf", 2, units.c_str()); }),
            "W [2 " + units + "] ? ");
}

TEST(Input, NoTypeReadsNothing)
{
  std::int16_t v = 7;
  std::string out = capture("3\n4\n", [&] {
    valueio::vin("Count", &v, "x", 1, "");
    EXPECT_EQ(v, 7);
    valueio::vin("Count", &v, "d", 1, "");
  });
  EXPECT_EQ(out, "Count [cf ERROR\nVIN ERROR\nCount [1] ? ");
  EXPECT_EQ(v, 3);
}

TEST(Input, TextReplacesOrKeeps)
{
  struct {
    const char* input;
    const char* after;
  } cases[] = {
      {"Jones\n", "Jones"},
      {"\n", "Smith"},
      {"", "Smith"},
      {"   \n", "   "},
      {"Ann Lee", "Ann Lee"},
      // the caller's array holds 39 characters
      {"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\n",
       "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLM"},
  };
  for (const auto& c : cases) {
    char name[48];
    std::memset(name, guard, sizeof name);
    std::strcpy(name, "Smith");
    std::string out = capture(c.input, [&] { valueio::vin("Name", name, "s", 3, "mm"); });
    EXPECT_EQ(out, "Name [Smith] ? ") << c.input;
    EXPECT_STREQ(name, c.after) << c.input;
    for (std::size_t i = 40; i < sizeof name; ++i)
      EXPECT_EQ(static_cast<unsigned char>(name[i]), guard) << c.input;
  }
}

TEST(Input, OneLinePerCall)
{
  std::int16_t a = 0, b = 0, c = 0;
  std::string out = capture("12 34\n56\n", [&] {
    valueio::vin("a", &a, "d", 1, "");
    valueio::vin("b", &b, "d", 1, "");
    valueio::vin("c", &c, "d", 1, "");
  });
  EXPECT_EQ(out, "a [1] ? b [1] ? c [1] ? ");
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 56);
  EXPECT_EQ(c, 1);  // the input has ended
}

TEST(Input, NulInsideALineEndsOnlyTheReply)
{
  std::int16_t a = 0, b = 0;
  capture(std::string("5\0x\n7\n", 6), [&] {
    valueio::vin("a", &a, "d", 1, "");
    valueio::vin("b", &b, "d", 1, "");
  });
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 7);
}

TEST(Input, EndOfInputGivesDefaultsEveryTime)
{
  double d = 0;
  std::int32_t l = 0;
  char t[40] = "kept";
  std::string out = capture("", [&] {
    for (int i = 0; i < 3; ++i) {
      valueio::vin("d", &d, "lf", 2.5, "");
      valueio::vin("l", &l, "ld", -7, "");
      valueio::vin("t", t, "s", 0, "");
    }
  });
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(l, -7);
  EXPECT_STREQ(t, "kept");
  std::string once = "d [2.5] ? l [-7] ? t [kept] ? ";
  EXPECT_EQ(out, once + once + once);
}

TEST(Input, LongReplyIsOneReply)
{
  // Everything past the first 1023 characters is dropped with its line.
  std::int16_t a = 0, b = 0;
  std::string input = std::string(5000, '9') + "\n5\n";
  std::string out = capture(input, [&] {
    valueio::vin("a", &a, "d", 1, "");
    valueio::vin("b", &b, "d", 1, "");
  });
  EXPECT_EQ(out, "a [1] ? b [1] ? ");
  EXPECT_EQ(a, -1);  // 10^5000 - 1 is -1 modulo 2^16
  EXPECT_EQ(b, 5);
}

TEST(Input, ReplyBufferEdge)
{
  // 1023 characters are the reply whole; the 1024th is dropped with the
  // rest of its line (an off-by-one here writes past the reply buffer).
  struct {
    std::size_t zeros;
    std::int16_t value;
  } cases[] = {{1022, 7}, {1023, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zeros);
    std::int16_t v = -1, next = -1;
    capture(std::string(c.zeros, '0') + "7\n8\n", [&] {
      valueio::vin("", &v, "d", 1, "");
      valueio::vin("", &next, "d", 1, "");
    });
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(next, 8);
  }
}

TEST(Input, ThousandCharacterReplyIsReadWhole)
{
  double d = 0;
  std::string reply = std::string(990, '0') + "1234567.25";
  ASSERT_EQ(reply.size(), 1000u);
  capture(reply + "\n", [&] { valueio::vin("d", &d, "lf", 2, ""); });
  EXPECT_EQ(d, 1234567.25);
}

TEST(Input, ThreeHundredDigitNumbers)
{
  std::string digits;
  while (digits.size() < 300) digits += "123456789";
  digits.resize(300);
  double d = 0;
  std::int32_t l = 0;
  std::uint16_t u = 0;
  capture(digits + "\n" + digits + "\n-" + digits + "\n", [&] {
    valueio::vin("d", &d, "lf", 2, "");
    valueio::vin("l", &l, "ld", 2, "");
    valueio::vin("u", &u, "u", 2, "");
  });
  EXPECT_EQ(d, 1.234567891234568e+299);
  // the low bits of the number, computed with python's integers
  EXPECT_EQ(l, -1324127613);
  EXPECT_EQ(u, 38269);
}

}  // namespace
