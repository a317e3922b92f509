/*
 * Joins a pty_process to the emulator it derives from, so that tests can look at a screen while
 * the program runs. Output takes one path: pump() appends it to output_ and feeds the new part to
 * the emulator. The waits are loops around pump() that check a condition between reads, and typing
 * pumps as well, because a program blocked on its own output would stop taking input. The calls
 * named unread leave pump() out on purpose. Harness trouble is reported with ADD_FAILURE, which
 * marks the test failed but lets it run on.
 */
#include "console/testing/pty_terminal.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include <gtest/gtest.h>

namespace console::testing {

namespace {

using std::chrono::milliseconds;
using clock = std::chrono::steady_clock;

// Conditions that do not depend on output (a process state, the settings)
// are looked at this often while nothing arrives.
constexpr milliseconds tick{10};

// Counts each byte that is not a UTF-8 continuation byte (10xxxxxx): "é" is C3 A9, of which only
// C3 counts, so its length is 1.
int code_points(std::string_view utf8) {
  return static_cast<int>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The environment as execve takes it: the defaults, then the test's entries.
std::vector<std::string> environment_for(const std::vector<std::string>& entries) {
  return environment_from({{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}, {"LANG", "C.UTF-8"}},
                          entries);
}

pty_start start_of(std::vector<std::string> argv, const pty_options& options) {
  // Fills pty_start by position, so the order here must follow its members.
  return {std::move(argv), environment_for(options.environment), options.columns, options.rows,
          options.as_job};
}

}  // namespace

pty_terminal::pty_terminal(std::vector<std::string> argv, int columns, int rows,
                           std::vector<std::string> environment)
    : pty_terminal(std::move(argv), pty_options{columns, rows, std::move(environment), false}) {}

pty_terminal::pty_terminal(std::vector<std::string> argv, const pty_options& options)
    : emulator(options.columns, options.rows), process_(start_of(std::move(argv), options)) {
  if (!process_.failure().empty()) ADD_FAILURE() << process_.failure();
}

bool pty_terminal::pump(milliseconds wait) {
  // output_ is both the log and the read buffer; the old size marks where the new bytes begin, so
  // nothing is fed twice.
  const std::size_t before = output_.size();
  const long got = process_.read_some(output_, wait);
  if (output_.size() > before) feed(std::string_view(output_).substr(before));
  return got >= 0;
}

void pty_terminal::send(std::string_view bytes) {
  // The program reads slowly; keep reading its output meanwhile.
  pty_process::send_wait wait{clock::now() + std::chrono::seconds(1), [this] { pump(tick); }};
  const std::size_t typed = process_.send(bytes, wait);
  // Bytes left over after hang_up() are no failure here, unlike in send_all().
  if (typed < bytes.size() && process_.master() >= 0)
    ADD_FAILURE() << "could not type " << bytes.size() - typed << " bytes: " << std::strerror(errno);
}

void pty_terminal::send_all(std::string_view bytes, milliseconds stall) {
  auto deadline = clock::now() + stall;
  const std::size_t typed = bytes.size();
  while (!bytes.empty() && process_.master() >= 0) {
    const std::size_t put = process_.write_some(bytes);
    bytes.remove_prefix(put);
    if (put > 0) {
      // Each accepted byte restarts the stall time, so `stall` limits a pause and not the whole
      // typing.
      deadline = clock::now() + stall;
      pump(milliseconds(0));
      continue;
    }
    // errno is still that of the last write in write_some(), so no call that could change it may
    // come between.
    if (errno != EAGAIN || clock::now() >= deadline) break;
    // The program's input is full: wait for room, or for output to read,
    // which the program may be waiting to write before it reads again.
    pollfd master{process_.master(), POLLIN | POLLOUT, 0};
    ::poll(&master, 1, static_cast<int>(tick.count()));
    pump(milliseconds(0));
  }
  if (!bytes.empty())
    ADD_FAILURE() << "typed " << typed - bytes.size() << " of " << typed << " bytes"
                  << (process_.master() >= 0 ? ", then the program took no more" : " before the hang-up");
}

bool pty_terminal::wait_until(const std::function<bool()>& done, milliseconds limit) {
  const auto deadline = clock::now() + limit;
  for (;;) {
    if (done()) return true;
    const auto now = clock::now();
    if (now >= deadline) return false;
    // Rounded up, so that with 0.4 ms left the wait is 1 ms and not 0, which would spin until the
    // deadline.
    const auto left = std::chrono::ceil<milliseconds>(deadline - now);
    const milliseconds wait = std::min(left, tick);
    // Once nothing can be read any more only the program's state can still change.
    if (!pump(wait)) ::poll(nullptr, 0, static_cast<int>(wait.count()));
  }
}

bool pty_terminal::wait_while_drawing(const std::function<bool()>& done, milliseconds quiet,
                                      milliseconds limit) {
  const auto end = clock::now() + limit;
  auto last_output = clock::now();
  for (;;) {
    if (done()) return true;
    const auto now = clock::now();
    // With the default times, a program that draws every second is waited for up to five minutes,
    // and one that falls silent for five seconds.
    if (now >= end || now - last_output >= quiet) return false;
    const std::size_t before = output_.size();
    if (!pump(tick)) ::poll(nullptr, 0, static_cast<int>(tick.count()));
    if (output_.size() > before) last_output = clock::now();
  }
}

bool pty_terminal::wait_for_text(int x, int y, std::string_view text, milliseconds limit) {
  const int length = code_points(text);
  return wait_until([&] { return this->text(x, y, length) == text; }, limit);
}

std::optional<exit_result> pty_terminal::wait_exit(milliseconds limit) {
  // The answer can be dropped, because reaped() keeps an ending once seen and the calls below ask
  // it again.
  wait_until([&] { return process_.reaped().has_value(); }, limit);
  // What the program wrote last may still be on its way.
  if (process_.reaped()) pump(milliseconds(0));
  return process_.reaped();
}

std::size_t pty_terminal::send_unread(std::string_view bytes) { return process_.write_some(bytes); }

int pty_terminal::unread_output() const { return process_.unread_output(); }

std::optional<exit_result> pty_terminal::wait_exit_unread(milliseconds limit) {
  const auto deadline = clock::now() + limit;
  for (;;) {
    // A program blocked on writing to a full terminal does not get free here, as nothing reads its
    // output; it then counts as running when the limit passes.
    if (process_.reaped() || clock::now() >= deadline) return process_.reaped();
    ::poll(nullptr, 0, static_cast<int>(tick.count()));
  }
}

void pty_terminal::resize(int columns, int rows) {
  // Output still unread at this point will be played on the emulator at its new size. After a
  // hang-up only the emulator changes.
  set_size(columns, rows);
  if (process_.master() >= 0 && !process_.resize(columns, rows))
    ADD_FAILURE() << "TIOCSWINSZ: " << std::strerror(errno);
}

void pty_terminal::signal(int number) { process_.signal(number); }

void pty_terminal::hang_up() { process_.hang_up(); }

termios pty_terminal::settings() const {
  // Zeroed first, so that a failed read, which also fails the test, does not return indeterminate
  // values.
  termios now{};
  if (!process_.settings(now)) ADD_FAILURE() << "tcgetattr: " << std::strerror(errno);
  return now;
}

termios pty_terminal::initial_settings() const { return process_.initial_settings(); }

int pty_terminal::pid() const { return process_.pid(); }

int pty_terminal::foreground_group() const { return process_.foreground_group(); }

}  // namespace console::testing
