#pragma once
// Turns the screen model into terminal output: ECMA-48/xterm sequences that
// bring the terminal from what it shows to what the model holds, sending only
// the cells that changed. Pure: it appends bytes to a string and does no I/O.

#include <string>

#include "console/screen.h"

namespace console {

// What the terminal can do, decided once from its environment.
struct terminal_caps {
  bool truecolor = false;     // exact text-mode colours with SGR 38;2 and 48;2
  bool utf8 = true;           // characters as UTF-8; otherwise ASCII stand-ins
  bool erase_fills_background = true;  // erasing paints the current background
  bool linux_console = false; // the Linux virtual console (its own cursor shape sequence)
};

class renderer {
 public:
  explicit renderer(terminal_caps caps);

  // Appends the bytes that make the terminal show rows 1 to `visible_rows` of
  // `model` (24 or 25) and the cursor at model.cursor. After construction or
  // invalidate() the terminal's contents count as unknown and everything is drawn.
  void render(const screen& model, int visible_rows, std::string& out);

  // Forget what the terminal shows (after a resize, a stop and continue, a
  // message drawn over the screen): the next render redraws it whole.
  void invalidate();

 private:
  // Implementation state; see renderer.cpp.
  terminal_caps caps_;
};

}  // namespace console
