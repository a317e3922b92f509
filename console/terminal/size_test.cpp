// How the 80 by 25 screen fits the terminal, and the request for a larger one.

#include "console/terminal/size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

TEST(TerminalFit, DecidesHowManyRowsShow) {
  struct fit_case {
    terminal_size size;
    int rows_seen;
  };
  const fit_case cases[] = {
      {{80, 25}, 25},  {{80, 24}, 24},  {{80, 23}, 0}, {{79, 25}, 0},
      {{200, 60}, 25}, {{132, 24}, 24}, {{20, 10}, 0}, {{79, 60}, 0},
  };
  for (const fit_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.columns) + "x" + std::to_string(c.size.rows));
    EXPECT_EQ(visible_rows(c.size), c.rows_seen);
  }
}

// The lines of the message as they would stand on the terminal: what follows
// each cursor move to column 1 of a row.
std::vector<std::string> message_lines(terminal_size size) {
  std::string out;
  append_size_message(size, out);
  std::vector<std::string> lines;
  std::size_t at = 0;
  int row = 1;
  for (;;) {
    const std::string move = "\x1b[" + std::to_string(row) + ";1H";
    at = out.find(move, at);
    if (at == std::string::npos) return lines;
    at += move.size();
    const std::size_t next = out.find('\x1b', at);
    lines.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next - at));
    ++row;
  }
}

TEST(TerminalFit, MessageIsWrappedAtWordsToFitTheWidth) {
  struct message_case {
    terminal_size size;
    std::vector<std::string> lines;
  };
  const message_case cases[] = {
      {{60, 20}, {"Please make this window at least 80 columns by 24 rows."}},
      {{30, 20}, {"Please make this window at", "least 80 columns by 24 rows."}},
      {{12, 20}, {"Please make", "this window", "at least 80", "columns by", "24 rows."}},
      {{12, 2}, {"Please make", "this window"}},
      // A word longer than the line is cut where the line ends.
      {{5, 20},
       {"Pleas", "e", "make", "this", "windo", "w at", "least", "80", "colum", "ns by", "24", "rows."}},
  };
  for (const message_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.columns) + "x" + std::to_string(c.size.rows));
    EXPECT_EQ(message_lines(c.size), c.lines);
  }
}

TEST(TerminalFit, MessageStartsOnAScreenClearedInTheDefaultColours) {
  std::string out;
  append_size_message({40, 10}, out);
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
}

}  // namespace
}  // namespace console
