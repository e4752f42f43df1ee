// SPDX-License-Identifier: MIT
// Digit grouping of output texts, in place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "capture.h"
#include "valueio/common.h"
#include "valueio/group.h"

namespace {

// Holds valueio::group() to exact texts. Each case gives a text, the engform flag and the text
// expected back; the parameterized test sends it through grouped(), which works on a local copy,
// so the literals stay untouched. Two plain tests then cover the buffer's limits: the longest
// number that must fit, and a text whose commas would not.
struct groupcase {
  const char* before;
  bool engform;
  const char* after;
};

// A failed group() is reported with the input text but does not stop the test, so the caller still
// compares whatever the buffer holds.
std::string grouped(const char* before, bool engform, std::size_t size = valueio::outsize)
{
  char s[valueio::outsize];
  std::snprintf(s, sizeof s, "%s", before);
  EXPECT_TRUE(valueio::group(s, size, engform)) << before;
  return s;
}

// GoogleTest finds this by argument-dependent lookup and names a failing case by its quoted input.
void PrintTo(const groupcase& c, std::ostream* os) { *os << quote(c.before); }

class Grouping : public testing::TestWithParam<groupcase> {};

TEST_P(Grouping, InsertsCommas)
{
  const groupcase& c = GetParam();
  // The left side is a std::string, so the texts are compared by content, not by pointer.
  EXPECT_EQ(grouped(c.before, c.engform), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Grouping,
    testing::Values(
        groupcase{"123", false, "123"}, groupcase{"1234", false, "1,234"},
        groupcase{"65535", false, "65,535"}, groupcase{"4294967295", false, "4,294,967,295"},
        groupcase{"-2147483648", false, "-2,147,483,648"}, groupcase{"-123", false, "-123"},
        groupcase{"-1234", false, "-1,234"}, groupcase{"1000.125", false, "1,000.125"},
        groupcase{"-123456.5", false, "-123,456.5"}, groupcase{"123.5", false, "123.5"},
        groupcase{"0.0001234", false, "0.0001234"}, groupcase{"1234567\n", false, "1,234,567\n"},
        groupcase{"N = 1234", false, "N = 1,234"}, groupcase{"12.345 E3", true, "12.345 E3"},
        groupcase{"-123.25 E-6", true, "-123.25 E-6"}, groupcase{"5 E3", true, "5 E3"},
        groupcase{"-450 E-9", true, "-450 E-9"}, groupcase{"500 E-3", true, "500 E-3"},
        groupcase{"100 E18", true, "100 E18"}, groupcase{"25 E-309", true, "25 E-309"},
        groupcase{"5 E0 feet", true, "5 E0 feet"}, groupcase{"1000 E0", true, "1,000 E0"},
        groupcase{"x", false, "x"}, groupcase{"", false, ""}));

// The rule looks at points and digits, not at what the text means: a point
// or digits in a caller's literal text move the groups.
INSTANTIATE_TEST_SUITE_P(LiteralText, Grouping,
                         testing::Values(groupcase{"1234 m.", false, "123,4 m."},
                                         groupcase{"1234/10", false, "1,234,/10"},
                                         groupcase{"5/10", false, "5,/10"},
                                         groupcase{"No. 1234", false, "No. 1234"},
                                         groupcase{"1234.5 E3 1.5", true, "1,234.5 E3 1.5"},
                                         groupcase{"1234 E0 feet", true, "1,234 E0 feet"},
                                         groupcase{"+1234567", false, "+1,234,567"},
                                         groupcase{"  12345", false, "  12,345"},
                                         groupcase{"inf", false, "inf"},
                                         groupcase{"-nan", false, "-nan"}));

// Plain tests can share the name Grouping because the parameterized ones run under prefixed suites
// such as EdgeCases/Grouping.
TEST(Grouping, LongestNumbersFit)
{
  // -DBL_MAX through %.99f: 309 integer digits take 102 commas.
  std::string digits = "-" + std::string(309, '9') + "." + std::string(99, '9');
  std::string g = grouped(digits.c_str(), false);
  // 309 digits make 103 full groups, hence 102 commas: 410 + 102 = 512 characters, plus the NUL.
  EXPECT_EQ(g.size(), digits.size() + 102);
  EXPECT_EQ(g.substr(0, 6), "-999,9");
  // Counted from the end: 99 decimals, the point and the 7 characters of "999,999" make 107.
  EXPECT_EQ(g.substr(g.size() - 107, 8), "999,999.");
}

TEST(Grouping, TextThatWouldNotFitIsLeftAlone)
{
  char s[16] = "123456789012345";  // 15 characters and 4 commas
  // 19 characters and the NUL need 20 bytes, but s has 16.
  EXPECT_FALSE(valueio::group(s, sizeof s, false));
  // A refusal must leave no comma behind, not even a partial grouping.
  EXPECT_STREQ(s, "123456789012345");
  char t[16] = "123456789012";  // 12 and 3: exactly 15
  EXPECT_TRUE(valueio::group(t, sizeof t, false));
  EXPECT_STREQ(t, "123,456,789,012");
}

}  // namespace
