#pragma once
// Signals while the console runs on a terminal, and the pipe through which
// their handlers wake the key wait.
//
// - Every signal whose default action ends the process (those sent from
//   outside, the timers and limits, the crashes, the real-time signals):
//   give the terminal back, then die of the signal as if there were no
//   handler. One the process was started with ignored (nohup) stays ignored,
//   crashes excepted.
// - SIGTSTP, SIGTTIN, SIGTTOU (unless ignored): give the terminal back and
//   stop; once continued, wake the key wait.
// - SIGCONT: wake the key wait, which takes the terminal again if the
//   process is now in the foreground. A handler never takes it: a kill from
//   the shell sends SIGTERM with a SIGCONT, and only the key wait knows
//   whether the program is to run on.
// - SIGWINCH: wake the key wait, which reads the new size.
// - SIGPIPE: ignored; a write to a vanished terminal fails with EPIPE instead.
// The handlers run on an alternate stack, so that a stack overflow still
// reaches them.

#include <signal.h>
#include <unistd.h>

#include <memory>
#include <utility>
#include <vector>

namespace console {

// Sole ownership of a file descriptor: closed when the owner ends.
class unique_fd {
 public:
  unique_fd() = default;
  explicit unique_fd(int fd) : fd_(fd) {}
  ~unique_fd() { reset(); }

  unique_fd(unique_fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  unique_fd& operator=(unique_fd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  unique_fd(const unique_fd&) = delete;
  unique_fd& operator=(const unique_fd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

  // Closes the descriptor now, if there is one.
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// A pipe from the signal handlers to the key wait: a handler writes a byte,
// and the wait, which polls the read end beside the terminal, wakes.
class self_pipe {
 public:
  // Both ends non-blocking and closed on exec; valid() is false if the pipe
  // could not be made.
  self_pipe();

  bool valid() const { return read_end_ && write_end_; }
  int read_fd() const { return read_end_.get(); }
  int write_fd() const { return write_end_.get(); }

  // Empties the pipe, without waiting.
  void drain();

 private:
  unique_fd read_end_;
  unique_fd write_end_;
};

// Installs the handlers for its lifetime; they wake `wake`.
class signal_handlers {
 public:
  explicit signal_handlers(const self_pipe& wake);
  // Puts back the actions and the alternate stack that were there before.
  ~signal_handlers();

  signal_handlers(const signal_handlers&) = delete;
  signal_handlers& operator=(const signal_handlers&) = delete;

 private:
  struct previous_action {
    int signal;
    struct sigaction action;
  };
  void install(int signal, void (*handler)(int), bool unless_ignored);

  std::vector<previous_action> previous_;
  std::unique_ptr<char[]> stack_;
  stack_t previous_stack_{};
  bool stack_installed_ = false;
};

// Whether the process was continued since the last call (a SIGCONT came).
bool take_continued();

}  // namespace console
