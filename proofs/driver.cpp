// SPDX-License-Identifier: MIT
// The library's integer steps on inputs that the proofs' models are held
// to, and the constants the proofs read: one command a line on standard
// input, one answer a line on standard output (proofs/lib.py).
//
//   consts                  the band, tolm, maxtried, the gap table
//   tenpowers               the rows of the engineering form's table
//   decade U                decade() of the positive value with bits U
//   round64 HI LO           round64() of HI * 2^64 + LO: digits, bits dropped
//   ninefast N BE           ninefast() of N * 2^BE: its text, or "-"
//   nine|wide|mid M E       ninedecimals() ... of M * 2^E: ok n r
//   fewest LO HI K0 FIRST   fewest()
//   short M E SINGLE C      shortfraction(): ok n known r k x
//   through KF X E10 R      throughfixed(): ok k n r
//   signine|sigwide M E E10 significantnine() ...: ok n known r k x
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "proofs/peek.h"
#include "valueio/bitsdec.h"
#include "valueio/ndec.h"
#include "valueio/tenpowers.h"

namespace {

using u64 = std::uint64_t;

void counted(bool ok, int n, const valueio::fixedr& got)
{
  std::printf("%d %d %d %" PRIu64 " %d %d\n",
              ok,
              ok ? n : 0,
              ok && got.known,
              ok && got.known ? got.r : 0,
              ok ? got.k : 0,
              ok && got.placed ? got.x : 0);
}

bool answer(const char* cmd)
{
  if (!std::strcmp(cmd, "consts")) {
    std::printf("band %" PRIu64 " tolm %" PRIu64 " maxtried %d lowestgap %d gaps",
                valueio::ninedecimalsband,
                peek::tolm(),
                peek::maxtried(),
                peek::lowestgap());
    for (int p = 0; p < 10; ++p) std::printf(" %d", peek::gapsof(p));
    std::printf("\n");
    return true;
  }
  if (!std::strcmp(cmd, "tenpowers")) {
    std::printf("%d %d\n", valueio::tenlowest, valueio::tenhighest);
    for (const valueio::tenpower& p : valueio::tenpowers) {
      u64 at;
      std::memcpy(&at, &p.at, sizeof at);
      std::printf("%" PRIu64 " %" PRIu64 " %d\n", at, p.m, p.e);
    }
    return true;
  }
  u64 a = 0, b = 0, c = 0, d = 0;
  if (!std::strcmp(cmd, "decade")) {
    if (std::scanf("%" SCNu64, &a) != 1) return false;
    std::printf("%d\n", peek::decade(a));
    return true;
  }
  if (!std::strcmp(cmd, "round64")) {
    if (std::scanf("%" SCNu64 " %" SCNu64, &a, &b) != 2) return false;
    int e = 0;
    u64 r = peek::round64(a, b, &e);
    std::printf("%" PRIu64 " %d\n", r, e);
    return true;
  }
  int ia, ib;
  if (!std::strcmp(cmd, "ninefast")) {
    if (std::scanf("%" SCNu64 " %d", &a, &ia) != 2) return false;
    char out[32];
    std::size_t len = valueio::ninefast(out, false, a, ia);
    if (len == 0) out[len++] = '-';
    std::printf("%.*s\n", static_cast<int>(len), out);
    return true;
  }
  int n = 0;
  valueio::fixedr got;
  if (!std::strcmp(cmd, "nine") || !std::strcmp(cmd, "wide") || !std::strcmp(cmd, "mid")) {
    if (std::scanf("%" SCNu64 " %d", &a, &ia) != 2) return false;
    valueio::binary v{a, ia};
    bool ok = cmd[0] == 'n'   ? valueio::ninedecimals(v, &n, &got)
              : cmd[0] == 'w' ? valueio::widedecimals(v, &n, &got)
                              : valueio::middecimals(v, &n, &got);
    counted(ok, n, got);
    return true;
  }
  if (!std::strcmp(cmd, "fewest")) {
    if (std::scanf("%" SCNu64 " %" SCNu64 " %d %d", &a, &b, &ia, &ib) != 4) return false;
    std::printf("%d\n", valueio::fewest(a, b, ia, ib));
    return true;
  }
  if (!std::strcmp(cmd, "short")) {
    char letter;
    if (std::scanf("%" SCNu64 " %d %" SCNu64 " %c", &a, &ia, &c, &letter) != 4) return false;
    bool ok = valueio::shortfraction(valueio::binary{a, ia}, c != 0, letter, &n, &got);
    counted(ok, n, got);
    return true;
  }
  if (!std::strcmp(cmd, "through")) {
    if (std::scanf("%d %d %" SCNu64 " %" SCNu64, &ia, &ib, &c, &d) != 4) return false;
    int k = 0;
    bool ok = peek::throughfixed(ia, ib, c != 0, &d, &k, &n);
    std::printf("%d %d %d %" PRIu64 "\n", ok, ok ? k : 0, ok ? n : 0, ok ? d : 0);
    return true;
  }
  if (!std::strcmp(cmd, "signine") || !std::strcmp(cmd, "sigwide")) {
    if (std::scanf("%" SCNu64 " %d %" SCNu64, &a, &ia, &c) != 3) return false;
    bool ok = cmd[3] == 'n' ? peek::significantnine(a, ia, c != 0, &n, &got)
                            : peek::significantwide(a, ia, c != 0, &n, &got);
    counted(ok, n, got);
    return true;
  }
  return false;
}

}  // namespace

int main()
{
  char cmd[16];
  while (std::scanf("%15s", cmd) == 1) {
    if (!answer(cmd)) {
      std::fprintf(stderr, "driver: cannot read the command %s\n", cmd);
      return 1;
    }
  }
  return 0;
}
