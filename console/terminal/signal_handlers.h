#pragma once
// The console's signal handlers, installed for the lifetime of a guard.
//
// - SIGTERM, SIGHUP, SIGINT, SIGQUIT (unless the process was started with them
//   ignored) and the crashes SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT: give the
//   terminal back, then die of the signal as if there were no handler.
// - SIGTSTP (unless ignored): give the terminal back and stop; on continue take
//   it again and wake the key wait, which redraws the screen whole.
// - SIGCONT: take the terminal again and wake the key wait.
// - SIGWINCH: wake the key wait, which reads the new size.
// - SIGPIPE: ignored; a write to a vanished terminal fails with EPIPE instead.
// The handlers run on an alternate stack, so that a stack overflow still
// reaches them.

#include <signal.h>

#include <memory>
#include <vector>

namespace console {

class signal_handlers {
 public:
  signal_handlers();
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

}  // namespace console
