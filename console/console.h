#pragma once
// The console: one screen, one live state (text window, attribute, cursor and
// the active colour stream), and the plain operations that act on it. Colour
// streams (constream.h) are the way text gets written; these operations act
// for the stream used last.

#include <cstdint>

#include "console/host.h"
#include "console/screen.h"

namespace console {

// Binds a host to the console for its lifetime and starts the console afresh:
// whole-screen window, light gray on black, cursor at the top-left, no active
// stream. When the binding ends the host is shown the final screen and the
// console is bound to none. Bindings do not nest: there is one console, and a
// second binding while one lives takes it over and starts it afresh.
class host_binding {
 public:
  explicit host_binding(host& bound);
  ~host_binding();
  host_binding(const host_binding&) = delete;
  host_binding& operator=(const host_binding&) = delete;
};

// Sets the live window; the cursor goes to its top-left cell. Ignored unless
// 1 <= left <= right <= 80 and 1 <= top <= bottom <= 25.
void window(int left, int top, int right, int bottom);

// Fills the live window with spaces in the live attribute; the cursor goes to
// the window's top-left cell.
void clrscr();

// Waits for one key and returns its code, 0 to 255; shows nothing. The host is
// brought up to date first. Once input has ended every call returns 'Q', so
// each prompt ends the program the way Q does there.
int getch();

// As getch, then puts the code on the screen at the cursor by putch's rules.
int getche();

// Puts one byte at the live cursor in the live attribute: 7 sounds the bell,
// 8 steps left (not past the window's left edge), 10 goes down a row, 13 goes
// to the left edge; any other byte fills the cell and steps right. Wraps at
// the window's right edge and scrolls the window at its bottom.
void putch(int byte);

// Brings the host up to date with the model now.
void refresh();

// The model as it stands: cells and the live cursor.
const screen& current_screen();

}  // namespace console
