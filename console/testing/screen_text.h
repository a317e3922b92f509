#pragma once
// Screens as text, so that a failing test shows a readable picture.

#include <array>
#include <string>

#include "console/screen.h"

namespace console::testing {

// The UTF-8 form of a code point.
std::string utf8_of(char32_t c);

// Columns `from` to `to` of row y as UTF-8 (blank cells as spaces).
std::string row_text(const screen& s, int y, int from = 1, int to = columns);

// The whole screen as 25 lines of text, with the cursor's position on a last line.
std::string picture(const screen& s);

// What an attribute picture shows of a blank cell's text colour, which no
// one sees: the colour (as drawn), or a '.' in its place (as seen).
enum class blank_text { drawn, hidden };

// The attributes of the whole screen as 25 lines like picture()'s, each cell
// its attribute byte as two hexadecimal digits: background, then text colour.
std::string attribute_picture(const screen& s, blank_text blanks = blank_text::drawn);

// One cell as attribute_picture() draws it.
std::array<char, 2> attribute_pair(cell c, blank_text blanks);

// What every picture of a screen writes before row y: the row's number,
// right-aligned in two columns, and a bar.
std::string row_label(int y);

// A screen as both its pictures: the characters with the cursor, and the
// attributes.
struct screen_pictures {
  std::string text;
  std::string attributes;
};

// Two pictures of one kind side by side, `expected` on the left, a '!'
// between the rows that differ; empty when they are the same.
std::string picture_difference(const std::string& expected, const std::string& shown);

// Where two screens differ, both kinds of picture side by side: "the
// characters:" then "the attributes:", each picture_difference() or " as
// expected"; empty when both kinds agree.
std::string screen_pictures_difference(const screen_pictures& expected, const screen_pictures& shown);

// Whether every cell from `from` to `to` of row y is a space in `attribute`.
bool blank(const screen& s, int y, int from, int to, std::uint8_t attribute);

// Whether those cells are spaces on `background`, whatever their text colour:
// a space shows only its background.
bool blank_on(const screen& s, int y, int from, int to, int background);

// Whether the screen is as both programs leave it: every cell a space in light
// gray on black, the cursor at the top-left.
bool cleared_for_exit(const screen& s);

}  // namespace console::testing
