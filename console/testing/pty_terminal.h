#pragma once
// A program run on a pseudo-terminal whose output is read into a real terminal
// emulator (libvterm), so that tests see characters, colours and the cursor as
// a terminal shows them.

#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console::testing {

struct rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(rgb, rgb) = default;
};

// The text-mode palette, colour numbers 0 to 15.
rgb text_mode_rgb(int colour);

struct exit_result {
  bool exited = false;  // ended by exit(); otherwise killed by `signal`
  int status = 0;
  int signal = 0;
};

class pty_terminal {
 public:
  // Starts argv[0] with `argv` on the slave side of a new pseudo-terminal of
  // `columns` x `rows`, as the session leader with the slave as its controlling
  // terminal. `environment` entries ("NAME=value") are set on top of a minimal
  // environment (TERM=xterm-256color, COLORTERM=truecolor, LANG=C.UTF-8).
  explicit pty_terminal(std::vector<std::string> argv, int columns = 80, int rows = 25,
                        std::vector<std::string> environment = {});
  ~pty_terminal();  // kills the program if it still runs

  pty_terminal(const pty_terminal&) = delete;
  pty_terminal& operator=(const pty_terminal&) = delete;

  // Writes bytes to the master side, as if typed.
  void send(std::string_view bytes);

  // Reads the program's output into the emulator until `done` holds (checked
  // after every read) or `limit` passes. Returns whether `done` held.
  bool wait_until(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(5));

  // Waits until `text` stands at (x, y).
  bool wait_for_text(int x, int y, std::string_view text,
                     std::chrono::milliseconds limit = std::chrono::seconds(5));

  // Waits for the program to end, reading its output meanwhile.
  std::optional<exit_result> wait_exit(std::chrono::milliseconds limit = std::chrono::seconds(5));

  // The emulator's screen, positions counted from 1.
  std::string text(int x, int y, int length) const;  // UTF-8; blank cells as spaces
  std::string row(int y) const;                       // the whole row, trailing blanks kept
  char32_t character(int x, int y) const;
  rgb foreground(int x, int y) const;
  rgb background(int x, int y) const;
  int cursor_x() const;
  int cursor_y() const;
  bool cursor_visible() const;

  // Changes the terminal's size, as a window resize does (the program gets SIGWINCH).
  void resize(int columns, int rows);

  // Sends a signal to the program.
  void signal(int number);

  // The pseudo-terminal's termios settings as they are now.
  termios settings() const;

  // All bytes the program wrote so far.
  const std::string& output() const;

  int pid() const;

 private:
  struct impl;
  impl* impl_;
};

// Whether two termios settings agree in every flag, control character and speed.
bool same_settings(const termios& a, const termios& b);

}  // namespace console::testing
