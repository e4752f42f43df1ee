// SPDX-License-Identifier: MIT
// Complete formats of a double through vfmt beside glibc's snprintf of the
// same format and value, on the precision mix: 2048 doubles of 1 to 17
// significant digits, log-uniform from 1e-5 to 1e15, alternately
// negative.  Each benchmark formats the whole mix once an iteration;
// names are "vfmt/FORMAT" and "snprintf/FORMAT".  The two contenders of
// every format are interleaved with all others at random in one process,
// each repeated (--benchmark_repetitions, 9 unless given), and the table
// at the end sets the least time of vfmt's repetitions beside the least
// of snprintf's, as a ratio, with both in nanoseconds a call.
//
// vfmt's text is the display's (digit groups, and the engineering form of
// any text with an exponent), not printf's: before anything is timed each
// value's text through each format is held to its definition
// (tests/vpr_reference.h, all snprintf), and the program stops at the
// first difference, so no timing measures a wrong path.
//
// Timed by hand, pinned to one core:
//   taskset -c 12 build/bench/format_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../tests/vpr_reference.h"
#include "valueio/valueio.h"

namespace {

std::vector<double> precisionmix()
{
  std::mt19937_64 gen(2048);
  std::uniform_real_distribution<double> exponent(-5, 15);
  std::vector<double> v;
  for (int i = 0; i < 2048; ++i) {
    int digits = 1 + static_cast<int>(gen() % 17);
    char text[40];
    (void)std::snprintf(text, sizeof text, "%.*e", digits - 1, std::pow(10.0, exponent(gen)));
    double d = std::strtod(text, nullptr);
    v.push_back(i % 2 ? -d : d);
  }
  return v;
}

const std::vector<double>& mix()
{
  static const std::vector<double> v = precisionmix();
  return v;
}

std::vector<std::string> formats()
{
  std::vector<std::string> all;
  for (char c : {'f', 'e', 'g'})
    for (int n : {0, 3, 6, 10, 17, 25, 40, 60, 99})
      all.push_back("%." + std::to_string(n) + "l" + c);
  for (const char* f : {"%lf", "%le", "%lg", "%+12.4lf", "%-10.3le", "%#.5lg", "% 020.6lf"})
    all.emplace_back(f);
  return all;
}

void byvfmt(benchmark::State& state, const std::string& fmt)
{
  const std::vector<double>& v = mix();
  const char* conv = fmt.c_str();
  char out[valueio::outsize];
  for (auto _ : state) {
    for (const double& d : v) {
      benchmark::DoNotOptimize(valueio::vfmt(out, sizeof out, &d, conv));
      benchmark::ClobberMemory();
    }
  }
}

void bysnprintf(benchmark::State& state, const std::string& fmt)
{
  const std::vector<double>& v = mix();
  const char* format = fmt.c_str();
  char out[valueio::outsize];
  for (auto _ : state) {
    for (double d : v) {
      benchmark::DoNotOptimize(std::snprintf(out, sizeof out, format, d));
      benchmark::ClobberMemory();
    }
  }
}

// Every text held to its definition before any timing.
bool verified(const std::vector<std::string>& all)
{
  for (const std::string& fmt : all) {
    for (double d : mix()) {
      char out[valueio::outsize];
      (void)valueio::vfmt(out, sizeof out, &d, fmt.c_str());
      std::string want = vprref(&d, fmt.c_str(), 9);
      if (want != out) {
        std::fprintf(stderr, "%s of %a: \"%s\", not \"%s\"\n", fmt.c_str(), d, out, want.c_str());
        return false;
      }
    }
  }
  return true;
}

// The least CPU time of each benchmark's repetitions, in nanoseconds a
// value, while the console shows them as they come.
class least : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;

  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      double t = r.GetAdjustedCPUTime() / static_cast<double>(mix().size());
      std::string name = r.run_name.function_name;
      auto it = ns.find(name);
      if (it == ns.end() || t < it->second) ns[name] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv)
{
  std::vector<std::string> all = formats();
  if (!verified(all)) return 1;
  for (const std::string& f : all) {
    benchmark::RegisterBenchmark(("vfmt/" + f).c_str(), byvfmt, f)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("snprintf/" + f).c_str(), bysnprintf, f)
        ->Unit(benchmark::kNanosecond);
  }
  // Defaults for what the command line does not set.
  std::vector<char*> args(argv, argv + argc);
  std::string defaults[] = {"--benchmark_repetitions=9",
                            "--benchmark_enable_random_interleaving=true",
                            "--benchmark_min_time=0.05"};
  for (std::string& d : defaults) {
    std::size_t key = d.find('=') + 1;
    bool given = false;
    for (int i = 1; i < argc; ++i) given |= std::strncmp(argv[i], d.c_str(), key) == 0;
    if (!given) args.push_back(&d[0]);
  }
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  least reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n%-12s %10s %12s %7s\n", "format", "vfmt ns", "snprintf ns", "ratio");
  for (const std::string& f : all) {
    auto a = reporter.ns.find("vfmt/" + f), b = reporter.ns.find("snprintf/" + f);
    if (a == reporter.ns.end() || b == reporter.ns.end()) continue;
    std::printf(
        "%-12s %10.1f %12.1f %7.3f\n", f.c_str(), a->second, b->second, a->second / b->second);
  }
}
