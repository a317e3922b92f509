#include "console/terminal/signal_handlers.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <initializer_list>

#include "console/terminal/self_pipe.h"
#include "console/terminal/terminal_restore.h"

namespace console {

namespace {

// Signals that end the process: those sent from outside, then the crashes.
constexpr int ending_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

void set_action(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_ONSTACK;
  sigaction(signal, &action, nullptr);
}

void unblock(std::initializer_list<int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (int s : signals) sigaddset(&set, s);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void block(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

// The terminal back, then the death the signal would have brought without us.
// A fault raised by the hardware that somehow survives the raise recurs on
// return from here and then takes the default action.
void on_ending_signal(int signal) {
  give_back_terminal(give_back_reason::signal);
  set_action(signal, SIG_DFL);
  unblock({signal});
  raise(signal);
}

// Give the terminal back, stop, take it again once continued. In an orphaned
// process group (no shell of the session left to continue it) the stop is
// discarded: raise returns at once and the terminal is taken again just the same.
void on_stop_signal(int) {
  const int saved_errno = errno;
  give_back_terminal(give_back_reason::stop);
  set_action(SIGTSTP, SIG_DFL);
  unblock({SIGTSTP, SIGCONT});
  raise(SIGTSTP);
  // Continued: the SIGCONT handler has normally run by now.
  block(SIGTSTP);
  set_action(SIGTSTP, on_stop_signal);
  retake_terminal();
  wake_key_wait(wake_continued);
  errno = saved_errno;
}

void on_continue_signal(int) {
  retake_terminal();
  wake_key_wait(wake_continued);
}

void on_resize_signal(int) { wake_key_wait(wake_resized); }

std::size_t alternate_stack_size() {
  const long least = SIGSTKSZ;
  return static_cast<std::size_t>(std::max(least, 64L * 1024));
}

}  // namespace

signal_handlers::signal_handlers() {
  const std::size_t size = alternate_stack_size();
  stack_ = std::make_unique<char[]>(size);
  stack_t stack{};
  stack.ss_sp = stack_.get();
  stack.ss_size = size;
  stack_installed_ = sigaltstack(&stack, &previous_stack_) == 0;

  for (int s : ending_signals) install(s, on_ending_signal, true);
  for (int s : crash_signals) install(s, on_ending_signal, false);
  install(SIGTSTP, on_stop_signal, true);
  install(SIGCONT, on_continue_signal, false);
  install(SIGWINCH, on_resize_signal, false);
  install(SIGPIPE, SIG_IGN, false);
}

signal_handlers::~signal_handlers() {
  for (auto it = previous_.rbegin(); it != previous_.rend(); ++it)
    sigaction(it->signal, &it->action, nullptr);
  if (stack_installed_) {
    if (previous_stack_.ss_flags & SS_DISABLE) {
      stack_t off{};
      off.ss_flags = SS_DISABLE;
      sigaltstack(&off, nullptr);
    } else {
      sigaltstack(&previous_stack_, nullptr);
    }
  }
}

// A signal the process was started with ignored (nohup, a shell without job
// control) stays ignored: it would never have ended or stopped the program.
void signal_handlers::install(int signal, void (*handler)(int), bool unless_ignored) {
  previous_action before{signal, {}};
  if (sigaction(signal, nullptr, &before.action) != 0) return;
  const bool ignored = !(before.action.sa_flags & SA_SIGINFO) && before.action.sa_handler == SIG_IGN;
  if (unless_ignored && ignored) return;
  previous_.push_back(before);
  set_action(signal, handler);
}

}  // namespace console
