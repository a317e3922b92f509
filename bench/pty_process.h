#pragma once
// A program on the slave side of a new pseudo-terminal, seen from the master
// side: what it writes is read back with as little in between as possible, so
// that timings measure the program and not the harness.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class pty_process {
 public:
  // Starts `argv[0]` (a path) on a new 80x25 pseudo-terminal as the session
  // leader, with exactly `environment` ("NAME=value").
  pty_process(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
  ~pty_process();  // kills the program if it still runs

  pty_process(const pty_process&) = delete;
  pty_process& operator=(const pty_process&) = delete;

  bool started() const { return pid_ > 0; }
  // The moment just before the fork.
  std::chrono::steady_clock::time_point started_at() const { return started_at_; }
  pid_t pid() const { return pid_; }
  int master() const { return master_; }

  // Writes all of `bytes` to the master side, as typed.
  bool send(std::string_view bytes);

  // Appends to `out` what the program wrote, waiting up to `wait` for the
  // first byte. Returns the number of bytes read; 0 after a timeout, and -1
  // once the program has closed its side.
  long read_some(std::string& out, std::chrono::microseconds wait);

  // Reads until `out` has grown by exactly `count` bytes, within `limit`.
  bool read_exactly(std::size_t count, std::string& out, std::chrono::milliseconds limit);

  // Reads what arrives until the program ends; returns its exit status, or
  // -1 when it ended otherwise or did not end within `limit`.
  int wait_exit(std::string& out, std::chrono::milliseconds limit);

  // The process's peak resident set (VmHWM), in KiB; -1 if unreadable.
  long peak_resident_kib() const;

 private:
  int master_ = -1;
  int slave_ = -1;  // kept open: the master reads no EIO while the program runs
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::chrono::steady_clock::time_point started_at_;
};

// The peak resident set (VmHWM) of any process, in KiB; -1 if unreadable.
long peak_resident_kib(pid_t pid);

}  // namespace bench
