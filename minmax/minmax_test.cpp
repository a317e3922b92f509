// minmax on the in-memory host: the screen of a calculation, the loop and the
// ways out.

#include "minmax/minmax.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console/console.h"
#include "console/testing/screen_text.h"
#include "core/testing/program_fixture.h"

namespace minmax {
namespace {

using console::position;
using console::screen;
using console::testing::picture;
using console::testing::row_text;
using namespace std::literals;

using core::testing::blank_blue;
using core::testing::looks_like;
using core::testing::on_blue;
using core::testing::screen_of;

// The tests script all keys beforehand, let run() finish, then look back at the recorded screens.
// waiting_for_key(n) is the screen as it stood when key n was due, counting from 0: in "4700\rAN"
// the N is key 6, so screen 6 shows the closing question.
class Minmax : public core::testing::program_fixture<run> {
 protected:
  void expect_exit_screen() const {
    EXPECT_TRUE(console::testing::cleared_for_exit(console::current_screen()))
        << picture(console::current_screen());
  }
};

TEST_F(Minmax, ATypicalCalculationShowsItsWholeScreen) {
  EXPECT_EQ(run_with("4700\rAN"), 0);
  const screen& s = waiting_for_key(6);  // the closing question
  // These texts in their colours, nothing else on blue, the cursor under the Y.
  EXPECT_TRUE(
      looks_like(s, screen_of({{28, 2, "* *  TOLERANCE RANGE * *", on_blue(14)},
                               {36, 10, "4700 ohms", on_blue(15)},
                               {32, 14, "Tolerance Range (5%)", on_blue(14)},
                               {33, 15, "MIN: 4465 ohms", on_blue(10)},
                               {33, 16, "MAX: 4935 ohms", on_blue(10)},
                               {28, 21, "Do another calculation? (Y/n) ", on_blue(14)},
                               {19, 23, "1K = 1000 ohms, 1M = 1000K ohms or 1000000 ohms ", on_blue(15)},
                               {6, 24, "Standard value: E6, E12 and E24 series", on_blue(12)}},
                              {53, 21})));
  expect_exit_screen();
}

TEST_F(Minmax, TheEntryAndThePromptStandOnRow12) {
  // There is no answer to the closing question in this script; the end of the input ends the run
  // there.
  run_with("47\rB");
  // Key 1 is the 7, so only the 4 has been echoed: the prompt fills columns 28 to 57, the digit
  // stands at 58 and the cursor waits at 59.
  const screen& entry = waiting_for_key(1);
  EXPECT_EQ(row_text(entry, 12, 28, 59), "Enter resistor value in ohms: 4 ");
  EXPECT_EQ(entry.cursor, (position{59, 12}));
  // While the entry waits the quit hint shows and there is no notice line.
  EXPECT_EQ(row_text(entry, 21, 33, 52), " <Q> anytime = QUIT ");
  EXPECT_TRUE(blank_blue(entry, 24));
  const screen& tolerance = waiting_for_key(3);
  EXPECT_EQ(row_text(tolerance, 12, 18, 66), "  Enter tolerance value (A=5%, B=10% or C=20%)   ");
  EXPECT_EQ(tolerance.cursor, (position{65, 12}));
}

TEST_F(Minmax, EveryAnswerButNStartsAnotherCalculation) {
  // Each answer is a single key, which keeps the key numbers below the same for every row.
  for (std::string_view answer : {"Y"sv, "y"sv, "\r"sv, " "sv, "q"sv, "Q"sv, "\x1b"sv, "x"sv}) {
    SCOPED_TRACE(answer);
    // A new host for each answer, bound for this pass of the loop only, so that history, writes
    // and unread keys start empty.
    console::testing::memory_host h;
    console::host_binding b(h);
    h.record_shows(true);
    h.record_writes(true);
    h.type("47\rA");
    h.type(answer);
    // 4.7 is complete at its third character and takes no Enter. The first calculation uses keys 0
    // to 3 and the answer is key 4, so the N here is key 9 and screen 9 is the second question.
    h.type("4.7BN");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(h.keys_left(), 0u);
    // The second calculation's question: a fresh screen with only its results.
    const screen& second = h.history().at(9);
    EXPECT_EQ(row_text(second, 10, 36, 44), "4.7 ohms ");
    EXPECT_EQ(row_text(second, 15, 33, 46), "MIN: 4.23 ohms");
    EXPECT_EQ(row_text(second, 21, 28, 57), "Do another calculation? (Y/n) ");
    // The answer is not shown: right after the question comes the next title.
    const auto& writes = h.writes();
    // Column 57 holds the blank that ends the question, 29 columns after its start at 28. An
    // echoed answer would appear as a write between that blank and the title at column 28 of row
    // 2.
    const auto question_end = std::find_if(writes.begin(), writes.end(), [](const auto& w) {
      return w.at == position{57, 21};
    });
    ASSERT_NE(question_end, writes.end());
    ASSERT_NE(question_end + 1, writes.end());
    EXPECT_EQ((question_end + 1)->at, (position{28, 2}));
  }
}

TEST_F(Minmax, WaysOut) {
  struct way {
    const char* label;
    // A string_view keeps its length, so the Page Down row can hold a zero byte in the middle; as
    // a plain C string it would end there and lose the second code.
    std::string_view keys;
    std::size_t reads;  // keys read before the end
  } ways[] = {
      {"N at the question", "4\rAN", 4},
      {"n at the question", "4\rAn", 4},
      {"Q as the first key", "Q4", 1},
      {"q in the middle of the entry", "47q", 3},
      {"q at the tolerance prompt", "47\rq", 4},
      {"Q after refused tolerance keys", "47\rxyQ", 6},
      {"Page Down at the question: 0 starts anew, 81 quits", "47\rA\0\x51"sv, 6},
      {"end of input at the question", "47\rA", 4},
  };
  for (const way& w : ways) {
    SCOPED_TRACE(w.label);
    const console::testing::memory_host h = run_alone(w.keys);
    // The count shows where the program stopped: "Q4" must leave the 4 unread, while in "47\rxyQ"
    // the refused x and y still count as read.
    EXPECT_EQ(h.keys_read(), static_cast<int>(w.reads));
  }
}

TEST_F(Minmax, QuitShowsNoResult) {
  run_with("47\rq");
  // Key 3 is the q at the tolerance prompt. The value is already accepted by then, yet its readout
  // on row 10 must wait for the tolerance, as must the range from row 14 on.
  const screen& before_quit = waiting_for_key(3);
  EXPECT_TRUE(blank_blue(before_quit, 14));
  EXPECT_TRUE(blank_blue(before_quit, 10));
}

}  // namespace
}  // namespace minmax
