#pragma once
// Raw mode on standard input for the reference programs, as cfmakeraw makes
// it, given back (TCSADRAIN) when the object ends.

#include <termios.h>
#include <unistd.h>

namespace bench {

class raw_terminal {
 public:
  raw_terminal() {
    if (::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios raw = saved_;
    ::cfmakeraw(&raw);
    taken_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~raw_terminal() {
    if (taken_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
  }
  raw_terminal(const raw_terminal&) = delete;
  raw_terminal& operator=(const raw_terminal&) = delete;

  // Whether the terminal is in raw mode now.
  bool taken() const { return taken_; }

 private:
  termios saved_{};
  bool taken_ = false;
};

}  // namespace bench
