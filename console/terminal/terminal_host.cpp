#include "console/terminal/terminal_host.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>

#include <cerrno>
#include <cstring>
#include <span>

#include "console/terminal/environment.h"

namespace console {

namespace {

// How often a program in the background looks whether it is in the foreground.
constexpr int background_check_ms = 100;

// The terminal behind `fd` opened once more, as a description of its own, so
// that it can be non-blocking without making the shell's descriptor so. Where
// the terminal has no name to open, a duplicate, which blocks like the
// original, has to do.
unique_fd open_quick_output(int fd) {
  const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  char name[PATH_MAX];
  if (::ttyname_r(fd, name, sizeof name) == 0) {
    if (const int opened = ::open(name, flags); opened >= 0) return unique_fd(opened);
  }
  const std::string by_number = "/proc/self/fd/" + std::to_string(fd);
  if (const int opened = ::open(by_number.c_str(), flags); opened >= 0) return unique_fd(opened);
  return unique_fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

}  // namespace

std::unique_ptr<terminal_host> terminal_host::open(std::string& why, terminal_fds fds) {
  if (!::isatty(fds.input)) {
    why = "standard input is not a terminal";
    return nullptr;
  }
  if (!::isatty(fds.output)) {
    why = "standard output is not a terminal";
    return nullptr;
  }
  // One look at the terminfo database: whether the terminal will do, and
  // what it can do.
  const std::optional<terminfo> entry = terminfo_from_environment();
  if (const auto refusal = terminal_refusal(terminal_type_from_environment(), entry)) {
    why = *refusal;
    return nullptr;
  }
  termios saved{};
  if (::tcgetattr(fds.input, &saved) != 0) {
    why = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return nullptr;
  }
  unique_fd quick = open_quick_output(fds.output);
  if (!quick) {
    why = std::string("cannot open the terminal for writing: ") + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<terminal_host> taken(
      new terminal_host(fds, std::move(quick), caps_from_environment(entry), saved));
  if (!taken->wake_.valid()) {
    why = "cannot create the pipe that signals wake the key wait through";
    return nullptr;
  }
  if (!taken->hold_.armed()) {
    why = "cannot prepare the terminal's settings";
    return nullptr;
  }
  if (in_foreground(fds.input)) {
    if (!take_terminal()) {
      why = "cannot put the terminal into raw mode";
      return nullptr;
    }
    taken->enter_pending_ = true;
  }
  return taken;
}

terminal_host::terminal_host(terminal_fds fds, unique_fd quick_output, const terminal_caps& caps,
                             const termios& saved)
    : fds_(fds),
      quick_output_(std::move(quick_output)),
      handlers_(wake_),
      hold_(fds.input, quick_output_.get(), saved, caps),
      renderer_(caps),
      enter_(enter_sequence(caps)),
      keys_(caps.utf8),
      size_(read_terminal_size(fds.output)) {
  renderer_.set_terminal_size(size_.columns, size_.rows);
}

// The members give the terminal back (hold_), then the signal actions, then
// close the pipe and the second descriptor, in that order.
terminal_host::~terminal_host() = default;

std::optional<std::uint8_t> terminal_host::read_key() {
  for (;;) {
    if (const auto key = keys_.next()) return key;
    if (keys_.ended()) return std::nullopt;
    if (wake_pending_) {
      wake_pending_ = false;
      after_wake();
    } else if (holds_terminal()) {
      wait_for_input();
    } else {
      wait_in_background();
    }
  }
}

void terminal_host::show(const screen& model) {
  last_ = model;
  shown_any_ = true;
  draw();
}

// One wait: for input, for a signal through the pipe, or for held bytes to
// settle.
void terminal_host::wait_for_input() {
  const auto wait = keys_.wait(key_input::clock::now());
  const int timeout_ms = wait ? static_cast<int>(wait->count()) : -1;
  pollfd watched[2] = {{fds_.input, POLLIN, 0}, {wake_.read_fd(), POLLIN, 0}};
  const int ready = ::poll(watched, 2, timeout_ms);
  if (ready < 0) {
    if (errno != EINTR && errno != EAGAIN) keys_.end();
    return;
  }
  if (ready == 0) {
    keys_.settle();
    return;
  }
  if (watched[1].revents & POLLIN) {
    wake_.drain();
    after_wake();
    if (!holds_terminal()) return;  // a read in the background would stop the program
  }
  if (watched[0].revents & POLLIN)
    take_input();
  else if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL))
    keys_.end();
}

// Given back: waits to be in the foreground again. A continue says so after
// a stop, but fg on a job that runs in the background sends none, so the
// foreground is looked at a few times a second as well. The input is watched
// for a hangup alone: reading it from the background would stop the program.
void terminal_host::wait_in_background() {
  pollfd watched[2] = {{fds_.input, 0, 0}, {wake_.read_fd(), POLLIN, 0}};
  const int ready = ::poll(watched, 2, background_check_ms);
  if (ready < 0) {
    if (errno != EINTR && errno != EAGAIN) keys_.end();
    return;
  }
  if (watched[1].revents & POLLIN) wake_.drain();
  if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL))
    keys_.end();
  else
    after_wake();
}

// A signal woke the wait, or a look from the background is due. After a
// continue, or while the terminal is given back, it is taken again if the
// program is now in the foreground; otherwise it is left alone. Held, the
// screen is redrawn whole at its size now.
void terminal_host::after_wake() {
  const bool continued = take_continued();
  if (continued || !holds_terminal()) {
    if (!in_foreground(fds_.input)) {
      let_go();
      return;
    }
    if (!take_terminal()) {
      keys_.end();
      return;
    }
    enter_pending_ = true;
  }
  redraw_whole();
}

// Continued in the background after a stop the program could not catch: it
// still counts as holding the terminal, which the shell has taken back.
void terminal_host::let_go() {
  const stop_signals_held no_stop;
  give_back_terminal(give_back_reason::stop);
}

void terminal_host::take_input() {
  const ssize_t got = ::read(fds_.input, input_.data(), input_.size());
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) {
    keys_.end();
    return;
  }
  keys_.take(std::span(input_).first(static_cast<std::size_t>(got)), key_input::clock::now());
}

// After a resize or a continue the terminal may show anything: read its size
// again and draw everything.
void terminal_host::redraw_whole() {
  size_ = read_terminal_size(fds_.output);
  renderer_.set_terminal_size(size_.columns, size_.rows);
  renderer_.invalidate();
  message_shown_ = false;
  if (shown_any_) draw();
}

void terminal_host::draw() {
  if (!holds_terminal() || output_gone_) return;  // drawn whole when taken again
  out_.clear();
  if (enter_pending_) {
    out_ += enter_;
    enter_pending_ = false;
  }
  out_.append(static_cast<std::size_t>(bells_), '\a');
  bells_ = 0;
  const int rows_seen = visible_rows(size_);
  if (rows_seen == 0) {
    if (!message_shown_) {
      append_size_message(size_, out_);
      message_shown_ = true;
      renderer_.invalidate();
    }
  } else {
    message_shown_ = false;
    renderer_.render(last_, rows_seen, out_);
  }
  if (!out_.empty()) send();
}

// Writes the update, all of it while the terminal is held. A stop cannot come
// between the check and a write; one that came during a wait for room leaves
// the rest unsent, and the screen is drawn whole once the terminal is back.
void terminal_host::send() {
  std::size_t sent = 0;
  while (sent < out_.size()) {
    ssize_t put = 0;
    {
      const stop_signals_held no_stop;
      if (!holds_terminal()) break;
      if (!in_foreground(fds_.input)) {
        give_back_terminal(give_back_reason::stop);
        break;
      }
      put = ::write(quick_output_.get(), out_.data() + sent, out_.size() - sent);
    }
    if (put > 0) {
      sent += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      wait_for_room();
      continue;
    }
    // EIO after a hangup, EPIPE: nothing will be shown any more.
    output_gone_ = true;
    note_default_colours(false);
    return;
  }
  if (sent < out_.size()) renderer_.invalidate();
  note_default_colours(renderer_.in_default_colours());
}

// The terminal reads slowly, or not at all: wait for room, and for signals,
// which are seen to at the next key wait.
void terminal_host::wait_for_room() {
  pollfd watched[2] = {{quick_output_.get(), POLLOUT, 0}, {wake_.read_fd(), POLLIN, 0}};
  if (::poll(watched, 2, -1) > 0 && (watched[1].revents & POLLIN)) {
    wake_.drain();
    wake_pending_ = true;
  }
}

}  // namespace console
