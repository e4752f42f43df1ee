// SPDX-License-Identifier: MIT
// A reply's number converted by the library's own code: a table of the
// texts where rounding is decided at its edges (ties both ways, the ends
// of the range, the subnormals, digits that decide far out, huge
// exponents, hexadecimal sticky bits, zeros of either sign) against exact
// bits, and seeded random sweeps held to the C library's strtod and
// strtof bit for bit, all of it under the caller's rounding mode.
#include <gtest/gtest.h>
#include <locale.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bits.h"
#include "caller.h"
#include "capture.h"
#include "exactbits.h"
#include "valueio/big.h"
#include "valueio/convert.h"
#include "valueio/scan.h"

namespace {

std::string zeros(std::size_t n) { return std::string(n, '0'); }

// Results are compared as bits, because == on the values would take -0 for 0 and so miss a lost
// sign: "-0" must give 0x8000000000000000, not 0. The overload for float keeps its own 32 bits; a
// float passed here by widening would come out as a different pattern.
std::uint64_t bitsof(double d)
{
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

std::uint32_t bitsof(float f)
{
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// The text's number as scan() measures it, converted.
struct converted {
  // The bits of the same text read once as a double and once as a float, each rounded from the
  // text itself.
  std::uint64_t d;
  std::uint32_t f;
};

// The length that scan() measures is what both conversions get, so a dangling "e+" is left to the
// scan to include or not. A text beyond the range, such as 1e999999999999999999, must still scan
// as finite here: its infinity comes from the conversion. Any other kind fails the test and gives
// zero bits, so that the remaining texts still run.
converted convert(const std::string& text)
{
  valueio::scanned s = valueio::scan(text.c_str());
  if (s.kind != valueio::numberkind::finite) {
    ADD_FAILURE() << quote(text) << " is no finite number";
    return {};
  }
  return {bitsof(valueio::convert64(text.c_str(), s.length)),
          bitsof(valueio::convert32(text.c_str(), s.length))};
}

// Every text converted under the caller's rounding mode.
std::vector<converted> convertall(const std::vector<std::string>& texts)
{
  // The results are sized beforehand and filled by index, so got[i] belongs to texts[i] for every
  // caller. Only the library's conversions run inside ascaller(); the callers compute their
  // references afterwards, when rounding is to nearest again. The empty string expected from
  // ascaller() means that the whole batch left the rounding mode and the locale as they were.
  std::vector<converted> got(texts.size());
  EXPECT_EQ(ascaller([&] {
              for (std::size_t i = 0; i < texts.size(); ++i) got[i] = convert(texts[i]);
            }),
            "");
  return got;
}

// The C library's reading in the "C" locale, whatever the test program's
// is (caller.h): the reference reads a point before the decimals.
#ifdef _WIN32
// MinGW's strtod and strtof (gdtoa's, correctly rounded, not msvcrt's),
// which follow the program's locale: the comma-decimal runs find no such
// locale there and skip, so it is the "C" one.
std::uint64_t strtodbits(const std::string& text)
{
  return bitsof(std::strtod(text.c_str(), nullptr));
}

std::uint32_t strtofbits(const std::string& text)
{
  return bitsof(std::strtof(text.c_str(), nullptr));
}
#else
// Made on the first call and kept for the life of the program, since the reference readings of a
// sweep ask for it millions of times. It is never freed, so the handle stays valid for each
// uselocale().
locale_t clocale()
{
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// uselocale() switches this thread alone and returns what was in force, which goes back before the
// return. Without that step the thread would keep a locale of its own, and the next ascaller()
// would blame the library for it.
std::uint64_t strtodbits(const std::string& text)
{
  locale_t was = uselocale(clocale());
  double d = std::strtod(text.c_str(), nullptr);
  uselocale(was);
  return bitsof(d);
}

// The text goes through strtof itself, not through strtod and a cast, which would round twice.
// 1.00000005960464477539062500001 shows the difference: as a double it becomes 1 + 2^-24, a tie
// that a cast takes down to 1, while the float nearest the text is 0x3f800001.
std::uint32_t strtofbits(const std::string& text)
{
  locale_t was = uselocale(clocale());
  float f = std::strtof(text.c_str(), nullptr);
  uselocale(was);
  return bitsof(f);
}
#endif

// One text with the bits expected at both widths. The two are independent roundings of the text,
// so f can't be worked out from d in every row; what names the case in a failure message.
struct edge {
  std::string text;
  std::uint64_t d;
  std::uint32_t f;
  const char* what;
};

// The bits of each text rounded exactly, to nearest with ties to even.
const std::vector<edge>& edges()
{
  // Built once, on the first call, and returned by reference, so the test can index the same rows
  // again after the conversions. Neighbouring string literals join into one text, which is how the
  // long digit strings are written; the rows with zeros() need std::string to be put together at
  // run time.
  static const std::vector<edge> all = {
      {"0", 0x0000000000000000u, 0x00000000u, "zero"},
      {"-0", 0x8000000000000000u, 0x80000000u, "negative zero"},
      {"-0.000e5", 0x8000000000000000u, 0x80000000u, "negative zero with a point and an exponent"},
      {"  +2.5", 0x4004000000000000u, 0x40200000u, "white space and a plus sign"},
      {"-1e-400", 0x8000000000000000u, 0x80000000u, "below the range: zero of its sign"},
      {"1e-99999999999999", 0x0000000000000000u, 0x00000000u, "a huge negative exponent"},
      {"1e999999999999999999", 0x7ff0000000000000u, 0x7f800000u, "a huge exponent"},
      {"-1e999999999999999999", 0xfff0000000000000u, 0xff800000u, "a huge exponent, negative"},
      {"0e999999999999999999", 0x0000000000000000u, 0x00000000u, "zero times a huge power"},
      {"1e", 0x3ff0000000000000u, 0x3f800000u, "a dangling exponent letter"},
      {"1e+", 0x3ff0000000000000u, 0x3f800000u, "a dangling exponent sign"},
      {"2.5E-", 0x4004000000000000u, 0x40200000u, "a dangling negative sign"},
      {"1.", 0x3ff0000000000000u, 0x3f800000u, "a point behind"},
      {".5", 0x3fe0000000000000u, 0x3f000000u, "a point ahead"},
      {"0x1p", 0x3ff0000000000000u, 0x3f800000u, "a dangling binary exponent"},
      {"0x1p-", 0x3ff0000000000000u, 0x3f800000u, "a dangling binary exponent sign"},
      {"0x.", 0x0000000000000000u, 0x00000000u, "a hexadecimal point alone"},
      {"-0x.", 0x8000000000000000u, 0x80000000u, "a hexadecimal point alone, negative"},
      {"0x.8", 0x3fe0000000000000u, 0x3f000000u, "a hexadecimal fraction"},
      {"-0x0p0", 0x8000000000000000u, 0x80000000u, "hexadecimal negative zero"},
      {"0x1P+3", 0x4020000000000000u, 0x41000000u, "a capital P"},
      {"0XA.8p-1", 0x4015000000000000u, 0x40a80000u, "capital X, digits on both sides"},
      {"9007199254740993", 0x4340000000000000u, 0x5a000000u, "2^53 + 1: a tie, to the even 2^53"},
      {"9007199254740995",
       0x4340000000000002u,
       0x5a000000u,
       "2^53 + 3: a tie, to the even 2^53 + 4"},
      {"9007199254740993.0000000000000000000000000001",
       0x4340000000000001u,
       0x5a000000u,
       "just above a tie"},
      {"9007199254740992.9999999999999999999999999999",
       0x4340000000000000u,
       0x5a000000u,
       "just below a tie"},
      {"4503599627370496.5", 0x4330000000000000u, 0x59800000u, "2^52 + 1/2: a tie with a point"},
      {"4503599627370497.5",
       0x4330000000000002u,
       0x59800000u,
       "2^52 + 3/2: a tie to the odd side's neighbour"},
      {"1.00000000000000011102230246251565404236316680908203125",
       0x3ff0000000000000u,
       0x3f800000u,
       "1 + 2^-53: a tie to 1"},
      {"1.00000000000000011102230246251565404236316680908203126",
       0x3ff0000000000001u,
       0x3f800000u,
       "just above 1 + 2^-53"},
      {"1.00000000000000033306690738754696212708950042724609375",
       0x3ff0000000000002u,
       0x3f800000u,
       "1 + 3 * 2^-53: a tie up"},
      {"16777217", 0x4170000010000000u, 0x4b800000u, "2^24 + 1: a float tie, to the even 2^24"},
      {"16777219", 0x4170000030000000u, 0x4b800002u, "2^24 + 3: a float tie, to 2^24 + 4"},
      {"1.000000059604644775390625",
       0x3ff0000010000000u,
       0x3f800000u,
       "1 + 2^-24: a float tie to 1"},
      {"1.00000005960464477539062500001",
       0x3ff0000010000000u,
       0x3f800001u,
       "just above it: up for a float, which the double would lose"},
      {"1.0000000596046447753906249999", 0x3ff0000010000000u, 0x3f800000u, "just below it"},
      {"1.000000178813934326171875",
       0x3ff0000030000000u,
       0x3f800002u,
       "1 + 3 * 2^-24: a float tie up"},
      {"1.7976931348623157e308", 0x7fefffffffffffffu, 0x7f800000u, "DBL_MAX"},
      {"1.7976931348623158e308",
       0x7fefffffffffffffu,
       0x7f800000u,
       "below the midpoint beyond DBL_MAX"},
      {"1.7976931348623159e308", 0x7ff0000000000000u, 0x7f800000u, "beyond the midpoint"},
      {"1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179"
       "7758720709633028641669288791094655554785194040263065748867150582068190890200070838367627385"
       "4845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342"
       "711559699508093042880177904174497792",
       0x7ff0000000000000u,
       0x7f800000u,
       "the midpoint between DBL_MAX and 2^1024: a tie, to infinity"},
      {"1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179"
       "7758720709633028641669288791094655554785194040263065748867150582068190890200070838367627385"
       "4845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342"
       "711559699508093042880177904174497791",
       0x7fefffffffffffffu,
       0x7f800000u,
       "one below that midpoint"},
      {"3.40282346638528859811704183484516925440e38", 0x47efffffe0000000u, 0x7f7fffffu, "FLT_MAX"},
      {"340282356779733661637539395458142568448",
       0x47effffff0000000u,
       0x7f800000u,
       "the midpoint between FLT_MAX and 2^128: a tie, to infinity"},
      {"340282356779733661637539395458142568447",
       0x47effffff0000000u,
       0x7f7fffffu,
       "one below that midpoint"},
      {"1e309", 0x7ff0000000000000u, 0x7f800000u, "past DBL_MAX"},
      {"1e39", 0x48078287f49c4a1du, 0x7f800000u, "past FLT_MAX"},
      {"2.2250738585072014e-308", 0x0010000000000000u, 0x00000000u, "DBL_MIN"},
      {"2.2250738585072011e-308", 0x000fffffffffffffu, 0x00000000u, "the largest subnormal"},
      {"4.9406564584124654e-324", 0x0000000000000001u, 0x00000000u, "the smallest subnormal"},
      {"5e-324", 0x0000000000000001u, 0x00000000u, "the smallest subnormal, short"},
      {"2."
       "4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818"
       "0817996189898282347722858865463328355177969898199387398005390939063150356595155702263922908"
       "5839244910518443593180284993653615250031937045767824921936562366986365848075700158576926990"
       "3706311928279558551332927834338409351978015531246597263579574622766465272827220056374006485"
       "4999770965994704540208281662262378573934507363390079677619305775067401763246736009689513405"
       "3553745851666113422376667860416215968046191446729184030053005753084904876539171138659164623"
       "9524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455"
       "5072551893136908362547791869486679949683240497058210285131854513962138377228261454376934125"
       "32098591327667236328125e-324",
       0x0000000000000000u,
       0x00000000u,
       "2^-1075 exactly: a tie, to zero"},
      {"2."
       "4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818"
       "0817996189898282347722858865463328355177969898199387398005390939063150356595155702263922908"
       "5839244910518443593180284993653615250031937045767824921936562366986365848075700158576926990"
       "3706311928279558551332927834338409351978015531246597263579574622766465272827220056374006485"
       "4999770965994704540208281662262378573934507363390079677619305775067401763246736009689513405"
       "3553745851666113422376667860416215968046191446729184030053005753084904876539171138659164623"
       "9524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455"
       "5072551893136908362547791869486679949683240497058210285131854513962138377228261454376934125"
       "320985913276672363281251e-324",
       0x0000000000000001u,
       0x00000000u,
       "just above 2^-1075"},
      {"2.4703282292062328e-324", 0x0000000000000001u, 0x00000000u, "above 2^-1075, short"},
      {"2.4703282292062327e-324", 0x0000000000000000u, 0x00000000u, "below 2^-1075, short"},
      {"7.4109846876186982e-324",
       0x0000000000000002u,
       0x00000000u,
       "3 * 2^-1075 and more: up to 2 units"},
      {"1.17549435082228750797e-38", 0x3810000000000000u, 0x00800000u, "FLT_MIN"},
      {"1.4e-45", 0x369ff868bf4d956au, 0x00000001u, "the smallest float subnormal"},
      {"7."
       "0064923216240853546186479164495806564013097093825788587853414194489554134293030074331909418"
       "1060791015625e-46",
       0x3690000000000000u,
       0x00000000u,
       "2^-150 exactly: a float tie, to zero"},
      {"7."
       "0064923216240853546186479164495806564013097093825788587853414194489554134293030074331909418"
       "10607910156251e-46",
       0x3690000000000000u,
       0x00000001u,
       "just above 2^-150"},
      {std::string("0.5") + zeros(400) + "1",
       0x3fe0000000000000u,
       0x3f000000u,
       "a decisive digit 400 places out"},
      {std::string("9007199254740993.") + zeros(900) + "1",
       0x4340000000000001u,
       0x5a000000u,
       "a tie broken 917 digits out"},
      {std::string("9007199254740993.") + zeros(900),
       0x4340000000000000u,
       0x5a000000u,
       "a tie with 900 zeros behind"},
      {std::string(
           "2."
           "470328229206232720882843964341106861825299013071623822127928412503377536351043759326499"
           "181808179961898982823477228588654633283551779698981993873980053909390631503565951557022"
           "639229085839244910518443593180284993653615250031937045767824921936562366986365848075700"
           "158576926990370631192827955855133292783433840935197801553124659726357957462276646527282"
           "722005637400648549997709659947045402082816622623785739345073633900796776193057750674017"
           "632467360096895134053553745851666113422376667860416215968046191446729184030053005753084"
           "904876539171138659164623952491262365388187963623937328042389101867234849766823508986338"
           "858792562830275599565752445550725518931369083625477918694866799496832404970582102851318"
           "5451396213837722826145437693412532098591327667236328125") +
           zeros(200) + "1e-324",
       0x0000000000000001u,
       0x00000000u,
       "2^-1075 and a digit beyond the 800 that are kept"},
      {std::string(
           "2."
           "470328229206232720882843964341106861825299013071623822127928412503377536351043759326499"
           "181808179961898982823477228588654633283551779698981993873980053909390631503565951557022"
           "639229085839244910518443593180284993653615250031937045767824921936562366986365848075700"
           "158576926990370631192827955855133292783433840935197801553124659726357957462276646527282"
           "722005637400648549997709659947045402082816622623785739345073633900796776193057750674017"
           "632467360096895134053553745851666113422376667860416215968046191446729184030053005753084"
           "904876539171138659164623952491262365388187963623937328042389101867234849766823508986338"
           "858792562830275599565752445550725518931369083625477918694866799496832404970582102851318"
           "5451396213837722826145437693412532098591327667236328125") +
           zeros(200) + "e-324",
       0x0000000000000000u,
       0x00000000u,
       "2^-1075 and zeros beyond the 800 that are kept"},
      {std::string("1") + zeros(800) + "e-800",
       0x3ff0000000000000u,
       0x3f800000u,
       "801 digits of 1"},
      {std::string("0.") + zeros(340) + "1e340",
       0x3fb999999999999au,
       0x3dcccccdu,
       "340 leading zeros"},
      {std::string("1") + zeros(330), 0x7ff0000000000000u, 0x7f800000u, "1e330 in digits"},
      {std::string("0.") + zeros(330) + "1", 0x0000000000000000u, 0x00000000u, "1e-331 in digits"},
      {std::string("9007199254740993") + zeros(900) + "e-900",
       0x4340000000000000u,
       0x5a000000u,
       "a tie in 916 integer digits"},
      {std::string("9007199254740993") + zeros(900) + "1e-901",
       0x4340000000000001u,
       0x5a000000u,
       "just above it, 917 integer digits"},
      {"1e18446744073709551617", 0x7ff0000000000000u, 0x7f800000u, "an exponent beyond 2^64"},
      {"1e-18446744073709551617",
       0x0000000000000000u,
       0x00000000u,
       "a negative exponent beyond 2^64"},
      {"1e+0000000000000000000000000000001",
       0x4024000000000000u,
       0x41200000u,
       "an exponent's leading zeros"},
      {"0x1p18446744073709551617",
       0x7ff0000000000000u,
       0x7f800000u,
       "a binary exponent beyond 2^64"},
      {"0x1p-0000000000000000000000000000001",
       0x3fe0000000000000u,
       0x3f000000u,
       "a binary exponent's leading zeros"},
      {"0x1.00000000000008p0", 0x3ff0000000000000u, 0x3f800000u, "1 + 2^-53: a tie to 1"},
      {"0x1.00000000000018p0", 0x3ff0000000000002u, 0x3f800000u, "1 + 3 * 2^-53: a tie up"},
      {"0x1.00000000000008000000000000000000001p0",
       0x3ff0000000000001u,
       0x3f800000u,
       "a sticky bit far behind a tie"},
      {"0x1000000000000000000000000000000001p-132",
       0x3ff0000000000000u,
       0x3f800000u,
       "34 digits of 1 + 2^-132"},
      {"0x1.000001p0", 0x3ff0000010000000u, 0x3f800000u, "1 + 2^-24: a float tie to 1"},
      {"0x1.0000010000000000000000001p0", 0x3ff0000010000000u, 0x3f800001u, "just above it"},
      {"0x1.000003p0", 0x3ff0000030000000u, 0x3f800002u, "1 + 3 * 2^-24: a float tie up"},
      {"0x1p-1074", 0x0000000000000001u, 0x00000000u, "the smallest subnormal"},
      {"0x1p-1075", 0x0000000000000000u, 0x00000000u, "half of it: a tie to zero"},
      {"0x1.0000000000000000000001p-1075",
       0x0000000000000001u,
       0x00000000u,
       "just above half of it"},
      {"0x3p-1075", 0x0000000000000002u, 0x00000000u, "3 * 2^-1075: a tie to 2 units"},
      {"0x0.fffffffffffffp-1022", 0x000fffffffffffffu, 0x00000000u, "the largest subnormal"},
      {"0x0.fffffffffffff8p-1022", 0x0010000000000000u, 0x00000000u, "a tie to DBL_MIN"},
      {"0x1p-149", 0x36a0000000000000u, 0x00000001u, "the smallest float subnormal"},
      {"0x1p-150", 0x3690000000000000u, 0x00000000u, "half of it"},
      {"0x1.8p-150", 0x3698000000000000u, 0x00000001u, "three quarters of it"},
      {"0x1.fffffffffffff8p1023", 0x7ff0000000000000u, 0x7f800000u, "the tie to 2^1024: infinity"},
      {"0x1.fffffffffffff7ffffffp1023", 0x7fefffffffffffffu, 0x7f800000u, "just below it"},
      {"0x1.ffffffp127",
       0x47effffff0000000u,
       0x7f800000u,
       "the tie to 2^128: infinity for a float"},
      {"0x1.fffffefffffp127", 0x47efffffefffff00u, 0x7f7fffffu, "just below it"},
      {"0x1p99999999999999999999", 0x7ff0000000000000u, 0x7f800000u, "a huge binary exponent"},
      {"-0x1p-99999999999999999999",
       0x8000000000000000u,
       0x80000000u,
       "a huge negative binary exponent"},
      {"0x0p99999", 0x0000000000000000u, 0x00000000u, "zero times a huge power"},
      {std::string("0x") + zeros(300) + "1p-4",
       0x3fb0000000000000u,
       0x3d800000u,
       "300 leading hexadecimal zeros"},
      {std::string("0x.") + zeros(300) + "1p1200",
       0x3fb0000000000000u,
       0x3d800000u,
       "300 hexadecimal zeros behind the point"},
      {std::string("0x1") + zeros(300) + "p-1200",
       0x3ff0000000000000u,
       0x3f800000u,
       "300 hexadecimal zeros behind the digit"},
  };
  return all;
}

TEST(Convert, EdgesAsExactBits)
{
  std::vector<std::string> texts;
  // The texts are copied out in the table's order, so that one index serves both the rows and the
  // results.
  for (const edge& e : edges()) texts.push_back(e.text);
  std::vector<converted> got = convertall(texts);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const edge& e = edges()[i];
    // Some rows run to more than 900 characters; a failure message shows the first 60 and relies
    // on the row's description for the rest.
    std::string shown = e.text.size() > 60 ? e.text.substr(0, 60) + "..." : e.text;
    EXPECT_EQ(got[i].d, e.d) << e.what << ": " << quote(shown) << " as a double";
    EXPECT_EQ(got[i].f, e.f) << e.what << ": " << quote(shown) << " as a float";
  }
}

// Exact decimal texts of m * 2^y, from big integers of 32-bit limbs
// (exactbits.h): the C library's decimal reading is the reference where
// its hexadecimal reading is not trusted (exactbits()).
using exact::bit;
using exact::bitlength;
using exact::exactbits;
using exact::limbs;
using exact::muladd;

// High limbs of zero are allowed, and a vector without limbs counts as zero. decimaldigits()
// depends on this, since its divisions clear the limbs but never shorten the vector.
bool iszero(const limbs& b)
{
  for (std::uint32_t l : b)
    if (l) return false;
  return true;
}

// Divides by 10^9 again and again; each remainder is the next nine digits from the right and goes
// in front of those already found. For 2^32, the limbs {0, 1}, the first pass leaves 4 and the
// remainder 294967296, the second leaves 0 and the remainder 4, which gives 000000004294967296
// and, without the leading zeros, 4294967296. The argument is a copy, used up by the divisions.
std::string decimaldigits(limbs b)
{
  std::string out;
  while (!iszero(b)) {
    std::uint64_t rest = 0;
    for (std::size_t i = b.size(); i-- > 0;) {
      // The remainder carried down from the higher limb is below 10^9, so x is below 10^9 * 2^32:
      // it fits in 64 bits, and its quotient fits in the limb that it is written back to.
      std::uint64_t x = rest << 32 | b[i];
      b[i] = static_cast<std::uint32_t>(x / 1000000000);
      rest = x % 1000000000;
    }
    char chunk[16];
    // Each chunk is padded to nine digits, or the zeros inside the number would vanish: a
    // remainder of 4 below a higher chunk stands for 000000004. The padding in front of the whole
    // number is cut off at the end.
    std::snprintf(chunk, sizeof chunk, "%09u", static_cast<unsigned>(rest));
    out.insert(0, chunk);
  }
  // For zero the loop never runs, out is empty and nothing is found, hence the "0".
  std::size_t lead = out.find_first_not_of('0');
  return lead == std::string::npos ? "0" : out.substr(lead);
}

// A negative power of two becomes a power of ten without any rounding, since 2^-n is 5^n * 10^-n:
// m = 3 and y = -2 give 3 * 25 = 75 and the text 75e-2, which is 0.75. A positive y is multiplied
// out and the exponent written is 0. The "e" is there in both cases, and halfways() splits the
// text at it.
std::string exactdecimal(limbs m, int y)
{
  for (; y > 0; --y) muladd(m, 2, 0);
  for (int n = -y; n > 0; --n) muladd(m, 5, 0);
  return decimaldigits(m) + "e" + std::to_string(y < 0 ? y : 0);
}

// A decimal digit string less one.
std::string minusone(std::string digits)
{
  // Borrows from the right: zeros turn into nines until a digit can give one up, so 1000 becomes
  // 0999. The length stays the same, leading zero included, so digits appended behind keep their
  // places. The string must hold a digit other than 0, or the index would run off its front;
  // halfways() passes only positive numbers.
  std::size_t i = digits.size();
  while (i-- > 0 && digits[i] == '0') digits[i] = '9';
  --digits[i];
  return digits;
}

// Takes hexadecimal digits only. The digits 0 to 9 sort before the letters, and setting the bit
// 0x20 folds a capital to its small letter: B becomes b, then 1 + 10 = 11.
int hexdigit(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// Sweeps of a few million texts; under an emulator a tenth of them.
#ifdef UNGULA_EMULATED
constexpr int scale = 10;
#else
// Divides the number of cases in every sweep below; the seeds stay as they are, so a smaller run
// takes the first cases of the full one.
constexpr int scale = 1;
#endif

// A random number of 1 to 40 digits with a point somewhere or none, a
// sign or none, and an exponent or none, now and then a dangling letter
// or sign: decimal exponents from -400 to 400, binary ones from -1200 to
// 1200, so that both reach every range of a double.
struct randomtext {
  std::string text;
  // Filled for hexadecimal texts only and without the sign. Together with binary it gives the
  // magnitude exactly, as mantissa * 2^binary, for exactbits() to round where the C library's
  // reading isn't used.
  limbs mantissa;  // a hexadecimal text's digits
  int binary = 0;  // and the power of two that scales them
};

// Builds the text from left to right and, for a hexadecimal one, its exact value along with it.
// The choices are plain remainders of gen(), whose sequence the standard fixes, and not a standard
// distribution, whose results may differ between libraries: a seed names the same texts
// everywhere. Adding or reordering a draw changes every text after it.
randomtext random(std::mt19937_64& gen, bool hex)
{
  randomtext r;
  static const char* const signs[] = {"", "", "-", "+"};
  r.text = signs[gen() % 4];
  if (hex) r.text += gen() % 2 ? "0x" : "0X";
  int n = 1 + static_cast<int>(gen() % 40);
  // In one case of three there is no point, marked by -1. Otherwise it goes before digit number
  // point, where 0 puts it ahead of all the digits and n behind the last one, a place that the
  // loop doesn't reach and that is handled after it.
  int point = gen() % 3 ? static_cast<int>(gen() % static_cast<unsigned>(n + 1)) : -1;
  int after = 0;
  r.mantissa = {0};
  for (int i = 0; i < n; ++i) {
    if (i == point) r.text += '.';
    // The letters stand in the list in both cases, so each of a to f comes up twice as often as a
    // decimal digit.
    char c = hex ? "0123456789abcdefABCDEF"[gen() % 22] : static_cast<char>('0' + gen() % 10);
    r.text += c;
    if (hex) {
      muladd(r.mantissa, 16, static_cast<std::uint32_t>(hexdigit(c)));
      // Counts the digits behind the point. The test for point >= 0 matters: with -1 for no point,
      // i >= point would hold for every digit.
      after += point >= 0 && i >= point;
    }
  }
  if (point == n) r.text += '.';
  // One text in eight ends with its digits, one has a dangling letter with or without a sign, and
  // six have a whole exponent. Only the last kind sets binary; a dangling exponent scales by
  // nothing, so it stays 0.
  switch (gen() % 8) {
  case 0: break;
  case 1:
    r.text += hex ? "p" : "e";
    if (gen() % 2) r.text += gen() % 2 ? "-" : "+";
    break;
  default: {
    int e = hex ? static_cast<int>(gen() % 2401) - 1200 : static_cast<int>(gen() % 801) - 400;
    r.text += hex ? (gen() % 2 ? "p" : "P") : (gen() % 2 ? "e" : "E");
    r.text += e < 0 ? "-" : gen() % 2 ? "+" : "";
    // The sign is already written, so the magnitude alone follows.
    r.text += std::to_string(e < 0 ? -e : e);
    r.binary = e;
  }
  }
  // Each hexadecimal digit behind the point was multiplied into the mantissa as if it stood before
  // it, which four powers of two each take back. For 0xA.8p-1 the mantissa is 0xA8 = 168 and the
  // exponent -1 - 4 = -5: 168 / 32 = 5.25.
  r.binary -= 4 * after;
  return r;
}

// Whether m * 2^y lies at most a little above the smallest normal value.
bool nearsubnormal(const randomtext& r, int emin)
{
  // The left side is the exponent of the value's top bit. Including emin itself takes in the whole
  // lowest binade of the normals, so 2^-1022 counts as near for a double and 2^-1021 doesn't.
  return bitlength(r.mantissa) - 1 + r.binary <= emin;
}

// Works in batches, each converted in a single ascaller() call and then held to the references.
// Both loops stop after 20 failures, so that a broken conversion doesn't print a message for every
// one of millions of texts.
void sweep(std::uint64_t seed, int count, bool hex)
{
  std::mt19937_64 gen(seed);
  constexpr int batch = 50000;
  int failures = 0;
  for (int done = 0; done < count && failures < 20; done += batch) {
    std::vector<randomtext> texts;
    std::vector<std::string> plain;
    for (int i = 0; i < batch && done + i < count; ++i) {
      texts.push_back(random(gen, hex));
      plain.push_back(texts.back().text);
    }
    std::vector<converted> got = convertall(plain);
    for (std::size_t i = 0; i < texts.size() && failures < 20; ++i) {
      const randomtext& r = texts[i];
      valueio::scanned s = valueio::scan(r.text.c_str());
      // The reference gets just the characters that the library's conversions were given by
      // length. The C library's own idea of where a number with a dangling exponent ends then
      // plays no part in the comparison.
      std::string measured = r.text.substr(0, s.length);
      std::uint64_t wantd = strtodbits(measured);
      std::uint32_t wantf = strtofbits(measured);
      // The mantissa holds the magnitude alone, so the sign goes into the top bit by hand, 63 for
      // a double and 31 for a float. Looking at the first character is enough, because random()
      // writes no white space ahead of the sign.
      std::uint64_t sign = r.text[0] == '-';
      if (hex && nearsubnormal(r, -1022))
        wantd = exactbits(r.mantissa, r.binary, 52, -1022, 1023) | sign << 63;
      // The float has its own bound, so one text can take its two references from different
      // sources: 0x1p-140 is an ordinary double, read by strtod, but subnormal as a float.
      if (hex && nearsubnormal(r, -126))
        wantf =
            static_cast<std::uint32_t>(exactbits(r.mantissa, r.binary, 23, -126, 127) | sign << 31);
      if (got[i].d != wantd) {
        ++failures;
        ADD_FAILURE() << quote(r.text) << std::hex << " as a double: " << got[i].d << ", not "
                      << wantd;
      }
      if (got[i].f != wantf) {
        ++failures;
        ADD_FAILURE() << quote(r.text) << std::hex << " as a float: " << got[i].f << ", not "
                      << wantf;
      }
    }
  }
}

TEST(Convert, RandomDecimalsAsStrtod) { sweep(20250601, 2000000 / scale, false); }

TEST(Convert, RandomHexadecimalsAsStrtod) { sweep(20250602, 1000000 / scale, true); }

// The exact halfway point between a random double or float and the next
// one up, written out whole (up to 768 digits), and just above and just
// below it, where the scaled product cannot decide and the exact
// comparison must.
void halfways(std::uint64_t seed, int count, bool single)
{
  std::mt19937_64 gen(seed);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    // The stored fraction bits and the exponents of the lowest and highest normal binade, which
    // are all that differs between the two widths below.
    int mbits = single ? 23 : 52, emin = single ? -126 : -1022, emax = single ? 127 : 1023;
    // A biased exponent field, where 0 means subnormal. For doubles emax - emin + 1 is 2046, the
    // field of the highest finite binade: this draw stops at 2045, and the case for the top gives
    // 2044 to 2046. The field of infinities and NaNs, 2047, never comes up.
    std::uint64_t field = gen() % static_cast<std::uint64_t>(emax - emin + 1);
    // the subnormals and the bottom, the top, and the rest, in turn
    if (i % 4 == 0) field = gen() % 3;
    if (i % 4 == 1) field = static_cast<std::uint64_t>(emax - emin + 1) - gen() % 3;
    std::uint64_t fraction = gen() & ((std::uint64_t{1} << mbits) - 1);
    // Normal values have a leading bit that the format doesn't store; with field 0 there is none.
    std::uint64_t a = field ? fraction | std::uint64_t{1} << mbits : fraction;
    // The value is a * 2^x. Fields 0 and 1 share their scale, so 0 is taken as 1: for doubles both
    // give 0 - 1022 - 52 = -1074.
    int x = static_cast<int>(field ? field : 1) - 1 + emin - mbits;
    // The middle of a * 2^x and (a + 1) * 2^x is (2a + 1) * 2^(x - 1), hence x - 1 in the next
    // statement. With a = 0 in the subnormals this is 2^-1075, half the smallest double; with the
    // largest a in the top binade it is the tie that goes to infinity.
    std::uint64_t m = 2 * a + 1;
    std::string exact =
        exactdecimal({static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32)}, x - 1);
    std::size_t e = exact.find('e');
    std::string digits = exact.substr(0, e), power = exact.substr(e);
    const char* sign = gen() % 2 ? "-" : "";
    texts.push_back(sign + exact);
    // Nine more digits with the exponent lowered by nine leave the number's scale as it was, so
    // the 1 adds one unit nine places below the last digit: 75e-2 becomes 75000000001e-11, or
    // 0.75000000001.
    texts.push_back(sign + digits + "000000001" + power.substr(0, 1) +
                    std::to_string(std::stoi(power.substr(1)) - 9));
    // The same distance on the other side: 75 less one is 74, and with nine nines behind it
    // 74999999999e-11, or 0.74999999999. The text keeps its length even where the borrow leaves a
    // zero in front.
    std::string below = minusone(digits);
    texts.push_back(sign + below + "999999999" + power.substr(0, 1) +
                    std::to_string(std::stoi(power.substr(1)) - 9));
  }
  std::vector<converted> got = convertall(texts);
  int failures = 0;
  for (std::size_t i = 0; i < texts.size() && failures < 20; ++i) {
    // Only the width asked for is compared, since a halfway point of two floats is no hard case
    // for a double.
    bool wrong = single ? got[i].f != strtofbits(texts[i]) : got[i].d != strtodbits(texts[i]);
    if (wrong) {
      ++failures;
      ADD_FAILURE() << quote(texts[i].substr(0, 80)) << "... as a "
                    << (single ? "float" : "double");
    }
  }
}

// A big integer of the library's from limbs, least significant first.
valueio::big bigof(const limbs& m)
{
  // Goes from the most significant limb down, multiplying what it has so far before adding the
  // next. The factor 2^32 doesn't fit in a 32-bit unsigned, so each limb goes in as its upper half
  // and then its lower.
  valueio::big b;
  for (std::size_t i = m.size(); i-- > 0;) {
    // b * 2^32 + m[i], as two steps of 2^16
    valueio::muladd(b, 1u << 16, m[i] >> 16);
    valueio::muladd(b, 1u << 16, m[i] & 0xffff);
  }
  return b;
}

// One doubling per bit, slow but with no limb and bit arithmetic of its own that could share a
// mistake with the comparison under test. A shift of zero or less returns m unchanged, so callers
// negate s themselves.
limbs shifted(limbs m, long long s)
{
  for (; s > 0; --s) muladd(m, 2, 0);
  return m;
}

// The sign of a - b, from the most significant limb down.
int sign(limbs a, limbs b)
{
  // The shorter number gets zero limbs at its top, so lengths and leading zero limbs don't matter
  // and the first limb that differs decides.
  std::size_t n = a.size() > b.size() ? a.size() : b.size();
  a.resize(n);
  b.resize(n);
  for (std::size_t i = n; i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// The expected sign of a * 2^s - b. A negative s divides a without dropping bits, as if b were
// multiplied instead: 33 with s = -5 against 1 compares as 33 with 32 and gives 1.
struct comparison {
  limbs a;
  long long s;
  limbs b;
  int sign;
};

// Zero on either side, equal values through shifts within a limb and
// across limbs, lengths that differ by one bit either way, and the top
// limb decisive or only the lowest.
TEST(Big, ComparesAsTheirValues)
{
  // The rows with a shift of 36 move by one limb and four bits: 0x12345678, 0x9abcdef0 becomes 0,
  // 0x23456780, 0xabcdef01, 9 from the lowest limb up. The rows beside the equal one then differ
  // from it by a single unit at the bottom, which a comparison that stops early would miss.
  const comparison table[] = {
      {{}, 0, {}, 0},
      {{}, 40, {1}, -1},
      {{1}, 0, {}, 1},
      {{1}, 5, {32}, 0},
      {{1}, 5, {31}, 1},
      {{1}, 5, {33}, -1},
      {{32}, -5, {1}, 0},
      {{33}, -5, {1}, 1},
      {{1}, 64, {0, 0, 1}, 0},
      {{1}, 63, {0, 0, 1}, -1},
      {{1}, 65, {0, 0, 1}, 1},
      {{0x80000000u}, 1, {0, 1}, 0},
      {{0xffffffffu, 0xffffffffu}, 0, {0, 0, 1}, -1},
      {{0, 0, 1}, 0, {0xffffffffu, 0xffffffffu}, 1},
      {{3, 7}, 0, {2, 7}, 1},
      {{1, 7}, 0, {2, 7}, -1},
      {{0x12345678u, 0x9abcdef0u}, 36, {1, 0x23456780u, 0xabcdef01u, 9}, -1},
      {{0x12345678u, 0x9abcdef0u}, 36, {0, 0x23456780u, 0xabcdef01u, 9}, 0},
      {{0x12345678u, 0x9abcdef0u}, 36, {0xffffffffu, 0x2345677fu, 0xabcdef01u, 9}, 1},
      {{0, 0x23456780u, 0xabcdef01u, 9}, -36, {0x12345678u, 0x9abcdef0u}, 0},
      {{1, 0x23456780u, 0xabcdef01u, 9}, -36, {0x12345678u, 0x9abcdef0u}, 1},
  };
  for (const comparison& c : table)
    EXPECT_EQ(valueio::compare(bigof(c.a), c.s, bigof(c.b)), c.sign)
        << c.a.size() << " limbs times 2^" << c.s << " against " << c.b.size();
}

// Random lengths up to 40 limbs and shifts up to 300 bits either way,
// b made near a * 2^s half of the time so that the low limbs decide.
TEST(Big, ComparesAsShiftedLimbs)
{
  std::mt19937_64 gen(85);
  for (int i = 0; i < 20000 / scale; ++i) {
    limbs a(gen() % 20), b;
    for (std::uint32_t& l : a) l = static_cast<std::uint32_t>(gen());
    long long s = static_cast<long long>(gen() % 601) - 300;
    if (gen() % 2) {
      // b starts equal to a * 2^s and then has one limb moved by -1, 0 or 1, modulo 2^32. For a
      // negative s, b takes a as it is, and only afterwards is a shifted up, so that dividing it
      // by 2^-s gives b's starting value; the other order would make them unequal. A limb that
      // wraps does no harm, as the expected sign is worked out from the final numbers.
      b = s >= 0 ? shifted(a, s) : a;
      if (!b.empty()) b[gen() % b.size()] += static_cast<std::uint32_t>(gen() % 3) - 1;
      if (s < 0) a = shifted(a, -s);
    } else {
      b.resize(gen() % 40);
      for (std::uint32_t& l : b) l = static_cast<std::uint32_t>(gen());
    }
    // The shift goes to whichever side keeps both numbers whole: for a negative s, a against b *
    // 2^-s has the same sign as a * 2^s against b.
    int want = s >= 0 ? sign(shifted(a, s), b) : sign(a, shifted(b, -s));
    ASSERT_EQ(valueio::compare(bigof(a), s, bigof(b)), want) << i;
  }
}

// 5^x against the powers of five made a factor at a time.
TEST(Big, TimesFive)
{
  // 5^13 = 1220703125 is the largest power of five below 2^32, so 12, 13, 14 and 26 stand around
  // one and two factors of that size, and 0 must leave the 7 alone.
  for (long long x : {0LL, 1LL, 12LL, 13LL, 14LL, 26LL, 100LL, 1141LL}) {
    limbs want{7};
    for (long long k = 0; k < x; ++k) muladd(want, 5, 0);
    valueio::big b = bigof({7});
    valueio::timesfive(b, x);
    EXPECT_EQ(valueio::compare(b, 0, bigof(want)), 0) << "7 * 5^" << x;
  }
}

// Each count is of halfway points, and each point gives three texts: 60000 here and 300000 for the
// floats in a full run.
TEST(Convert, HalfwayPointsOfDoublesAsStrtod) { halfways(1075, 20000 / scale, false); }

TEST(Convert, HalfwayPointsOfFloatsAsStrtod) { halfways(150, 100000 / scale, true); }

}  // namespace
