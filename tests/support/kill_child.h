#pragma once
// Test support for crash tests: starts a writer program on a file, waits (bounded) until its
// output shows it has reached the point the test cares about, lets it run a little longer,
// kills it with SIGKILL and returns everything it printed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace pim::testing {

/// `ready` (may be empty) says from the output so far whether the child may be killed yet.
inline std::string runAndKillChild(std::string program, const std::string& path,
                                   const std::function<bool(const std::string&)>& ready,
                                   std::chrono::microseconds delay) {
  int fds[2];
  EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  char* argv[] = {program.data(), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  EXPECT_EQ(spawned, 0) << "cannot start " << program;

  std::string output;
  char buffer[4096];
  if (spawned == 0 && ready) {
    pollfd readable{fds[0], POLLIN, 0};
    while (!ready(output) && poll(&readable, 1, 20000) == 1) {
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      output.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_TRUE(ready(output)) << "the child never got there";
  }
  std::this_thread::sleep_for(delay);
  int status = 0;
  if (spawned == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own, status " << status;
  return output;
}

}  // namespace pim::testing
