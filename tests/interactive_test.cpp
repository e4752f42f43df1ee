// SPDX-License-Identifier: MIT
// The program driven as a user or a front end drives it: each reply is sent
// only once its prompt has been seen, on a pseudo-terminal and through pipes.
#include <gtest/gtest.h>
#include <unistd.h>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "run.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace {

constexpr int patience_ms = 10000;

std::string unix_newlines(std::string s)
{
  for (std::size_t i; (i = s.find("\r\n")) != std::string::npos;) s.erase(i, 1);
  return s;
}

// Reads from fd into *seen until it holds `text` past `from`, line ends
// taken as "\n"; false when the program falls silent or ends first (a
// prompt that never shows).
// Windows has no poll of a pipe: there a silent program leaves the read
// waiting, until ctest's timeout ends the test.
bool await(int fd, std::string* seen, std::size_t from, const std::string& text)
{
  while (unix_newlines(*seen).find(text, from) == std::string::npos) {
#ifndef _WIN32
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, patience_ms) <= 0) return false;
#endif
    char buf[512];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen->append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

// Everything fd gives until its end (EIO on a pseudo-terminal's master).
void drain(int fd, std::string* seen)
{
  char buf[512];
  for (;;) {
#ifndef _WIN32
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, patience_ms) <= 0) return;
#endif
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    seen->append(buf, static_cast<std::size_t>(n));
  }
}

#ifndef _WIN32
int status(pid_t pid)
{
  int ws = 0;
  if (waitpid(pid, &ws, 0) != pid) return -1;
  return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
}

// Starts the program on a new pseudo-terminal, as the leader of a new
// session whose controlling terminal that is; *master gets the terminal's
// other end.  Spawned rather than forked: under qemu-i386 a forked child
// never runs.  Where the system gives no pseudo-terminal (a build chroot
// without /dev/pts), *why says so and the result is -1.
pid_t onterminal(int* master, std::string* why)
{
  int slave;
  char name[256];
  if (openpty(master, &slave, nullptr, nullptr, nullptr) != 0) {
    *why = std::string("openpty: ") + std::strerror(errno);
    return -1;
  }
  if (int e = ttyname_r(slave, name, sizeof name); e != 0) {
    *why = std::string("ttyname_r: ") + std::strerror(e);
    close(*master);
    close(slave);
    return -1;
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The child holds the terminal from the start, through the descriptors
  // it inherits, so that closing ours below never leaves it without one
  // (the master would then read as hung up).  Opened by name after setsid,
  // it becomes the session's controlling terminal.
  posix_spawn_file_actions_adddup2(&fa, slave, 1);
  posix_spawn_file_actions_adddup2(&fa, slave, 2);
  posix_spawn_file_actions_addclose(&fa, *master);
  posix_spawn_file_actions_addclose(&fa, slave);
  posix_spawn_file_actions_addopen(&fa, 0, name, O_RDWR, 0);
  pid_t pid;
  int rc = posix_spawnp(&pid, command()[0], &fa, &attr, command(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  close(slave);
  if (rc != 0) {
    close(*master);
    return -1;
  }
  return pid;
}

#endif

using dialogue = std::vector<std::pair<std::string, std::string>>;  // prompt, reply

// A user at a terminal: the terminal echoes each reply and its Enter.
TEST(Terminal, TranscriptsAsTheUserSeesThem)
{
#ifdef _WIN32
  GTEST_SKIP() << "no pseudo-terminals on Windows";
#else
  struct {
    dialogue steps;
    std::string transcript;
  } cases[] = {
      {{{"Cylinder diameter [2] ? ", ""},
        {"Height of ungula [10] ? ", ""},
        {"Sagitta of ungula base [1] ? ", ""}},
       "\nCOMPUTE VOLUME OF AN UNGULA\n\n"
       "Cylinder diameter [2] ? \n"
       "Height of ungula [10] ? \n"
       "Sagitta of ungula base [1] ? \n"
       "\n"
       "Volume of ungula = 6.6667\n"},
      {{{"Cylinder diameter [2] ? ", ""},
        {"Height of ungula [10] ? ", ""},
        {"Sagitta of ungula base [1] ? ", "5"},
        {"required\nSagitta of ungula base [1] ? ", ""}},
       "\nCOMPUTE VOLUME OF AN UNGULA\n\n"
       "Cylinder diameter [2] ? \n"
       "Height of ungula [10] ? \n"
       "Sagitta of ungula base [1] ? 5\n"
       "\a\n"
       "0 < sagitta <= diameter of cylinder is required\n"
       "Sagitta of ungula base [1] ? \n"
       "\n"
       "Volume of ungula = 6.6667\n"},
  };
  for (const auto& c : cases) {
    int master;
    std::string why;
    pid_t pid = onterminal(&master, &why);
    if (pid < 0 && !why.empty())
      GTEST_SKIP() << "no pseudo-terminal on this system (" << why << ")";
    ASSERT_GE(pid, 0);
    std::string seen;
    for (const auto& [prompt, reply] : c.steps) {
      std::size_t from = unix_newlines(seen).size();
      EXPECT_TRUE(await(master, &seen, from, prompt)) << "no prompt " << prompt << " in " << seen;
      std::string line = reply + "\n";
      ASSERT_EQ(write(master, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    drain(master, &seen);
    close(master);
    EXPECT_EQ(unix_newlines(seen), c.transcript);
    EXPECT_EQ(status(pid), 0);
  }
#endif
}

// A front end on pipes sees each prompt before it answers: a prompt left in
// a buffer would keep both sides waiting.  It sees only what the program
// writes, never its own replies.
TEST(Pipes, EachPromptArrivesBeforeItsReply)
{
  piped p = runpiped();

  dialogue steps = {{"Cylinder diameter [2] ? ", "4"},
                    {"Height of ungula [10] ? ", "3"},
                    {"Sagitta of ungula base [1] ? ", "9"},
                    {"required\nSagitta of ungula base [1] ? ", "1"}};
  std::string seen;
  for (const auto& [prompt, reply] : steps) {
    std::size_t from = unix_newlines(seen).size();
    ASSERT_TRUE(await(p.out, &seen, from, prompt)) << "no prompt " << prompt << " in " << seen;
    std::string line = reply + "\n";
    ASSERT_EQ(write(p.in, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }
  close(p.in);
  drain(p.out, &seen);
  close(p.out);
#ifdef _WIN32
  // A pipe on Windows carries each line end of a text-mode stream as CR LF.
  seen = unix_newlines(seen);
#endif
  EXPECT_EQ(seen,
            "\nCOMPUTE VOLUME OF AN UNGULA\n\n"
            "Cylinder diameter [2] ? "
            "Height of ungula [10] ? "
            "Sagitta of ungula base [1] ? "
            "\a\n0 < sagitta <= diameter of cylinder is required\n"
            "Sagitta of ungula base [1] ? "
            "\nVolume of ungula = 3.0221\n");
  EXPECT_EQ(p.status(), 0);
}

}  // namespace
