/*
 * Forks a program with its output on a pipe, passes that output on until end of file, then reaps
 * the child and takes its times from wait4's usage.
 */
#include "bench/child_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "console/testing/pty_process.h"

namespace bench {

std::optional<child_times> run_child(const std::vector<std::string>& argv, int input,
                                     const std::function<void(std::string_view)>& take) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  // Copies that must outlive the exec, as the pointer arrays point into them; made before the
  // fork, so the child only makes system calls.
  std::vector<std::string> args = argv;
  std::vector<std::string> environment = {"LANG=C.UTF-8"};
  const std::vector<char*> arg_pointers = console::testing::exec_pointers(args);
  const std::vector<char*> env_pointers = console::testing::exec_pointers(environment);
  child_times times;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The file offset is shared across the fork, so an earlier run may have left it at the end.
    if (input >= 0) {
      ::lseek(input, 0, SEEK_SET);
      ::dup2(input, STDIN_FILENO);
    }
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::execve(arg_pointers[0], arg_pointers.data(), env_pointers.data());
    ::_exit(127);
  }
  ::close(out[1]);
  // Reading to the end before waiting keeps a child with much output from blocking on a full pipe.
  char buffer[1 << 16];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    if (!times.first_output_ms)
      times.first_output_ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    take(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  // A failed exec shows up here as status 127; `take` may already have had output from a run that
  // failed.
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  // The microseconds need no carry: 0.9 s user and 0.3 s system add up to 1200000 / 1e6 = 1.2 s.
  times.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  times.peak_resident_kib = usage.ru_maxrss;
  return times;
}

}  // namespace bench
