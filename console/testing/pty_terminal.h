#pragma once
// A program run on a pseudo-terminal whose output is read into a real terminal
// emulator (libvterm), so that tests see characters, colours and the cursor as
// a terminal shows them.

#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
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

enum class cursor_shape { block, underline, bar };
void PrintTo(cursor_shape shape, std::ostream* out);  // for test failures

struct pty_options {
  int columns = 80;
  int rows = 25;
  // "NAME=value" entries set on top of the minimal environment; a bare "NAME"
  // removes that variable from it.
  std::vector<std::string> environment;
  // Run the program as the foreground job of a stand-in shell that leads the
  // session, instead of as the session leader itself. Then a SIGTSTP really
  // stops it (a session leader's process group is orphaned, where stops are
  // discarded), and a hangup reaches only the stand-in, which ignores it, so
  // the program sees the end of its input. The program's exit status or
  // signal is passed on as if there were no stand-in.
  bool as_job = false;
};

class pty_terminal {
 public:
  // Starts argv[0] (a path) with `argv` on the slave side of a new
  // pseudo-terminal of `columns` x `rows`, as the session leader with the slave
  // as its controlling terminal. `environment` entries ("NAME=value") are set
  // on top of a minimal environment (TERM=xterm-256color, COLORTERM=truecolor,
  // LANG=C.UTF-8).
  explicit pty_terminal(std::vector<std::string> argv, int columns = 80, int rows = 25,
                        std::vector<std::string> environment = {});
  pty_terminal(std::vector<std::string> argv, const pty_options& options);
  ~pty_terminal();  // kills the program if it still runs

  pty_terminal(const pty_terminal&) = delete;
  pty_terminal& operator=(const pty_terminal&) = delete;

  // Writes bytes to the master side, as if typed.
  void send(std::string_view bytes);

  // Types all of `bytes` as fast as the program takes them, reading its
  // output all the while, so that neither side waits for the other however
  // much there is. Fails the test if not all is typed within `limit`.
  void send_all(std::string_view bytes, std::chrono::milliseconds limit = std::chrono::seconds(20));

  // Reads the program's output into the emulator until `done` holds (checked
  // before the first read, after every read and at least every 10 ms) or
  // `limit` passes. Returns whether `done` held.
  bool wait_until(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(5));

  // Waits until `text` stands at (x, y).
  bool wait_for_text(int x, int y, std::string_view text,
                     std::chrono::milliseconds limit = std::chrono::seconds(5));

  // Waits for the program to end, reading its output meanwhile. Empty if it
  // still runs after `limit`.
  std::optional<exit_result> wait_exit(std::chrono::milliseconds limit = std::chrono::seconds(5));

  // A terminal that has stopped reading, as a frozen emulator or a stalled
  // link is: types what fits into the program's input without waiting and
  // without reading any output; returns how many bytes went in.
  std::size_t send_unread(std::string_view bytes);
  // How many bytes of the program's output wait unread.
  int unread_output() const;
  // Waits for the program to end without reading any of its output.
  std::optional<exit_result> wait_exit_unread(std::chrono::milliseconds limit);

  // The emulator's screen, positions counted from 1.
  std::string text(int x, int y, int length) const;  // UTF-8; blank cells as spaces
  std::string row(int y) const;                      // the whole row, trailing blanks kept
  std::string screen_text() const;                   // every row, one line each
  char32_t character(int x, int y) const;            // U+0020 for a blank cell
  // Colours as the cell shows them (reverse video taken into account).
  rgb foreground(int x, int y) const;
  rgb background(int x, int y) const;
  // Whether the colour shown is the emulator's default rather than one set by
  // SGR: the default background is black too, but it is not a black set.
  bool default_foreground(int x, int y) const;
  bool default_background(int x, int y) const;
  // The emulator's colour for ANSI colour index 0 to 15.
  rgb palette(int index) const;
  int cursor_x() const;
  int cursor_y() const;
  bool cursor_visible() const;
  cursor_shape cursor_style() const;
  bool cursor_blinking() const;
  // How many lines have scrolled off the top of the emulator's screen so far.
  int scrolled_lines() const;
  // How many times the bell has rung so far.
  int bells() const;

  // Feeds bytes to the emulator as if the program had written them (what a
  // shell would draw while the program is stopped); not part of output().
  void emulate_output(std::string_view bytes);

  // Changes the terminal's size, as a window resize does (the program gets SIGWINCH).
  void resize(int columns, int rows);

  // Sends a signal to the program.
  void signal(int number);

  // Closes the master side, as when a terminal window is closed: the terminal
  // hangs up. Nothing is sent or read afterwards.
  void hang_up();

  // The pseudo-terminal's termios settings as they are now, and as they were
  // before the program started.
  termios settings() const;
  termios initial_settings() const;

  // All bytes the program wrote so far.
  const std::string& output() const;

  int pid() const;

  // The terminal's foreground process group, as the kernel has it.
  int foreground_group() const;

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
};

// Whether two termios settings agree in every flag, control character and speed.
bool same_settings(const termios& a, const termios& b);

}  // namespace console::testing
