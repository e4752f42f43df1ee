// SPDX-License-Identifier: MIT
// Prints valueio/twopowers.cpp: 2^(32j) for j = 0 to 30, each as base-10^9
// limbs, least significant first, one row after another.  2^960 is the
// highest such power below a double's largest binary exponent, 2^971 for
// a 53-bit significand.  Plain integer arithmetic, the same everywhere:
//   mktwopowers > valueio/twopowers.cpp
#include <cstdint>
#include <cstdio>
#include <vector>

int main()
{
  constexpr int rows = 31;
  constexpr std::uint32_t base = 1000000000;
  std::vector<std::uint32_t> p{1};
  std::vector<std::vector<std::uint32_t>> all;
  for (int j = 0; j < rows; ++j) {
    all.push_back(p);
    // Times 2^32, a limb at a time: each product stays below 2^62.
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : p) {
      std::uint64_t x = (std::uint64_t{limb} << 32) + carry;
      limb = static_cast<std::uint32_t>(x % base);
      carry = x / base;
    }
    for (; carry; carry /= base) p.push_back(static_cast<std::uint32_t>(carry % base));
  }
  std::puts("// SPDX-License-Identifier: MIT");
  std::puts("// Made by valueio/mktwopowers.cpp; do not edit.");
  std::puts("// clang-format off");
  std::puts("#include \"valueio/whole.h\"");
  std::puts("");
  std::puts("namespace valueio {");
  std::puts("");
  std::size_t total = 0;
  for (const auto& row : all) total += row.size();
  std::printf("const std::uint32_t twopowers[%zu] = {\n", total);
  for (int j = 0; j < rows; ++j) {
    std::printf("    // 2^%d\n", 32 * j);
    const auto& row = all[static_cast<std::size_t>(j)];
    for (std::size_t i = 0; i < row.size(); ++i)
      std::printf(
          "%s%u,%s", i % 6 ? " " : "    ", row[i], i % 6 == 5 || i + 1 == row.size() ? "\n" : "");
  }
  std::puts("};");
  std::puts("");
  std::printf("const twopowerrow twopowerrows[%d] = {\n", rows);
  std::size_t at = 0;
  for (int j = 0; j < rows; ++j) {
    auto n = all[static_cast<std::size_t>(j)].size();
    std::printf("    {%zu, %zu},  // 2^%d\n", at, n, 32 * j);
    at += n;
  }
  std::puts("};");
  std::puts("");
  std::puts("}  // namespace valueio");
}
