#pragma once
// The terminal's size, and how the 80 by 25 screen fits into it.

#include <string>

namespace console {

struct terminal_size {
  int columns = 80;
  int rows = 25;
  friend bool operator==(terminal_size, terminal_size) = default;
};

// The size of the terminal on `fd`. A terminal that reports none (the call
// fails, or says 0 by 0, as some pseudo-terminals do) counts as 80 by 25.
terminal_size read_terminal_size(int fd);

// How many rows of the screen the terminal shows: 25 from 80x25 up, 24 at
// exactly 24 rows (the bottom row stays in the model, unseen), and 0 when it is
// narrower than 80 or shorter than 24: then it shows the size message instead.
int visible_rows(terminal_size size);

// Appends the bytes that clear the terminal in its default colours and ask
// for a larger window, at the top-left, wrapped at word boundaries to fit.
void append_size_message(terminal_size size, std::string& out);

}  // namespace console
