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
  struct look;      // how one cell appears: the bytes sent for it and its colours
  class sequence;   // a few output bytes built on the stack, to weigh one way against another

  look look_of(cell c) const;
  void draw_row(const cell* now, const cell* before, int y, bool whole);
  void reach(const cell* now, int x, int y, const look* next);
  int erasable(const cell* now, const cell* before, int x, bool whole, const look& first) const;
  void put(const look& l);
  void add_colours(int from_text, int from_background, const look& to, sequence& s) const;
  void add_move(int x, int y, sequence& s) const;

  terminal_caps caps_;
  screen shown_;             // what the terminal shows in rows 1 to shown_rows_
  int shown_rows_ = 0;       // 0 while the terminal's contents are unknown
  position cursor_;          // the terminal's cursor, when cursor_known_
  bool cursor_known_ = false;
  int text_ = -1;            // the terminal's current colours, -1 when unknown
  int background_ = -1;
  std::string body_;         // one update before it is framed; reused
};

}  // namespace console
