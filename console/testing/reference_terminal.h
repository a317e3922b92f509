#pragma once
// A strict terminal for the renderer's tests. It understands exactly the
// sequences a renderer may send and faults whatever relies on behaviour that
// terminals do not share, so that what draws right on it draws right on any
// terminal the renderer is told of. It starts as the terminal host leaves a
// terminal (autowrap off), with the shell's text everywhere.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace console::testing {

// The terminal's own colour, text or background, which no cell of ours may keep.
inline constexpr std::uint32_t own_colour = 0xFF000000;

// A terminal's size in cells.
struct window {
  int columns = 80;
  int rows = 25;
};

// How a cell shows on a terminal: its character, and its colours as 0xRRGGBB
// or own_colour.
struct shown_cell {
  char32_t ch = U' ';
  std::uint32_t text = own_colour;
  std::uint32_t background = own_colour;
  friend bool operator==(const shown_cell&, const shown_cell&) = default;
};

// What the shell left on the terminal before the program started.
inline constexpr shown_cell shell_text{U'$', own_colour, own_colour};

// A terminal of `size` whose top-left 80 by `screen_rows` cells are the
// screen, its sixteen ANSI colours the VGA's: black, red, green, yellow
// (shown brown), blue, magenta, cyan, white, then the bright ones. It
// understands exactly: printable characters (UTF-8 or ASCII), CR, LF, BS,
// CUP, CUU, CUD, CUF, CUB, ECH, ED 0/1/2, REP, SGR 0, 30-37, 90-97, 40-47,
// 100-107, 38;2 and 48;2, and ?2026h/l. Erasing paints the current
// background only when `erase_fills` (GNU screen's erases in the default
// colours). Anything else is a fault, and so is whatever relies on behaviour
// that terminals do not share or leaves the screen: a character or a
// relative move after the last column was written (deferred wrap), a move
// off the screen, a line feed below it, an ECH or REP past its last column, a
// REP that does not follow a character. Redundant colour changes and cursor
// moves are faults as well.
class reference_terminal {
 public:
  reference_terminal(window size, int screen_rows, bool utf8, bool erase_fills);

  // From now on SGR is read as the Linux console reads it: 90-97 turn bold
  // on with colours 0-7, and bold shows them bright; 30-37 leave bold as it
  // is, 22 turns it off; 100-107 give the normal backgrounds 0-7.
  void read_as_linux_console() { linux_console_ = true; }

  void feed(std::string_view bytes);

  const shown_cell& at(int x, int y) const { return cells_[index(x, y)]; }
  position cursor() const { return {x_, y_}; }
  bool wrap_pending() const { return wrap_pending_; }
  bool synchronized() const { return synchronized_; }
  bool mid_sequence() const { return state_ != state::ground; }
  // The first few faults, each with where the cursor stood.
  const std::vector<std::string>& faults() const { return faults_; }
  // The renderer forgets where the cursor is; its next CUP is no longer redundant.
  void forget_cursor() { cursor_unknown_ = true; }
  int erases() const { return erases_; }                  // ECH
  int display_erases() const { return display_erases_; }  // ED
  int repeats() const { return repeats_; }                // REP

 private:
  enum class state { ground, escape, csi, utf8 };

  shown_cell& cell_at(int x, int y) { return cells_[index(x, y)]; }
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(size_.columns) +
           static_cast<std::size_t>(x - 1);
  }
  shown_cell erased() const { return erase_fills_ ? shown_cell{U' ', text_, background_} : shown_cell{}; }

  void fault(const std::string& what);
  void feed(unsigned char b);
  void control(unsigned char b);
  void print(char32_t c);
  std::vector<int> numbers(std::string_view p);
  void csi(char final);
  void relative(int dx, int dy);
  void sgr(const std::vector<int>& n);
  void linux_console_sgr(const std::vector<int>& n);

  window size_;
  int screen_rows_;
  bool utf8_;
  bool erase_fills_;
  std::vector<shown_cell> cells_;
  int x_ = 1;
  int y_ = 1;
  bool wrap_pending_ = false;
  bool cursor_unknown_ = true;  // to the renderer, which must then place it absolutely
  std::uint32_t text_ = own_colour;
  std::uint32_t background_ = own_colour;
  bool linux_console_ = false;
  int text_number_ = -1;  // on the Linux console: the colour 0-7 SGR set, -1 for the terminal's own
  bool bold_ = false;
  bool synchronized_ = false;
  char32_t last_printed_ = U' ';
  bool just_printed_ = false;    // the last byte ended a character
  bool printed_before_ = false;  // ... before the escape sequence now read
  int erases_ = 0;
  int display_erases_ = 0;
  int repeats_ = 0;
  std::vector<std::string> faults_;

  state state_ = state::ground;
  std::string params_;
  char32_t code_ = 0;
  char32_t least_ = 0;
  int left_ = 0;
};

}  // namespace console::testing
