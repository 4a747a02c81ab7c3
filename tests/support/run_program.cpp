/*
 * Runs a program as a child process, gathers its standard output and error through two pipes, and
 * reports how it ended. The display-free variant only filters the environment and hands over to
 * the general one. That one forks, drains both pipes together so that neither can fill up and
 * stall the child, may send one signal on the way, and reaps the child last.
 */
#include "tests/support/run_program.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string_view>
#include <utility>

extern char** environ;

namespace {

// The "=" in each name makes the prefix match the whole variable name, so DISPLAY_X=1 is kept.
bool IsDisplayVariable(std::string_view entry) {
  for (std::string_view name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}) {
    if (entry.starts_with(name)) return true;
  }
  return false;
}

}  // namespace

ProgramRun RunWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                             std::uint64_t addressSpace, int interruptAfterMs, int interruptSignal) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (!IsDisplayVariable(*e)) env.emplace_back(*e);
  }
  return RunProgram(program, args, std::move(env), addressSpace, interruptAfterMs, interruptSignal);
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      std::vector<std::string> env, std::uint64_t addressSpace,
                      int interruptAfterMs, int interruptSignal) {
  // The arrays borrow the strings' storage, which stays alive through the exec; execve needs a
  // null pointer at the end of each.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2], err[2];
  ProgramRun run;
  if (::pipe(out) != 0 || ::pipe(err) != 0) return run;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::close(out[0]);
    ::close(err[0]);
    // Set after the fork, so the limit binds the child alone; 0 leaves it as inherited.
    if (addressSpace != 0) {
      const rlimit limit{addressSpace, addressSpace};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  std::array<pollfd, 2> fds{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  const auto started = std::chrono::steady_clock::now();
  bool interrupted = interruptAfterMs <= 0;
  while (open > 0) {
    // -1 blocks until a pipe stirs. With a signal due at 500 ms and 120 elapsed, the wait is 380.
    int wait = -1;
    if (!interrupted) {
      const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - started);
      if (elapsed.count() >= interruptAfterMs) {
        ::kill(child, interruptSignal);
        interrupted = true;
      } else {
        wait = static_cast<int>(interruptAfterMs - elapsed.count());
      }
    }
    if (::poll(fds.data(), fds.size(), wait) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t k = 0; k < fds.size(); ++k) {
      // A hang-up may come without POLLIN, so any event leads to a read, which then returns 0.
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[k]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(fds[k].fd);
        // poll skips negative descriptors.
        fds[k].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child) {
    // Death by a signal follows the shell's convention: SIGTERM, 15, gives 143.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return run;
}
