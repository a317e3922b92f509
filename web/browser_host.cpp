/*
 * Joins the console to a page through page_link, with one key decoder for input and one renderer
 * for output. read_key hands out decoded keys before it asks the page for more bytes. show gathers
 * bells and screen changes in out_ and skips the write when both are absent.
 */
#include "web/browser_host.h"

#include "console/terminal_modes.h"

namespace web {

namespace {

// A paste arrives as one report of the terminal.
constexpr std::size_t input_capacity = 4096;

constexpr std::string_view reset_colours = "\x1b[0m";

}  // namespace

console::terminal_caps page_terminal_caps() {
  return {.truecolor = true, .utf8 = true, .erase_fills_background = true, .linux_console = false};
}

browser_host::browser_host(page_link& page)
    : page_(page), renderer_(page_terminal_caps()), keys_(true), input_(input_capacity) {
  // The modes a terminal is taken with: autowrap off, the PC's cursor.
  page_.write(console::enter_sequence(page_terminal_caps()));
}

browser_host::~browser_host() { page_.write(reset_colours); }

std::optional<std::uint8_t> browser_host::read_key() {
  for (;;) {
    if (const auto key = keys_.next()) return key;
    // Asked only after next() is empty, so keys decoded before input ended still come out.
    if (keys_.ended()) return std::nullopt;
    const auto wait = keys_.wait(page_.now());
    const int got = page_.read(input_, wait ? static_cast<int>(wait->count()) : -1);
    // Zero means the wait ran out: settle decides the held bytes, and the loop returns to next().
    if (got < 0)
      keys_.end();
    else if (got == 0)
      keys_.settle();
    else
      keys_.take(std::span(input_).first(static_cast<std::size_t>(got)), page_.now());
  }
}

void browser_host::show(const console::screen& model) {
  // Replaces the previous show's bytes: two pending bells start out_ as two '\a', ahead of the
  // drawing.
  out_.assign(static_cast<std::size_t>(bells_), '\a');
  bells_ = 0;
  renderer_.render(model, console::rows, out_);
  if (!out_.empty()) page_.write(out_);
}

}  // namespace web
