// SPDX-License-Identifier: MIT
#include "run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "capture.h"

extern char** environ;

char* const* command()
{
  // The emulator's words, none on the build machine, then the program.
  static const char* const argv[] = {UNGULA_EMULATOR UNGULA_PROGRAM, nullptr};
  return const_cast<char* const*>(argv);
}

namespace {

// Starts the program with the standard input that fa sets up, its output
// to `to` and its error to a file; feed writes to fd (-1: nothing to feed)
// before the program is waited for.  theirs, the program's end of the pipe
// (-1: none), is closed here once the program has it, so that feeding a
// program that has gone fails instead of blocking.
outcome launch(posix_spawn_file_actions_t* fa, sink to, int fd, int theirs,
               const std::function<void(int)>& feed)
{
  std::string out = tempfile(""), err = tempfile("");
  int broken[2] = {-1, -1};
  switch (to) {
  case sink::file: posix_spawn_file_actions_addopen(fa, 1, out.c_str(), O_WRONLY, 0); break;
  case sink::devfull: posix_spawn_file_actions_addopen(fa, 1, "/dev/full", O_WRONLY, 0); break;
  case sink::devnull: posix_spawn_file_actions_addopen(fa, 1, "/dev/null", O_WRONLY, 0); break;
  case sink::closed: posix_spawn_file_actions_addclose(fa, 1); break;
  case sink::merged: posix_spawn_file_actions_addopen(fa, 1, out.c_str(), O_WRONLY, 0); break;
  case sink::brokenpipe:
  case sink::sigpipe:
    // No reader at all, from the start: the reading end goes at once.
    if (pipe(broken) != 0) throw std::runtime_error("pipe failed");
    close(broken[0]);
    broken[0] = -1;
    // The program inherits the disposition.
    signal(SIGPIPE, to == sink::sigpipe ? SIG_DFL : SIG_IGN);
    posix_spawn_file_actions_adddup2(fa, broken[1], 1);
    posix_spawn_file_actions_addclose(fa, broken[1]);
    break;
  case sink::given: break;
  }
  if (to == sink::merged)
    posix_spawn_file_actions_adddup2(fa, 1, 2);
  else
    posix_spawn_file_actions_addopen(fa, 2, err.c_str(), O_WRONLY, 0);
  pid_t pid;
  int rc = posix_spawnp(&pid, command()[0], fa, nullptr, command(), environ);
  posix_spawn_file_actions_destroy(fa);
  if (broken[1] >= 0) close(broken[1]);
  if (theirs >= 0) close(theirs);
  if (rc != 0) throw std::runtime_error("cannot start the program");
  if (fd >= 0) {
    feed(fd);
    close(fd);
  }
  int ws = 0;
  rusage ru{};
  if (wait4(pid, &ws, 0, &ru) != pid) throw std::runtime_error("wait failed");
  outcome o{
      slurp(out), slurp(err), WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws), ru.ru_maxrss};
  std::remove(out.c_str());
  std::remove(err.c_str());
  return o;
}

// Standard input from a pipe: the program reads p[0], the test writes
// p[1].  fa is initialised here.
void inpipe(posix_spawn_file_actions_t* fa, int p[2], bool nonblocking)
{
  if (pipe(p) != 0 || (nonblocking && fcntl(p[0], F_SETFL, O_NONBLOCK) != 0))
    throw std::runtime_error("pipe failed");
  // A program that stops reading must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  posix_spawn_file_actions_init(fa);
  posix_spawn_file_actions_adddup2(fa, p[0], 0);
  posix_spawn_file_actions_addclose(fa, p[0]);
  posix_spawn_file_actions_addclose(fa, p[1]);
}

}  // namespace

outcome run(const std::string& input, sink to)
{
  std::string in = tempfile(input);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  outcome o = launch(&fa, to, -1, -1, nullptr);
  std::remove(in.c_str());
  return o;
}

outcome runfrom(const char* path, sink to)
{
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (path)
    posix_spawn_file_actions_addopen(&fa, 0, path, O_RDONLY, 0);
  else
    posix_spawn_file_actions_addclose(&fa, 0);
  return launch(&fa, to, -1, -1, nullptr);
}

outcome runfed(const std::function<void(int)>& feed, sink to)
{
  int p[2];
  posix_spawn_file_actions_t fa;
  inpipe(&fa, p, false);
  return launch(&fa, to, p[1], p[0], feed);
}

piped runpiped()
{
  int in[2], out[2];
  if (pipe(in) != 0) throw std::runtime_error("pipe failed");
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, in[1]);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  pid_t pid;
  int rc = posix_spawnp(&pid, command()[0], &fa, nullptr, command(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  if (rc != 0) throw std::runtime_error("cannot start the program");
  return {in[1], out[0], [pid] {
            int ws = 0;
            if (waitpid(pid, &ws, 0) != pid) return -1;
            return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
          }};
}

namespace {

void writeall(int fd, const std::string& s)
{
  for (std::size_t off = 0; off < s.size();) {
    ssize_t n = write(fd, s.data() + off, s.size() - off);
    if (n <= 0) return;  // the program has gone
    off += static_cast<std::size_t>(n);
  }
}

// Waits, for at most ten seconds, until the pipe at fd holds n bytes.
void awaitfull(int fd, int n)
{
  for (int waited = 0; waited < 10000; ++waited) {
    int held = 0;
    if (ioctl(fd, FIONREAD, &held) != 0 || held >= n) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Everything fd gives until its end, up to limit bytes: then fd is closed
// early, and the program's next write fails.
std::string drain(int fd, std::size_t limit)
{
  std::string s;
  char buf[4096];
  for (ssize_t n; s.size() < limit && (n = read(fd, buf, sizeof buf)) > 0;)
    s.append(buf, static_cast<std::size_t>(n));
  close(fd);
  return s;
}

}  // namespace

outcome runstarved(const std::string& first, sink to, const std::string& before,
                   const std::string& later)
{
  int in[2];
  posix_spawn_file_actions_t fa;
  inpipe(&fa, in, true);
  writeall(in[1], first);
  if (to != sink::file) {
    outcome o = launch(&fa, to, -1, in[0], nullptr);
    close(in[1]);
    return o;
  }
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  std::size_t filler = 0;
  int room = 0;
  if (!later.empty()) {
    room = fcntl(out[1], F_SETPIPE_SZ, 4096);
    if (room < 0 || static_cast<std::size_t>(room) < before.size())
      throw std::runtime_error("cannot size the pipe");
    filler = static_cast<std::size_t>(room) - before.size();
    writeall(out[1], std::string(filler, '.'));
  }
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addclose(&fa, out[1]);
  std::string text;
  outcome o = launch(&fa, sink::given, in[1], in[0], [&](int fd) {
    close(out[1]);
    if (!later.empty()) {
      // The program's failed read comes right after `before` fills the
      // pipe, its next write soon after: that one waits until the test
      // reads.  The reply is there before the program can read again.
      awaitfull(out[0], room);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      writeall(fd, later);
    }
    text = drain(out[0], filler + (1u << 20));
  });
  o.out = text.substr(std::min(filler, text.size()));
  return o;
}
