// ohms in a pseudo-terminal, read through a real terminal emulator.

#include <gtest/gtest.h>

#include <cstring>

#include "console/testing/pty_checks.h"
#include "console/testing/pty_terminal.h"

namespace {

using console::testing::ended_cleanly;
using console::testing::pty_terminal;
using console::testing::shows_colours;
using console::testing::text_mode_rgb;

class OhmsTerminal : public ::testing::Test {
 protected:
  void await_value_prompt() {
    ASSERT_TRUE(term.wait_for_text(28, 20, "Enter resistor value in ohms: ")) << term.screen_text();
    ASSERT_TRUE(term.wait_until([&] { return term.cursor_x() == 58 && term.cursor_y() == 20; }))
        << term.screen_text();
  }
  void await_question() {
    ASSERT_TRUE(term.wait_for_text(28, 21, "Do another calculation? (Y/n) ")) << term.screen_text();
    ASSERT_TRUE(term.wait_until([&] { return term.cursor_x() == 53 && term.cursor_y() == 21; }))
        << term.screen_text();
  }
  // A band as the user sees it: its name, and twelve blocks in its colour.
  void expect_band(int row, const char* name, int colour) {
    SCOPED_TRACE(name);
    EXPECT_EQ(term.text(5, row, 7), std::string(name) + std::string(7 - std::strlen(name), ' '));
    EXPECT_TRUE(shows_colours(term, 5, row, 15, 1));
    EXPECT_EQ(term.text(15, row, 12), "████████████");
    for (int x = 15; x <= 26; ++x) EXPECT_EQ(term.foreground(x, row), text_mode_rgb(colour)) << x;
  }

  pty_terminal term{{OHMS_PATH}};
};

TEST_F(OhmsTerminal, TheBareResistorAndTheFixedScreen) {
  await_value_prompt();
  EXPECT_EQ(term.text(32, 2, 24), "* *  OHMS CONVERSION * *");
  EXPECT_TRUE(shows_colours(term, 32, 2, 14, 1));
  const char* lead = "      █     ";
  const char* body = "████████████";
  const char* rows[] = {lead, lead, "▄▄▄▄▄▄█▄▄▄▄▄", body, body, body, body, body,
                        body, body, body,           body, body, lead, lead};
  for (int y = 3; y <= 17; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(term.text(15, y, 12), rows[y - 3]);
    EXPECT_TRUE(shows_colours(term, 21, y, 7, 1));
  }
  // The top edge: light gray below, the blue screen above.
  EXPECT_TRUE(shows_colours(term, 15, 5, 7, 1));
  EXPECT_EQ(term.text(33, 21, 20), " <Q> anytime = QUIT ");
  EXPECT_EQ(term.text(19, 23, 48), "1K = 1000 ohms, 1M = 1000K ohms or 1000000 ohms ");
  term.send("Q");
  EXPECT_TRUE(ended_cleanly(term));
}

TEST_F(OhmsTerminal, TheTypicalRoad) {
  await_value_prompt();
  term.send("4700\r");
  ASSERT_TRUE(term.wait_for_text(20, 20, "Enter tolerance value (A=5%, B=10% or C=20%) "))
      << term.screen_text();
  term.send("A");
  await_question();
  expect_band(6, "YELLOW", 14);
  expect_band(8, "PURPLE", 5);
  expect_band(10, "RED", 4);
  expect_band(12, "GOLD", 14);
  EXPECT_EQ(term.background(15, 12), text_mode_rgb(6));
  EXPECT_EQ(term.text(30, 14, 9), "4700 ohms");
  EXPECT_TRUE(shows_colours(term, 30, 14, 15, 1));
  EXPECT_EQ(term.text(50, 14, 20), "Tolerance Range (5%)");
  EXPECT_TRUE(shows_colours(term, 50, 14, 14, 1));
  EXPECT_EQ(term.text(51, 15, 14), "MIN: 4465 ohms");
  EXPECT_EQ(term.text(51, 16, 14), "MAX: 4935 ohms");
  EXPECT_TRUE(shows_colours(term, 51, 16, 10, 1));
  EXPECT_EQ(term.text(6, 24, 38), "Standard value: E6, E12 and E24 series");
  EXPECT_TRUE(shows_colours(term, 6, 24, 12, 1));
  EXPECT_EQ(term.text(18, 20, 49), std::string(49, ' '));
  term.send("N");
  EXPECT_TRUE(ended_cleanly(term));
}

TEST_F(OhmsTerminal, PointDigitDigitWithB) {
  await_value_prompt();
  term.send(".47");
  ASSERT_TRUE(term.wait_for_text(20, 20, "Enter tolerance value")) << term.screen_text();
  term.send("b");
  await_question();
  expect_band(6, "YELLOW", 14);
  expect_band(8, "PURPLE", 5);
  expect_band(10, "SILVER", 8);
  expect_band(12, "SILVER", 8);
  EXPECT_EQ(term.text(30, 14, 8), ".47 ohms");
  EXPECT_EQ(term.text(51, 15, 18), "MIN: 0.423 ohms   ");
  EXPECT_EQ(term.text(51, 16, 15), "MAX: 0.517 ohms");
  term.send("n");
  EXPECT_TRUE(ended_cleanly(term));
}

TEST_F(OhmsTerminal, ToleranceCIsNoneOnTheBodyColour) {
  await_value_prompt();
  term.send("22000\rc");
  await_question();
  expect_band(6, "RED", 4);
  expect_band(8, "RED", 4);
  expect_band(10, "ORANGE", 12);
  expect_band(12, "NONE", 7);
  EXPECT_EQ(term.text(50, 14, 21), "Tolerance Range (20%)");
  term.send("Y");
  // A new calculation on a freshly drawn screen: the bands are gone.
  ASSERT_TRUE(term.wait_until([&] { return term.text(5, 6, 3) == "   "; })) << term.screen_text();
  await_value_prompt();
  EXPECT_EQ(term.foreground(20, 10), text_mode_rgb(7));
  term.send("q");
  EXPECT_TRUE(ended_cleanly(term));
}

}  // namespace
