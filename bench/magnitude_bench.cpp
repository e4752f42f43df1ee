// SPDX-License-Identifier: MIT
// The display of floats and doubles by magnitude: each conversion through
// vfmt beside the snprintf that does the same work, on the same values, in
// the same run.  Names are "mag/CONV/BUCKET" and "printf/CONV/BUCKET";
// bench/magnitudes.py makes a table of their ratios.
//
// Conversions and their peers (n is ndec's count for that value and that
// conversion, computed before any timing):
//
//   mag/lf, mag/lF    vfmt "lf", "lF"       printf  "%.*f" with n
//   mag/f             vfmt "f" of a float   printf  "%.*f" with n, the float widened
//   mag/%.3lf         vfmt "%.3lf"          printf  "%.3lf"
//   mag/%10.4le       vfmt "%10.4le"        printf  "%10.4le"
//   mag/le, mag/lg    vfmt "le", "lg"       printf  "%.17g"
//
// The peers of "lf", "lF", "f" and "%.3lf" write the same digits without
// the commas; those of the engineering forms the digits printf would show.
//
// Buckets, 2048 values each from a fixed seed, of either sign at random,
// cycled through in order, each run of a benchmark going on from where its
// last run stopped:
//
//   subnormal   log-uniform from the smallest subnormal up to DBL_MIN
//               (for "f", of floats up to FLT_MIN)
//   1eK         log-uniform in [10^K, 10^(K+1)), one decade, for K in
//               doubles: -300 -200 -100 -30 -12 -6 -3 0 3 6 9 12 15 18 20
//                        30 50 100 200 300
//               floats:  -30 -12 -6 0 6 12 20 30
//   1e308       doubles: log-uniform in [1e308, DBL_MAX]
//   1e38        floats:  log-uniform in [1e38, FLT_MAX]
//
// Both sides write into a buffer of 512 bytes: a double near DBL_MAX
// through "lf" is 309 digits and 102 commas.  Before anything is timed,
// every value's text through every conversion is held to its definition
// (tests/vpr_reference.h, all snprintf), ndec's count to the trial loop,
// and, for the conversions whose peer writes the same digits, the text
// without its commas to the peer's text; the program stops at the first
// difference, so no timing measures a wrong path.
//
// Timed by hand, pinned to one core, as bench/magnitudes.py runs it:
//   taskset -c 12 python3 bench/magnitudes.py build/bench/magnitude_bench
// or the program itself with --benchmark_repetitions=20
// --benchmark_min_time=0.01 --benchmark_enable_random_interleaving=true
// --benchmark_format=json, for the script to read from a file.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../tests/ndec_reference.h"
#include "../tests/vpr_reference.h"
#include "valueio/valueio.h"

namespace {

constexpr std::size_t count = 2048;  // values per bucket, a power of two
constexpr std::size_t bufsize = 512;

struct bucket {
  std::string name;
  std::vector<double> d;  // the doubles, or empty
  std::vector<float> f;   // the floats, or empty
};

// count values 10^u (2^u with binary) for u uniform in [lo, hi), each of
// either sign, finite in T; the generator is shared, so the buckets are
// those of one seed.
template <typename T>
std::vector<T> loguniform(std::mt19937_64& gen, double lo, double hi, bool binary = false)
{
  std::uniform_real_distribution<double> u(lo, hi);
  std::vector<T> v;
  while (v.size() < count) {
    double x = binary ? std::exp2(u(gen)) : std::pow(10.0, u(gen));
    T t = static_cast<T>(x);
    if (!std::isfinite(t) || t == 0) continue;
    v.push_back(gen() & 1 ? -t : t);
  }
  return v;
}

std::vector<bucket> makebuckets()
{
  std::mt19937_64 gen(2048);
  std::vector<bucket> all;
  all.push_back({"subnormal", loguniform<double>(gen, -1074, -1022, true), {}});
  for (int k :
       {-300, -200, -100, -30, -12, -6, -3, 0, 3, 6, 9, 12, 15, 18, 20, 30, 50, 100, 200, 300})
    all.push_back({"1e" + std::to_string(k), loguniform<double>(gen, k, k + 1), {}});
  all.push_back({"1e308", loguniform<double>(gen, 308, std::log10(DBL_MAX)), {}});
  all.push_back({"subnormal", {}, loguniform<float>(gen, -149, -126, true)});
  for (int k : {-30, -12, -6, 0, 6, 12, 20, 30})
    all.push_back({"1e" + std::to_string(k), {}, loguniform<float>(gen, k, k + 1)});
  all.push_back({"1e38", {}, loguniform<float>(gen, 38, std::log10(FLT_MAX))});
  return all;
}

// How the peer prints: with the count of decimals, or with a fixed format.
enum class peerkind { counted, fixed };

struct conversion {
  const char* conv;  // vfmt's conversion string, and the name
  bool single;       // of floats
  peerkind kind;     // whether the peer takes ndec's count
  const char* peer;  // the peer's format
  bool samedigits;   // the peer's text is ours without the commas
};

const conversion conversions[] = {
    {"lf", false, peerkind::counted, "%.*f", true},
    {"lF", false, peerkind::counted, "%.*f", true},
    {"f", true, peerkind::counted, "%.*f", true},
    {"%.3lf", false, peerkind::fixed, "%.3lf", true},
    {"%10.4le", false, peerkind::fixed, "%10.4le", false},
    {"le", false, peerkind::fixed, "%.17g", false},
    {"lg", false, peerkind::fixed, "%.17g", false},
};

// One conversion on one bucket: the values as doubles (floats widened, for
// the peer), ndec's counts, and where each side's next run starts.
struct work {
  const conversion* c;
  const bucket* b;
  std::vector<double> v;
  std::vector<int> n;
  std::size_t oursnext = 0, peernext = 0;
};

[[noreturn]] void wrong(const work& w, std::size_t i, const char* what, const std::string& got,
                        const std::string& want)
{
  std::fprintf(stderr,
               "magnitude_bench: %s/%s value %zu (%.17g): %s \"%s\", not \"%s\"\n",
               w.c->conv,
               w.b->name.c_str(),
               i,
               w.v[i],
               what,
               got.c_str(),
               want.c_str());
  std::abort();
}

const void* slotof(const work& w, std::size_t i)
{
  return w.c->single ? static_cast<const void*>(&w.b->f[i]) : &w.b->d[i];
}

int peerprint(char* buf, const work& w, std::size_t i)
{
  return w.c->kind == peerkind::counted ? std::snprintf(buf, bufsize, w.c->peer, w.n[i], w.v[i])
                                        : std::snprintf(buf, bufsize, w.c->peer, w.v[i]);
}

// The counts, and every text held to its definition and to the peer's.
work prepare(const conversion& c, const bucket& b)
{
  work w{&c, &b, {}, {}, 0, 0};
  for (std::size_t i = 0; i < count; ++i) {
    w.v.push_back(c.single ? static_cast<double>(b.f[i]) : b.d[i]);
    const void* slot = slotof(w, i);
    w.n.push_back(valueio::ndec(slot, c.conv));
    if (c.kind == peerkind::counted) {
      int want = ndecref(w.v[i], c.single, c.conv[std::strlen(c.conv) - 1]);
      if (w.n[i] != want) wrong(w, i, "ndec", std::to_string(w.n[i]), std::to_string(want));
    }
    char ours[bufsize], peer[bufsize];
    int len = valueio::vfmt(ours, sizeof ours, slot, c.conv);
    std::string ref = vprref(slot, c.conv, c.single ? 8 : 9);
    if (len < 0 || static_cast<std::size_t>(len) >= sizeof ours || ours != ref)
      wrong(w, i, "vfmt", len < 0 ? "vpr ERROR" : ours, ref);
    int plen = peerprint(peer, w, i);
    if (plen < 0 || static_cast<std::size_t>(plen) >= sizeof peer)
      wrong(w, i, "printf", peer, "a text that fits");
    if (c.samedigits) {
      std::string bare;
      for (const char* p = ours; *p; ++p)
        if (*p != ',') bare += *p;
      if (bare != peer) wrong(w, i, "vfmt without commas", bare, peer);
    }
  }
  return w;
}

// Each side goes on from the value where its last run stopped: a run of
// the slowest benchmarks, near DBL_MAX, covers a few hundred of the 2048
// values, and the repetitions together cover them all.
void ours(benchmark::State& state, work& w)
{
  char buf[bufsize];
  std::size_t i = w.oursnext;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        valueio::vfmt(buf, sizeof buf, slotof(w, i++ & (count - 1)), w.c->conv));
    benchmark::ClobberMemory();
  }
  w.oursnext = i;
}

void printfpeer(benchmark::State& state, work& w)
{
  char buf[bufsize];
  std::size_t i = w.peernext;
  for (auto _ : state) {
    benchmark::DoNotOptimize(peerprint(buf, w, i++ & (count - 1)));
    benchmark::ClobberMemory();
  }
  w.peernext = i;
}

// Every conversion on every bucket of its type, in the table's order.
std::vector<work>& works()
{
  static std::vector<work> all = [] {
    static const std::vector<bucket> buckets = makebuckets();
    std::vector<work> w;
    for (const conversion& c : conversions)
      for (const bucket& b : buckets)
        if (c.single ? !b.f.empty() : !b.d.empty()) w.push_back(prepare(c, b));
    return w;
  }();
  return all;
}

void registerall()
{
  for (work& w : works()) {
    std::string tail = std::string("/") + w.c->conv + "/" + w.b->name;
    benchmark::RegisterBenchmark(("mag" + tail).c_str(),
                                 [&w](benchmark::State& state) { ours(state, w); });
    benchmark::RegisterBenchmark(("printf" + tail).c_str(),
                                 [&w](benchmark::State& state) { printfpeer(state, w); });
  }
}

}  // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerall();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
