#pragma once
// Turns the screen model into terminal output: ECMA-48/xterm sequences that
// bring the terminal from what it shows to what the model holds, sending only
// the cells that changed. Pure: it appends bytes to a string and does no I/O.
// The sequences themselves and their lengths are control_sequences.h's.

#include <memory>
#include <string>

#include "console/screen.h"
#include "console/terminal_caps.h"

namespace console {

class renderer {
 public:
  explicit renderer(terminal_caps caps);
  ~renderer();
  renderer(renderer&&) noexcept;
  renderer& operator=(renderer&&) noexcept;

  // The terminal's size in cells, as its host reads it; 80 by 25 until told.
  // Only a terminal of exactly the visible screen's size is ever cleared whole
  // in a colour; on a larger one nothing outside the screen is painted. A
  // new size counts as a change of everything (as invalidate()).
  void set_terminal_size(int terminal_columns, int terminal_rows);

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

  // Whether the last render left the terminal in its own default colours
  // (its last colour change a reset), as the programs' closing screen does.
  bool in_default_colours() const;

 private:
  class diff;  // the tables, what it knows of the terminal, and the diff itself
  std::unique_ptr<diff> diff_;
};

}  // namespace console
