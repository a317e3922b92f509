#pragma once
// The console on a real terminal: standard input and output in raw mode, keys
// decoded into key codes, the screen drawn with ECMA-48/xterm sequences. The
// terminal is given back as it was when the host ends, and also when a signal
// ends the process.
//
// A terminal smaller than 80 by 24 shows a request for a larger window instead
// of the screen; at exactly 24 rows the screen's bottom row goes unseen. A
// resize, or a continue after a stop, redraws the screen whole.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/host.h"
#include "console/key_decoder.h"
#include "console/terminal/raw_mode.h"
#include "console/renderer.h"
#include "console/terminal/self_pipe.h"
#include "console/terminal/signal_handlers.h"
#include "console/terminal/size.h"

namespace console {

class terminal_host : public host {
 public:
  // Takes over the terminal, or returns null with a one-line reason in `why`
  // (standard input or output is no terminal, its settings cannot be read).
  static std::unique_ptr<terminal_host> open(std::string& why);

  ~terminal_host() override;  // gives the terminal back

  terminal_host(const terminal_host&) = delete;
  terminal_host& operator=(const terminal_host&) = delete;

  // Queued key codes first; otherwise waits for input. Neither draws: the
  // console shows the screen before it asks for a key. Empty from the end of
  // input on (end of file, hangup, a read error), at once every time.
  std::optional<std::uint8_t> read_key() override;

  // Sends what changed since the last show in one write; keeps a copy of the
  // model to redraw after a resize or a continue.
  void show(const screen& model) override;

  // Rings with the next show.
  void bell() override { ++bells_; }

 private:
  using clock = std::chrono::steady_clock;

  terminal_host(const terminal_caps& caps, const termios& saved);

  void wait_for_input();
  void take_input();
  void settle_held_bytes();
  void end_input();
  void redraw_whole();
  void draw();

  terminal_caps caps_;
  self_pipe wake_;
  signal_handlers handlers_;  // before raw_: it is given back before they go
  raw_mode raw_;
  renderer renderer_;
  key_decoder decoder_;

  std::deque<std::uint8_t> keys_;
  std::vector<std::uint8_t> decoded_;
  std::optional<clock::time_point> settle_at_;  // while the decoder holds bytes
  std::array<std::uint8_t, 4096> input_{};      // a paste arrives in one read
  bool input_ended_ = false;

  terminal_size size_;
  screen last_;
  bool shown_any_ = false;
  bool message_shown_ = false;
  int bells_ = 0;
  bool output_gone_ = false;
  std::string out_;
};

}  // namespace console
