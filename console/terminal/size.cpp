/*
 * Reads the terminal's size, decides how many screen rows fit, and builds a word-wrapped message
 * for a window that is too small.
 */
#include "console/terminal/size.h"

#include <sys/ioctl.h>

#include <string_view>

#include "console/screen.h"

namespace console {

namespace {

constexpr std::string_view size_message = "Please make this window at least 80 columns by 24 rows.";

}  // namespace

terminal_size read_terminal_size(int fd) {
  winsize reported{};
  // A reported zero counts as a failure too, and gives the default size.
  if (::ioctl(fd, TIOCGWINSZ, &reported) != 0 || reported.ws_col == 0 || reported.ws_row == 0) return {};
  return {reported.ws_col, reported.ws_row};
}

int visible_rows(terminal_size size) {
  // One missing row is tolerated; anything smaller or narrower gives 0.
  if (size.columns < columns || size.rows < rows - 1) return 0;
  return size.rows >= rows ? rows : rows - 1;
}

void append_size_message(terminal_size size, std::string& out) {
  out += "\x1b[0m\x1b[2J";
  // At least 1, so that each pass takes a character.
  const std::size_t width = static_cast<std::size_t>(size.columns > 0 ? size.columns : 1);
  std::string_view rest = size_message;
  for (int row = 1; !rest.empty() && row <= size.rows; ++row) {
    std::size_t take = rest.size();
    if (take > width) {
      // Break at the last space that fits; a word longer than the line is cut.
      const std::size_t space = rest.rfind(' ', width);
      // At width 20 the rows are "Please make this", "window at least 80" and "columns by 24
      // rows."
      take = space == std::string_view::npos || space == 0 ? width : space;
    }
    out += "\x1b[" + std::to_string(row) + ";1H";
    out += rest.substr(0, take);
    rest.remove_prefix(take);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
}

}  // namespace console
