// SPDX-License-Identifier: MIT
// Formatting into the caller's buffer: every size from none to enough, the
// bytes beyond it untouched, and the results that stand for errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "capture.h"
#include "valueio/valueio.h"

namespace {

// A buffer whose bytes are all '#', so that any write shows.
struct buffer {
  char bytes[700];
  buffer() { std::memset(bytes, '#', sizeof bytes); }
};

struct sizecase {
  std::size_t size;
  const char* kept;  // what the buffer holds before its NUL
};

// 1234567.25 through "lf" is "1,234,567.25", 12 characters.
const double value = 1234567.25;
const std::string whole = "1,234,567.25";

TEST(Vfmt, EverySizeKeepsWhatFitsAndTellsTheWholeLength)
{
  const sizecase cases[] = {
      {1, ""},                // room for the NUL alone
      {2, "1"},               // one character
      {12, "1,234,567.2"},    // one short: the text is cut
      {13, "1,234,567.25"},   // exact: the text and its NUL
      {14, "1,234,567.25"},   // room to spare
      {640, "1,234,567.25"},  // large enough to format in place
  };
  for (const sizecase& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    buffer b;
    int n = 0;
    EXPECT_EQ(capture("", [&] { n = valueio::vfmt(b.bytes, c.size, &value, "lf"); }), "");
    EXPECT_EQ(n, static_cast<int>(whole.size()));
    EXPECT_EQ(std::string(b.bytes), c.kept);
    // Nothing beyond the NUL, and nothing beyond size.
    std::size_t len = std::strlen(c.kept);
    for (std::size_t i = len + 1; i < sizeof b.bytes; ++i)
      ASSERT_EQ(b.bytes[i], '#') << "byte " << i << " was written";
  }
}

// Every code's text in a buffer large enough: nothing is written behind
// its NUL, though the fast paths lay digits out in wider blocks.
TEST(Vfmt, WritesNothingBehindTheText)
{
  const std::int8_t c = 'x';
  const std::int8_t i8 = -5;
  const std::int16_t i16 = 7;
  const std::int32_t i32 = 1234567;
  const std::uint32_t u32 = 42;
  const float f = 2.5f;
  const double d = 1e12 / 7;
  const struct {
    const void* slot;
    const char* conv;
    const char* text;
  } cases[] = {
      {&c, "c", "x"},
      {"abc", "s", "abc"},
      {&i8, "hd", "-5"},
      {&i16, "d", "7"},
      {&i32, "ld", "1,234,567"},
      {&u32, "lu", "42"},
      {&i32, "-12ld|", "1,234,567     |"},
      {&f, "f", "2.5"},
      {&d, "le", "142.857142857 E9"},
      {&d, "lg", "142.857142857 E9"},
      {&d, "lf", "142,857,142,857.14285"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.conv);
    buffer b;
    EXPECT_EQ(valueio::vfmt(b.bytes, sizeof b.bytes, k.slot, k.conv),
              static_cast<int>(std::strlen(k.text)));
    EXPECT_STREQ(b.bytes, k.text);
    for (std::size_t i = std::strlen(k.text) + 1; i < sizeof b.bytes; ++i)
      ASSERT_EQ(b.bytes[i], '#') << "byte " << i << " was written";
  }
}

TEST(Vfmt, SizeZeroWritesNothing)
{
  buffer b;
  EXPECT_EQ(valueio::vfmt(b.bytes, 0, &value, "lf"), static_cast<int>(whole.size()));
  EXPECT_EQ(b.bytes[0], '#');
  EXPECT_EQ(valueio::vfmt(nullptr, 0, &value, "lf"), static_cast<int>(whole.size()));
}

TEST(Vfmt, LongestTextCutToASmallBuffer)
{
  std::string text(639, 'a');
  char out[8];
  EXPECT_EQ(valueio::vfmt(out, sizeof out, text.c_str(), "s"), 639);
  EXPECT_STREQ(out, "aaaaaaa");
}

struct errorcase {
  const char* conv;
  int result;
};

TEST(Vfmt, ErrorsGiveTheirNumberAndAnEmptyText)
{
  // -1 where conv names no type, -2 where the format is refused.
  const errorcase cases[] = {
      {"", -1}, {"x", -1}, {"h", -1}, {"%*d", -2}, {"%d%d", -2}, {"lf%%", -2}, {"%.100lf", -2}};
  std::int16_t v = 5;
  for (const errorcase& c : cases) {
    SCOPED_TRACE(quote(c.conv));
    for (std::size_t size : {std::size_t{1}, std::size_t{8}, std::size_t{700}}) {
      buffer b;
      int n = 0;
      EXPECT_EQ(capture("", [&] { n = valueio::vfmt(b.bytes, size, &v, c.conv); }), "");
      EXPECT_EQ(n, c.result);
      EXPECT_EQ(b.bytes[0], '\0');
      EXPECT_EQ(b.bytes[1], '#');
    }
    EXPECT_EQ(valueio::vfmt(nullptr, 0, &v, c.conv), c.result);
  }
}

TEST(Vfmt, TooLongATextIsAnError)
{
  std::string text(640, 'a');
  char out[8];
  EXPECT_EQ(valueio::vfmt(out, sizeof out, text.c_str(), "s"), -2);
  EXPECT_STREQ(out, "");
}

}  // namespace
