#pragma once
// Holding the terminal in raw mode for the lifetime of a guard.

#include <termios.h>

#include "console/terminal_caps.h"

namespace console {

class raw_mode {
 public:
  // Arms the shared restore record (so that a signal from now on gives the
  // terminal back) and takes the terminal: raw settings on `input_fd`, the
  // enter sequence to `output_fd`. `saved` are the settings to give back.
  raw_mode(int input_fd, int output_fd, const termios& saved, const terminal_caps& caps, int wake_fd);
  // Gives the terminal back, unless a signal already has, and disarms the record.
  ~raw_mode();

  raw_mode(const raw_mode&) = delete;
  raw_mode& operator=(const raw_mode&) = delete;

  // Whether the terminal was taken; if not, it was left untouched.
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};

}  // namespace console
