// SPDX-License-Identifier: MIT
// The computed decimals against the trial loop that defines them, and vpr's
// whole text (vfmt) against its definition in tests/vpr_reference.h, for
// every float through all six letters and for a count of random doubles:
//
//   exhaustive floats [FIRST LAST [LETTERS [STEP]]]
//                                             every STEP-th (default 1)
//                                             float bit pattern FIRST to
//                                             LAST, through each of LETTERS
//                                             (default fegFEG)
//   exhaustive doubles [COUNT [SEED]]         COUNT random doubles (default
//                                             10^9), the six letters in turn
//   exhaustive identities [STEP [COUNT]]      the trial loop through all six
//                                             letters, for every STEP-th
//                                             float (default 997) and COUNT
//                                             doubles (default 10^7), against
//                                             the shortcuts taken above
//   exhaustive wholes [COUNT [SEED [STEP]]]   whole numbers: COUNT random
//                                             doubles (default 10^6) of each
//                                             binary exponent 53 to 1023
//                                             through "lf", "lF", "%.0lf",
//                                             "%.3lf" and "%.99lf", and every
//                                             STEP-th float significand
//                                             (default 1: every whole float)
//                                             of each exponent 24 to 127
//                                             through "f", "F" and "%.2f"
//   exhaustive formats [COUNT [SEED]]         COUNT random values (default
//                                             10^8), doubles and floats in
//                                             turn, through random complete
//                                             formats of every shape
//   exhaustive replies [COUNT [SEED]]         COUNT random decimal and
//                                             hexadecimal numbers (default
//                                             10^8) converted to a double
//                                             and a float, against strtod
//                                             and strtof (a hexadecimal
//                                             one among the subnormals
//                                             against its exact bits)
//   exhaustive smoke                          a slice of each, in seconds
//
// Runs on every core; prints the differences found (at most 20) and a
// summary line for each part, and where stderr is a terminal, the progress
// of the part and the time left.  Only the smoke slice is part of the test
// suite: the whole float range and 10^9 doubles take most of an hour, and
// the whole numbers some 13 minutes on 9 cores: one printf of each value
// (up to 309 digits), from which every text of it follows.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../tests/exactbits.h"
#include "../tests/ndec_reference.h"
#include "../tests/vpr_reference.h"
#include "valueio/convert.h"
#include "valueio/valueio.h"

namespace {

constexpr char letters[] = "fegFEG";
const char* const floatconv[] = {"f", "e", "g", "F", "E", "G"};
const char* const doubleconv[] = {"lf", "le", "lg", "lF", "lE", "lG"};

std::atomic<std::uint64_t> differences{0};
std::mutex printing;

// The progress of a part and the time left, on stderr where it is a
// terminal: a line rewritten every second by a thread of its own, from the
// units of work that the part's threads count as they finish them.  The
// time left assumes that the units still to come cost what those done did.
class progress {
 public:
  progress(const char* what, std::uint64_t total) : what_(what), total_(total)
  {
    if (isatty(STDERR_FILENO)) shower_ = std::thread([this] { show(); });
  }

  ~progress()
  {
    if (!shower_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(stopping_);
      stop_ = true;
    }
    wake_.notify_one();
    shower_.join();
    std::lock_guard<std::mutex> lock(printing);
    clear();
  }

  progress(const progress&) = delete;
  progress& operator=(const progress&) = delete;

  void add(std::uint64_t n) { done_.fetch_add(n, std::memory_order_relaxed); }

  // Clears the line shown, if any, for a line of stdout on the same
  // terminal; the caller holds printing.
  static void clear()
  {
    if (shown) (void)std::fputs("\r\033[K", stderr);
    shown = false;
  }

 private:
  void show()
  {
    auto start = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(stopping_);
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) {
      double done = static_cast<double>(done_.load(std::memory_order_relaxed));
      double all = static_cast<double>(total_ == 0 ? 1 : total_);
      std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
      char left[32] = "?";
      if (done > 0) {
        auto s = static_cast<std::uint64_t>(spent.count() * (all - done) / done);
        (void)std::snprintf(left,
                            sizeof left,
                            "%" PRIu64 ":%02u:%02u",
                            s / 3600,
                            static_cast<unsigned>(s / 60 % 60),
                            static_cast<unsigned>(s % 60));
      }
      std::lock_guard<std::mutex> out(printing);
      (void)std::fprintf(stderr, "\r\033[K%s: %.1f%%, %s left", what_, 100 * done / all, left);
      (void)std::fflush(stderr);
      shown = true;
    }
  }

  static inline bool shown = false;
  const char* what_;
  std::uint64_t total_;
  std::atomic<std::uint64_t> done_{0};
  std::mutex stopping_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread shower_;
};

// Prints one difference, up to 20 of them, whole among the threads'.
void differ(const char* what, std::uint64_t bits, const char* conv, const std::string& got,
            const std::string& want)
{
  if (differences++ >= 20) return;
  std::lock_guard<std::mutex> lock(printing);
  progress::clear();
  std::printf(
      "%s %#" PRIx64 " through %s: %s, not %s\n", what, bits, conv, got.c_str(), want.c_str());
  (void)std::fflush(stdout);
}

// vfmt of the value in slot through conv against the reference's text ref
// (null for "vpr ERROR"): the text, and the length returned.
void checktext(const char* what, std::uint64_t bits, const void* slot, const char* conv,
               const char* ref)
{
  char text[valueio::outsize];
  int n = valueio::vfmt(text, sizeof text, slot, conv);
  if (n >= 0 && ref && std::strcmp(text, ref) == 0 &&
      static_cast<std::size_t>(n) == std::strlen(ref))
    return;
  std::string got = n >= 0 ? '"' + std::string(text) + '"' : "vpr ERROR";
  if (n >= 0 && static_cast<std::size_t>(n) != std::strlen(text))
    got += " of length " + std::to_string(n);
  differ(what, bits, conv, got, ref ? '"' + std::string(ref) + '"' : "vpr ERROR");
}

// ndec and vfmt of the value in slot through conv, against the trial
// loop's count want and the reference's text ref (null for "vpr ERROR").
void check(const char* what, std::uint64_t bits, const void* slot, const char* conv, int want,
           const char* ref)
{
  int got = valueio::ndec(slot, conv);
  if (got != want) differ(what, bits, conv, std::to_string(got), std::to_string(want));
  checktext(what, bits, slot, conv, ref);
}

// The reference's text of v through conv with count decimals into out:
// out, or null for "vpr ERROR".
const char* reference(char* out, double v, bool single, const char* conv, int count, mantissa* m)
{
  return vprtext(out, v, single, conv, count, m) ? out : nullptr;
}

// The trial loop's count through "g" from its count through "e": "%.ng"
// has the value of "%.(n-1)e" for n >= 1, and "%.0g" that of "%.0e", so
// "g" passes first at 0 where "e" does, otherwise one count after "e", and
// takes 10 where that passes 9.  The identities mode checks it.
int fromcounte(int e) { return e == 0 ? 0 : std::min(e + 1, 10); }

std::string chosen = letters;

bool wanted(const char* some) { return chosen.find_first_of(some) != std::string::npos; }

// Each float through each chosen letter.  The trial loop runs once for "f"
// and "F" alike, and once for "e", "E", "g" and "G": an upper-case letter
// prints the same digits as its lower-case one for a finite value, and
// strtod reads "INF" and "NAN" as it reads "inf" and "nan", so the counts
// are the same; "g" follows from "e" (fromcounte).  For a finite value
// the reference's text is also made once for both cases: the digits are
// the same, the text holds no other letter than the exponent's "e" or
// "E", and either takes the same engineering form.  The identities mode
// checks both.
void onefloat(std::uint32_t bits)
{
  float f;
  std::memcpy(&f, &bits, sizeof f);
  double v = f;
  int nf = wanted("fF") ? ndecref(v, true, 'f') : 0;
  int ne = wanted("eEgG") ? ndecref(v, true, 'e') : 0;
  const int counts[] = {nf, ne, fromcounte(ne), nf, ne, fromcounte(ne)};
  mantissa m;
  char texts[6][valueio::outsize];
  const char* refs[6];
  bool made[6] = {};
  for (int l = 0; l < 6; ++l) {
    if (chosen.find(letters[l]) == std::string::npos) continue;
    int low = l % 3;
    if (l != low && made[low] && std::isfinite(v))
      refs[l] = refs[low];
    else
      refs[l] = reference(texts[l], v, true, floatconv[l], counts[l], &m);
    made[l] = true;
    check("float", bits, &f, floatconv[l], counts[l], refs[l]);
  }
}

// Values between counts of the progress, few enough that a second shows
// a change and many enough that the count costs nothing.
constexpr std::uint64_t tick = 4096;

void floats(std::uint64_t first, std::uint64_t last, std::uint64_t step, progress& shown)
{
  std::uint64_t i = 0;
  for (std::uint64_t u = first; u <= last; u += step) {
    onefloat(static_cast<std::uint32_t>(u));
    if (++i % tick == 0) shown.add(tick);
  }
}

// The i-th random double: half of them random bit patterns, half of
// moderate size, where the decimals vary most.
double nextdouble(std::mt19937_64& gen, std::uint64_t i)
{
  std::uint64_t bits = gen();
  double d;
  if (i & 1)
    std::memcpy(&d, &bits, sizeof d);
  else
    d = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(gen() % 140) - 110);
  return d;
}

std::uint64_t bitsof(double d)
{
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

std::string hexof(std::uint64_t u)
{
  double d;
  std::memcpy(&d, &u, sizeof d);
  char text[40];
  (void)std::snprintf(text, sizeof text, "%a", d);
  return text;
}

std::string hexoff(std::uint32_t u)
{
  float f;
  std::memcpy(&f, &u, sizeof f);
  return hexof(bitsof(static_cast<double>(f)));
}

void doubles(std::uint64_t count, std::uint64_t seed, progress& shown)
{
  std::mt19937_64 gen(seed);
  for (std::uint64_t i = 0; i < count; ++i) {
    if (i % tick == tick - 1) shown.add(tick);
    double d = nextdouble(gen, i);
    // Each letter takes both kinds in turn.
    int l = static_cast<int>(i / 2 % 6);
    int want = ndecref(d, false, letters[l]);
    mantissa m;
    char text[valueio::outsize];
    check("double",
          bitsof(d),
          &d,
          doubleconv[l],
          want,
          reference(text, d, false, doubleconv[l], want, &m));
  }
}

// The shortcuts of onefloat against the trial loop through every letter,
// and the reference's upper-case texts against its lower-case ones.
void identities(const char* what, std::uint64_t bits, double v, bool single)
{
  const char* const* convs = single ? floatconv : doubleconv;
  int n[6];
  for (int l = 0; l < 6; ++l) n[l] = ndecref(v, single, letters[l]);
  const int derived[] = {n[0], n[1], fromcounte(n[1]), n[0], n[1], fromcounte(n[1])};
  for (int l = 0; l < 6; ++l)
    if (n[l] != derived[l])
      differ(what,
             bits,
             convs[l],
             "shortcut " + std::to_string(derived[l]),
             "trial loop " + std::to_string(n[l]));
  if (!std::isfinite(v)) return;
  mantissa m;
  for (int l = 0; l < 3; ++l) {
    char lower[valueio::outsize], upper[valueio::outsize];
    const char* low = reference(lower, v, single, convs[l], n[l], &m);
    const char* up = reference(upper, v, single, convs[l + 3], n[l + 3], &m);
    if (!low || !up || std::strcmp(low, up) != 0)
      differ(what, bits, convs[l + 3], up ? up : "vpr ERROR", low ? low : "vpr ERROR");
  }
}

void floatidentities(std::uint64_t first, std::uint64_t step, progress& shown)
{
  for (std::uint64_t u = first; u <= 0xffffffffu; u += step) {
    if ((u - first) / step % tick == tick - 1) shown.add(tick);
    auto bits = static_cast<std::uint32_t>(u);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    identities("float", bits, f, true);
  }
}

void doubleidentities(std::uint64_t count, std::uint64_t seed, progress& shown)
{
  std::mt19937_64 gen(seed);
  for (std::uint64_t i = 0; i < count; ++i) {
    if (i % tick == tick - 1) shown.add(tick);
    double d = nextdouble(gen, i);
    identities("double", bitsof(d), d, false);
  }
}

unsigned cores()
{
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : n;
}

// job(t, threads) on every core; waits for all.
void oneach(const std::function<void(unsigned, unsigned)>& job)
{
  std::vector<std::thread> threads;
  unsigned n = cores();
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(job, t, n);
  for (auto& t : threads) t.join();
}

// A random complete format of any accepted shape: flags alone and
// together, a width and a precision each absent, small or up to 99, the
// length for a double ("l" or "L") or none for a float, each letter, and
// literal text around it.
std::string nextformat(std::mt19937_64& gen, bool single)
{
  static const char* const flags[] = {
      "", "", "-", "+", " ", "#", "0", "-+", "+0", " 0", "#0", "-#0", "+ #", "0-"};
  static const char* const around[][2] = {
      {"", ""}, {"= ", ""}, {"", " m"}, {"", "%%"}, {"v.2 ", " feet."}};
  std::string f = around[gen() % 5][0];
  f += '%';
  f += flags[gen() % (sizeof flags / sizeof *flags)];
  switch (gen() % 4) {
  case 0: break;
  case 1: f += std::to_string(1 + gen() % 12); break;
  default: f += std::to_string(gen() % 100); break;
  }
  switch (gen() % 5) {
  case 0: break;
  case 1: f += '.'; break;
  case 2: f += '.' + std::to_string(gen() % 18); break;
  default: f += '.' + std::to_string(gen() % 100); break;
  }
  if (!single) f += gen() % 3 ? "l" : "L";
  f += letters[gen() % 6];
  f += around[gen() % 5][1];
  return f;
}

// count random values through random complete formats, doubles and floats
// in turn: vfmt's text against the reference, whose text of a complete
// format is snprintf's of that format, then the engineering form and the
// digit groups.
void formats(std::uint64_t count, std::uint64_t seed, progress& shown)
{
  std::mt19937_64 gen(seed);
  for (std::uint64_t i = 0; i < count; ++i) {
    if (i % tick == tick - 1) shown.add(tick);
    double d = nextdouble(gen, i / 2);
    bool single = i & 1;
    std::string f = nextformat(gen, single);
    if (single) {
      auto v = static_cast<float>(std::isfinite(d) && std::fabs(d) > FLT_MAX ? d * 0x1p-900 : d);
      std::uint32_t u;
      std::memcpy(&u, &v, sizeof u);
      std::string want = vprref(&v, f.c_str(), 8);
      checktext("float", u, &v, f.c_str(), want == "vpr ERROR" ? nullptr : want.c_str());
    } else {
      std::string want = vprref(&d, f.c_str(), 9);
      checktext("double", bitsof(d), &d, f.c_str(), want == "vpr ERROR" ? nullptr : want.c_str());
    }
  }
}

// The i-th random reply's number: decimal digits (1 to 40 of them, a point
// among them or not) with an exponent from -400 to 400, or hexadecimal
// ones with a binary exponent that reaches every range, of either sign.
// A hexadecimal number's digits also go to m and its scale to *y.
std::string nextreply(std::mt19937_64& gen, std::uint64_t i, exact::limbs* m, long long* y)
{
  bool hex = i % 4 == 3;
  std::string t = gen() & 1 ? "-" : gen() & 1 ? "+" : "";
  if (hex) t += "0x";
  int n = 1 + static_cast<int>(gen() % 40), point = static_cast<int>(gen() % (n + 2));
  *m = {0};
  *y = 0;
  for (int k = 0; k < n; ++k) {
    if (k == point) t += '.';
    auto d = static_cast<std::uint32_t>(gen() % (hex ? 16 : 10));
    t += "0123456789abcdef"[d];
    if (hex) exact::muladd(*m, 16, d);
    *y -= hex && k >= point ? 4 : 0;
  }
  long long e =
      hex ? static_cast<long long>(gen() % 2401) - 1200 : static_cast<long long>(gen() % 801) - 400;
  t += hex ? 'p' : 'e';
  t += std::to_string(e);
  *y += e;
  return t;
}

// count random replies' numbers converted to a double and to a float,
// each held to the C library's strtod and strtof bit for bit, and a
// hexadecimal one among the subnormals or near them to its bits rounded
// exactly (exactbits.h), where glibc 2.36 reads some wrongly.
void replies(std::uint64_t count, std::uint64_t seed, progress& shown)
{
  std::mt19937_64 gen(seed);
  exact::limbs m;
  long long y;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (i % tick == tick - 1) shown.add(tick);
    std::string t = nextreply(gen, i, &m, &y);
    bool hex = i % 4 == 3, minus = t[0] == '-';
    long long top = exact::bitlength(m) - 1 + y;
    std::uint64_t want = bitsof(std::strtod(t.c_str(), nullptr));
    if (hex && top <= -1022)
      want = exact::exactbits(m, y, 52, -1022, 1023) | std::uint64_t{minus} << 63;
    std::uint64_t got = bitsof(valueio::convert64(t.data(), t.size()));
    if (got != want) differ("reply", want, t.c_str(), hexof(got), hexof(want));
    float theirs = std::strtof(t.c_str(), nullptr), mine = valueio::convert32(t.data(), t.size());
    std::uint32_t wantf, gotf;
    std::memcpy(&wantf, &theirs, sizeof wantf);
    std::memcpy(&gotf, &mine, sizeof gotf);
    if (hex && top <= -126)
      wantf = static_cast<std::uint32_t>(exact::exactbits(m, y, 23, -126, 127)) |
              std::uint32_t{minus} << 31;
    if (gotf != wantf) differ("float reply", wantf, t.c_str(), hexoff(gotf), hexoff(wantf));
  }
}

// Every step-th float bit pattern from first to last, shared out.
void floatpart(std::uint64_t first, std::uint64_t last, std::uint64_t step)
{
  std::uint64_t before = differences;
  {
    progress shown("floats", last < first ? 0 : (last - first) / step + 1);
    oneach([&](unsigned t, unsigned n) { floats(first + t * step, last, n * step, shown); });
  }
  std::printf("floats %#" PRIx64 " to %#" PRIx64 " (every %" PRIu64 ") through %s: %" PRIu64
              " differences\n",
              first,
              last,
              step,
              chosen.c_str(),
              differences - before);
}

// count values shared out, each thread with a seed of its own, through
// job(count, seed, shown); the summary says what they were.
template <class Job>
void seededpart(const char* what, const char* summary, std::uint64_t count, std::uint64_t seed,
                Job job)
{
  std::uint64_t before = differences;
  {
    progress shown(what, count);
    oneach([&](unsigned t, unsigned n) { job(count / n + (t < count % n), seed + t, shown); });
  }
  std::printf("%" PRIu64 " %s: %" PRIu64 " differences\n", count, summary, differences - before);
}

void doublepart(std::uint64_t count, std::uint64_t seed)
{
  seededpart("doubles", "doubles, the six letters in turn", count, seed, doubles);
}

void formatpart(std::uint64_t count, std::uint64_t seed)
{
  seededpart("formats", "values through random complete formats", count, seed, formats);
}

void replypart(std::uint64_t count, std::uint64_t seed)
{
  seededpart("replies", "replies' numbers, to a double and to a float", count, seed, replies);
}

void identitypart(std::uint64_t step, std::uint64_t count, std::uint64_t seed)
{
  std::uint64_t before = differences;
  {
    progress shown("identities", (std::uint64_t{1} << 32) / step + count);
    oneach([&](unsigned t, unsigned n) {
      floatidentities(t * step, n * step, shown);
      doubleidentities(count / n + (t < count % n), seed + t, shown);
    });
  }
  std::printf("identities, every %" PRIu64 "th float and %" PRIu64 " doubles: %" PRIu64
              " differences\n",
              step,
              count,
              differences - before);
}

// Whole numbers: every double from 2^53 and every float from 2^24 is one.
// A unit of work is a block of significands of one binary exponent; the
// exponent changes from one unit to the next, in strides that reach the
// exponents in a scattered order (scrambled), so that every stretch of the
// run mixes the texts of 17 digits with those of 309 and the time left is
// told evenly.  A block's significands come from a generator seeded with
// the block itself, the same on any number of cores.
constexpr std::uint64_t wholeblock = 1024;

// The exponent of unit u, among n from the lowest: a stride of about
// 0.38 n, prime to n, takes each in turn, neighbours far apart.
int scrambled(std::uint64_t u, int lowest, int n)
{
  int stride = n * 38 / 100 + 1;
  while (std::gcd(stride, n) != 1) ++stride;
  return lowest +
         static_cast<int>(u * static_cast<std::uint64_t>(stride) % static_cast<std::uint64_t>(n));
}

// Takes the units 0 to units - 1 in turn among the threads.
void eachunit(std::uint64_t units, progress& shown, const std::function<void(std::uint64_t)>& unit)
{
  std::atomic<std::uint64_t> next{0};
  oneach([&](unsigned, unsigned) {
    for (std::uint64_t u; (u = next++) < units;) {
      unit(u);
      shown.add(1);
    }
  });
}

// One whole double through the fixed-point conversions, against one text
// of printf's.  A whole number's text with no decimals is the number
// itself, so the trial loop's count is 0, and "lf" prints through the
// very format "%.0lf"; "lF" shows the same digits.  Its text with N
// decimals is that text, the point and N zeros, which is how the
// reference's "%.3lf" and "%.99lf" follow from it.  (The sweep holds the
// count to the trial loop itself, and the texts to printf's own.)
void onewhole(double d)
{
  std::uint64_t bits = bitsof(d);
  mantissa m;
  char lf[valueio::outsize];
  const char* ref = reference(lf, d, false, "lf", 0, &m);
  check("double", bits, &d, "lf", 0, ref);
  check("double", bits, &d, "lF", 0, ref);
  checktext("double", bits, &d, "%.0lf", ref);
  if (!ref) return differ("double", bits, "lf", "a text", "vpr ERROR");
  checktext("double", bits, &d, "%.3lf", (std::string(ref) + ".000").c_str());
  checktext("double", bits, &d, "%.99lf", (std::string(ref) + "." + std::string(99, '0')).c_str());
}

// A whole float as a whole double, through "f", "F" and "%.2f".
void onewholefloat(float f)
{
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  mantissa m;
  char ftext[valueio::outsize];
  const char* ref = reference(ftext, f, true, "f", 0, &m);
  check("float", bits, &f, "f", 0, ref);
  check("float", bits, &f, "F", 0, ref);
  if (!ref) return differ("float", bits, "f", "a text", "vpr ERROR");
  checktext("float", bits, &f, "%.2f", (std::string(ref) + ".00").c_str());
}

// count random significands of each double exponent, their signs in turn,
// then every step-th significand of each float exponent.
void wholepart(std::uint64_t count, std::uint64_t seed, std::uint64_t step)
{
  constexpr int lowest = 53, exponents = 1023 - lowest + 1;
  std::uint64_t before = differences;
  std::uint64_t blocks = (count + wholeblock - 1) / wholeblock;
  {
    progress shown("wholes, doubles", blocks * exponents);
    eachunit(blocks * exponents, shown, [&](std::uint64_t u) {
      int e = scrambled(u, lowest, exponents);
      std::uint64_t block = u / exponents;
      std::seed_seq seq{static_cast<std::uint32_t>(seed),
                        static_cast<std::uint32_t>(seed >> 32),
                        static_cast<std::uint32_t>(e),
                        static_cast<std::uint32_t>(block)};
      std::mt19937_64 gen(seq);
      std::uint64_t end = std::min(count, (block + 1) * wholeblock);
      for (std::uint64_t i = block * wholeblock; i < end; ++i) {
        auto significand = static_cast<double>(gen() >> 11 | std::uint64_t{1} << 52);
        onewhole((i & 1 ? -1 : 1) * std::ldexp(significand, e - 52));
      }
    });
  }
  std::printf("wholes, %" PRIu64
              " doubles of each binary exponent %d to 1023 through lf, lF, "
              "%%.0lf, %%.3lf, %%.99lf: %" PRIu64 " differences\n",
              count,
              lowest,
              differences - before);
  (void)std::fflush(stdout);

  constexpr int lowestfloat = 24, floatexponents = 127 - lowestfloat + 1;
  constexpr std::uint64_t significands = std::uint64_t{1} << 23;
  before = differences;
  std::uint64_t perexponent = (significands + step - 1) / step;
  blocks = (perexponent + wholeblock - 1) / wholeblock;
  {
    progress shown("wholes, floats", blocks * floatexponents);
    eachunit(blocks * floatexponents, shown, [&](std::uint64_t u) {
      int e = scrambled(u, lowestfloat, floatexponents);
      std::uint64_t block = u / floatexponents;
      std::uint64_t end = std::min(perexponent, (block + 1) * wholeblock);
      for (std::uint64_t i = block * wholeblock; i < end; ++i) {
        auto significand = static_cast<float>(significands + i * step);
        onewholefloat((i & 1 ? -1.0f : 1.0f) * std::ldexp(significand, e - 23));
      }
    });
  }
  std::printf("wholes, %" PRIu64 " floats of each binary exponent %d to 127, significands %" PRIu64
              " apart, through f, F, %%.2f: %" PRIu64 " differences\n",
              perexponent,
              lowestfloat,
              step,
              differences - before);
}

std::uint64_t argument(int argc, char** argv, int i, std::uint64_t otherwise)
{
  return argc > i ? std::strtoull(argv[i], nullptr, 0) : otherwise;
}

}  // namespace

int main(int argc, char** argv)
{
  std::string what = argc > 1 ? argv[1] : "";
  if (what == "floats") {
    if (argc > 4) chosen = argv[4];
    floatpart(argument(argc, argv, 2, 0),
              argument(argc, argv, 3, 0xffffffffu),
              std::max<std::uint64_t>(argument(argc, argv, 5, 1), 1));
  } else if (what == "doubles") {
    doublepart(argument(argc, argv, 2, 1000000000u), argument(argc, argv, 3, 20261222));
  } else if (what == "identities") {
    identitypart(argument(argc, argv, 2, 997), argument(argc, argv, 3, 10000000u), 20261226);
  } else if (what == "wholes") {
    wholepart(argument(argc, argv, 2, 1000000u),
              argument(argc, argv, 3, 20261227),
              std::max<std::uint64_t>(argument(argc, argv, 4, 1), 1));
  } else if (what == "formats") {
    formatpart(argument(argc, argv, 2, 100000000u), argument(argc, argv, 3, 20270104));
  } else if (what == "replies") {
    replypart(argument(argc, argv, 2, 100000000u), argument(argc, argv, 3, 20270105));
  } else if (what == "smoke") {
    // Floats spread over the whole range, every exponent among them.
    floatpart(0, 0xffffffffu, 16381);
    doublepart(100000, 20261222);
    identitypart(262139, 10000, 20261226);
    wholepart(16, 20261227, 262139);
    formatpart(100000, 20270104);
    replypart(100000, 20270105);
  } else {
    (void)std::fprintf(
        stderr,
        "usage: exhaustive floats [FIRST LAST [LETTERS [STEP]]] | doubles [COUNT [SEED]] |\n"
        "                  identities [STEP [COUNT]] | wholes [COUNT [SEED [STEP]]] |\n"
        "                  formats [COUNT [SEED]] | replies [COUNT [SEED]] | smoke\n");
    return 2;
  }
  return differences ? 1 : 0;
}
