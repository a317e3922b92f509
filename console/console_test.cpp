// The console model on the in-memory host: colour streams, activation, the
// plain operations and the character rules.

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/constream.h"
#include "console/testing/memory_host.h"
#include "console/testing/screen_text.h"

namespace console {
namespace {

using testing::memory_host;
using testing::picture;
using testing::row_text;

// The low four bits hold the text colour and the next three the background, so this is 0x1F and
// the yellow one below is 0x1E.
constexpr std::uint8_t white_on_blue = make_attribute(15, 1);
constexpr std::uint8_t yellow_on_blue = make_attribute(14, 1);

class ConsoleTest : public ::testing::Test {
 protected:
  const screen& model() const { return current_screen(); }
  cell at(int x, int y) const { return model().at(x, y); }
  position cursor() const { return model().cursor; }

  memory_host keys;
  // Declared after keys so that it is destroyed first: ending the binding shows the final screen
  // to a host that must still exist.
  host_binding bound{keys};
};

TEST_F(ConsoleTest, StreamsKeepTheirOwnColoursAndCursors) {
  constream a, b;
  a << setbk(1) << setclr(15);
  b << setbk(1) << setclr(14);
  a << setxy(10, 5) << "x";
  b << setxy(10, 6) << "y";
  // When b took over, a's cursor was saved at (11, 5), just past the "x", so the "z" lands there
  // although b wrote last.
  a << "z";
  EXPECT_EQ(at(10, 5), (cell{'x', white_on_blue}));
  EXPECT_EQ(at(10, 6), (cell{'y', yellow_on_blue}));
  EXPECT_EQ(at(11, 5), (cell{'z', white_on_blue})) << picture(model());
}

TEST_F(ConsoleTest, NewStreamCopiesTheLiveStateWithoutActivating) {
  constream a;
  a << setbk(1) << setclr(15) << setxy(30, 7);
  constream b;  // a copy of a's colours and cursor, but a stays active
  // This write activates b and saves a with its cursor still at (30, 7), so the "a" below
  // overwrites the "b".
  b << "b";
  EXPECT_EQ(at(30, 7), (cell{'b', white_on_blue}));
  a << "a";  // a goes on from its own cursor, which b's write did not move
  EXPECT_EQ(at(30, 7), (cell{'a', white_on_blue}));
}

TEST_F(ConsoleTest, ClrscrUsesTheStreamUsedLastAndHomesTheCursor) {
  constream a;
  a << setxy(40, 12) << setbk(1);
  clrscr();
  EXPECT_TRUE(testing::blank(model(), 1, 1, 80, make_attribute(7, 1)));
  EXPECT_TRUE(testing::blank(model(), 25, 1, 80, make_attribute(7, 1)));
  EXPECT_EQ(cursor(), (position{1, 1}));
  a << "t";  // no setxy: the text starts where clrscr left the cursor
  EXPECT_EQ(at(1, 1).ch, 't');
}

TEST_F(ConsoleTest, EmptyTextActivatesNothing) {
  constream a, b;
  a << setbk(2);
  b << setbk(4);  // b is active
  // With no characters the loop in conbuf::xsputn does not run, so a is not activated and clrscr
  // still fills with b's background, 4.
  a << "";
  clrscr();
  EXPECT_EQ(background_colour(at(1, 1).attr), 4);
}

TEST_F(ConsoleTest, EmptyTextAfterSetxyLeavesTheCursorThere) {
  constream a;
  a << setxy(53, 21) << "";
  EXPECT_EQ(cursor(), (position{53, 21}));
}

TEST_F(ConsoleTest, DestroyingTheActiveStreamLeavesNoStreamActive) {
  constream a;
  a << setbk(3) << setclr(14) << setxy(5, 5);
  {
    constream b;
    // Taking over here saves a's state, cursor (5, 5) included. The end of b then clears the
    // active pointer, so the cursor that clrscr homes is not saved into a.
    b << setbk(5) << setxy(20, 20);
  }
  // The live state stays as b left it: its colours and cursor.
  clrscr();
  EXPECT_EQ(background_colour(at(1, 1).attr), 5);
  // a, activated again, takes its own state back.
  a << "a";
  EXPECT_EQ(at(5, 5), (cell{'a', make_attribute(14, 3)}));
}

TEST_F(ConsoleTest, ManipulatorsOnAnotherStreamDoNothing) {
  std::ostringstream plain;
  plain << setxy(5, 5) << setclr(4) << "text";
  EXPECT_EQ(plain.str(), "text");
  EXPECT_EQ(cursor(), (position{1, 1}));
}

TEST_F(ConsoleTest, SetxyOutsideTheWindowIsIgnored) {
  struct row {
    int x, y;
  };
  // The first four each miss one edge by one, since the window is the whole 80 by 25 screen; the
  // last misses in both directions.
  for (row r : {row{81, 5}, row{5, 26}, row{0, 3}, row{3, 0}, row{-1, -1}}) {
    SCOPED_TRACE(::testing::Message() << "setxy(" << r.x << ", " << r.y << ")");
    constream a;
    a << setxy(7, 9) << setxy(r.x, r.y);
    EXPECT_EQ(cursor(), (position{7, 9}));
  }
}

TEST_F(ConsoleTest, SetbkKeepsOnlyTheThreeLowBits) {
  constream a, b;
  // 9 & 7 is 1, so both streams go from the starting attribute 0x07 to 0x17.
  a << setbk(9) << setxy(1, 1) << "a";
  b << setbk(1) << setxy(2, 1) << "b";
  EXPECT_EQ(at(1, 1).attr, at(2, 1).attr);
  EXPECT_EQ(background_colour(at(1, 1).attr), 1);
}

TEST_F(ConsoleTest, SetclrKeepsTheBackgroundAndSetbkTheText) {
  constream a;
  // The attribute goes from 0x07 to 0x17, 0x1C and 0x6C: each step replaces one field and keeps
  // the other.
  a << setbk(1) << setclr(12) << setbk(6) << setxy(1, 1) << "a";
  EXPECT_EQ(at(1, 1).attr, make_attribute(12, 6));
}

TEST_F(ConsoleTest, TextWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  constream a;
  a << setxy(79, 3) << "abc";
  EXPECT_EQ(row_text(model(), 3, 79, 80), "ab");
  EXPECT_EQ(at(1, 4).ch, 'c');

  // Filling (80, 25) steps past the last row, so all rows move up one: "!" to row 24, "ab" from
  // row 3 to row 2, and "top" off the screen.
  a << setxy(1, 1) << "top" << setxy(80, 25) << "!";
  // The character at the bottom-right moved the screen up a row.
  EXPECT_EQ(row_text(model(), 24, 80, 80), "!");
  EXPECT_EQ(row_text(model(), 2, 79, 80), "ab");
  EXPECT_NE(row_text(model(), 1, 1, 3), "top") << picture(model());
  EXPECT_EQ(cursor(), (position{1, 25}));
}

TEST_F(ConsoleTest, LineBreakInATextIsCarriageReturnAndLineFeed) {
  constream a;
  // Without the carriage return "two" would start at column 13, right below the end of "one".
  a << setxy(10, 4) << "one\ntwo";
  EXPECT_EQ(row_text(model(), 4, 10, 12), "one");
  EXPECT_EQ(row_text(model(), 5, 1, 3), "two");
}

TEST_F(ConsoleTest, WindowConfinesTextAndIgnoresBadRectangles) {
  window(11, 6, 20, 7);
  EXPECT_EQ(cursor(), (position{11, 6}));
  constream a;  // takes the small window
  // Window position (2, 2) is screen cell (12, 7). Nine letters reach column 20, the wrap scrolls
  // them up to row 6, and "jkl" starts at column 11.
  a << setxy(2, 2) << "abcdefghijkl";
  // Past the window's bottom right the window scrolls, not the screen.
  EXPECT_EQ(row_text(model(), 6, 12, 20), "abcdefghi");
  EXPECT_EQ(row_text(model(), 7, 11, 13), "jkl");

  struct rect {
    int l, t, r, b;
  };
  // Each rectangle breaks one condition. An accepted one would home the cursor, so finding it
  // still at (14, 7), after the "l", shows the refusal.
  for (rect bad :
       {rect{0, 1, 80, 25}, rect{1, 1, 81, 25}, rect{5, 1, 4, 25}, rect{1, 9, 80, 8}, rect{1, 1, 80, 26}}) {
    SCOPED_TRACE(::testing::Message() << bad.l << "," << bad.t << "," << bad.r << "," << bad.b);
    window(bad.l, bad.t, bad.r, bad.b);
    EXPECT_EQ(cursor(), (position{14, 7}));
  }
}

TEST_F(ConsoleTest, SetxyCountsFromTheWindow) {
  window(11, 6, 20, 10);
  constream a;
  a << setxy(1, 1) << "a";
  EXPECT_EQ(at(11, 6).ch, 'a');
  a << setxy(10, 5) << "b";
  EXPECT_EQ(at(20, 9).ch, 'b');  // written at the window's last cell, which scrolled it
  EXPECT_EQ(at(11, 6).ch, ' ');
  // Column 11 is one past this ten-column window, so the cursor stays where the wrap after "b"
  // left it.
  a << setxy(11, 1);
  EXPECT_EQ(cursor(), (position{11, 10}));
}

// What getche shows and where it leaves the cursor, key by key, starting on a
// white-on-blue stream at (58, 20).
TEST_F(ConsoleTest, GetcheEchoesByTheCharacterRules) {
  struct row {
    const char* label;
    std::initializer_list<int> keys;
    std::initializer_list<int> returned;
    const char* shown;  // columns 58 to 60 afterwards (UTF-8)
    position cursor;
    int bells;
  } rows[] = {
      {"digit", {'7'}, {'7'}, "7  ", {59, 20}, 0},
      {"Enter", {13}, {13}, "   ", {1, 20}, 0},
      {"Backspace", {8}, {8}, "   ", {57, 20}, 0},
      {"bell", {7}, {7}, "   ", {58, 20}, 1},
      {"line feed", {10}, {10}, "   ", {58, 21}, 0},
      {"Escape shows its picture", {27}, {27}, "←  ", {59, 20}, 0},
      {"Tab shows its picture", {9}, {9}, "○  ", {59, 20}, 0},
      {"Page Down: 0 then Q", {0, 81}, {0, 81}, " Q ", {60, 20}, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.label);
    memory_host h;
    // Takes the console over from the fixture's binding and starts it afresh, so a row does not
    // depend on what the one before it drew.
    host_binding b(h);
    constream out1;
    out1 << setbk(1) << setclr(15);
    // Paints the cells white on blue, so the attribute check below holds even for keys that fill
    // no cell. It also homes the cursor, so setxy has to follow it.
    clrscr();
    out1 << setxy(58, 20) << "";
    h.press(r.keys);
    // One call per expected code: Page Down takes two, 0 filling a cell that looks blank and 81
    // showing as Q beside it.
    for (int expected : r.returned) EXPECT_EQ(getche(), expected);
    EXPECT_EQ(row_text(model(), 20, 58, 60), r.shown);
    EXPECT_EQ(at(58, 20).attr, white_on_blue);
    EXPECT_EQ(cursor(), r.cursor);
    EXPECT_EQ(h.bells(), r.bells);
  }
}

TEST_F(ConsoleTest, BackspaceStopsAtTheLeftEdge) {
  constream a;
  a << setxy(1, 3) << "";
  putch(8);
  EXPECT_EQ(cursor(), (position{1, 3}));
}

TEST_F(ConsoleTest, GetchShowsNothingAndLeavesTheCursor) {
  constream a;
  a << setxy(53, 21) << "";
  // A copy, because model() refers to the live screen and a reference would be compared with
  // itself.
  const screen before = model();
  keys.press({'y'});
  EXPECT_EQ(getch(), 'y');
  EXPECT_EQ(model(), before);
}

TEST_F(ConsoleTest, TheHostSeesTheScreenBeforeEveryKeyWait) {
  constream a;
  a << setxy(3, 3) << "wait here";
  keys.press({'k'});
  getch();
  EXPECT_EQ(row_text(keys.shown(), 3, 3, 11), "wait here");
  EXPECT_EQ(keys.shown().cursor, (position{12, 3}));
}

TEST_F(ConsoleTest, EndOfInputReadsAsQ) {
  EXPECT_EQ(getch(), 'Q');
  EXPECT_EQ(getche(), 'Q');
  EXPECT_EQ(keys.keys_read(), 0);
}

TEST_F(ConsoleTest, NumbersFollowTheStreamsNotation) {
  constream fixed, plain;
  fixed.setf(std::ios::fixed);
  // 44.650001525878906 rounds to 44.650002 at six decimals, and the whole number gets no point.
  fixed << setxy(1, 1) << 4465.0f << " " << 44.650001525878906f;
  plain << setxy(1, 2) << 2.5f;
  EXPECT_EQ(row_text(model(), 1, 1, 15), "4465 44.650002 ");
  EXPECT_EQ(row_text(model(), 2, 1, 4), "2.5 ");
}

TEST_F(ConsoleTest, NumbersIgnoreTheGlobalLocale) {
  struct comma_point : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale owns the facet made with new. It is installed before the stream is built because a
  // new ostream starts out with the global locale.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new comma_point));
  constream a;
  a << setxy(1, 1) << 2.5f;
  a.setf(std::ios::fixed);
  a << " " << 0.4465f;
  std::locale::global(previous);
  EXPECT_EQ(row_text(model(), 1, 1, 10), "2.5 0.4465");
}

TEST_F(ConsoleTest, EveryCharacterWriteReachesTheHostInOrder) {
  keys.record_writes(true);
  constream a;
  a << setbk(1) << setclr(4) << setxy(5, 6) << "ab";
  // Stops the test before a short list is indexed. Two writes also mean that the manipulators
  // wrote no cell.
  ASSERT_EQ(keys.writes().size(), 2u);
  EXPECT_EQ(keys.writes()[0].at, (position{5, 6}));
  EXPECT_EQ(keys.writes()[1].written, (cell{'b', make_attribute(4, 1)}));
}

}  // namespace
}  // namespace console
