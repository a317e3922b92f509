#pragma once
// The console on a real terminal: its input and output in raw mode, keys
// decoded into key codes, the screen drawn with ECMA-48/xterm sequences.
//
// The terminal is the user's: the host holds it only while the program is the
// terminal's foreground job, and gives it back as it was when the host ends,
// when the program is stopped or sent to the background, and when a signal
// ends the process. In the background it draws nothing and reads nothing;
// brought to the foreground it takes the terminal again and redraws at once.
//
// A terminal smaller than 80 by 24 shows a request for a larger window instead
// of the screen; at exactly 24 rows the screen's bottom row goes unseen. A
// resize, or a continue after a stop, redraws the screen whole.

#include <unistd.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "console/host.h"
#include "console/key_input.h"
#include "console/renderer.h"
#include "console/terminal/ownership.h"
#include "console/terminal/signals.h"
#include "console/terminal/size.h"

namespace console {

// The terminal's two descriptors: keys from `input`, the screen to `output`.
struct terminal_fds {
  int input = STDIN_FILENO;
  int output = STDOUT_FILENO;
};

class terminal_host : public host {
 public:
  // Takes over the terminal on `fds`, or returns null with a one-line reason
  // in `why` (either is no terminal, TERM names a terminal that cannot place
  // the cursor, its settings cannot be read or set). Started in the
  // background, it leaves the terminal alone until it is in the foreground.
  static std::unique_ptr<terminal_host> open(std::string& why, terminal_fds fds = {});

  ~terminal_host() override;  // gives the terminal back

  terminal_host(const terminal_host&) = delete;
  terminal_host& operator=(const terminal_host&) = delete;

  // Queued key codes first; otherwise waits for input. Neither draws: the
  // console shows the screen before it asks for a key. Empty from the end of
  // input on (end of file, hangup, a read error), at once every time.
  std::optional<std::uint8_t> read_key() override;

  // Sends what changed since the last show in one write, while the terminal
  // is held; keeps a copy of the model to redraw whole when it is taken again,
  // after a resize, or after a continue.
  void show(const screen& model) override;

  // Rings with the next show.
  void bell() override { ++bells_; }

 private:
  terminal_host(terminal_fds fds, unique_fd quick_output, const terminal_caps& caps, const termios& saved);

  void wait_for_input();
  void wait_in_background();
  void after_wake();
  void let_go();
  void take_input();
  void redraw_whole();
  void draw();
  void send();
  void wait_for_room();

  terminal_fds fds_;
  unique_fd quick_output_;  // the terminal once more, non-blocking: no write may hang the program
  self_pipe wake_;
  signal_handlers handlers_;  // before hold_: the terminal is given back before they go
  terminal_hold hold_;
  renderer renderer_;
  std::string enter_;  // the modes, sent with the first screen after each take

  key_input keys_;
  std::array<std::uint8_t, 4096> input_{};  // a paste arrives in one read
  bool wake_pending_ = false;               // a signal woke a write; seen to at the next key wait

  terminal_size size_;
  screen last_;
  bool shown_any_ = false;
  bool enter_pending_ = false;
  bool message_shown_ = false;
  int bells_ = 0;
  bool output_gone_ = false;
  std::string out_;
};

}  // namespace console
