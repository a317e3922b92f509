/*
 * Draws a screen as labelled rows of text, one picture for its characters and cursor and one for
 * its attributes, and sets an expected picture beside the shown one with the differing columns
 * marked. Pictures are compared as plain strings, then cut into lines and UTF-8 characters, so
 * that one character counts as one column. The last functions answer yes or no about blank cells
 * without drawing anything.
 */
#include "console/testing/screen_text.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <vector>

#include "console/cp437.h"

namespace console::testing {

namespace {

// The attributes of row y as hexadecimal digit pairs.
std::string row_attributes(const screen& s, int y, blank_text blanks) {
  std::string text;
  for (int x = 1; x <= columns; ++x) {
    const std::array<char, 2> pair = attribute_pair(s.at(x, y), blanks);
    text.append(pair.data(), pair.size());
  }
  return text;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line of UTF-8 cut into its characters, one a column.
std::vector<std::string_view> characters_of(std::string_view line) {
  std::vector<std::string_view> characters;
  for (std::size_t i = 0; i < line.size();) {
    // Bytes of the form 10xxxxxx continue a character, so the three bytes E2 94 80 stay one piece
    // and take one column; counting bytes would put the marks out of line.
    std::size_t next = i + 1;
    while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) ++next;
    characters.push_back(line.substr(i, next - i));
    i = next;
  }
  return characters;
}

// A '^' under each column where two lines differ.
std::string marks_between(std::string_view a, std::string_view b) {
  const std::vector<std::string_view> left = characters_of(a), right = characters_of(b);
  std::string marks;
  // A column that only the longer line has counts as different; the length tests come first, so
  // neither line is read past its end.
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i)
    marks += i < left.size() && i < right.size() && left[i] == right[i] ? ' ' : '^';
  return marks;
}

}  // namespace

// Picks the length by range and puts six bits in each continuation byte: 0x2500 becomes E2 94 80.
// Surrogates and values above 0x10FFFF are not checked for.
std::string utf8_of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string row_label(int y) {
  char label[16];
  std::snprintf(label, sizeof label, "%2d|", y);
  return label;
}

std::string row_text(const screen& s, int y, int from, int to) {
  std::string text;
  for (int x = from; x <= to; ++x) text += cp437_utf8(s.at(x, y).ch);
  return text;
}

std::string picture(const screen& s) {
  std::string text = "\n";
  for (int y = 1; y <= rows; ++y) text += row_label(y) + row_text(s, y) + "|\n";
  char cursor[40];
  std::snprintf(cursor, sizeof cursor, "cursor at (%d, %d)\n", s.cursor.x, s.cursor.y);
  return text + cursor;
}

std::string attribute_picture(const screen& s, blank_text blanks) {
  std::string text = "\n";
  for (int y = 1; y <= rows; ++y) text += row_label(y) + row_attributes(s, y, blanks) + "|\n";
  return text;
}

std::array<char, 2> attribute_pair(cell c, blank_text blanks) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  // Asks what the code draws as, not whether it is ' ', so any code shown as a space is hidden.
  // The background digit stays: attribute 0x1E on a blank gives "1." instead of "1E".
  const bool hidden = blanks == blank_text::hidden && cp437_utf8(c.ch) == " ";
  return {digits[c.attr >> 4], hidden ? '.' : digits[c.attr & 0x0F]};
}

std::string picture_difference(const std::string& expected, const std::string& shown) {
  if (expected == shown) return {};
  const std::vector<std::string> left = lines_of(expected), right = lines_of(shown);
  // The left column is as wide as its widest line or its heading, counted in characters, so that
  // the right-hand picture lines up.
  std::size_t width = std::string_view("expected").size();
  for (const std::string& line : left) width = std::max(width, characters_of(line).size());
  auto padded = [width](const std::string& line) {
    return line + std::string(width - characters_of(line).size(), ' ');
  };
  std::string text = "\n";
  text += padded("expected") + "   shown\n";
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    // When one picture has fewer lines, its missing rows are compared as empty ones.
    const std::string l = i < left.size() ? left[i] : "", r = i < right.size() ? right[i] : "";
    if (l == r) {
      text += padded(l) + "   " + r + "\n";
      continue;
    }
    const std::string marks = marks_between(l, r);
    text += padded(l) + " ! " + r + "\n" + padded(marks) + "   " + marks + "\n";
  }
  return text;
}

std::string screen_pictures_difference(const screen_pictures& expected, const screen_pictures& shown) {
  const std::string text = picture_difference(expected.text, shown.text);
  const std::string attributes = picture_difference(expected.attributes, shown.attributes);
  if (text.empty() && attributes.empty()) return {};
  std::string difference = "the characters:";
  difference += text.empty() ? " as expected\n" : text;
  difference += "the attributes:";
  difference += attributes.empty() ? " as expected\n" : attributes;
  return difference;
}

// Compares character and attribute together; a range with `from` past `to` holds no cells and
// counts as blank.
bool blank(const screen& s, int y, int from, int to, std::uint8_t attribute) {
  for (int x = from; x <= to; ++x)
    if (s.at(x, y) != cell{' ', attribute}) return false;
  return true;
}

bool blank_on(const screen& s, int y, int from, int to, int background) {
  for (int x = from; x <= to; ++x)
    if (s.at(x, y).ch != ' ' || background_colour(s.at(x, y).attr) != background) return false;
  return true;
}

// The state clear_for_exit() in core/closing.cpp aims for: colour 7 on 0 in every cell and the
// cursor home.
bool cleared_for_exit(const screen& s) {
  for (int y = 1; y <= rows; ++y)
    if (!blank(s, y, 1, columns, make_attribute(7, 0))) return false;
  return s.cursor == position{1, 1};
}

}  // namespace console::testing
