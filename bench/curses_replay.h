#pragma once
// The reference for the byte counts: ncurses drawing the same sequence of
// screens on a pseudo-terminal. A child process runs ncurses on the slave
// side: at each update it writes every cell of the screen into stdscr (the
// character by the wide-character API, its colours as a colour pair), moves
// to the cursor and calls refresh(); ncurses finds and sends the changes
// itself. The parent reads the master side and counts what each step sent.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/screen.h"

namespace bench {

enum class colour_mode {
  ansi16,     // the 16 ANSI colours: TERM=xterm-256color
  truecolor,  // exact colours: TERM=xterm-direct for ncurses, COLORTERM=truecolor for ours
};

// What one side sent, step by step.
struct byte_trace {
  std::string set_up;                // before the first screen: modes, alternate screen, ...
  std::vector<std::string> updates;  // one per screen
  std::string give_back;             // after the last screen: the terminal handed back

  std::size_t total() const;
};

// Replays `updates` through ncurses with `term`. Empty, with the reason in
// `why`, when ncurses cannot start with that terminal type (no terminfo entry)
// or a screen it sent does not show as it should.
std::optional<byte_trace> curses_replay(const std::vector<console::screen>& updates, colour_mode mode,
                                        const std::string& term, std::string& why);

// The name and version of the ncurses library in use ("ncurses 6.4.20221231").
std::string curses_library_version();

}  // namespace bench
