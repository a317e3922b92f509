#pragma once
// Screens as text, so that a failing test shows a readable picture.

#include <string>

#include "console/screen.h"

namespace console::testing {

// Columns `from` to `to` of row y as UTF-8 (blank cells as spaces).
std::string row_text(const screen& s, int y, int from = 1, int to = columns);

// The whole screen as 25 lines of text, with the cursor's position on a last line.
std::string picture(const screen& s);

// The attributes of row y as hexadecimal digit pairs, for colour pictures.
std::string row_attributes(const screen& s, int y, int from = 1, int to = columns);

// Whether every cell from `from` to `to` of row y is a space in `attribute`.
bool blank(const screen& s, int y, int from, int to, std::uint8_t attribute);

// Whether those cells are spaces on `background`, whatever their text colour:
// a space shows only its background.
bool blank_on(const screen& s, int y, int from, int to, int background);

// Whether the screen is as both programs leave it: every cell a space in light
// gray on black, the cursor at the top-left.
bool cleared_for_exit(const screen& s);

}  // namespace console::testing
