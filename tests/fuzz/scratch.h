// SPDX-License-Identifier: MIT
// A scratch directory of the fuzzer's own under the system's temporary
// directory, for the files that stand for standard input and output: made
// on first use, and removed with its files when the program ends.
#ifndef TESTS_FUZZ_SCRATCH_H
#define TESTS_FUZZ_SCRATCH_H

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class scratch {
 public:
  // The path of the file called name in the directory, "" when the
  // directory could not be made.
  static std::string file(const char* name)
  {
    static const scratch dir;
    return dir.path_.empty() ? std::string() : (dir.path_ / name).string();
  }

  // Holds bytes as the file at path, which it replaces; false when it
  // cannot be written.
  static bool write(const std::string& path, const void* bytes, std::size_t size)
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool whole = std::fwrite(bytes, 1, size, f) == size;
    return std::fclose(f) == 0 && whole;
  }

  scratch(const scratch&) = delete;
  scratch& operator=(const scratch&) = delete;

 private:
  // A name that no other program has taken: create_directory fails where
  // the directory is there already.
  scratch()
  {
    std::error_code e;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(e);
    if (e) return;
    std::random_device seed;
    std::mt19937_64 gen(seed());
    for (int tries = 0; tries < 100; ++tries) {
      std::filesystem::path p = tmp / ("valueio-fuzz-" + std::to_string(gen()));
      if (std::filesystem::create_directory(p, e)) {
        path_ = p;
        return;
      }
    }
  }
  ~scratch()
  {
    std::error_code e;
    if (!path_.empty()) std::filesystem::remove_all(path_, e);
  }

  std::filesystem::path path_;
};

#endif
