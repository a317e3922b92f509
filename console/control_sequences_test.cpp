// The renderer's control sequences: the bytes of each for the cases that
// pick one form over another, and the lengths the renderer weighs its ways
// of drawing by, which must be those of the sequences it then sends.

#include "console/control_sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

std::string colours(colour_pair from, colour_pair to, bool truecolor) {
  sequence s;
  add_colours(from, to, {.truecolor = truecolor}, s);
  return std::string(s.view());
}

struct colour_case {
  const char* label;
  colour_pair from;
  colour_pair to;
  bool truecolor;
  const char* sent;
};

TEST(ControlSequences, ColoursChangeOnlyWhatDiffers) {
  const colour_case cases[] = {
      {"nothing differs", {15, 1}, {15, 1}, false, ""},
      {"the text alone", {7, 1}, {14, 1}, false, "\x1b[93m"},
      {"the background alone", {15, 1}, {15, 4}, false, "\x1b[41m"},
      {"both", {7, 0}, {14, 6}, false, "\x1b[93;43m"},
      {"from the terminal's own colours", {default_colour, default_colour}, {7, 0}, false, "\x1b[37;40m"},
      {"from unknown colours, a reset first",
       {unknown_colour, unknown_colour},
       {7, 1},
       false,
       "\x1b[0;37;44m"},
      {"one unknown resets both", {7, unknown_colour}, {7, 1}, false, "\x1b[0;37;44m"},
      {"a bright background, as a solid block has", {7, 1}, {14, 14}, false, "\x1b[93;103m"},
      {"truecolor text", {7, 1}, {14, 1}, true, "\x1b[38;2;255;255;85m"},
      {"truecolor both", {7, 0}, {6, 1}, true, "\x1b[38;2;170;85;0;48;2;0;0;170m"},
      {"truecolor from unknown",
       {unknown_colour, unknown_colour},
       {0, 0},
       true,
       "\x1b[0;38;2;0;0;0;48;2;0;0;0m"},
  };
  for (const colour_case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(colours(c.from, c.to, c.truecolor), c.sent);
  }
}

TEST(ControlSequences, TheSizeOfEveryColourChangeIsThatOfItsSequence) {
  for (const bool truecolor : {false, true}) {
    const terminal_caps caps{.truecolor = truecolor};
    for (int from_text = unknown_colour; from_text <= default_colour; ++from_text) {
      for (int from_background = unknown_colour; from_background <= default_colour; ++from_background) {
        for (int text = 0; text < 16; ++text) {
          for (int background = 0; background < 16; ++background) {
            const colour_pair from{from_text, from_background};
            const colour_pair to{text, background};
            sequence s;
            add_colours(from, to, caps, s);
            ASSERT_EQ(colours_size(from, to, caps), static_cast<int>(s.size()))
                << (truecolor ? "truecolor" : "16 colours") << " from " << from_text << "/" << from_background
                << " to " << text << "/" << background << ": "
                << ::testing::PrintToString(std::string(s.view()));
          }
        }
      }
    }
  }
}

struct move_case {
  const char* label;
  cursor_place from;
  position to;
  const char* sent;
};

TEST(ControlSequences, MovesTakeTheShortestForm) {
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

TEST(ControlSequences, CountsLeaveOutTheDefaultOne) {
  sequence s;
  add_erase(1, s);
  add_erase(12, s);
  add_repeat(1, s);
  add_repeat(79, s);
  EXPECT_EQ(s.view(), "\x1b[X\x1b[12X\x1b[b\x1b[79b");
  for (const int n : {1, 9, 10, 79}) {
    sequence step;
    step.add_control(n, 'C');
    EXPECT_EQ(step_size(n), static_cast<int>(step.size())) << n;
  }
}

}  // namespace
}  // namespace console
