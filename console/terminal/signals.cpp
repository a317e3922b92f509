#include "console/terminal/signals.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <initializer_list>

#include "console/terminal/ownership.h"

namespace console {

// ---------------------------------------------------------------------------
// The pipe

self_pipe::self_pipe() {
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
  read_end_ = unique_fd(ends[0]);
  write_end_ = unique_fd(ends[1]);
}

void self_pipe::drain() {
  std::array<char, 64> chunk;
  for (;;) {
    const ssize_t got = ::read(read_end_.get(), chunk.data(), chunk.size());
    if (got > 0 || (got < 0 && errno == EINTR)) continue;
    return;
  }
}

// ---------------------------------------------------------------------------
// The handlers

namespace {

// Signals whose default action ends the process. A process started with one
// of them ignored keeps it ignored, but for a crash, which must still reach
// the handler.
struct ending_signal {
  int number;
  bool crash;
};

constexpr ending_signal ending_signals[] = {
    // From outside: the terminal, the user, a shell, another program.
    {SIGHUP, false},
    {SIGINT, false},
    {SIGQUIT, false},
    {SIGTERM, false},
    {SIGUSR1, false},
    {SIGUSR2, false},
    // Timers and resource limits (SIGXCPU is what a CPU-time limit sends).
    {SIGALRM, false},
    {SIGVTALRM, false},
    {SIGPROF, false},
    {SIGXCPU, false},
    {SIGXFSZ, false},
    // Asynchronous I/O, breakpoints, bad system calls.
    {SIGIO, false},
    {SIGTRAP, false},
    {SIGSYS, false},
#ifdef SIGPWR
    {SIGPWR, false},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, false},
#endif
    // Crashes.
    {SIGSEGV, true},
    {SIGBUS, true},
    {SIGILL, true},
    {SIGFPE, true},
    {SIGABRT, true},
};

constexpr int stop_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// What the handlers reach: the pipe's write end, and whether a continue came.
std::atomic<int> wake_fd{-1};
std::atomic<bool> continued{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "read and written in signal handlers");

void wake_key_wait() {
  const int fd = wake_fd.load();
  if (fd < 0) return;
  const int saved_errno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);  // dropped if the pipe is full
  errno = saved_errno;
}

struct sigaction action_for(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_ONSTACK;
  return action;
}

void set_action(int signal, void (*handler)(int)) {
  const struct sigaction action = action_for(handler);
  sigaction(signal, &action, nullptr);
}

void set_mask(int how, std::initializer_list<int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (int s : signals) sigaddset(&set, s);
  sigprocmask(how, &set, nullptr);
}

// The terminal back, then the death the signal would have brought without us.
// A fault raised by the hardware that somehow survives the raise recurs on
// return from here and then takes the default action.
void on_ending_signal(int signal) {
  give_back_terminal(give_back_reason::signal);
  set_action(signal, SIG_DFL);
  set_mask(SIG_UNBLOCK, {signal});
  raise(signal);
}

// Give the terminal back and stop. Every other signal but SIGCONT waits until
// this returns, so a SIGTERM sent with the continue that ends the stop finds
// the terminal given back and leaves it so. In an orphaned process group the
// stop is discarded: raise returns at once, and the key wait takes the
// terminal again as after a continue.
void on_stop_signal(int signal) {
  const int saved_errno = errno;
  give_back_terminal(give_back_reason::stop);
  set_action(signal, SIG_DFL);
  set_mask(SIG_UNBLOCK, {signal, SIGCONT});
  raise(signal);
  set_mask(SIG_BLOCK, {signal});
  set_action(signal, on_stop_signal);
  continued.store(true);
  wake_key_wait();
  errno = saved_errno;
}

void on_continue_signal(int) {
  continued.store(true);
  wake_key_wait();
}

void on_resize_signal(int) { wake_key_wait(); }

std::size_t alternate_stack_size() {
  const long least = SIGSTKSZ;
  return static_cast<std::size_t>(std::max(least, 64L * 1024));
}

}  // namespace

bool take_continued() { return continued.exchange(false); }

signal_handlers::signal_handlers(const self_pipe& wake) {
  const std::size_t size = alternate_stack_size();
  stack_ = std::make_unique_for_overwrite<char[]>(size);
  stack_t stack{};
  stack.ss_sp = stack_.get();
  stack.ss_size = size;
  stack_installed_ = sigaltstack(&stack, &previous_stack_) == 0;

  continued.store(false);
  wake_fd.store(wake.write_fd());
  // Each handler goes in with one call that also reads back the action it
  // replaces; a signal the process was started with ignored then gets its
  // action back. Every signal waits meanwhile, so that none meets a handler
  // that is about to go.
  const every_signal_held meanwhile;
  previous_.reserve(64);
  for (const ending_signal& s : ending_signals) install(s.number, on_ending_signal, !s.crash);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) install(s, on_ending_signal, true);
  for (int s : stop_signals) install(s, on_stop_signal, true);
  install(SIGCONT, on_continue_signal, false);
  install(SIGWINCH, on_resize_signal, false);
  install(SIGPIPE, SIG_IGN, false);
}

signal_handlers::~signal_handlers() {
  for (auto it = previous_.rbegin(); it != previous_.rend(); ++it)
    sigaction(it->signal, &it->action, nullptr);
  wake_fd.store(-1);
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
// Putting SIG_IGN back also discards one that came while it was held.
void signal_handlers::install(int signal, void (*handler)(int), bool unless_ignored) {
  const struct sigaction ours = action_for(handler);
  previous_action before{signal, {}};
  if (sigaction(signal, &ours, &before.action) != 0) return;
  const bool ignored = !(before.action.sa_flags & SA_SIGINFO) && before.action.sa_handler == SIG_IGN;
  if (unless_ignored && ignored) {
    sigaction(signal, &before.action, nullptr);
    return;
  }
  previous_.push_back(before);
}

}  // namespace console
