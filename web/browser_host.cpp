#include "web/browser_host.h"

#include "console/terminal_modes.h"

namespace web {

namespace {

// How long held bytes wait for the rest of a sequence: an Escape alone is a key.
constexpr int settle_wait_ms = 50;

// A paste arrives as one report of the terminal.
constexpr std::size_t input_capacity = 4096;

constexpr std::string_view reset_colours = "\x1b[0m";

}  // namespace

console::terminal_caps page_terminal_caps() {
  return {.truecolor = true, .utf8 = true, .erase_fills_background = true, .linux_console = false};
}

browser_host::browser_host(page_link& page)
    : page_(page), renderer_(page_terminal_caps()), decoder_(true), input_(input_capacity) {
  // The modes a terminal is taken with: autowrap off, the PC's cursor.
  page_.write(console::enter_sequence(page_terminal_caps()));
}

browser_host::~browser_host() { page_.write(reset_colours); }

std::optional<std::uint8_t> browser_host::read_key() {
  while (keys_.empty()) {
    if (input_ended_) return std::nullopt;
    const int got = page_.read(input_, decoder_.pending() ? settle_wait_ms : -1);
    if (got < 0) {
      // Bytes held when input ends are all there will be: they count as settled.
      if (decoder_.pending()) settle_held_bytes();
      input_ended_ = true;
    } else if (got == 0) {
      settle_held_bytes();
    } else {
      take(std::span(input_).first(static_cast<std::size_t>(got)));
    }
  }
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void browser_host::show(const console::screen& model) {
  out_.assign(static_cast<std::size_t>(bells_), '\a');
  bells_ = 0;
  renderer_.render(model, console::rows, out_);
  if (!out_.empty()) page_.write(out_);
}

void browser_host::take(std::span<const std::uint8_t> bytes) {
  decoded_.clear();
  for (const std::uint8_t byte : bytes) decoder_.feed(byte, decoded_);
  keys_.insert(keys_.end(), decoded_.begin(), decoded_.end());
}

void browser_host::settle_held_bytes() {
  decoded_.clear();
  decoder_.timeout(decoded_);
  keys_.insert(keys_.end(), decoded_.begin(), decoded_.end());
}

}  // namespace web
