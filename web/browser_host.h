#pragma once
// The console in a web page: the screen drawn by the renderer into the page's
// terminal (xterm.js) with the exact text-mode colours, and the bytes that
// terminal reports for each key decoded by the same key decoder as on a real
// terminal, so cursor and function keys arrive as the same PC key codes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.h"
#include "console/key_input.h"
#include "console/renderer.h"

namespace web {

// What the host needs of the page. The WebAssembly build connects it to the
// page's script; tests connect it to a script of their own.
class page_link {
 public:
  virtual ~page_link() = default;

  // Hands bytes to the page's terminal, which shows them in order.
  virtual void write(std::string_view bytes) = 0;

  // Waits for the bytes the terminal reports for typed keys and copies as many
  // as fit into `into`, returning their count. A `wait_ms` of 0 or more gives
  // up after that many milliseconds and returns 0; a negative one waits as long
  // as it takes. Returns -1 once input has ended, and on every later call.
  virtual int read(std::span<std::uint8_t> into, int wait_ms) = 0;

  // The time now, by which the rest of a sequence is waited for; tests stop it.
  virtual console::key_input::clock::time_point now() { return console::key_input::clock::now(); }
};

// The page's terminal as xterm.js sets it up: UTF-8 both ways, truecolor,
// erasing in the current background.
console::terminal_caps page_terminal_caps();

class browser_host final : public console::host {
 public:
  // Puts the terminal into the console's modes: autowrap off, the PC's
  // blinking underline cursor, cursor shown. The first show draws everything.
  explicit browser_host(page_link& page);

  // Resets the colours, so that what the terminal shows after the program
  // takes the page's own colours, the text-mode palette's light gray on black.
  ~browser_host() override;

  browser_host(const browser_host&) = delete;
  browser_host& operator=(const browser_host&) = delete;

  // Decoded key codes first; otherwise waits for the page's next bytes. Bytes
  // that may begin a longer sequence wait for the rest as long as on a
  // terminal (key_input::settle_wait), so that a lone Escape is a key. Empty
  // from the end of input on.
  std::optional<std::uint8_t> read_key() override;

  // Sends what changed since the last show, bells first, in one write.
  void show(const console::screen& model) override;

  // Rings with the next show.
  void bell() override { ++bells_; }

 private:
  page_link& page_;
  console::renderer renderer_;
  console::key_input keys_;
  std::vector<std::uint8_t> input_;
  int bells_ = 0;
  std::string out_;
};

}  // namespace web
