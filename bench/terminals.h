#pragma once
// The terminal types the benchmark runs the programs on, how a program is
// started on one, and what the renderer sends there.

#include <string>
#include <vector>

#include "bench/byte_trace.h"
#include "console/screen.h"
#include "console/terminal_caps.h"
#include "console/testing/pty_process.h"

namespace bench {

struct terminal_setting {
  std::string term = {};                    // TERM, for both sides
  std::string colorterm = {};               // COLORTERM, for ours; empty: unset
  colour_mode mode = colour_mode::indexed;  // how ncurses is given the colours
  std::string label = {};                   // as the table names it
  double byte_goal = 1;  // the share of ncurses' bytes the first screen and the calculation may take
  // Where the goal is not met yet: the bytes the renderer reaches today on
  // the first screen and on the ohms road, so that the run still fails on
  // any byte more. Zero: the goal itself holds.
  std::size_t first_screen_budget = 0;
  std::size_t road_budget = 0;
  // What else the terminal tells the programs it runs: "TERM_PROGRAM=tmux".
  std::vector<std::string> program_environment = {};
};

// xterm-256color and xterm-direct (truecolor) first, then the other
// emulators and multiplexers: every type the byte goals name.
const std::vector<terminal_setting>& benchmarked_terminals();

// The 16-colour setting the timings run on (TERM=xterm-256color).
const terminal_setting& timing_terminal();

// Exactly the environment a program gets on `t`: TERM, a UTF-8 locale and
// COLORTERM where set.
std::vector<std::string> environment_for(const terminal_setting& t);

// `argv` on an 80 by 25 pseudo-terminal with the environment of `t`.
console::testing::pty_start start_of(const std::vector<std::string>& argv, const terminal_setting& t);

// What our console makes of `t`, from the terminfo entry as the programs read it.
console::terminal_caps caps_for(const terminal_setting& t);

// Whether the terminfo database has an entry for `term`.
bool has_terminfo(const std::string& term);

// What the renderer sends for `updates`, with the modes the console sets on
// its way in and out (the colours reset on the way out only where the last
// update left others): what the program must send, byte for byte.
byte_trace rendered_trace(const std::vector<console::screen>& updates, const console::terminal_caps& caps);

}  // namespace bench
