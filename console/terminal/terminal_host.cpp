#include "console/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/terminal/environment.h"
#include "console/terminal/terminal_output.h"

namespace console {

namespace {

constexpr int input_fd = STDIN_FILENO;
constexpr int output_fd = STDOUT_FILENO;

// How long held bytes wait for the rest of a sequence: an Escape alone is a key.
constexpr std::chrono::milliseconds settle_wait{50};

}  // namespace

std::unique_ptr<terminal_host> terminal_host::open(std::string& why) {
  if (!::isatty(input_fd)) {
    why = "standard input is not a terminal";
    return nullptr;
  }
  if (!::isatty(output_fd)) {
    why = "standard output is not a terminal";
    return nullptr;
  }
  termios saved{};
  if (::tcgetattr(input_fd, &saved) != 0) {
    why = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<terminal_host> taken(new terminal_host(caps_from_environment(), saved));
  if (!taken->wake_.valid()) {
    why = "cannot create the pipe that signals wake the key wait through";
    return nullptr;
  }
  if (!taken->raw_.taken()) {
    why = "cannot put the terminal into raw mode";
    return nullptr;
  }
  return taken;
}

terminal_host::terminal_host(const terminal_caps& caps, const termios& saved)
    : caps_(caps),
      raw_(input_fd, output_fd, saved, caps_, wake_.write_fd()),
      renderer_(caps_),
      decoder_(caps_.utf8),
      size_(read_terminal_size(output_fd)) {}

// The members give the terminal back (raw_), then the signal actions, then
// close the pipe, in that order.
terminal_host::~terminal_host() = default;

std::optional<std::uint8_t> terminal_host::read_key() {
  while (keys_.empty()) {
    if (input_ended_) return std::nullopt;
    wait_for_input();
  }
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void terminal_host::show(const screen& model) {
  last_ = model;
  shown_any_ = true;
  draw();
}

// One wait: for input, for a signal through the pipe, or for held bytes to
// settle.
void terminal_host::wait_for_input() {
  int timeout_ms = -1;
  if (settle_at_) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*settle_at_ - clock::now());
    timeout_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }
  pollfd watched[2] = {{input_fd, POLLIN, 0}, {wake_.read_fd(), POLLIN, 0}};
  const int ready = ::poll(watched, 2, timeout_ms);
  if (ready < 0) {
    if (errno != EINTR && errno != EAGAIN) end_input();
    return;
  }
  if (ready == 0) {
    settle_held_bytes();
    return;
  }
  if (watched[1].revents & POLLIN) {
    wake_.drain();
    redraw_whole();
  }
  if (watched[0].revents & POLLIN)
    take_input();
  else if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL))
    end_input();
}

void terminal_host::take_input() {
  const ssize_t got = ::read(input_fd, input_.data(), input_.size());
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) {
    end_input();
    return;
  }
  decoded_.clear();
  for (ssize_t i = 0; i < got; ++i) decoder_.feed(input_[static_cast<std::size_t>(i)], decoded_);
  keys_.insert(keys_.end(), decoded_.begin(), decoded_.end());
  if (decoder_.pending())
    settle_at_ = clock::now() + settle_wait;
  else
    settle_at_.reset();
}

void terminal_host::settle_held_bytes() {
  decoded_.clear();
  decoder_.timeout(decoded_);
  keys_.insert(keys_.end(), decoded_.begin(), decoded_.end());
  settle_at_.reset();
}

// Bytes held when input ends are all there will be: they count as settled.
void terminal_host::end_input() {
  if (decoder_.pending()) settle_held_bytes();
  input_ended_ = true;
}

// After a resize or a continue the terminal may show anything: read its size
// again and draw everything.
void terminal_host::redraw_whole() {
  size_ = read_terminal_size(output_fd);
  renderer_.invalidate();
  message_shown_ = false;
  if (shown_any_) draw();
}

void terminal_host::draw() {
  out_.clear();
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
  if (out_.empty() || output_gone_) return;
  if (write_all(output_fd, out_.data(), out_.size()) != write_outcome::written) output_gone_ = true;
}

}  // namespace console
