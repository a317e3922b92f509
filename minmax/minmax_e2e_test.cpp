// minmax in a pseudo-terminal, read through a real terminal emulator.

#include <gtest/gtest.h>

#include <cstring>

#include "console/testing/pty_checks.h"
#include "console/testing/pty_terminal.h"

namespace {

using console::testing::ended_cleanly;
using console::testing::pty_terminal;
using console::testing::shows_colours;

// Google Test builds a new fixture object for each test, so each one starts its own minmax in
// `term`. The helpers use fatal assertions, which leave only the helper: the test body carries on
// after one fails.
class MinmaxTerminal : public ::testing::Test {
 protected:
  // Waits for the value prompt of a fresh calculation.
  void await_value_prompt() {
    ASSERT_TRUE(term.wait_for_text(28, 12, "Enter resistor value in ohms: ")) << term.screen_text();
    // The 30 characters of the prompt fill columns 28 to 57, so the cursor comes to rest at 58.
    // Waiting for the text alone could return before the cursor has settled there.
    ASSERT_TRUE(term.wait_until([&] { return term.cursor_x() == 58 && term.cursor_y() == 12; }))
        << term.screen_text();
  }
  void type_and_await(std::string_view keys, int x, int y, std::string_view text) {
    term.send(keys);
    ASSERT_TRUE(term.wait_for_text(x, y, text)) << term.screen_text();
  }

  pty_terminal term{{MINMAX_PATH}};
};

TEST_F(MinmaxTerminal, ATypicalCalculationThenN) {
  await_value_prompt();
  EXPECT_TRUE(shows_colours(term, 28, 2, 14, 1));
  EXPECT_EQ(term.text(28, 2, 24), "* *  TOLERANCE RANGE * *");
  EXPECT_EQ(term.text(33, 21, 20), " <Q> anytime = QUIT ");
  EXPECT_EQ(term.text(19, 23, 48), "1K = 1000 ohms, 1M = 1000K ohms or 1000000 ohms ");
  EXPECT_TRUE(shows_colours(term, 19, 23, 15, 1));
  EXPECT_TRUE(shows_colours(term, 1, 1, 14, 1));

  type_and_await("4700\r", 20, 12, "Enter tolerance value (A=5%, B=10% or C=20%) ");
  EXPECT_EQ(term.cursor_x(), 65);
  type_and_await("A", 28, 21, "Do another calculation? (Y/n) ");
  // The question runs to column 57, but the cursor then goes back under the Y at column 53, so the
  // text alone does not show that the output is complete.
  ASSERT_TRUE(term.wait_until([&] { return term.cursor_x() == 53 && term.cursor_y() == 21; }));

  // Column and row count from 1, and every line stands on blue. For tolerance A the limits are
  // 4700 x 0.95 = 4465 and 4700 x 1.05 = 4935.
  struct line {
    int x, y;
    const char* text;
    int colour;
  } lines[] = {
      {36, 10, "4700 ohms", 15},
      {32, 14, "Tolerance Range (5%)", 14},
      {33, 15, "MIN: 4465 ohms", 10},
      {33, 16, "MAX: 4935 ohms", 10},
      {6, 24, "Standard value: E6, E12 and E24 series", 12},
  };
  for (const line& l : lines) {
    SCOPED_TRACE(l.text);
    EXPECT_EQ(term.text(l.x, l.y, static_cast<int>(std::strlen(l.text))), l.text);
    EXPECT_TRUE(shows_colours(term, l.x, l.y, l.colour, 1));
  }
  EXPECT_EQ(term.row(12), std::string(80, ' '));
  EXPECT_TRUE(shows_colours(term, 40, 12, 15, 1));

  term.send("N");
  EXPECT_TRUE(ended_cleanly(term));
}

TEST_F(MinmaxTerminal, YStartsAnotherCalculation) {
  await_value_prompt();
  type_and_await("47\r", 20, 12, "Enter tolerance value");
  type_and_await("B", 28, 21, "Do another calculation? (Y/n) ");
  // 47 less 10% is 42.3; the expected digits are those of the single-precision number nearest to
  // it.
  EXPECT_EQ(term.text(33, 15, 19), "MIN: 42.299999 ohms");
  term.send("Y");
  // The old MIN line has to vanish first, so that the checks below read the second calculation's
  // screen and not the first one's.
  ASSERT_TRUE(term.wait_until([&] { return term.text(33, 15, 4) == "    "; })) << term.screen_text();
  await_value_prompt();
  EXPECT_EQ(term.row(24), std::string(80, ' '));
  term.send("n");  // ignored at the value entry
  term.send("Q");
  EXPECT_TRUE(ended_cleanly(term));
}

TEST_F(MinmaxTerminal, WaysOut) {
  struct way {
    const char* label;
    const char* before_question;  // keys up to the point where the way out is taken
    const char* key;
  } ways[] = {
      {"Q at the value entry", "", "Q"},
      {"q at the tolerance prompt", "47\r", "q"},
      {"Page Down at the question: a new calculation, then its second code quits", "47\rA", "\x1b[6~"},
  };
  for (const way& w : ways) {
    SCOPED_TRACE(w.label);
    // Each way out ends its program, so each row needs a process of its own; the fixture's `term`
    // is not used here. The keys go out without waiting for the later prompts, as typed-ahead
    // input.
    pty_terminal t({MINMAX_PATH});
    ASSERT_TRUE(t.wait_for_text(28, 12, "Enter resistor value in ohms: "));
    t.send(w.before_question);
    t.send(w.key);
    EXPECT_TRUE(ended_cleanly(t));
  }
}

}  // namespace
