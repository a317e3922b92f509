#pragma once
// A program on the slave side of a new pseudo-terminal, seen from the master
// side: the one way the end-to-end tests and the benchmark start a program on
// a terminal. What it writes is read back with nothing in between, so that
// timings measure the program and not the harness. No GoogleTest: a failure
// to start is told by started() and failure().

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/signals.h"

namespace console::testing {

// "NAME=value" entries as execve takes them: `defaults`, then `entries` on
// top of them, where "NAME=value" sets a variable and a bare "NAME" removes it.
std::vector<std::string> environment_from(std::map<std::string, std::string> defaults,
                                          const std::vector<std::string>& entries);

// Pointers to `strings` and a null after the last, as execve takes them;
// valid while `strings` lives unchanged.
std::vector<char*> exec_pointers(std::vector<std::string>& strings);

struct exit_result {
  bool exited = false;  // ended by exit(); otherwise killed by `signal`
  int status = 0;
  int signal = 0;
};

// How the program is started.
struct pty_start {
  std::vector<std::string> argv;         // argv[0] is a path
  std::vector<std::string> environment;  // exactly these "NAME=value" entries
  int columns = 80;
  int rows = 25;
  // Run the program as the foreground job of a stand-in shell that leads the
  // session, instead of as the session leader itself. Then a SIGTSTP really
  // stops it (a session leader's process group is orphaned, where stops are
  // discarded), and a hangup reaches only the stand-in, which ignores it, so
  // the program sees the end of its input. The program's exit status or
  // signal is passed on as if there were no stand-in.
  bool as_job = false;
};

class pty_process {
 public:
  // Starts the program on a new pseudo-terminal with the slave as its
  // controlling terminal, every signal at its default action.
  explicit pty_process(const pty_start& start);
  ~pty_process();  // kills the program if it still runs

  pty_process(const pty_process&) = delete;
  pty_process& operator=(const pty_process&) = delete;

  // Whether the program was started; if not, failure() says why.
  bool started() const { return program_ > 0; }
  const std::string& failure() const { return failure_; }
  // The moment just before the fork.
  std::chrono::steady_clock::time_point started_at() const { return started_at_; }
  // The program (under a stand-in shell, the job, not the shell).
  pid_t pid() const { return program_; }
  // The master side; -1 after hang_up().
  int master() const { return master_.get(); }

  // Writes what the program's input takes of `bytes` now, without waiting;
  // returns how many went in.
  std::size_t write_some(std::string_view bytes);
  // How send() waits while the program's input is full.
  struct send_wait {
    // Give up when this passes; empty: wait as long as it takes.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // Called in place of a short wait for room, as a caller that must read
    // the program's output meanwhile needs (the program may be waiting to
    // write before it reads again); it should return within about 100 ms.
    std::function<void()> meanwhile;
  };
  // Writes all of `bytes`, waiting for room as `wait` says. Returns how many
  // went in: all of them, or fewer if the terminal is gone, a write failed
  // otherwise than for want of room, or the deadline passed (errno then
  // tells what the last write met).
  std::size_t send(std::string_view bytes, const send_wait& wait = {});

  // Appends to `out` what the program wrote, waiting up to `wait` for the
  // first byte (no wait below a millisecond). Returns the number of bytes
  // read; 0 after a timeout, and -1 once nothing more can come (the slave
  // side closed, or the master hung up).
  long read_some(std::string& out, std::chrono::microseconds wait);
  // Reads until `out` has grown by exactly `count` bytes, within `limit`.
  bool read_exactly(std::size_t count, std::string& out, std::chrono::milliseconds limit);

  // How the program ended, once it has; never waits.
  std::optional<exit_result> reaped();
  // Reads what arrives into `out` until the program ends or `limit` passes;
  // how it ended, or empty if it still runs.
  std::optional<exit_result> wait_exit(std::string& out, std::chrono::milliseconds limit);

  // Changes the terminal's size, as a window resize does (the program gets
  // SIGWINCH); false if the kernel refused.
  bool resize(int columns, int rows);
  // Sends a signal to the program.
  void signal(int number);
  // Closes the master side, as when a terminal window is closed: the
  // terminal hangs up.
  void hang_up() { master_.reset(); }

  // The terminal's settings now (false if unreadable), and before the start.
  bool settings(termios& now) const;
  const termios& initial_settings() const { return initial_; }
  // The terminal's foreground process group, as the kernel has it; -1 after
  // the hangup.
  int foreground_group() const;
  // How many bytes of the program's output wait unread.
  int unread_output() const;

 private:
  unique_fd master_;
  unique_fd slave_;  // kept open: the master reads no EIO while the program runs
  pid_t leader_ = -1;
  pid_t program_ = -1;
  std::optional<exit_result> result_;
  termios initial_{};
  std::string failure_;
  std::chrono::steady_clock::time_point started_at_;
};

// Appends to `out` what can be read from `fd` (non-blocking), waiting up to
// `wait` for the first byte (no wait below a millisecond). Returns the number
// of bytes read; 0 after a timeout, and -1 once nothing more can come.
long read_available(int fd, std::string& out, std::chrono::microseconds wait);

// What /proc tells of a process: the state letter of its stat line (R, S, T,
// Z; '?' once it is gone) and its CPU time in clock ticks.
char process_state(int pid);
long cpu_ticks(int pid);
// A number field of /proc/<pid>/status (kB for the memory lines: VmRSS,
// VmHWM); empty if the process is gone.
std::optional<long> status_field(int pid, const std::string& name);

// Whether two termios settings agree in every flag, control character and speed.
bool same_settings(const termios& a, const termios& b);

}  // namespace console::testing
