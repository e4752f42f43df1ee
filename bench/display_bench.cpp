// SPDX-License-Identifier: MIT
// cf, ndec and vpr per type code and per letter, on two mixes of values,
// each beside one snprintf(buf, 64, "%.17g", v) of the same values in the
// same run, and the peers std::to_chars and (when built with it) {fmt} on
// those values too.  Every name ends in the mix it runs on: "vpr/lf/std",
// "vpr/lf/wide", "snprintf17g/wide".
// vpr writes to standard output, which is sent to /dev/null while the
// benchmarks run; the results go to where standard output was.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <locale>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef DISPLAY_BENCH_FMT
#include <fmt/format.h>
#endif

#include "../tests/ndec_reference.h"
#include "valueio/valueio.h"

namespace {

using values = std::vector<double>;

// The std mix: whole numbers, eighths, uniform values in [0, 1000) that
// need nine or ten decimals, and i * 1.25 + 0.5.
values stdmix()
{
  std::mt19937_64 gen(42);
  std::uniform_real_distribution<double> uniform(0, 1000);
  values v;
  for (int i = 0; i < 4096; ++i) {
    switch (i % 4) {
    case 0: v.push_back(static_cast<double>(gen() % 100000)); break;
    case 1: v.push_back(static_cast<double>(gen() % 100000) / 8); break;
    case 2: v.push_back(uniform(gen)); break;
    default: v.push_back(i * 1.25 + 0.5); break;
    }
  }
  return v;
}

// The wide mix: log-uniform values in [1e6, 1e15] and in [1e-5, 1e-1] in
// turn.  Large doubles with nine decimals leave 64 bits in the exact
// rounding, which the std mix never reaches.
values widemix()
{
  std::mt19937_64 gen(15);
  std::uniform_real_distribution<double> large(6, 15), small(-5, -1);
  values v;
  for (int i = 0; i < 4096; ++i) v.push_back(std::pow(10.0, i % 2 ? small(gen) : large(gen)));
  return v;
}

struct mix {
  const char* name;
  values v;
};

const std::vector<mix>& mixes()
{
  static const std::vector<mix> all = {{"std", stdmix()}, {"wide", widemix()}};
  return all;
}

// The integers of codes 6 and 7, and of the to_chars peer: the whole part
// of a value, below 100000, times 1000, so below 10^8 < 2^31.
std::int32_t thousands(double d)
{
  return static_cast<std::int32_t>(static_cast<std::int64_t>(std::fabs(d)) % 100000 * 1000);
}

// The value d in the type that conv names, in a slot aligned for any of
// them.  Each integer is formed in range of its own type.
struct slot {
  alignas(8) unsigned char bytes[8];
};

template <typename T>
void put(slot& s, T value)
{
  static_assert(sizeof(T) <= sizeof s.bytes, "the value fits its slot");
  std::memcpy(s.bytes, &value, sizeof value);
}

slot slotof(double d, std::int8_t code)
{
  slot s{};
  auto whole = static_cast<std::int64_t>(std::fabs(d)) % 100000;
  switch (code) {
  case 0: put(s, static_cast<std::int8_t>('a' + whole % 26)); break;
  case 1:
    // Five digits and the NUL: 6 of the slot's 8 bytes.
    (void)std::snprintf(
        reinterpret_cast<char*>(s.bytes), sizeof s.bytes, "%05d", static_cast<int>(whole % 99999));
    break;
  case 2: put(s, static_cast<std::int8_t>(whole % 256 - 128)); break;
  case 3: put(s, static_cast<std::uint8_t>(whole % 256)); break;
  case 4: put(s, static_cast<std::int16_t>(whole % 65536 - 32768)); break;
  case 5: put(s, static_cast<std::uint16_t>(whole % 65536)); break;
  case 6: put(s, thousands(d)); break;
  case 7: put(s, static_cast<std::uint32_t>(thousands(d))); break;
  case 8: put(s, static_cast<float>(d)); break;
  default: put(s, d); break;
  }
  return s;
}

std::vector<slot> slots(const values& v, const char* conv)
{
  std::int8_t code = valueio::cf(conv);
  std::vector<slot> all;
  for (double d : v) all.push_back(slotof(d, code));
  return all;
}

void snprintf17g(benchmark::State& state, const values& v)
{
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.17g", v[i++ % v.size()]));
    benchmark::ClobberMemory();
  }
}

void cf(benchmark::State& state)
{
  static const char* convs[] = {"c", "s", "hd", "hu", "d", "u", "ld", "lu", "f", "lf", "%.2le\n"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(valueio::cf(convs[i++ % 11]));
}

void ndec(benchmark::State& state, const values& v, const char* conv)
{
  auto all = slots(v, conv);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(valueio::ndec(all[i++ % all.size()].bytes, conv));
}

// The definition, ten trial prints at most, for comparison.
void trial(benchmark::State& state, const values& v, const char* conv)
{
  bool single = valueio::cf(conv) == 8;
  char c = conv[std::strlen(conv) - 1];
  std::size_t i = 0;
  for (auto _ : state) {
    double d = v[i++ % v.size()];
    benchmark::DoNotOptimize(ndecref(single ? static_cast<float>(d) : d, single, c));
  }
}

void vpr(benchmark::State& state, const values& v, const char* conv)
{
  auto all = slots(v, conv);
  std::size_t i = 0;
  for (auto _ : state) valueio::vpr("", all[i++ % all.size()].bytes, conv);
  std::fflush(stdout);
}

// std::to_chars of a double needs at most 24 characters
// ("-2.2250738585072014e-308"); of an int32, 11.
void tochars(benchmark::State& state, const values& v)
{
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, v[i++ % v.size()]));
    benchmark::ClobberMemory();
  }
}

void tocharsgeneral(benchmark::State& state, const values& v)
{
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::to_chars(buf, buf + sizeof buf, v[i++ % v.size()], std::chars_format::general, 10));
    benchmark::ClobberMemory();
  }
}

void tocharsint(benchmark::State& state, const values& v)
{
  std::vector<std::int32_t> all;
  for (double d : v) all.push_back(thousands(d));
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, all[i++ % all.size()]));
    benchmark::ClobberMemory();
  }
}

#ifdef DISPLAY_BENCH_FMT
// {fmt} into its own memory buffer, which holds 500 characters before it
// would allocate: the longest text here is 24 and its commas.
void fmtplain(benchmark::State& state, const values& v)
{
  fmt::memory_buffer buf;
  std::size_t i = 0;
  for (auto _ : state) {
    buf.clear();
    fmt::format_to(std::back_inserter(buf), "{}", v[i++ % v.size()]);
    benchmark::DoNotOptimize(buf.data());
    benchmark::ClobberMemory();
  }
}

// A comma every three digits, where the machine has no en_US.UTF-8.
struct commas : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

struct grouping {
  std::locale loc;
  std::string name;
};

const grouping& groupinglocale()
{
  static const grouping g = []() -> grouping {
    try {
      return {std::locale("en_US.UTF-8"), "en_US.UTF-8"};
    } catch (const std::runtime_error&) {
      return {std::locale(std::locale::classic(), new commas),
              "no en_US.UTF-8 here: the C locale with a comma every three digits"};
    }
  }();
  return g;
}

void fmtgrouped(benchmark::State& state, const values& v)
{
  const auto& g = groupinglocale();
  fmt::memory_buffer buf;
  std::size_t i = 0;
  for (auto _ : state) {
    buf.clear();
    fmt::format_to(std::back_inserter(buf), g.loc, "{:L}", v[i++ % v.size()]);
    benchmark::DoNotOptimize(buf.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(g.name);
}
#endif

// name/std and name/wide, or name/std alone; f(state, values).
template <typename F>
void add(const std::string& name, F f, bool stdonly = false)
{
  std::size_t n = stdonly ? 1 : mixes().size();
  for (std::size_t k = 0; k < n; ++k) {
    const mix& m = mixes()[k];
    benchmark::RegisterBenchmark((name + "/" + m.name).c_str(),
                                 [f, &m](benchmark::State& state) { f(state, m.v); });
  }
}

using onconv = void (*)(benchmark::State&, const values&, const char*);

// kind/conv/mix, or kind/name/mix where conv makes no good name.
void addconv(const std::string& kind, onconv f, const char* conv, const char* name = nullptr,
             bool stdonly = false)
{
  add(
      kind + "/" + (name ? name : conv),
      [f, conv](benchmark::State& state, const values& v) { f(state, v, conv); },
      stdonly);
}

void registerall()
{
  add("snprintf17g", snprintf17g);
  benchmark::RegisterBenchmark("cf", cf);
  for (const char* conv : {"f", "e", "g", "F", "E", "G", "lf", "le", "lg", "lF", "lE", "lG"})
    addconv("ndec", ndec, conv);
  addconv("trial", trial, "lf");
  for (const char* conv : {"c", "s", "hd", "hu", "d", "u", "ld", "lu"})
    addconv("vpr", vpr, conv, nullptr, true);
  for (const char* conv :
       {"f", "lf", "F", "lF", "e", "le", "E", "lE", "g", "lg", "G", "lG", "%.3lf", "%10.4le"})
    addconv("vpr", vpr, conv);
  addconv("vpr", vpr, "lf m", "lf_unit", true);
  add("to_chars/shortest", tochars);
  add("to_chars/general10", tocharsgeneral);
  add("to_chars/int", tocharsint, true);
#ifdef DISPLAY_BENCH_FMT
  add("fmt/{}", fmtplain);
  add("fmt/{:L}", fmtgrouped);
#endif
}

}  // namespace

int main(int argc, char** argv)
{
  bool asjson = false;
  for (int i = 1; i < argc; ++i)
    asjson = asjson || std::string(argv[i]) == "--benchmark_format=json";
  registerall();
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
