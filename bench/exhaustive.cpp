// SPDX-License-Identifier: MIT
// The computed decimals against the trial loop that defines them, for every
// float through all six letters and for a count of random doubles:
//
//   exhaustive floats [FIRST LAST [LETTERS]]  float bit patterns FIRST to
//                                             LAST, through each of LETTERS
//                                             (default fegFEG)
//   exhaustive doubles [COUNT [SEED]]         COUNT random doubles (default
//                                             10^9), the six letters in turn
//
// Runs on every core; prints the differences found (at most 20) and a
// summary line.  Not part of the test suite: the whole float range takes
// hours.
#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../tests/ndec_reference.h"
#include "valueio/valueio.h"

namespace {

constexpr char letters[] = "fegFEG";
const char* const floatconv[] = {"f", "e", "g", "F", "E", "G"};
const char* const doubleconv[] = {"lf", "le", "lg", "lF", "lE", "lG"};

std::atomic<std::uint64_t> differences{0};
std::mutex printing;

void differ(const char* what, std::uint64_t bits, const char* conv, int got, int want)
{
  if (differences++ >= 20) return;
  std::lock_guard<std::mutex> lock(printing);
  std::printf("%s %#" PRIx64 " through %s: %d, not %d\n", what, bits, conv, got, want);
  std::fflush(stdout);
}

std::string chosen = letters;

void floats(std::uint64_t first, std::uint64_t last, unsigned step, unsigned offset)
{
  for (std::uint64_t u = first + offset; u <= last; u += step) {
    auto bits = static_cast<std::uint32_t>(u);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    for (int l = 0; l < 6; ++l) {
      if (chosen.find(letters[l]) == std::string::npos) continue;
      int got = valueio::ndec(&f, floatconv[l]), want = ndecref(f, true, letters[l]);
      if (got != want) differ("float", bits, floatconv[l], got, want);
    }
  }
}

void doubles(std::uint64_t count, std::uint64_t seed)
{
  std::mt19937_64 gen(seed);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t bits = gen();
    // Half of them random bit patterns, half of moderate size, where the
    // decimals vary most.
    double d;
    if (i & 1) {
      std::memcpy(&d, &bits, sizeof d);
    } else {
      d = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(gen() % 140) - 110);
      std::memcpy(&bits, &d, sizeof d);
    }
    // Each letter takes both kinds in turn.
    int l = static_cast<int>(i / 2 % 6);
    int got = valueio::ndec(&d, doubleconv[l]), want = ndecref(d, false, letters[l]);
    if (got != want) differ("double", bits, doubleconv[l], got, want);
  }
}

}  // namespace

int main(int argc, char** argv)
{
  unsigned cores = std::thread::hardware_concurrency();
  if (cores == 0) cores = 1;
  std::vector<std::thread> threads;
  std::string what = argc > 1 ? argv[1] : "";
  if (what == "floats") {
    std::uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 0;
    std::uint64_t last = argc > 3 ? std::strtoull(argv[3], nullptr, 0) : 0xffffffffu;
    if (argc > 4) chosen = argv[4];
    for (unsigned t = 0; t < cores; ++t) threads.emplace_back(floats, first, last, cores, t);
    for (auto& t : threads) t.join();
    std::printf("floats %#" PRIx64 " to %#" PRIx64 " through %s: %" PRIu64 " differences\n",
                first,
                last,
                chosen.c_str(),
                differences.load());
  } else if (what == "doubles") {
    std::uint64_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 1000000000u;
    std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 0) : 20261222;
    for (unsigned t = 0; t < cores; ++t)
      threads.emplace_back(doubles, count / cores + (t < count % cores), seed + t);
    for (auto& t : threads) t.join();
    std::printf("%" PRIu64 " doubles, the six letters in turn: %" PRIu64 " differences\n",
                count,
                differences.load());
  } else {
    std::fprintf(stderr,
                 "usage: exhaustive floats [FIRST LAST [LETTERS]] | doubles [COUNT [SEED]]\n");
    return 2;
  }
  return differences ? 1 : 0;
}
