// SPDX-License-Identifier: MIT
// The number of a float reply read by the library's own conversion beside
// strtod and strtof on the same texts, in the same run: the conversion
// alone, on the characters that scan() measured, and the whole reading as
// vin makes it, scan() first.  Each name ends in the mix it runs on:
// "short" (whole numbers and a few decimals, "2", "1250", "3.5",
// "0.001"), "long" (17 significant digits), "exponent" ("6.02214e+23"),
// "hex" ("0x1.8p+1") and "all", the four in turn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "valueio/convert.h"
#include "valueio/scan.h"

namespace {

struct text {
  std::string chars;
  std::size_t length;  // as scan() measures it
};

using texts = std::vector<text>;

// Texts per mix: a power of two, so that the next one's index is a mask's
// work, not a division's.
constexpr std::size_t count = 4096, mask = count - 1;
static_assert((count & mask) == 0, "a power of two");

std::string printed(const char* format, double v)
{
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string shortone(std::mt19937_64& gen)
{
  switch (gen() % 4) {
  case 0: return std::to_string(gen() % 20);
  case 1: return std::to_string(gen() % 10000);
  case 2: return std::to_string(gen() % 100) + "." + std::to_string(gen() % 10);
  default: return "0.00" + std::to_string(1 + gen() % 9);
  }
}

std::string kindof(std::mt19937_64& gen, int kind)
{
  std::uniform_real_distribution<double> unit(0, 1);
  switch (kind) {
  case 0: return shortone(gen);
  case 1: return printed("%.17g", unit(gen) * 1000);
  case 2: return printed("%.6e", std::ldexp(unit(gen), static_cast<int>(gen() % 200) - 100));
  default: return printed("%a", unit(gen) * 100);
  }
}

texts mix(int kind)
{
  std::mt19937_64 gen(static_cast<unsigned>(17 + kind));
  texts all;
  for (std::size_t i = 0; i < count; ++i) {
    std::string s = kindof(gen, kind < 4 ? kind : static_cast<int>(i % 4));
    all.push_back({s, valueio::scan(s.c_str()).length});
  }
  return all;
}

const char* const names[] = {"short", "long", "exponent", "hex", "all"};

const std::vector<texts>& mixes()
{
  static const std::vector<texts> all = {mix(0), mix(1), mix(2), mix(3), mix(4)};
  return all;
}

void convert64(benchmark::State& state, const texts& v)
{
  std::size_t i = 0;
  for (auto _ : state) {
    const text& t = v[i++ & mask];
    benchmark::DoNotOptimize(valueio::convert64(t.chars.c_str(), t.length));
  }
}

void strtod(benchmark::State& state, const texts& v)
{
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtod(v[i++ & mask].chars.c_str(), nullptr));
}

void convert32(benchmark::State& state, const texts& v)
{
  std::size_t i = 0;
  for (auto _ : state) {
    const text& t = v[i++ & mask];
    benchmark::DoNotOptimize(valueio::convert32(t.chars.c_str(), t.length));
  }
}

void strtof(benchmark::State& state, const texts& v)
{
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtof(v[i++ & mask].chars.c_str(), nullptr));
}

// The reading as vin makes it now, and as it made it before: scan() and
// the conversion of the characters measured, which strtod took with a NUL
// put behind them.
void read64(benchmark::State& state, const texts& v)
{
  std::size_t i = 0;
  for (auto _ : state) {
    const char* s = v[i++ & mask].chars.c_str();
    valueio::scanned n = valueio::scan(s);
    benchmark::DoNotOptimize(valueio::convert64(s, n.length));
  }
}

void readstrtod(benchmark::State& state, const texts& v)
{
  char reply[64];
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& s = v[i++ & mask].chars;
    std::memcpy(reply, s.c_str(), s.size() + 1);
    valueio::scanned n = valueio::scan(reply);
    char kept = reply[n.length];
    reply[n.length] = '\0';
    benchmark::DoNotOptimize(std::strtod(reply, nullptr));
    reply[n.length] = kept;
    benchmark::ClobberMemory();
  }
}

using onmix = void (*)(benchmark::State&, const texts&);

void registerall()
{
  const std::pair<const char*, onmix> all[] = {{"convert64", convert64},
                                               {"strtod", strtod},
                                               {"convert32", convert32},
                                               {"strtof", strtof},
                                               {"read64", read64},
                                               {"read_strtod", readstrtod}};
  for (const auto& [name, f] : all)
    for (std::size_t k = 0; k < mixes().size(); ++k) {
      const texts& m = mixes()[k];
      benchmark::RegisterBenchmark((std::string(name) + "/" + names[k]).c_str(),
                                   [f = f, &m](benchmark::State& state) { f(state, m); });
    }
}

}  // namespace

int main(int argc, char** argv)
{
  registerall();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
