// ohms on the in-memory host: the fixed screen, a whole calculation, the loop
// and the ways out.

#include "ohms/ohms.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/testing/screen_text.h"
#include "core/testing/program_fixture.h"

namespace ohms {
namespace {

using console::make_attribute;
using console::position;
using console::screen;
using console::testing::picture;
using console::testing::row_text;
using namespace std::literals;

using core::testing::blank_blue;
using core::testing::on_blue;

using core::testing::expect_texts;

using Ohms = core::testing::program_fixture<run>;

// Q as the only key ends the run at once, and screen 0, taken before that key is read, is the
// complete screen of a waiting value entry.
TEST_F(Ohms, TheFixedScreenWhileTheValueIsKeyed) {
  run_with("Q");
  const screen& s = waiting_for_key(0);
  expect_texts(s, {
                      {32, 2, "* *  OHMS CONVERSION * *", on_blue(14)},
                      {15, 3, "      █     ", on_blue(7)},
                      {15, 5, "▄▄▄▄▄▄█▄▄▄▄▄", on_blue(7)},
                      {15, 6, "████████████", on_blue(7)},
                      {15, 17, "      █     ", on_blue(7)},
                      {28, 20, "Enter resistor value in ohms:  ", on_blue(15)},
                      {33, 21, " <Q> anytime = QUIT ", on_blue(14)},
                      {19, 23, "1K = 1000 ohms, 1M = 1000K ohms or 1000000 ohms ", on_blue(15)},
                  });
  EXPECT_EQ(s.cursor, (position{58, 20}));
  // Rows that must stay empty, so that stray output outside the expected texts shows up.
  for (int row : {1, 18, 19, 22, 24, 25}) EXPECT_TRUE(blank_blue(s, row)) << "row " << row;
  // Columns 1 to 14 lie left of the resistor, where the band names appear from column 5 on once a
  // value is known.
  for (int row = 3; row <= 17; ++row) EXPECT_TRUE(blank_blue(s, row, 1, 14)) << "no band name on row " << row;
}

TEST_F(Ohms, TheTypicalRoad) {
  EXPECT_EQ(run_with("4700\rAN"), 0);
  // The keys count from 0: the four digits are 0 to 3, Enter is 4, A is 5, and so the question
  // waits for key 6.
  const screen& s = waiting_for_key(6);  // the closing question
  // The bands stand on every second row from 6 to 12. The first three have the body's light gray
  // (7) behind them and the tolerance band brown (6). Row 13 is plain body again, which shows that
  // the last band is one row high.
  expect_texts(s, {
                      {5, 6, "YELLOW", on_blue(15)},
                      {15, 6, "████████████", make_attribute(14, 7)},
                      {5, 8, "PURPLE", on_blue(15)},
                      {15, 8, "████████████", make_attribute(5, 7)},
                      {5, 10, "RED    ", on_blue(15)},
                      {15, 10, "████████████", make_attribute(4, 7)},
                      {5, 12, "GOLD", on_blue(15)},
                      {15, 12, "████████████", make_attribute(14, 6)},
                      {15, 13, "████████████", on_blue(7)},
                      {30, 14, "4700 ohms", on_blue(15)},
                      {50, 14, "Tolerance Range (5%)", on_blue(14)},
                      {51, 15, "MIN: 4465 ohms", on_blue(10)},
                      {51, 16, "MAX: 4935 ohms", on_blue(10)},
                      {28, 21, "Do another calculation? (Y/n) ", on_blue(14)},
                      {19, 23, "1K = 1000 ohms, 1M = 1000K ohms or 1000000 ohms ", on_blue(15)},
                      {6, 24, "Standard value: E6, E12 and E24 series", on_blue(12)},
                  });
  // Both prompts used row 20, and it must be blank again when the question appears.
  EXPECT_TRUE(blank_blue(s, 20));
  EXPECT_EQ(s.cursor, (position{53, 21}));

  const screen& end = console::current_screen();
  EXPECT_TRUE(console::testing::cleared_for_exit(end)) << picture(end);
}

TEST_F(Ohms, ToleranceCShowsNoneOnTheBody) {
  // .47 is complete without Enter, so C is key 3 and the question is screen 4. That screen is
  // recorded although no key is left to answer it; the end of the input then ends the run.
  run_with(".47C");
  const screen& s = waiting_for_key(4);
  // The multiplier and the tolerance band differ here: SILVER, for x0.01, is painted dark gray (8)
  // on the body's colour, while NONE has the body's own light gray (7) and only the brown behind
  // it sets it apart.
  expect_texts(s, {
                      {5, 10, "SILVER", on_blue(15)},
                      {15, 10, "████████████", make_attribute(8, 7)},
                      {5, 12, "NONE", on_blue(15)},
                      {15, 12, "████████████", make_attribute(7, 6)},
                      {30, 14, ".47 ohms", on_blue(15)},
                      {50, 14, "Tolerance Range (20%)", on_blue(14)},
                  });
}

TEST_F(Ohms, TheLoopAndTheWaysOut) {
  struct way {
    const char* label;
    // A string_view carries its length, which the Page Down row needs for its zero byte. That zero
    // counts as an answer other than N and starts a new calculation; the next code, 0x51, is the
    // letter Q and quits at the value entry. That makes five reads.
    std::string_view keys;
    std::size_t reads;
  } ways[] = {
      {"N", "4\rAN", 4},
      {"n", "4\rAn", 4},
      {"Q first", "Q", 1},
      {"q at the tolerance prompt", "4\rq", 3},
      {"Y, then N", "4\rAY47\rBN", 9},
      {"Q at the question starts anew", "4\rAQ47\rBN", 9},
      {"Page Down at the question", "4\rA\0\x51"sv, 5},
  };
  for (const way& w : ways) {
    SCOPED_TRACE(w.label);
    const console::testing::memory_host h = run_alone(w.keys);
    EXPECT_EQ(h.keys_read(), static_cast<int>(w.reads));
    // No script has keys to spare, so a key left over means that the program ended too early.
    EXPECT_EQ(h.keys_left(), 0u);
  }
}

TEST_F(Ohms, ANewCalculationStartsOnAFreshScreen) {
  // These are keys 0 to 6, with Y the last, so screen 7 is the second value entry, waiting with no
  // input left.
  run_with("4700\rAY");
  // The second calculation's value entry: no band, readout or notice of the first.
  const screen& s = waiting_for_key(7);
  for (int row : {6, 8, 10, 12}) EXPECT_TRUE(blank_blue(s, row, 1, 14)) << row;
  // Columns 27 to 80 lie right of the resistor and take in the readout, the range and the larger
  // part of the notice, which begins at column 6.
  for (int row : {14, 15, 16, 24}) EXPECT_TRUE(blank_blue(s, row, 27, 80)) << row;
  EXPECT_EQ(row_text(s, 21, 33, 52), " <Q> anytime = QUIT ");
  // The third band was RED on this row; light gray (7) shows that the body has been drawn anew
  // over it.
  EXPECT_EQ(console::text_colour(s.at(15, 10).attr), 7);
}

}  // namespace
}  // namespace ohms
