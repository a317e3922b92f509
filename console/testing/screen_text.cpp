#include "console/testing/screen_text.h"

#include <cstdio>

#include "console/cp437.h"

namespace console::testing {

std::string row_text(const screen& s, int y, int from, int to) {
  std::string text;
  for (int x = from; x <= to; ++x) text += cp437_utf8(s.at(x, y).ch);
  return text;
}

std::string picture(const screen& s) {
  std::string text = "\n";
  for (int y = 1; y <= rows; ++y) {
    char label[16];
    std::snprintf(label, sizeof label, "%2d|", y);
    text += label + row_text(s, y) + "|\n";
  }
  char cursor[40];
  std::snprintf(cursor, sizeof cursor, "cursor at (%d, %d)\n", s.cursor.x, s.cursor.y);
  return text + cursor;
}

std::string row_attributes(const screen& s, int y, int from, int to) {
  std::string text;
  for (int x = from; x <= to; ++x) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X", s.at(x, y).attr);
    text += pair;
  }
  return text;
}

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

bool cleared_for_exit(const screen& s) {
  for (int y = 1; y <= rows; ++y)
    if (!blank(s, y, 1, columns, make_attribute(7, 0))) return false;
  return s.cursor == position{1, 1};
}

}  // namespace console::testing
