#pragma once
// What the terminal the screen is drawn on can do. The renderer follows it;
// the terminal layer decides it from the environment, other hosts set it.

namespace console {

struct terminal_caps {
  bool truecolor = false;              // exact text-mode colours with SGR 38;2 and 48;2
  bool utf8 = true;                    // characters as UTF-8; otherwise ASCII stand-ins
  bool erase_fills_background = true;  // erasing paints the current background
  bool linux_console = false;          // the Linux virtual console (its own cursor shape sequence)
  bool repeat = false;                 // REP (CSI n b) repeats the character before it n times
};

}  // namespace console
