#pragma once
// What a side of the byte comparison sent, and how the ncurses reference is
// given the colours: shared by the benchmark and render_road, so that this
// header needs nothing of ncurses.

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

enum class colour_mode {
  indexed,    // the terminal's colour numbers: 0-15, or 0-7 and bold for the bright ones
  truecolor,  // exact colours as direct colour values (TERM=xterm-direct)
};

// What one side sent, step by step.
struct byte_trace {
  std::string set_up;                // before the first screen: modes, resets, ...
  std::vector<std::string> updates;  // one per screen
  std::string give_back;             // after the last screen: the terminal handed back

  // All the bytes sent, set-up and give-back included.
  std::size_t total() const {
    std::size_t n = set_up.size() + give_back.size();
    for (const std::string& u : updates) n += u.size();
    return n;
  }
};

}  // namespace bench
