// SPDX-License-Identifier: MIT
// Characters, texts and integers shown without printf, against printf's
// own text: "%" and the conversion string checked, snprintf through
// putint(), then the digit groups.  A table of the shapes callers write,
// one of the conversions refused, and a seeded sweep of random values
// through random conversions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "capture.h"
#include "putint.h"
#include "valueio/check.h"
#include "valueio/common.h"
#include "valueio/group.h"
#include "valueio/reading.h"
#include "valueio/render.h"

namespace {

// Where render() refuses: vpr prints "vpr ERROR".
const std::string refused = "(refused)";

// A slot big enough for a text longer than the output text.
struct slot {
  alignas(8) char bytes[2 * valueio::outsize];
};

// The integer value stored at the width that type code t names: its low
// 8, 16 or 32 bits.
void store(slot* s, std::int8_t t, long long v)
{
  auto u = static_cast<unsigned long long>(v);
  if (t == 0 || t == 2 || t == 3) {
    auto b = static_cast<std::uint8_t>(u);
    std::memcpy(s->bytes, &b, sizeof b);
  } else if (t == 4 || t == 5) {
    auto w = static_cast<std::uint16_t>(u);
    std::memcpy(s->bytes, &w, sizeof w);
  } else {
    auto w = static_cast<std::uint32_t>(u);
    std::memcpy(s->bytes, &w, sizeof w);
  }
}

template <class T>
long long load(const slot& s)
{
  T v;
  std::memcpy(&v, s.bytes, sizeof v);
  return v;
}

// The value that printf's path passes for type code t.
long long passed(const slot& s, std::int8_t t)
{
  switch (t) {
  case 0:
  case 2: return load<std::int8_t>(s);
  case 3: return load<std::uint8_t>(s);
  case 4: return load<std::int16_t>(s);
  case 5: return load<std::uint16_t>(s);
  case 6: return load<std::int32_t>(s);
  default: return load<std::uint32_t>(s);
  }
}

// The text that printf's path makes, up to its first NUL, or refused.
std::string reference(const slot& s, const char* conv, std::int8_t t)
{
  char fmt[valueio::fmtsize];
  int n = std::snprintf(fmt, sizeof fmt, std::strchr(conv, '%') ? "%s" : "%%%s", conv);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof fmt) return refused;
  valueio::spec sp{};
  if (!valueio::check(fmt, t, &sp)) return refused;
  char out[valueio::outsize];
  if (t == 1)
    n = std::snprintf(out, sizeof out, fmt, s.bytes);
  else
    n = valueio::putint(out, sizeof out, fmt, sp, passed(s, t));
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof out) return refused;
  long len = static_cast<long>(std::strlen(out));
  if (t >= 4) len = valueio::grouped(out, static_cast<std::size_t>(len), sizeof out, false);
  return len < 0 ? refused : std::string(out, static_cast<std::size_t>(len));
}

std::string rendered(const slot& s, const char* conv, std::int8_t t)
{
  char out[valueio::outroom];
  valueio::reading r = valueio::examine(conv);
  r.t = t;  // a type code of the test's choosing, and no float letter
  long len = valueio::render(out, s.bytes, conv, r, out);
  return len < 0 ? refused : std::string(out, static_cast<std::size_t>(len));
}

// The printf-free path alone: its text, or null where it defers.
bool direct(const slot& s, const char* conv, std::int8_t t, std::string* text)
{
  char out[valueio::outroom];
  valueio::reading r = valueio::examine(conv);
  r.t = t;
  long len = valueio::direct(out, s.bytes, conv, r);
  if (len == valueio::deferred) return false;
  *text = len < 0 ? refused : std::string(out, static_cast<std::size_t>(len));
  return true;
}

// The longest texts that fit, and those one longer.
const std::string spaced = std::string(98, ' ').append("1");
const std::string longest(valueio::outsize - 1, 'a');
const std::string toolong(valueio::outsize, 'a');
const std::string fitsbar(valueio::outsize - 2, 'a');
const std::string fitsbarshown = fitsbar + "|";
// "%" in front must leave room for the NUL in the format text.
const std::string fullconv = std::string("d").append(valueio::fmtsize - 3, ' ');
const std::string fullshown = std::string("1").append(valueio::fmtsize - 3, ' ');
const std::string overconv = std::string("d").append(valueio::fmtsize - 2, ' ');

struct shapecase {
  const char* conv;
  long long value;   // for the integer codes and "c"
  const char* text;  // for code 1
  const char* shown;
  bool direct;  // the printf-free path shows it
};

void PrintTo(const shapecase& c, std::ostream* os) { *os << quote(c.conv) << " of " << c.value; }

class Shapes : public testing::TestWithParam<shapecase> {};

TEST_P(Shapes, ShowPrintfsText)
{
  const shapecase& c = GetParam();
  std::int8_t t = valueio::typecode(c.conv);
  ASSERT_GE(t, 0);
  ASSERT_LE(t, 7);
  slot s{};
  if (t == 1)
    std::snprintf(s.bytes, sizeof s.bytes, "%s", c.text);
  else
    store(&s, t, c.value);
  EXPECT_EQ(rendered(s, c.conv, t), c.shown);
  EXPECT_EQ(reference(s, c.conv, t), c.shown);
  std::string text;
  EXPECT_EQ(direct(s, c.conv, t, &text), c.direct);
  if (c.direct) {
    EXPECT_EQ(text, c.shown);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BareLetters, Shapes,
    testing::Values(shapecase{"d", 42, "", "42", true}, shapecase{"d", -32768, "", "-32,768", true},
                    shapecase{"i", 1000, "", "1,000", true},
                    shapecase{"u", 65535, "", "65,535", true},
                    shapecase{"ld", -2147483648LL, "", "-2,147,483,648", true},
                    shapecase{"lu", 4294967295LL, "", "4,294,967,295", true},
                    shapecase{"Ld", -7, "", "-7", true},  // L names 32 bits, as l does
                    shapecase{"lld", -1, "", "-1", true},
                    shapecase{"llu", 4294967295LL, "", "4,294,967,295", true},
                    shapecase{"hd", -5, "", "-5", true},  // one byte, never grouped
                    shapecase{"hu", 251, "", "251", true}, shapecase{"hhd", -128, "", "-128", true},
                    shapecase{"c", 'A', "", "A", true}, shapecase{"s", 0, "abc", "abc", true},
                    shapecase{"s", 0, "", "", true}));

INSTANTIATE_TEST_SUITE_P(
    WidthsFlagsPrecisions, Shapes,
    testing::Values(
        shapecase{"5d", 42, "", "   42", true}, shapecase{"-5d|", 42, "", "42   |", true},
        shapecase{"05d", -42, "", "-0,042", true}, shapecase{"+d", 42, "", "+42", true},
        shapecase{" d", 42, "", " 42", true},
        shapecase{"+ d", 42, "", "+42", true},  // "+" wins over " "
        shapecase{"+u", 42, "", "42", true},    // no sign for unsigned
        shapecase{".3d", 7, "", "007", true}, shapecase{".0d", 0, "", "", true},
        shapecase{"5.0d", 0, "", "     ", true}, shapecase{"+.0d", 0, "", "+", true},
        shapecase{"8.3d", -7, "", "    -007", true},
        shapecase{"08.3d", 7, "", "     007", true},   // "0" yields to a precision
        shapecase{"-08d|", 7, "", "7       |", true},  // and to "-"
        shapecase{"99d", 1, "", spaced.c_str(), true}, shapecase{"3c|", 'A', "", "  A|", true},
        shapecase{"-3c|", 'A', "", "A  |", true}, shapecase{"5s|", 0, "ab", "   ab|", true},
        shapecase{"-5s|", 0, "ab", "ab   |", true}, shapecase{".2s", 0, "abc", "ab", true},
        shapecase{".5s", 0, "abc", "abc", true}, shapecase{".0s", 0, "abc", "", true},
        shapecase{"+ s", 0, "abc", "abc", true}));

// Width and zeros count before the commas go in; the zeros are digits.
INSTANTIATE_TEST_SUITE_P(
    DigitGroups, Shapes,
    testing::Values(
        shapecase{"8ld", 1234567, "", " 1,234,567", true},
        shapecase{"010ld", 1234567, "", "0,001,234,567", true},
        shapecase{"-10ld|", 1234567, "", "1,234,567   |", true},
        shapecase{".7d", 1, "", "0,000,001", true}, shapecase{"+ld", 1234, "", "+1,234", true},
        shapecase{"d\n", 1234, "", "1,234\n", true}, shapecase{"d km", 1234, "", "1,234 km", true},
        shapecase{"ou", 4096, "", "10,000u", true}, shapecase{"#ou", 8, "", "010u", true},
        shapecase{"#.0ou", 0, "", "0u", true}, shapecase{".0ou", 0, "", "u", true},
        // A digit or point in the trailing text moves the groups.
        shapecase{"d m.", 1234, "", "123,4 m.", true},
        shapecase{"d/10", 1234, "", "1,234,/10", true},
        // Hexadecimal letters are not digits; "0x" holds one.
        shapecase{"xu", 48879, "", "beefu", true}, shapecase{"Xu", 4660, "", "1,234u", true},
        shapecase{"#xu", 255, "", "0xffu", true}, shapecase{"#Xu", 0, "", "0u", true},
        shapecase{"#lXu", 305419896, "", "0,X12,345,678u", true}));

// The letters after the conversion count for the type code.
INSTANTIATE_TEST_SUITE_P(
    TrailingLetters, Shapes,
    testing::Values(shapecase{"dc", -5, "", "-5c", true},  // code 0: a byte, not grouped
                    shapecase{"cd", 'x', "", "xd", true}, shapecase{"sd", 0, "abc", "abcd", true},
                    shapecase{"lud", 4294967295LL, "", "4,294,967,295d", true},
                    // "h" and "hh" narrow the int that the value is passed as.
                    shapecase{"hhdl", 300, "", "44l", true},
                    shapecase{"hde", 70000, "", "4,464e", true},
                    shapecase{"hhue", -1, "", "255e", true}));

// A NUL character ends the text, the padding before it included.
INSTANTIATE_TEST_SUITE_P(NulCharacter, Shapes,
                         testing::Values(shapecase{"c", 0, "", "", true},
                                         shapecase{"3c|", 0, "", "  ", true},
                                         shapecase{"-3c|", 0, "", "", true}));

// "%" in front must fit the format text, and the text the output text.
INSTANTIATE_TEST_SUITE_P(
    Limits, Shapes,
    testing::Values(shapecase{"s", 0, longest.c_str(), longest.c_str(), true},
                    shapecase{"s", 0, toolong.c_str(), refused.c_str(), false},
                    shapecase{"s|", 0, fitsbar.c_str(), fitsbarshown.c_str(), true},
                    shapecase{"s|", 0, longest.c_str(), refused.c_str(), false},
                    shapecase{fullconv.c_str(), 1, "", fullshown.c_str(), true},
                    shapecase{overconv.c_str(), 1, "", refused.c_str(), false}));

// Complete formats and what check() refuses are printf's path's own.
INSTANTIATE_TEST_SUITE_P(
    Refused, Shapes,
    testing::Values(shapecase{"#d", 1, "", refused.c_str(), false},
                    shapecase{"#u", 1, "", refused.c_str(), false},
                    shapecase{"0c", 'A', "", refused.c_str(), false},
                    shapecase{".2c", 'A', "", refused.c_str(), false},
                    shapecase{"#c", 'A', "", refused.c_str(), false},
                    shapecase{"hc", 'A', "", refused.c_str(), false},
                    shapecase{"lc", 'A', "", refused.c_str(), false},
                    shapecase{"Lc", 'A', "", refused.c_str(), false},
                    shapecase{"#s", 0, "abc", refused.c_str(), false},
                    shapecase{"0s", 0, "abc", refused.c_str(), false},
                    shapecase{"ls", 0, "abc", refused.c_str(), false},
                    shapecase{"lx", 1, "", refused.c_str(), false},  // code 1: a text
                    shapecase{"ds", 0, "abc", refused.c_str(), false},
                    shapecase{"d items", 0, "abc", refused.c_str(), false},
                    shapecase{"sc", 'A', "", refused.c_str(), false},  // code 0
                    shapecase{"123d", 1, "", refused.c_str(), false},
                    shapecase{"5.123d", 1, "", refused.c_str(), false},
                    shapecase{"5-d", 1, "", refused.c_str(), false},
                    shapecase{"hld", 1, "", refused.c_str(), false},
                    shapecase{"hhhd", 1, "", refused.c_str(), false},
                    shapecase{"llld", 1, "", refused.c_str(), false},
                    shapecase{"l d", 1, "", refused.c_str(), false},
                    shapecase{"d%", 1, "", refused.c_str(), false},
                    shapecase{"%d%d", 1, "", refused.c_str(), false},
                    shapecase{"%%d", 1, "", refused.c_str(), false}));

INSTANTIATE_TEST_SUITE_P(CompleteFormats, Shapes,
                         testing::Values(shapecase{"%5d", 42, "", "   42", false},
                                         shapecase{"n = %ld", 1234, "", "n = 1,234", false},
                                         shapecase{"d%d", 1234, "", "d1,234", false},
                                         shapecase{"%d%%", 1234, "", "1,234%", false}));

// Random conversions: flags, widths, precisions, lengths and letters as
// callers write them and as they should not, with trailing text that holds
// letters of the type code, digits, points and now and then a "%".
std::string conversion(std::mt19937_64& gen)
{
  auto pick = [&gen](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  auto digits = [&](int n) {
    std::string d;
    for (int i = 0; i < n; ++i) d += static_cast<char>('0' + pick(10));
    return d;
  };
  static const char* const lengths[] = {"", "", "", "", "h", "hh", "l", "ll", "L", "lll", "hl"};
  static const char letters[] = "diouxXcsdulcsp";
  static const char trailing[] = " \n.:0123456789abdhilmnouxyzXcs|-+#%";
  std::string conv;
  for (int n = pick(4) == 0 ? 1 + pick(3) : 0; n > 0; --n) conv += "-+ #0"[pick(5)];
  if (pick(3) == 0) conv += digits(pick(30) == 0 ? 3 : 1 + pick(2));
  if (pick(4) == 0) conv += "." + digits(pick(30) == 0 ? 3 : pick(3));
  conv += lengths[pick(sizeof lengths / sizeof *lengths)];
  conv += letters[pick(sizeof letters - 1)];
  int more = pick(3) == 0 ? pick(8) : 0;
  if (pick(100) == 0) more = static_cast<int>(valueio::fmtsize) - 4 + pick(4);
  for (int i = 0; i < more; ++i) {
    char c = trailing[pick(sizeof trailing - 1)];
    // "%" only now and then: it makes a complete format.
    if (c == '%' && pick(4) != 0) c = ' ';
    conv += c;
  }
  return conv;
}

// A value of the kinds that matter: zero, the ends of the ranges, powers
// of ten and their neighbours, or random bits.
void fill(std::mt19937_64& gen, slot* s, std::int8_t t)
{
  if (t == 1) {
    static const char chars[] = "abc xyz0123456789.,-\n";
    std::size_t n = gen() % 8 == 0 ? gen() % (valueio::outsize + 20) : gen() % 24;
    for (std::size_t i = 0; i < n; ++i) s->bytes[i] = chars[gen() % (sizeof chars - 1)];
    s->bytes[n] = '\0';
    return;
  }
  static const long long specials[] = {0,
                                       1,
                                       -1,
                                       9,
                                       10,
                                       99,
                                       100,
                                       999,
                                       1000,
                                       -1000,
                                       127,
                                       128,
                                       -128,
                                       255,
                                       32767,
                                       -32768,
                                       65535,
                                       65536,
                                       99999,
                                       100000,
                                       2147483647,
                                       -2147483648LL,
                                       4294967295LL,
                                       999999999,
                                       1000000000};
  auto u = gen();
  if (gen() % 3 == 0) u = static_cast<unsigned long long>(specials[gen() % std::size(specials)]);
  store(s, t, static_cast<long long>(u));
}

TEST(Sweep, RandomConversionsShowPrintfsText)
{
#ifdef UNGULA_EMULATED
  constexpr int cases = 40000;
#else
  constexpr int cases = 400000;
#endif
  std::mt19937_64 gen(20261224);
  int shown = 0, directly = 0, failures = 0;
  slot s{};
  for (int i = 0; i < cases; ++i) {
    std::string conv = conversion(gen);
    std::int8_t t = valueio::typecode(conv.c_str());
    if (t < 0 || t > 7) continue;
    fill(gen, &s, t);
    std::string want = reference(s, conv.c_str(), t);
    std::string got = rendered(s, conv.c_str(), t);
    std::string fast;
    bool handled = direct(s, conv.c_str(), t, &fast);
    if (want != refused) ++shown;
    if (handled) ++directly;
    if (got != want || (handled && fast != want)) {
      ADD_FAILURE() << quote(conv) << " of code " << int{t} << " value "
                    << (t == 1 ? quote(s.bytes) : std::to_string(passed(s, t))) << ": printf "
                    << quote(want) << ", shown " << quote(got)
                    << (handled ? ", direct " + quote(fast) : std::string(", deferred"));
      if (++failures == 20) return;
    }
  }
  // The draw must reach the printf-free path far more often than not.
  EXPECT_GT(directly, shown / 2);
}

}  // namespace
