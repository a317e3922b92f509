#include "console/terminal/terminal_restore.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>

#include "console/terminal/terminal_output.h"

namespace console {

namespace {

// Who holds the terminal.
constexpr int nobody = 0;   // not armed yet, or given back for good
constexpr int program = 1;  // the console: raw settings on
constexpr int stopped = 2;  // given back for a stop; taken again on continue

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
// terminal back lives here, filled in before the terminal is taken: the one
// static state of the console besides its live screen state.
struct restore_record {
  int input_fd = -1;
  int output_fd = -1;
  int wake_fd = -1;
  termios saved{};
  termios raw{};
  mode_bytes enter, leave, leave_below;
};

restore_record record;
std::atomic<int> held_by{nobody};
static_assert(std::atomic<int>::is_always_lock_free, "the holder flag is read in signal handlers");

// A signal handler must not wait long for a terminal that takes no output.
constexpr int signal_write_wait_ms = 200;

void send(const mode_bytes& sequence, int wait_ms) {
  write_all(record.output_fd, sequence.bytes.data(), sequence.size, wait_ms);
}

void set_settings(const termios& settings, int when) {
  const int saved_errno = errno;
  while (::tcsetattr(record.input_fd, when, &settings) != 0 && errno == EINTR) {
  }
  errno = saved_errno;
}

}  // namespace

bool arm_terminal_restore(const restore_plan& plan) {
  held_by.store(nobody);
  restore_record filled;
  filled.input_fd = plan.input_fd;
  filled.output_fd = plan.output_fd;
  filled.wake_fd = plan.wake_fd;
  filled.saved = plan.saved;
  filled.raw = plan.raw;
  if (!filled.enter.assign(plan.enter) || !filled.leave.assign(plan.leave) ||
      !filled.leave_below.assign(plan.leave_below))
    return false;
  record = filled;
  return true;
}

void disarm_terminal_restore() {
  held_by.store(nobody);
  record.wake_fd = -1;
}

// Held before the settings change: a signal in between then puts back the
// user's settings, which is harmless, instead of leaving raw ones behind.
bool take_terminal() {
  held_by.store(program);
  if (::tcsetattr(record.input_fd, TCSADRAIN, &record.raw) != 0) {
    held_by.store(nobody);
    return false;
  }
  send(record.enter, -1);
  return true;
}

void give_back_terminal(give_back_reason reason) {
  const int next = reason == give_back_reason::stop ? stopped : nobody;
  int expected = program;
  if (!held_by.compare_exchange_strong(expected, next)) return;
  const int saved_errno = errno;
  if (reason == give_back_reason::normal_end) {
    send(record.leave, -1);
    set_settings(record.saved, TCSADRAIN);
  } else {
    send(record.leave_below, signal_write_wait_ms);
    set_settings(record.saved, TCSANOW);
  }
  errno = saved_errno;
}

void retake_terminal() {
  const int holder_now = held_by.load();
  if (holder_now != program && holder_now != stopped) return;
  const int saved_errno = errno;
  set_settings(record.raw, TCSANOW);
  held_by.store(program);
  send(record.enter, signal_write_wait_ms);
  errno = saved_errno;
}

void wake_key_wait(char reason) {
  const int fd = record.wake_fd;
  if (fd < 0) return;
  const int saved_errno = errno;
  [[maybe_unused]] const ssize_t ignored = ::write(fd, &reason, 1);
  errno = saved_errno;
}

}  // namespace console
