// SPDX-License-Identifier: MIT
#include "capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "caller.h"

std::string tempfile(const std::string& data)
{
  // The system's temporary directory, where Windows has no /tmp.
  std::string path = (std::filesystem::temp_directory_path() / "valueio-test-XXXXXX").string();
  int fd = mkstemp(path.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  for (std::size_t off = 0; off < data.size();) {
    auto n = write(fd, data.data() + off, static_cast<unsigned>(data.size() - off));
    if (n <= 0) throw std::runtime_error("write failed");
    off += static_cast<std::size_t>(n);
  }
  close(fd);
  return path;
}

std::string quote(const std::string& s)
{
  std::string q = "\"";
  // Unsigned, so that byte 0xe9 gives \xe9 and not a sign-extended \xffffffe9.
  for (unsigned char c : s) {
    if (c == '\n') {
      q += "\\n";
    } else if (c < 0x20 || c >= 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      q += hex;
    } else {
      q += static_cast<char>(c);
    }
  }
  return q + '"';
}

// On Windows the C runtime writes each line end of a text-mode stream as
// CR LF, and reads CR LF back as LF: so here too.  A text-mode read would
// also end at the first Ctrl-Z, which the output of a character (26
// through "c") can hold.
std::string slurp(const std::string& path)
{
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("cannot open " + path);
  std::string s;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
  std::fclose(f);
#ifdef _WIN32
  std::size_t to = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) s[to++] = s[i];
  s.resize(to);
#endif
  return s;
}

std::string capture(const std::string& input, const std::function<void()>& f)
{
  std::string in = tempfile(input);
  std::string out = tempfile("");
  if (!std::freopen(in.c_str(), "r", stdin)) throw std::runtime_error("freopen failed");
  // Text buffered earlier must leave before descriptor 1 changes, or it would land in the capture.
  std::fflush(stdout);
  int saved = dup(1);
  std::FILE* o = std::fopen(out.c_str(), "w");
  dup2(fileno(o), 1);
  std::string wrong = ascaller(f);
  // Flushed while descriptor 1 is still the file; later, f's buffered text would miss it.
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::fclose(o);
  std::string s = slurp(out);
  std::remove(in.c_str());
  std::remove(out.c_str());
  if (!wrong.empty()) ADD_FAILURE() << wrong;
  return s;
}
