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
//   exhaustive smoke                          a slice of each, in seconds
//
// Runs on every core; prints the differences found (at most 20) and a
// summary line for each part.  Only the smoke slice is part of the test
// suite: the whole float range and 10^9 doubles take most of an hour.
#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../tests/ndec_reference.h"
#include "../tests/vpr_reference.h"
#include "valueio/valueio.h"

namespace {

constexpr char letters[] = "fegFEG";
const char* const floatconv[] = {"f", "e", "g", "F", "E", "G"};
const char* const doubleconv[] = {"lf", "le", "lg", "lF", "lE", "lG"};

std::atomic<std::uint64_t> differences{0};
std::mutex printing;

// Prints one difference, up to 20 of them, whole among the threads'.
void differ(const char* what, std::uint64_t bits, const char* conv, const std::string& got,
            const std::string& want)
{
  if (differences++ >= 20) return;
  std::lock_guard<std::mutex> lock(printing);
  std::printf(
      "%s %#" PRIx64 " through %s: %s, not %s\n", what, bits, conv, got.c_str(), want.c_str());
  (void)std::fflush(stdout);
}

// ndec and vfmt of the value in slot through conv, against the trial
// loop's count want and the reference's text ref (null for "vpr ERROR").
void check(const char* what, std::uint64_t bits, const void* slot, const char* conv, int want,
           const char* ref)
{
  int got = valueio::ndec(slot, conv);
  if (got != want) differ(what, bits, conv, std::to_string(got), std::to_string(want));
  char text[valueio::outsize];
  int n = valueio::vfmt(text, sizeof text, slot, conv);
  if (n >= 0 && ref && std::strcmp(text, ref) == 0) return;
  differ(what,
         bits,
         conv,
         n >= 0 ? '"' + std::string(text) + '"' : "vpr ERROR",
         ref ? '"' + std::string(ref) + '"' : "vpr ERROR");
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

void floats(std::uint64_t first, std::uint64_t last, std::uint64_t step)
{
  for (std::uint64_t u = first; u <= last; u += step) onefloat(static_cast<std::uint32_t>(u));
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

void doubles(std::uint64_t count, std::uint64_t seed)
{
  std::mt19937_64 gen(seed);
  for (std::uint64_t i = 0; i < count; ++i) {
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

void floatidentities(std::uint64_t first, std::uint64_t step)
{
  for (std::uint64_t u = first; u <= 0xffffffffu; u += step) {
    auto bits = static_cast<std::uint32_t>(u);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    identities("float", bits, f, true);
  }
}

void doubleidentities(std::uint64_t count, std::uint64_t seed)
{
  std::mt19937_64 gen(seed);
  for (std::uint64_t i = 0; i < count; ++i) {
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

// Every step-th float bit pattern from first to last, shared out.
void floatpart(std::uint64_t first, std::uint64_t last, std::uint64_t step)
{
  std::uint64_t before = differences;
  oneach([&](unsigned t, unsigned n) { floats(first + t * step, last, n * step); });
  std::printf("floats %#" PRIx64 " to %#" PRIx64 " (every %" PRIu64 ") through %s: %" PRIu64
              " differences\n",
              first,
              last,
              step,
              chosen.c_str(),
              differences - before);
}

// count doubles, each thread with a seed of its own.
void doublepart(std::uint64_t count, std::uint64_t seed)
{
  std::uint64_t before = differences;
  oneach([&](unsigned t, unsigned n) { doubles(count / n + (t < count % n), seed + t); });
  std::printf("%" PRIu64 " doubles, the six letters in turn: %" PRIu64 " differences\n",
              count,
              differences - before);
}

void identitypart(std::uint64_t step, std::uint64_t count, std::uint64_t seed)
{
  std::uint64_t before = differences;
  oneach([&](unsigned t, unsigned n) {
    floatidentities(t * step, n * step);
    doubleidentities(count / n + (t < count % n), seed + t);
  });
  std::printf("identities, every %" PRIu64 "th float and %" PRIu64 " doubles: %" PRIu64
              " differences\n",
              step,
              count,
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
  } else if (what == "smoke") {
    // Floats spread over the whole range, every exponent among them.
    floatpart(0, 0xffffffffu, 16381);
    doublepart(100000, 20261222);
    identitypart(262139, 10000, 20261226);
  } else {
    (void)std::fprintf(
        stderr,
        "usage: exhaustive floats [FIRST LAST [LETTERS [STEP]]] | doubles [COUNT [SEED]] |\n"
        "                  identities [STEP [COUNT]] | smoke\n");
    return 2;
  }
  return differences ? 1 : 0;
}
