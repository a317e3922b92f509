#pragma once
// The terminfo entry the ncurses reference draws with on each terminal type:
// the system's entry, given every capability our renderer relies on there
// that the entry does not list, so that both sides draw with the same means.
// What each terminal itself does, and how that was checked, is in
// docs/performance.md.

#include <string>
#include <vector>

#include "bench/curses_replay.h"
#include "bench/terminals.h"

namespace bench {

struct reference_entry {
  curses_entry entry;
  std::string named;  // as the table names it: "tmux-256color + bce, ech"
};

// The entries to try on `t`, the one with everything first: where the
// system's entry has eight colours, also that entry with the bright colours
// brought as bold (as curses does there) instead of the sixteen ours sends.
std::vector<reference_entry> reference_entries_for(const terminal_setting& t);

}  // namespace bench
