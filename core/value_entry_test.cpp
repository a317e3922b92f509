// The value entry typed through the in-memory host: what each column shows,
// where the cursor waits, and what `size` holds.

#include "core/value_entry.h"

#include <gtest/gtest.h>

#include "core/testing/entry_fixture.h"
#include "core/testing/keyed_entry.h"

namespace core {
namespace {

using console::testing::row_text;
using namespace std::literals;
// Runs read_value on keys queued beforehand and checks the returned entry_result, the bytes left
// in `size` and the row on the screen. Two tables do most of the work, split by how the loop ends:
// with an accepted form, or by running out of keys, which hands control back while an entry is
// half done. Each table row gets a keyed_entry of its own; the tests of the prompt, the clearing
// and the colours use the fixture's stream and `size` instead.
constexpr int row = 20;

class ValueEntry : public testing::entry_fixture {
 protected:
  // The keys are queued before read_value starts, because it returns only on an accepted form or a
  // quit.
  entry_result enter(std::string_view typed) {
    keys.type(typed);
    return read_value(row, out1, size);
  }
  entry_text size{};
};

TEST_F(ValueEntry, WritesThePromptOnABlankedRow) {
  // Filling all 80 columns makes the edges of the blanking visible: 17 x's must survive on the
  // left and 14 on the right, with the 49 columns between them overwritten.
  out1 << console::setxy(1, row) << std::string(80, 'x');
  read_value(row, out1, size);  // no keys: the first read ends the input
  const console::screen& shown = keys.shown();
  EXPECT_EQ(row_text(shown, row, 1, 17), std::string(17, 'x'));
  EXPECT_EQ(row_text(shown, row, 18, 27), std::string(10, ' '));
  EXPECT_EQ(row_text(shown, row, 28, 57), "Enter resistor value in ohms: ");
  EXPECT_EQ(row_text(shown, row, 58, 66), std::string(9, ' '));
  EXPECT_EQ(row_text(shown, row, 67, 80), std::string(14, 'x'));
  EXPECT_EQ(shown.at(28, row).attr, console::make_attribute(15, 1));
}

// Entries that end with accepted: `size` as keyed and columns 58 to 66 at the end.
TEST_F(ValueEntry, AcceptedEntriesLeaveTheirCharactersInSize) {
  struct entry {
    const char* label;
    std::string_view keys;
    // Elements 0 to 8 as testing::spell writes them. A typed '0' and a cleared element both read 0
    // here, so `columns` tells them apart. Enter leaves 13 and a Backspace leaves 8 at the
    // position where it was read: in "47\b\b5\r" the Backspaces land in elements 2 and 1, then 5
    // goes to element 0 and Enter overwrites element 1, giving 5 13 8.
    const char* size;
    const char* columns;  // 58 to 66
    // A form completed by its last character takes no Enter, so ".47\r" leaves one key.
    std::size_t unread;   // keys left for the next prompt
  } entries[] = {
      {"one digit", "4\r", "4 13 0 0 0 0 0 0 0", "4        ", 0},
      {"two digits", "47\r", "4 7 13 0 0 0 0 0 0", "47       ", 0},
      {"only 0 Enter Backspace q after two digits", "475\r", "4 7 13 0 0 0 0 0 0", "47       ", 0},
      {"two digits and two zeros", "4700\r", "4 7 0 0 13 0 0 0 0", "4700     ", 0},
      {"six zeros end the entry", "47000000", "4 7 0 0 0 0 0 0 0", "47000000 ", 0},
      {"a seventh zero is not read", "470000000", "4 7 0 0 0 0 0 0 0", "47000000 ", 1},
      {"the largest value", "99000000", "9 9 0 0 0 0 0 0 0", "99000000 ", 0},
      {"digit point digit", "4.7", "4 . 7 0 0 0 0 0 0", "4.7      ", 0},
      {"point digit digit", ".47", ". 4 7 0 0 0 0 0 0", ".47      ", 0},
      {"zero", ".00", ". 0 0 0 0 0 0 0 0", ".00      ", 0},
      {"Enter after a completed form is left", ".47\r", ". 4 7 0 0 0 0 0 0", ".47      ", 1},
      {"Enter ignored after a point", ".\r4\r7", ". 4 7 0 0 0 0 0 0", ".47      ", 0},
      {"Enter ignored after digit and point", "4.\r7", "4 . 7 0 0 0 0 0 0", "4.7      ", 0},
      {"a second point is ignored", "4..7", "4 . 7 0 0 0 0 0 0", "4.7      ", 0},
      {"a leading point twice", "..47", ". 4 7 0 0 0 0 0 0", ".47      ", 0},
      {"first key 0, Enter, Backspace change nothing", "0\r\b4\r", "4 13 0 0 0 0 0 0 0", "4        ", 0},
      {"other keys are ignored", "x4 7\x1b\r", "4 7 13 0 0 0 0 0 0", "47       ", 0},
      {"back twice, then a new digit", "47\b\b5\r", "5 13 8 0 0 0 0 0 0", "5        ", 0},
      {"back to the state after a point", ".4\b\r71", ". 7 1 0 0 0 0 0 0", ".71      ", 0},
      {"back from the point", "4.\b\r", "4 13 8 0 0 0 0 0 0", "4        ", 0},
      {"no removed zero stays a digit", "1000\b\b\b.5", "1 . 5 8 8 0 0 0 0", "1.5      ", 0},
      {"one zero removed", "12000\b\r", "1 2 0 0 13 8 0 0 0", "1200     ", 0},
      {"three zeros removed", "12000\b\b\b\r", "1 2 13 8 8 8 0 0 0", "12       ", 0},
      {"a two-code key: 0 ignored, its second code judged",
       "4\0"
       "7\r"sv,
       "4 7 13 0 0 0 0 0 0", "47       ", 0},
  };
  for (const entry& e : entries) {
    SCOPED_TRACE(e.label);
    entry_text before;
    // A filler that no case types shows which elements are cleared: 0 to 8 must lose it.
    before.fill(0xEE);
    const testing::keyed_entry keyed(e.keys, row, before);
    // A case that is not accepted ends the whole test, so the later ones are not tried.
    ASSERT_EQ(keyed.result, entry_result::accepted);
    EXPECT_EQ(testing::spell(keyed.size), e.size);
    EXPECT_EQ(keyed.size[9], 0xEE) << "element 9 is never written";
    EXPECT_EQ(row_text(console::current_screen(), row, 58, 66), e.columns);
    EXPECT_EQ(keyed.keys.keys_left(), e.unread);
  }
}

// Entries left waiting: what the row shows and where the cursor stands while
// the next key is awaited.
TEST_F(ValueEntry, WaitsOnTheNextColumnWithItBlanked) {
  struct waiting {
    const char* label;
    const char* keys;
    const char* columns;  // 58 to 66 while waiting
    // 58 plus the element read next: "4700000" fills elements 0 to 6, so the cursor waits at 65,
    // while the refused 5 in "475" leaves it at 60.
    int cursor_column;
  } cases[] = {
      {"nothing typed", "", "         ", 58},
      {"0 as the first key", "0", "         ", 58},
      {"Enter as the first key", "\r", "         ", 58},
      {"Backspace as the first key", "\b", "         ", 58},
      {"one digit", "4", "4        ", 59},
      {"a refused digit after two", "475", "47       ", 60},
      {"Enter after a leading point", ".\r", ".        ", 59},
      {"Enter after point and digit", ".4\r", ".4       ", 60},
      {"Enter after digit and point", "4.\r", "4.       ", 60},
      {"two Backspaces", "47\b\b", "         ", 58},
      {"Backspace after a leading point digit", ".4\b", ".        ", 59},
      {"five zeros", "4700000", "4700000  ", 65},
  };
  for (const waiting& w : cases) {
    SCOPED_TRACE(w.label);
    // When the typed keys run out, input ends and reads as Q.
    const testing::keyed_entry keyed(w.keys, row);
    EXPECT_EQ(keyed.result, entry_result::quit);
    EXPECT_EQ(row_text(keyed.keys.shown(), row, 58, 66), w.columns);
    EXPECT_EQ(keyed.keys.shown().cursor, (console::position{w.cursor_column, row}));
  }
}

TEST_F(ValueEntry, QuitsOnQAnywhere) {
  for (const char* typed : {"q", "Q", "4q", "47Q", "47000q", "4700000Q", ".q", ".4Q", "4.q", "47\bq"}) {
    SCOPED_TRACE(typed);
    // The added 4 and Enter would be read if the q were passed over; two keys left prove it was
    // the last one taken.
    const testing::keyed_entry keyed(std::string(typed) + "4\r", row);
    EXPECT_EQ(keyed.result, entry_result::quit);
    EXPECT_EQ(keyed.keys.keys_left(), 2u) << "nothing after the q is read";
  }
}

TEST_F(ValueEntry, StartsFromAClearedSize) {
  // "4\r" writes only elements 0 and 1, so without the clearing 2 to 8 would still hold '9'.
  size.fill('9');
  EXPECT_EQ(enter("4\r"), entry_result::accepted);
  EXPECT_EQ(testing::spell(size), "4 13 0 0 0 0 0 0 0");
}

TEST_F(ValueEntry, EchoesInTheEntryStreamsColours) {
  // The third key completes the form, so columns 58 to 60 hold exactly the three echoed
  // characters.
  EXPECT_EQ(enter("4.7"), entry_result::accepted);
  for (int x = 58; x <= 60; ++x) EXPECT_EQ(model().at(x, row).attr, console::make_attribute(15, 1));
}

}  // namespace
}  // namespace core
