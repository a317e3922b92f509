#pragma once
// Turns the screen model into terminal output: ECMA-48/xterm sequences that
// bring the terminal from what it shows to what the model holds, sending only
// the cells that changed. Pure: it appends bytes to a string and does no I/O.

#include <array>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "console/terminal_caps.h"

namespace console {

class renderer {
 public:
  explicit renderer(terminal_caps caps);

  // Appends the bytes that make the terminal show rows 1 to `visible_rows` of
  // `model` (24 or 25) and the cursor at model.cursor. After construction or
  // invalidate() the terminal's contents count as unknown and everything is drawn.
  // A screen cleared light gray on black, the text mode's default, is shown
  // as the terminal cleared in its own default colours, which follow the
  // user's theme.
  void render(const screen& model, int visible_rows, std::string& out);

  // Forget what the terminal shows (after a resize, a stop and continue, a
  // message drawn over the screen): the next render redraws it whole.
  void invalidate();

 private:
  struct look;     // how one cell appears: the bytes sent for it and its colours
  class sequence;  // a few output bytes built on the stack, to weigh one way against another

  struct terminal_state;                        // the renderer's idea of the terminal's cursor and colours
  using row_mask = std::array<bool, columns>;   // the cells of a row still to be drawn
  using row_looks = std::array<look, columns>;  // how the cells of a row appear

  look look_of(cell c) const;
  terminal_state state() const;
  void restore(const terminal_state& s);
  void draw_row(const cell* now, const cell* before, int y, bool whole);
  void draw_cells(const row_looks& now, const row_mask& need, int y);
  void draw_over_erase(const row_looks& now, row_mask need, int y, const look& blank);
  void reach(const cell* now, const row_looks* looks, int x, int y, const look* next);
  int erasable(const row_looks& now, const row_mask& need, int x, const look& first) const;
  void put(const look& l);
  void add_colours(int from_text, int from_background, const look& to, sequence& s) const;
  void add_move(int x, int y, sequence& s) const;

  terminal_caps caps_;
  std::array<std::string_view, 256> glyphs_;  // the bytes sent for each character
  screen shown_;                              // what the terminal shows in rows 1 to shown_rows_
  bool default_cleared_ = false;              // cleared in its own colours, nothing drawn since
  int shown_rows_ = 0;                        // 0 while the terminal's contents are unknown
  position cursor_;                           // the terminal's cursor, when cursor_known_
  bool cursor_known_ = false;
  int text_ = -1;  // the terminal's current colours, -1 when unknown
  int background_ = -1;
  std::string body_;      // one update before it is framed; reused
  std::string best_row_;  // the shortest way found to draw a row; reused
};

}  // namespace console
