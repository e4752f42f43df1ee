// SPDX-License-Identifier: MIT
// Runs a fuzzer's entry point on saved inputs, so that its corpus runs as
// an ordinary test under any compiler.
#include <dirent.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool replay(const std::string& path)
{
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<std::uint8_t> data;
  std::uint8_t buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
    data.insert(data.end(), buf, buf + n);
  (void)std::fclose(f);
  LLVMFuzzerTestOneInput(data.data(), data.size());
  return true;
}

}  // namespace

int main(int argc, char** argv)
{
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    DIR* d = opendir(argv[i]);
    if (!d) {
      if (!replay(argv[i])) {
        (void)std::fprintf(stderr, "replay: cannot read %s\n", argv[i]);
        return 1;
      }
      ++files;
      continue;
    }
    for (;;) {
      errno = 0;
      dirent* e = readdir(d);
      if (!e) break;
      if (e->d_name[0] == '.') continue;
      if (!replay(std::string(argv[i]) + "/" + e->d_name)) {
        (void)std::fprintf(stderr, "replay: cannot read %s/%s\n", argv[i], e->d_name);
        closedir(d);
        return 1;
      }
      ++files;
    }
    // The end of the directory leaves errno alone; a failed read sets it.
    if (errno != 0) {
      (void)std::fprintf(stderr, "replay: cannot list %s: %s\n", argv[i], std::strerror(errno));
      closedir(d);
      return 1;
    }
    closedir(d);
  }
  (void)std::fprintf(stderr, "replay: %d inputs\n", files);
  return files > 0 ? 0 : 1;
}
