// SPDX-License-Identifier: MIT
// Several threads printing and asking at once: every vpr text and every vin
// prompt whole, and every reply read by the call whose prompt it follows.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "capture.h"
#include "valueio/valueio.h"

namespace {

constexpr int times = 2000;

// Each thread's value, each written in several pieces by a vpr that did
// not hold the stream: a label, " = ", the text, a line end.
struct printer {
  const char* label;
  double d;
  std::int16_t i;
  const char* conv;
  const void* slot() const { return conv[0] == 'd' ? static_cast<const void*>(&i) : &d; }
};

const printer printers[] = {
    {"largest", DBL_MAX, 0, "lf\n"},  // 411 characters in one text
    {"third", 1.0 / 3, 0, "lf metre\n"},
    {"small", -4.5e-7, 0, "le\n"},
    {"count", 0, -12345, "d items\n"},
    {"bad", 0, 0, "x\n"},  // "cf ERROR" and "vpr ERROR", together
    {"", 1234567.25, 0, "lf\n"},
};

TEST(Threads, EveryTextIsWhole)
{
  std::vector<std::string> once;
  for (const printer& p : printers)
    once.push_back(capture("", [&] { valueio::vpr(p.label, p.slot(), p.conv); }));
  std::string out = capture("", [] {
    std::vector<std::thread> pool;
    for (const printer& p : printers)
      pool.emplace_back([&p] {
        for (int k = 0; k < times; ++k) valueio::vpr(p.label, p.slot(), p.conv);
      });
    for (std::thread& t : pool) t.join();
  });
  // Each text ends its line; "bad" has two lines.
  std::vector<int> seen(once.size());
  for (std::size_t at = 0; at < out.size();) {
    std::size_t which = 0;
    while (which < once.size() && out.compare(at, once[which].size(), once[which]) != 0) ++which;
    if (which == once.size()) {
      ADD_FAILURE() << "a broken text at byte " << at << ": " << quote(out.substr(at, 80));
      return;
    }
    ++seen[which];
    at += once[which].size();
  }
  for (std::size_t p = 0; p < once.size(); ++p) EXPECT_EQ(seen[p], times) << quote(once[p]);
}

// Askers in turn, and a printer whose texts may come only between prompts.
TEST(Threads, EveryPromptIsFollowedByItsOwnReply)
{
  constexpr int askers = 4, each = 500;
  std::string input;
  for (int k = 1; k <= askers * each; ++k) input += std::to_string(k) + "\n";
  std::vector<std::vector<std::int16_t>> got(askers);
  const std::string other = "other = 1,234,567.25\n";
  std::string out = capture(input, [&] {
    std::vector<std::thread> pool;
    for (int a = 0; a < askers; ++a)
      pool.emplace_back([a, &got] {
        std::string label = "asker " + std::to_string(a);
        for (int k = 0; k < each; ++k) {
          std::int16_t v = 0;
          valueio::vin(label.c_str(), &v, "d", -1, "");
          got[a].push_back(v);
        }
      });
    pool.emplace_back([] {
      double v = 1234567.25;
      for (int k = 0; k < times; ++k) valueio::vpr("other", &v, "lf\n");
    });
    for (std::thread& t : pool) t.join();
  });
  // The reply k went to the asker whose prompt came k-th.
  std::vector<int> owner(askers * each + 1, -1);
  for (int a = 0; a < askers; ++a)
    for (std::int16_t v : got[a]) {
      ASSERT_TRUE(v >= 1 && v <= askers * each && owner[v] < 0) << "reply " << v << " read again";
      owner[v] = a;
    }
  std::size_t at = 0;
  int others = 0;
  auto skip = [&] {
    for (; out.compare(at, other.size(), other) == 0; at += other.size()) ++others;
  };
  for (int k = 1; k <= askers * each; ++k) {
    skip();
    std::string prompt = "asker " + std::to_string(owner[k]) + " [-1] ? ";
    ASSERT_EQ(out.compare(at, prompt.size(), prompt), 0)
        << "prompt " << k << " is not " << quote(prompt) << ": " << quote(out.substr(at, 40));
    at += prompt.size();
  }
  skip();
  EXPECT_EQ(at, out.size()) << quote(out.substr(at, 40));
  EXPECT_EQ(others, times);
}

}  // namespace
