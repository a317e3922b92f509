#pragma once
// A program run on a pseudo-terminal whose output is read into a real terminal
// emulator (libvterm), so that tests see characters, colours and the cursor as
// a terminal shows them. The tests' side of pty_process and emulator: it waits
// by reading the program's output, and a failure of the harness fails the test.

#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/testing/emulator.h"
#include "console/testing/pty_process.h"

namespace console::testing {

struct pty_options {
  int columns = 80;
  int rows = 25;
  // "NAME=value" entries set on top of the minimal environment; a bare "NAME"
  // removes that variable from it.
  std::vector<std::string> environment;
  // Run the program as the foreground job of a stand-in shell (pty_start).
  bool as_job = false;
};

// What the terminal shows is the emulator's: text(), foreground(), cursor_x()...
class pty_terminal : public emulator {
 public:
  // Starts argv[0] (a path) with `argv` on the slave side of a new
  // pseudo-terminal of `columns` x `rows`, as the session leader with the slave
  // as its controlling terminal. `environment` entries ("NAME=value") are set
  // on top of a minimal environment (TERM=xterm-256color, COLORTERM=truecolor,
  // LANG=C.UTF-8).
  explicit pty_terminal(std::vector<std::string> argv, int columns = 80, int rows = 25,
                        std::vector<std::string> environment = {});
  pty_terminal(std::vector<std::string> argv, const pty_options& options);

  // Writes bytes to the master side, as if typed.
  void send(std::string_view bytes);

  // Types all of `bytes` as fast as the program takes them, reading its
  // output all the while, so that neither side waits for the other however
  // much there is. Fails the test if typing stalls: the program takes none
  // of it for `stall`. (How fast a loaded machine types is not the program's.)
  void send_all(std::string_view bytes, std::chrono::milliseconds stall = std::chrono::seconds(20));

  // Reads the program's output into the emulator until `done` holds (checked
  // before the first read, after every read and at least every 10 ms) or
  // `limit` passes. Returns whether `done` held.
  bool wait_until(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(5));

  // The same for a program working through much input, whose pace is the
  // machine's: `quiet` counts from the last output read, so that it is waited
  // for as long as it draws, up to `limit` in all.
  bool wait_while_drawing(const std::function<bool()>& done,
                          std::chrono::milliseconds quiet = std::chrono::seconds(5),
                          std::chrono::milliseconds limit = std::chrono::minutes(5));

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

  // feed() plays bytes on the emulator as if the program had written them
  // (what a shell draws while the program is stopped); they are not part of
  // output().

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
  const std::string& output() const { return output_; }

  int pid() const;

  // The terminal's foreground process group, as the kernel has it.
  int foreground_group() const;

 private:
  // Reads all there is into the emulator, waiting up to `wait` for the first
  // byte; false when nothing more can come.
  bool pump(std::chrono::milliseconds wait);

  pty_process process_;
  std::string output_;
};

}  // namespace console::testing
