/*
 * Keeps a text screen in memory and applies cursor moves, windows, scrolling and typed output to
 * it. All functions share one global state, the_console, and write to its model whether or not a
 * host is bound. While a host_binding lives, its host gets bells and single cells at once from
 * putch, but the whole screen only on refresh, which getch calls before it waits for a key.
 */
#include "console/console.h"

#include "console/live_state.h"

namespace console {

namespace {

live_state the_console;

bool inside_window(position p) {
  const text_window& w = the_console.window;
  return p.x >= w.left && p.x <= w.right && p.y >= w.top && p.y <= w.bottom;
}

void fill_row(int y, int left, int right, std::uint8_t attribute) {
  for (int x = left; x <= right; ++x) the_console.model.at(x, y) = {' ', attribute};
}

// The window's contents move up a row; the new bottom row is blank.
void scroll_window() {
  const text_window& w = the_console.window;
  // Goes from the top down, so each row is copied before it is overwritten; the last step reads
  // the bottom row.
  for (int y = w.top; y < w.bottom; ++y)
    for (int x = w.left; x <= w.right; ++x) the_console.model.at(x, y) = the_console.model.at(x, y + 1);
  fill_row(w.bottom, w.left, w.right, the_console.attribute);
}

}  // namespace

live_state& live() { return the_console; }

host_binding::host_binding(host& bound) {
  // The reset must come first, as it also clears the bound host; it drops the screen, window and
  // ended input of an earlier binding.
  the_console = live_state{};
  the_console.bound = &bound;
}

host_binding::~host_binding() {
  // Shows the final screen while the host is still bound; after the next line refresh does
  // nothing.
  refresh();
  the_console.bound = nullptr;
}

void go_to(int x, int y) {
  const text_window& w = the_console.window;
  // Coordinates count from 1 within the window: with left at 11, x = 1 is screen column 11. A
  // target outside is ignored.
  const position p{w.left + x - 1, w.top + y - 1};
  if (x >= 1 && y >= 1 && inside_window(p)) the_console.model.cursor = p;
}

void window(int left, int top, int right, int bottom) {
  if (left < 1 || left > right || right > columns || top < 1 || top > bottom || bottom > rows) return;
  the_console.window = {left, top, right, bottom};
  the_console.model.cursor = {left, top};
}

void clrscr() {
  const text_window& w = the_console.window;
  for (int y = w.top; y <= w.bottom; ++y) fill_row(y, w.left, w.right, the_console.attribute);
  the_console.model.cursor = {w.left, w.top};
}

void putch(int byte) {
  const auto ch = static_cast<std::uint8_t>(byte);
  const text_window& w = the_console.window;
  position& cursor = the_console.model.cursor;
  switch (ch) {
    case 7:
      if (the_console.bound) the_console.bound->bell();
      return;
    case 8:
      if (cursor.x > w.left) --cursor.x;
      break;
    // A line feed only moves down and keeps the column; going to the left edge takes a 13 as well.
    case 10: ++cursor.y; break;
    case 13: cursor.x = w.left; break;
    default: {
      const cell written{ch, the_console.attribute};
      the_console.model.at(cursor.x, cursor.y) = written;
      if (the_console.bound) the_console.bound->cell_written(cursor, written);
      ++cursor.x;
    }
  }
  if (cursor.x > w.right) {
    cursor.x = w.left;
    ++cursor.y;
  }
  // Reached by a line feed as well as by a wrapped line, so either one on the bottom row scrolls
  // the window.
  if (cursor.y > w.bottom) {
    scroll_window();
    cursor.y = w.bottom;
  }
}

void refresh() {
  if (the_console.bound) the_console.bound->show(the_console.model);
}

int getch() {
  if (!the_console.input_ended && the_console.bound) {
    refresh();
    if (const auto key = the_console.bound->read_key()) return *key;
  }
  // Without input every prompt must still come to an end, and Q is the key that
  // ends the value entry and the tolerance prompt.
  the_console.input_ended = true;
  return 'Q';
}

int getche() {
  const int key = getch();
  putch(key);
  return key;
}

const screen& current_screen() { return the_console.model; }

}  // namespace console
