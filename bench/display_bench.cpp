// SPDX-License-Identifier: MIT
// cf, ndec and vpr per type code and per letter, each beside one
// snprintf(buf, 64, "%.17g", v) of the same values in the same run.
// vpr writes to standard output, which is sent to /dev/null while the
// benchmarks run; the results go to where standard output was.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../tests/ndec_reference.h"
#include "valueio/valueio.h"

namespace {

// The mix: whole numbers, eighths, uniform values in [0, 1000) that need
// nine or ten decimals, and i * 1.25 + 0.5.
const std::vector<double>& mix()
{
  static const std::vector<double> values = [] {
    std::mt19937_64 gen(42);
    std::uniform_real_distribution<double> uniform(0, 1000);
    std::vector<double> v;
    for (int i = 0; i < 4096; ++i) {
      switch (i % 4) {
      case 0: v.push_back(static_cast<double>(gen() % 100000)); break;
      case 1: v.push_back(static_cast<double>(gen() % 100000) / 8); break;
      case 2: v.push_back(uniform(gen)); break;
      default: v.push_back(i * 1.25 + 0.5); break;
      }
    }
    return v;
  }();
  return values;
}

void snprintf17g(benchmark::State& state)
{
  const auto& values = mix();
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.17g", values[i++ % values.size()]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(snprintf17g);

void cf(benchmark::State& state)
{
  static const char* convs[] = {"c", "s", "hd", "hu", "d", "u", "ld", "lu", "f", "lf", "%.2le\n"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(valueio::cf(convs[i++ % 11]));
}
BENCHMARK(cf);

// The value of the mix in the type that conv names, in a slot.
struct slot {
  unsigned char bytes[8];
};

std::vector<slot> slots(const char* conv)
{
  std::int8_t t = valueio::cf(conv);
  std::vector<slot> v;
  for (double d : mix()) {
    slot s{};
    auto whole = static_cast<std::int64_t>(d);
    switch (t) {
    case 0: s.bytes[0] = static_cast<unsigned char>('a' + whole % 26); break;
    case 1:
      std::snprintf(reinterpret_cast<char*>(s.bytes), sizeof s.bytes, "%05d", int(whole % 99999));
      break;
    case 2:
    case 3: s.bytes[0] = static_cast<unsigned char>(whole); break;
    case 4:
    case 5: {
      auto w = static_cast<std::uint16_t>(whole);
      std::memcpy(s.bytes, &w, sizeof w);
      break;
    }
    case 6:
    case 7: {
      auto w = static_cast<std::uint32_t>(whole * 1000);
      std::memcpy(s.bytes, &w, sizeof w);
      break;
    }
    case 8: {
      auto f = static_cast<float>(d);
      std::memcpy(s.bytes, &f, sizeof f);
      break;
    }
    default: std::memcpy(s.bytes, &d, sizeof d); break;
    }
    v.push_back(s);
  }
  return v;
}

void ndec(benchmark::State& state, const char* conv)
{
  auto values = slots(conv);
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(valueio::ndec(values[i++ % values.size()].bytes, conv));
}

// The definition, ten trial prints at most, for comparison.
void trial(benchmark::State& state, const char* conv)
{
  bool single = valueio::cf(conv) == 8;
  const auto& values = mix();
  char c = conv[std::strlen(conv) - 1];
  std::size_t i = 0;
  for (auto _ : state) {
    double d = values[i++ % values.size()];
    benchmark::DoNotOptimize(ndecref(single ? static_cast<float>(d) : d, single, c));
  }
}

void vpr(benchmark::State& state, const char* conv)
{
  auto values = slots(conv);
  std::size_t i = 0;
  for (auto _ : state) valueio::vpr("", values[i++ % values.size()].bytes, conv);
  std::fflush(stdout);
}

BENCHMARK_CAPTURE(ndec, lf, "lf");
BENCHMARK_CAPTURE(ndec, le, "le");
BENCHMARK_CAPTURE(ndec, lg, "lg");
BENCHMARK_CAPTURE(ndec, f, "f");
BENCHMARK_CAPTURE(ndec, e, "e");
BENCHMARK_CAPTURE(ndec, g, "g");
BENCHMARK_CAPTURE(trial, lf, "lf");
BENCHMARK_CAPTURE(vpr, c, "c");
BENCHMARK_CAPTURE(vpr, s, "s");
BENCHMARK_CAPTURE(vpr, hd, "hd");
BENCHMARK_CAPTURE(vpr, hu, "hu");
BENCHMARK_CAPTURE(vpr, d, "d");
BENCHMARK_CAPTURE(vpr, u, "u");
BENCHMARK_CAPTURE(vpr, ld, "ld");
BENCHMARK_CAPTURE(vpr, lu, "lu");
BENCHMARK_CAPTURE(vpr, f, "f");
BENCHMARK_CAPTURE(vpr, lf, "lf");
BENCHMARK_CAPTURE(vpr, le, "le");
BENCHMARK_CAPTURE(vpr, lg, "lg");
BENCHMARK_CAPTURE(vpr, lf_unit, "lf m");

}  // namespace

int main(int argc, char** argv)
{
  bool asjson = false;
  for (int i = 1; i < argc; ++i)
    asjson = asjson || std::string(argv[i]) == "--benchmark_format=json";
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The results go where standard output went; vpr's text goes nowhere.
  int results = dup(1);
  int null = open("/dev/null", O_WRONLY);
  if (results < 0 || null < 0 || dup2(null, 1) < 0) return 1;
  close(null);
  std::ofstream out("/proc/self/fd/" + std::to_string(results));
  benchmark::ConsoleReporter console;
  benchmark::JSONReporter json;
  benchmark::BenchmarkReporter& reporter =
      asjson ? static_cast<benchmark::BenchmarkReporter&>(json) : console;
  reporter.SetOutputStream(&out);
  reporter.SetErrorStream(&out);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
