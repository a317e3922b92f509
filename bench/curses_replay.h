#pragma once
// The reference for the byte counts: ncurses drawing the same sequence of
// screens on a pseudo-terminal, used as a careful curses programmer would for
// a program that, like ours, draws on the terminal's own screen. A child
// process runs ncurses on the slave side: the terminal's own terminfo entry
// with the alternate screen left out and the capabilities our renderer
// relies on there added, use_default_colors(), one colour pair per text
// colour and background, and at each update the screen's commonest blank as
// the window's background (bkgrnd), so that ncurses clears in it and then
// sends only the cells that differ from it. Every cell is written into
// stdscr (the character by the wide-character API, its colours as a pair),
// then the cursor placed and refresh() called; ncurses finds and sends the
// changes itself. The parent reads the master side and counts what each step
// sent.

#include <optional>
#include <string>
#include <vector>

#include "bench/byte_trace.h"
#include "console/screen.h"

namespace bench {

// How the program opens: with its first screen drawn at once, or with the
// screen refreshed blank in the first screen's commonest blank first (which
// an entry with bce clears in that colour), the first screen then drawn on it.
enum class curses_opening { first_screen_at_once, blank_screen_first };

// The terminfo entry ncurses draws with: the system's entry for `term` with
// the alternate screen cancelled and `added` listed before it (terminfo
// source, each capability followed by a comma).
struct curses_entry {
  std::string term;
  std::string added;
};

struct curses_result {
  byte_trace trace;
  // The entry has eight colours: ncurses shows the bright text colours as
  // colours 0-7 in bold, as those terminals show bold.
  bool bold_is_bright = false;
};

// Replays `updates` through ncurses with `entry`, opened as `opening`; the
// screens are checked as the Linux console shows them where
// `linux_console`. With blank_screen_first the blank screen's refresh counts
// in the set-up. Empty, with the reason in `why`, when
// ncurses cannot start with that terminal type (no terminfo entry), the entry cannot be made, or a screen it
// sent does not show as it should.
std::optional<curses_result> curses_replay(const std::vector<console::screen>& updates, colour_mode mode,
                                           const curses_entry& entry, curses_opening opening,
                                           bool linux_console, std::string& why);

// The name and version of the ncurses library in use ("ncurses 6.4.20221231").
std::string curses_library_version();

}  // namespace bench
