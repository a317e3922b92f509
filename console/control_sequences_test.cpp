// The renderer's control sequences: the bytes of each for the cases that
// pick one form over another, and the lengths the renderer weighs its ways
// of drawing by, which must be those of the sequences it then sends.

#include "console/control_sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

// With no capability set the sixteen ANSI colours are used, without the Linux console's bold
// handling.
constexpr terminal_caps sixteen{};
constexpr terminal_caps truecolor{.truecolor = true};
constexpr terminal_caps linux_console{.linux_console = true};

std::string colours(colour_pair from, colour_pair to, const terminal_caps& caps) {
  sequence s;
  add_colours(from, to, caps, s);
  // Copied into a string because the view points into s, which ends with this function.
  return std::string(s.view());
}

struct colour_case {
  const char* label;
  // May hold unknown_colour or default_colour as well as 0 to 15; the target below has to be a
  // real colour number, since it indexes the palette.
  colour_pair from;
  colour_pair to;
  terminal_caps caps;
  const char* sent;
};

TEST(ControlSequences, ColoursChangeOnlyWhatDiffers) {
  // Colours are given in text-mode numbers, which differ from the ANSI order: background 1 is sent
  // as 44 and 4 as 41, and text 14 as 93, that is 90 plus 3.
  const colour_case cases[] = {
      {"nothing differs", {15, 1}, {15, 1}, sixteen, ""},
      {"the text alone", {7, 1}, {14, 1}, sixteen, "\x1b[93m"},
      {"the background alone", {15, 1}, {15, 4}, sixteen, "\x1b[41m"},
      {"both", {7, 0}, {14, 6}, sixteen, "\x1b[93;43m"},
      {"from the terminal's own colours", {default_colour, default_colour}, {7, 0}, sixteen, "\x1b[37;40m"},
      {"from unknown colours, a reset first",
       {unknown_colour, unknown_colour},
       {7, 1},
       sixteen,
       "\x1b[0;37;44m"},
      {"one unknown resets both", {7, unknown_colour}, {7, 1}, sixteen, "\x1b[0;37;44m"},
      {"a bright background, as a solid block has", {7, 1}, {14, 14}, sixteen, "\x1b[93;103m"},
      {"truecolor text", {7, 1}, {14, 1}, truecolor, "\x1b[38;2;255;255;85m"},
      {"truecolor both", {7, 0}, {6, 1}, truecolor, "\x1b[38;2;170;85;0;48;2;0;0;170m"},
      {"truecolor from unknown",
       {unknown_colour, unknown_colour},
       {0, 0},
       truecolor,
       "\x1b[0;38;2;0;0;0;48;2;0;0;0m"},
      {"Linux console: a normal text colour after a bright one turns bold off",
       {14, 1},
       {7, 1},
       linux_console,
       "\x1b[22;37m"},
      {"Linux console: ... with the background, a reset is shorter",
       {15, 1},
       {4, 7},
       linux_console,
       "\x1b[0;31;47m"},
      {"Linux console: a bright colour's normal form too", {15, 1}, {7, 1}, linux_console, "\x1b[22;37m"},
      {"Linux console: bright after normal", {7, 1}, {14, 1}, linux_console, "\x1b[93m"},
      {"Linux console: normal after normal", {7, 1}, {4, 1}, linux_console, "\x1b[31m"},
      {"Linux console: after a reset bold is off",
       {default_colour, default_colour},
       {7, 1},
       linux_console,
       "\x1b[37;44m"},
      {"Linux console: from unknown colours the reset does it",
       {14, unknown_colour},
       {7, 1},
       linux_console,
       "\x1b[0;37;44m"},
  };
  for (const colour_case& c : cases) {
    // Names the failing case, since all of them share the one expectation below.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(colours(c.from, c.to, c.caps), c.sent);
  }
}

// Goes through the whole range instead of samples: 18 by 18 starting pairs, 16 by 16 targets and
// three kinds of terminal, 248,832 changes. A difference in length would make the renderer weigh
// its choices by wrong costs.
TEST(ControlSequences, TheSizeOfEveryColourChangeIsThatOfItsSequence) {
  for (const terminal_caps& caps : {sixteen, truecolor, linux_console}) {
    // Runs from -1 to 16, so the unknown and the default colour are covered along with the sixteen
    // numbers.
    for (int from_text = unknown_colour; from_text <= default_colour; ++from_text) {
      for (int from_background = unknown_colour; from_background <= default_colour; ++from_background) {
        for (int text = 0; text < 16; ++text) {
          for (int background = 0; background < 16; ++background) {
            const colour_pair from{from_text, from_background};
            const colour_pair to{text, background};
            sequence s;
            add_colours(from, to, caps, s);
            // ASSERT ends the test at the first mismatch; one error in the arithmetic could
            // otherwise fail thousands of combinations. The sequence is printed with its escape
            // bytes made readable.
            ASSERT_EQ(colours_size(from, to, caps), static_cast<int>(s.size()))
                << (caps.truecolor       ? "truecolor"
                    : caps.linux_console ? "Linux console"
                                         : "16 colours")
                << " from " << from_text << "/" << from_background << " to " << text << "/" << background
                << ": " << ::testing::PrintToString(std::string(s.view()));
          }
        }
      }
    }
  }
}

struct move_case {
  const char* label;
  // With known false the position is ignored, so the (5, 5) in the first three cases has no effect
  // on the bytes.
  cursor_place from;
  position to;
  const char* sent;
};

TEST(ControlSequences, MovesTakeTheShortestForm) {
  // The cases sit where one form overtakes another. From column 70 back to 50, ESC[20D takes 5
  // bytes and going by the first column 6; from (70, 20) to (3, 4) the relative steps need 10
  // bytes and the absolute move 6.
  const move_case cases[] = {
      {"unknown, to the top-left", {{5, 5}, false}, {1, 1}, "\x1b[H"},
      {"unknown, to a row's first column", {{5, 5}, false}, {1, 7}, "\x1b[7H"},
      {"unknown, anywhere", {{5, 5}, false}, {30, 14}, "\x1b[14;30H"},
      {"already there", {{58, 20}, true}, {58, 20}, ""},
      {"two rows down", {{10, 5}, true}, {10, 7}, "\n\n"},
      {"four rows down", {{10, 5}, true}, {10, 9}, "\x1b[4B"},
      {"up", {{10, 9}, true}, {10, 4}, "\x1b[5A"},
      {"to the first column", {{58, 20}, true}, {1, 20}, "\r"},
      {"to the next row's first column", {{58, 20}, true}, {1, 21}, "\n\r"},
      {"one right", {{58, 20}, true}, {59, 20}, "\x1b[C"},
      {"two left", {{58, 20}, true}, {56, 20}, "\b\b"},
      {"far left, from the first column", {{12, 20}, true}, {2, 20}, "\r\x1b[C"},
      {"far left, back", {{70, 20}, true}, {50, 20}, "\x1b[20D"},
      {"far off, absolute", {{70, 20}, true}, {3, 4}, "\x1b[4;3H"},
  };
  for (const move_case& c : cases) {
    SCOPED_TRACE(c.label);
    sequence s;
    add_move(c.from, c.to, s);
    EXPECT_EQ(s.view(), c.sent);
  }
}

TEST(ControlSequences, TheSizeOfEveryMoveIsThatOfItsSequence) {
  // Chosen around the points where a length changes: steps of three and four, numbers of one and
  // two digits, and the screen's edges. Rows use the same list, so some lie below row 25, which is
  // harmless as only bytes are counted. The loops check 101,250 moves.
  const int places[] = {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 24, 25, 79, 80};
  for (const bool known : {false, true})
    for (const int from_x : places)
      for (const int from_y : places)
        for (const int x : places)
          for (const int y : places) {
            const cursor_place from{{from_x, from_y}, known};
            sequence s;
            // add_move appends, so each move needs a new sequence for its size to be that move's
            // alone.
            add_move(from, {x, y}, s);
            ASSERT_EQ(move_size(from, {x, y}), static_cast<int>(s.size()))
                << (known ? "" : "unknown, ") << from_x << "," << from_y << " to " << x << "," << y << ": "
                << ::testing::PrintToString(std::string(s.view()));
          }
}

TEST(ControlSequences, CountsLeaveOutTheDefaultOne) {
  sequence s;
  add_erase(1, s);
  add_erase(12, s);
  add_repeat(1, s);
  add_repeat(79, s);
  // All four calls append to the same sequence, so this checks their order as well as the omitted
  // 1.
  EXPECT_EQ(s.view(), "\x1b[X\x1b[12X\x1b[b\x1b[79b");
  // These counts cover the three lengths step_size can return: 3 bytes for 1, 4 for 9, and 5 for
  // 10 and 79.
  for (const int n : {1, 9, 10, 79}) {
    sequence step;
    step.add_control(n, 'C');
    EXPECT_EQ(step_size(n), static_cast<int>(step.size())) << n;
  }
}

}  // namespace
}  // namespace console
