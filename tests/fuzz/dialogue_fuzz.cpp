// SPDX-License-Identifier: MIT
// Fuzzes the whole dialogue in process on arbitrary input bytes: it must
// end (bounded input ends it), print at most one volume line, exactly one
// when it succeeds, and give the status 0 or 1.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "scratch.h"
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
  static const std::string inpath = scratch::file("in");
  static const std::string outpath = scratch::file("out");
  if (inpath.empty() || !scratch::write(inpath, data, size)) return 0;
  if (!std::freopen(inpath.c_str(), "r", stdin) || !std::freopen(outpath.c_str(), "w+", stdout))
    return 0;
  int status = dialogue();
  (void)std::fflush(stdout);
  std::string text = contents(stdout);
  std::size_t volumes = count(text, "\nVolume of ungula = ");
  if (status != 0 && status != 1) std::abort();
  if (volumes > 1 || (status == 0 && volumes != 1)) std::abort();
  return 0;
}
