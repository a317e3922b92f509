#include "console/terminal/ownership.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace console {

// ---------------------------------------------------------------------------
// The settings and the modes

termios raw_settings(termios user) {
  user.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP | PARMRK);
  user.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  user.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  user.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  user.c_cflag |= CS8;
  user.c_cc[VMIN] = 1;
  user.c_cc[VTIME] = 0;
  return user;
}

// ---------------------------------------------------------------------------
// Writing without hanging

namespace {

long long now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

write_outcome write_all(int fd, const char* data, std::size_t size, int wait_ms) {
  const long long deadline = wait_ms < 0 ? -1 : now_ms() + wait_ms;
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done > 0) {
      data += done;
      size -= static_cast<std::size_t>(done);
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      int wait = -1;
      if (deadline >= 0) {
        const long long left = deadline - now_ms();
        if (left <= 0) return write_outcome::stalled;
        wait = static_cast<int>(left);
      }
      pollfd room{fd, POLLOUT, 0};
      const int ready = ::poll(&room, 1, wait);
      if (ready == 0) return write_outcome::stalled;
      if (ready < 0 && errno != EINTR) return write_outcome::gone;
      if (ready > 0 && (room.revents & (POLLERR | POLLHUP | POLLNVAL))) return write_outcome::gone;
      continue;
    }
    // EIO after a hangup, EPIPE, EBADF, or a write of nothing: the bytes cannot
    // go anywhere, and trying again would only spin.
    return write_outcome::gone;
  }
  return write_outcome::written;
}

namespace {

// This process's group, read once: after exec only the process itself could
// move to another group, and the console never does. Every write asks
// whether the group is in the foreground, so the answer costs one system
// call instead of two.
const pid_t own_group = ::getpgrp();

}  // namespace

bool in_foreground(int fd) {
  const int saved_errno = errno;
  const pid_t foreground = ::tcgetpgrp(fd);
  const bool ours = foreground < 0 ? errno == ENOTTY : foreground == own_group;
  errno = saved_errno;
  return ours;
}

// ---------------------------------------------------------------------------
// The record the signal handlers give the terminal back from

namespace {

// Who holds the terminal.
constexpr int nobody = 0;   // no record yet, or given back for good
constexpr int console = 1;  // the console: raw settings on
constexpr int away = 2;     // given back for now; taken again in the foreground

struct mode_bytes {
  std::array<char, 64> bytes{};
  std::size_t size = 0;

  bool assign(std::string_view text) {
    if (text.size() > bytes.size()) return false;
    size = 0;
    for (char c : text) bytes[size++] = c;
    return true;
  }
};

// A signal handler can reach nothing but globals, so what it needs to give the
// terminal back lives here: the one static state of the terminal layer.
struct restore_record {
  int input_fd = -1;
  int output_fd = -1;  // non-blocking: a handler must never wait on the terminal
  termios saved{};
  termios raw{};
  // leave is the colours reset and the modes, which is also all that goes
  // back from the background; leave_plain the modes alone, for a terminal
  // left in its own colours; leave_below first moves below the screen.
  mode_bytes leave, leave_plain, leave_below;
};

restore_record record;
std::atomic<int> held_by{nobody};
std::atomic<bool> in_default_colours{false};  // after what was last written
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the holder and the colours are read in signal handlers");

// How long the closing sequence may wait for a terminal that reads nothing.
constexpr int closing_wait_ms = 200;

void set_settings(const termios& settings) {
  while (::tcsetattr(record.input_fd, TCSANOW, &settings) != 0 && errno == EINTR) {
  }
}

void send(const mode_bytes& sequence) {
  write_all(record.output_fd, sequence.bytes.data(), sequence.size, closing_wait_ms);
}

sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGTSTP, SIGTTIN, SIGTTOU}) sigaddset(&set, s);
  return set;
}

}  // namespace

terminal_hold::terminal_hold(int input_fd, int quick_output_fd, const termios& saved,
                             const terminal_caps& caps) {
  held_by.store(nobody);
  restore_record filled;
  filled.input_fd = input_fd;
  filled.output_fd = quick_output_fd;
  filled.saved = saved;
  filled.raw = raw_settings(saved);
  armed_ = filled.leave.assign(leave_sequence(caps)) &&
           filled.leave_plain.assign(leave_in_default_colours_sequence(caps)) &&
           filled.leave_below.assign(leave_below_sequence(caps));
  if (!armed_) return;
  record = filled;
  in_default_colours.store(false);
  held_by.store(away);
}

terminal_hold::~terminal_hold() {
  give_back_terminal(give_back_reason::normal_end);
  held_by.store(nobody);
}

// Held before the settings change: an ending signal in between then puts back
// the user's settings, which is harmless, instead of leaving raw ones behind.
bool take_terminal() {
  const stop_signals_held no_stop;
  const int before = held_by.load();
  if (before == nobody || !in_foreground(record.input_fd)) return false;
  held_by.store(console);
  const int saved_errno = errno;
  while (::tcsetattr(record.input_fd, TCSANOW, &record.raw) != 0) {
    if (errno == EINTR) continue;
    held_by.store(before);
    errno = saved_errno;
    return false;
  }
  return true;
}

bool holds_terminal() { return held_by.load() == console; }

void note_default_colours(bool now) { in_default_colours.store(now); }

void give_back_terminal(give_back_reason reason) {
  const every_signal_held no_signal;
  const int next = reason == give_back_reason::stop ? away : nobody;
  int expected = console;
  if (!held_by.compare_exchange_strong(expected, next)) {
    // Given back already; for good, it is never taken again.
    if (next == nobody) held_by.store(nobody);
    return;
  }
  const int saved_errno = errno;
  if (!in_foreground(record.input_fd)) {
    // The shell holds the terminal with its own settings by now; changing
    // them would break its line editing. Only the modes go back.
    send(record.leave);
  } else {
    set_settings(record.saved);
    if (reason != give_back_reason::normal_end)
      send(record.leave_below);
    else
      send(in_default_colours.load() ? record.leave_plain : record.leave);
  }
  errno = saved_errno;
}

every_signal_held::every_signal_held() {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous_);
}

every_signal_held::~every_signal_held() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

stop_signals_held::stop_signals_held() {
  const sigset_t stops = stop_signals();
  sigprocmask(SIG_BLOCK, &stops, &previous_);
}

stop_signals_held::~stop_signals_held() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace console
