// ohms in a pseudo-terminal, read through a real terminal emulator.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "console/testing/pty_checks.h"
#include "console/testing/pty_terminal.h"

namespace {

using console::testing::ended_cleanly;
using console::testing::pty_terminal;
using console::testing::shows_colours;
using console::testing::text_mode_rgb;

void await_value_prompt(pty_terminal& term) {
  ASSERT_TRUE(term.wait_for_text(28, 20, "Enter resistor value in ohms: ")) << term.screen_text();
  ASSERT_TRUE(term.wait_until([&] { return term.cursor_x() == 58 && term.cursor_y() == 20; }))
      << term.screen_text();
}

void await_question(pty_terminal& term) {
  ASSERT_TRUE(term.wait_for_text(28, 21, "Do another calculation? (Y/n) ")) << term.screen_text();
  ASSERT_TRUE(term.wait_until([&] { return term.cursor_x() == 53 && term.cursor_y() == 21; }))
      << term.screen_text();
}

TEST(OhmsTerminal, TheBareResistorAndTheFixedScreen) {
  pty_terminal term({OHMS_PATH});
  ASSERT_NO_FATAL_FAILURE(await_value_prompt(term));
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

// Whole calculations, each a row: the keys, then the screen at the closing
// question, then the answer.
struct band {
  const char* name;
  int colour;      // of the twelve blocks
  int background;  // behind them: the body's light gray, or brown
};

struct readout_line {
  int x, y;
  const char* text;
  int colour;  // on blue
};

struct calculation {
  const char* name;
  const char* value_keys;
  const char* tolerance_key;
  bool typed_ahead;  // with the value keys, before the tolerance prompt shows
  band bands[4];
  readout_line lines[5];  // the value, the range's label, MIN, MAX, the notice
  const char* answer;     // at the closing question
  bool another;           // the answer starts another calculation
};

const calculation calculations[] = {
    {"TheTypicalRoad",
     "4700\r",
     "A",
     false,
     {{"YELLOW", 14, 7}, {"PURPLE", 5, 7}, {"RED", 4, 7}, {"GOLD", 14, 6}},
     {{30, 14, "4700 ohms", 15},
      {50, 14, "Tolerance Range (5%)", 14},
      {51, 15, "MIN: 4465 ohms", 10},
      {51, 16, "MAX: 4935 ohms", 10},
      {6, 24, "Standard value: E6, E12 and E24 series", 12}},
     "N",
     false},
    {"PointDigitDigitWithB",
     ".47",
     "b",
     false,
     {{"YELLOW", 14, 7}, {"PURPLE", 5, 7}, {"SILVER", 8, 7}, {"SILVER", 8, 7}},
     {{30, 14, ".47 ohms", 15},
      {50, 14, "Tolerance Range (10%)", 14},
      {51, 15, "MIN: 0.423 ohms   ", 10},
      {51, 16, "MAX: 0.517 ohms", 10},
      {6, 24, "Standard value: E6, E12 and E24 series", 12}},
     "n",
     false},
    // Tolerance C is no band: the body's colour on brown.
    {"ToleranceCIsNoneOnTheBodyColourThenY",
     "22000\r",
     "c",
     true,
     {{"RED", 4, 7}, {"RED", 4, 7}, {"ORANGE", 12, 7}, {"NONE", 7, 6}},
     {{30, 14, "22000 ohms", 15},
      {50, 14, "Tolerance Range (20%)", 14},
      {51, 15, "MIN: 17600 ohms", 10},
      {51, 16, "MAX: 26400 ohms", 10},
      {6, 24, "Standard value: E6, E12 and E24 series", 12}},
     "Y",
     true},
};

// A band as the user sees it: its name in white on blue, and twelve blocks in
// its colour.
void expect_band(const pty_terminal& term, int row, const band& b) {
  SCOPED_TRACE(b.name);
  EXPECT_EQ(term.text(5, row, 7), std::string(b.name) + std::string(7 - std::strlen(b.name), ' '));
  EXPECT_TRUE(shows_colours(term, 5, row, 15, 1));
  EXPECT_EQ(term.text(15, row, 12), "████████████");
  for (int x = 15; x <= 26; ++x) {
    EXPECT_EQ(term.foreground(x, row), text_mode_rgb(b.colour)) << x;
    EXPECT_EQ(term.background(x, row), text_mode_rgb(b.background)) << x;
  }
}

class OhmsCalculation : public ::testing::TestWithParam<calculation> {};

TEST_P(OhmsCalculation, ShowsItsBandsAndRangeThenTakesTheAnswer) {
  const calculation& c = GetParam();
  pty_terminal term({OHMS_PATH});
  ASSERT_NO_FATAL_FAILURE(await_value_prompt(term));
  if (c.typed_ahead) {
    term.send(std::string(c.value_keys) + c.tolerance_key);
  } else {
    term.send(c.value_keys);
    ASSERT_TRUE(term.wait_for_text(20, 20, "Enter tolerance value (A=5%, B=10% or C=20%) "))
        << term.screen_text();
    term.send(c.tolerance_key);
  }
  ASSERT_NO_FATAL_FAILURE(await_question(term));

  for (int i = 0; i < 4; ++i) expect_band(term, 6 + 2 * i, c.bands[i]);
  for (const readout_line& l : c.lines) {
    SCOPED_TRACE(l.text);
    EXPECT_EQ(term.text(l.x, l.y, static_cast<int>(std::strlen(l.text))), l.text);
    EXPECT_TRUE(shows_colours(term, l.x, l.y, l.colour, 1));
  }
  EXPECT_EQ(term.text(18, 20, 49), std::string(49, ' ')) << "the prompts are gone";

  term.send(c.answer);
  if (c.another) {
    // A new calculation on a freshly drawn screen: the bands are gone.
    ASSERT_TRUE(term.wait_until([&] { return term.text(5, 6, 3) == "   "; })) << term.screen_text();
    ASSERT_NO_FATAL_FAILURE(await_value_prompt(term));
    EXPECT_EQ(term.foreground(20, 10), text_mode_rgb(7));
    term.send("q");
  }
  EXPECT_TRUE(ended_cleanly(term));
}

void PrintTo(const calculation& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Ohms, OhmsCalculation, ::testing::ValuesIn(calculations),
                         [](const ::testing::TestParamInfo<calculation>& c) { return c.param.name; });

}  // namespace
