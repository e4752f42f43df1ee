// SPDX-License-Identifier: MIT
// A float reply read by the library's own grammar: held to the committed
// table of what glibc 2.41's formatted input takes of each text and the
// value it gives, on every target, and where the C library is glibc 2.41
// or later, to its sscanf itself, on random texts.
#include <gtest/gtest.h>

#include <locale.h>

#include <cfenv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "capture.h"
#include "valueio/scan.h"
#include "valueio/valueio.h"

namespace {

// A value as the table writes it: bits, or a NaN's sign and payload.
struct value {
  bool nan = false;
  bool negative = false;
  bool own = false;        // a payload that differs from the default NaN's
  std::uint64_t bits = 0;  // a number's bits, or a NaN's payload
};

struct row {
  std::string text;
  int taken;  // -1: no match
  value d, f;
};

std::string unescape(const std::string& s)
{
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
      out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

value parsevalue(const std::string& s)
{
  value v;
  std::string t = s;
  if (t.rfind("-nan", 0) == 0 || t.rfind("nan", 0) == 0) {
    v.nan = true;
    v.negative = t[0] == '-';
    std::size_t colon = t.find(':');
    if (colon != std::string::npos) {
      v.own = true;
      v.bits = std::stoull(t.substr(colon + 1), nullptr, 16);
    }
  } else if (t != "-") {
    v.bits = std::stoull(t, nullptr, 16);
  }
  return v;
}

const std::vector<row>& table()
{
  static const std::vector<row> rows = [] {
    std::vector<row> r;
    std::ifstream in(UNGULA_REPLIES);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::string field[4];
      std::size_t at = 0;
      for (int i = 0; i < 4; ++i) {
        std::size_t tab = line.find('\t', at);
        field[i] = line.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
        at = tab == std::string::npos ? line.size() : tab + 1;
      }
      r.push_back({unescape(field[0]),
                   field[1] == "-" ? -1 : std::stoi(field[1]),
                   parsevalue(field[2]),
                   parsevalue(field[3])});
    }
    return r;
  }();
  return rows;
}

// The bits that a value of the table stands for on this target: a NaN's
// payload goes beside the quiet bit as the target has it (set on most,
// clear on mips and hppa), and without one it is the target's own NaN.
template <class F, class U, int payloadbits>
U expected(const value& v)
{
  if (!v.nan) return static_cast<U>(v.bits);
  F quiet = std::numeric_limits<F>::quiet_NaN();
  U q;
  std::memcpy(&q, &quiet, sizeof q);
  constexpr U low = (U{1} << payloadbits) - 1;
  U u = v.own ? (q & ~low) | static_cast<U>(v.bits) : q;
  if (v.negative) u |= U{1} << (8 * sizeof(U) - 1);
  return u;
}

TEST(Replies, TableIsWhole)
{
  // the table's own forms are there, and many random texts besides
  ASSERT_GT(table().size(), 4000u);
  bool nan = false, hex = false;
  for (const row& r : table()) {
    nan |= r.text == "nan(0x7b)";
    hex |= r.text == "0x1p-3";
  }
  EXPECT_TRUE(nan && hex);
}

TEST(Replies, ExtentAsTheTableGives)
{
  for (const row& r : table()) {
    valueio::scanned s = valueio::scan(r.text.c_str());
    int taken = s.kind == valueio::numberkind::none ? -1 : static_cast<int>(s.length);
    EXPECT_EQ(taken, r.taken) << quote(r.text);
  }
}

// Every text of the table as a reply of vin, for a double and for a float:
// the stored bits, or the default where the table has no match.
TEST(Replies, ValuesAsTheTableGives)
{
  const std::vector<row>& rows = table();
  std::string input;
  for (const row& r : rows) input += r.text + "\n";
  constexpr double def = 2;
  std::vector<double> d(rows.size());
  std::vector<float> f(rows.size());
  capture(input + input, [&] {
    for (double& v : d) valueio::vin("", &v, "lf", def, "");
    for (float& v : f) valueio::vin("", &v, "f", def, "");
  });
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const row& r = rows[i];
    std::uint64_t got,
        want = r.taken < 0 ? 0x4000000000000000u : expected<double, std::uint64_t, 51>(r.d);
    std::uint32_t gotf, wantf = r.taken < 0 ? 0x40000000u : expected<float, std::uint32_t, 22>(r.f);
    std::memcpy(&got, &d[i], sizeof got);
    std::memcpy(&gotf, &f[i], sizeof gotf);
    EXPECT_EQ(got, want) << quote(r.text) << std::hex << " double " << got;
    EXPECT_EQ(gotf, wantf) << quote(r.text) << std::hex << " float " << gotf;
  }
}

#if defined __GLIBC__ && __GLIBC__ * 100 + __GLIBC_MINOR__ >= 241
// The "C" locale and round-to-nearest in this thread while it lives: the
// library reads as they do whatever the caller has set, and sscanf
// follows the thread's.
class plainc {
 public:
  plainc() : c_(newlocale(LC_ALL_MASK, "C", nullptr)), was_(uselocale(c_))
  {
    std::fesetround(FE_TONEAREST);
  }
  ~plainc()
  {
    std::fesetround(mode_);
    uselocale(was_);
    freelocale(c_);
  }
  plainc(const plainc&) = delete;
  plainc& operator=(const plainc&) = delete;

 private:
  int mode_ = std::fegetround();
  locale_t c_, was_;
};

// Random texts beyond the table's, against this C library's own reading.
TEST(Replies, AsThisCLibraryReadsThem)
{
  static const char alphabet[] = "0123456789..+-eEpPxXaAbBfFnNiItTyY()_z, \t";
  std::uint64_t state = 0x2545f4914f6cdd1du;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<std::uint32_t>(state >> 32);
  };
  static const char* const starts[] = {"", "0x", "nan(", "inf", "1e", ".", "-", "0"};
  std::vector<std::string> texts;
  for (int i = 0; i < 200000; ++i) {
    std::string t = starts[next() % 8];
    for (std::uint32_t n = 1 + next() % 12; n; --n) t += alphabet[next() % (sizeof alphabet - 1)];
    valueio::scanned s = valueio::scan(t.c_str());
    double d;
    int n = -1;
    {
      plainc c;
      if (std::sscanf(t.c_str(), "%lf%n", &d, &n) != 1) n = -1;
    }
    int taken = s.kind == valueio::numberkind::none ? -1 : static_cast<int>(s.length);
    ASSERT_EQ(taken, n) << quote(t);
    if (i % 10 == 0) texts.push_back(t);
  }
  // and the values, through vin
  std::string input;
  for (const std::string& t : texts) input += t + "\n";
  std::vector<double> d(texts.size());
  std::vector<float> f(texts.size());
  capture(input + input, [&] {
    for (double& v : d) valueio::vin("", &v, "lf", 2, "");
    for (float& v : f) valueio::vin("", &v, "f", 2, "");
  });
  for (std::size_t i = 0; i < texts.size(); ++i) {
    double wd = 2;
    float wf = 2;
    plainc c;
    (void)std::sscanf(texts[i].c_str(), "%lf", &wd);
    (void)std::sscanf(texts[i].c_str(), "%f", &wf);
    EXPECT_EQ(std::memcmp(&d[i], &wd, sizeof wd), 0) << quote(texts[i]);
    EXPECT_EQ(std::memcmp(&f[i], &wf, sizeof wf), 0) << quote(texts[i]);
  }
}
#endif

}  // namespace
