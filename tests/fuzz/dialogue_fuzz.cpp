// SPDX-License-Identifier: MIT
// Fuzzes the whole dialogue in process on arbitrary input bytes: it must
// end (bounded input ends it), print at most one volume line, exactly one
// when it succeeds, and give the status 0 or 1.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ungula/dialogue.h"

namespace {

std::string contents(std::FILE* f)
{
  std::string s;
  char buf[4096];
  std::rewind(f);
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
  return s;
}

std::size_t count(const std::string& s, const char* what)
{
  std::size_t n = 0;
  for (std::size_t i = s.find(what); i != std::string::npos; i = s.find(what, i + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static char inpath[] = "/tmp/dialogue-fuzz-in-XXXXXX";
  static char outpath[] = "/tmp/dialogue-fuzz-out-XXXXXX";
  static int in = mkstemp(inpath);
  static int out = mkstemp(outpath);
  if (in < 0 || out < 0) return 0;
  if (ftruncate(in, 0) != 0 || pwrite(in, data, size, 0) < 0) return 0;
  if (!std::freopen(inpath, "r", stdin) || !std::freopen(outpath, "w+", stdout)) return 0;
  int status = dialogue();
  (void)std::fflush(stdout);
  std::string text = contents(stdout);
  std::size_t volumes = count(text, "\nVolume of ungula = ");
  if (status != 0 && status != 1) std::abort();
  if (volumes > 1 || (status == 0 && volumes != 1)) std::abort();
  return 0;
}
