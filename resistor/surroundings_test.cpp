// What the program takes from its surroundings: UTF-8 or ASCII from the
// locale, and whether and how to colour from the terminal and the environment.

#include <gtest/gtest.h>

#include <algorithm>

#include "resistor/glyphs.h"
#include "resistor/terminal_colour.h"

namespace resistor {
namespace {

TEST(Glyphs, FollowTheFirstLocaleVariableThatIsSet) {
  struct row {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool utf8;
  } rows[] = {
      {nullptr, nullptr, "en_GB.UTF-8", true},      {nullptr, nullptr, "C.utf8", true},
      {nullptr, nullptr, "de_DE.UTF-8@euro", true}, {nullptr, nullptr, "C", false},
      {nullptr, nullptr, "POSIX", false},           {nullptr, nullptr, nullptr, false},
      {"C", nullptr, "en_GB.UTF-8", false},         {"", "en_US.UTF-8", "C", true},
      {nullptr, "C", "en_GB.UTF-8", false},         {nullptr, nullptr, "en_GB.ISO-8859-1", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.lc_all ? r.lc_all : "-") + " " + (r.lc_ctype ? r.lc_ctype : "-") + " " +
                 (r.lang ? r.lang : "-"));
    EXPECT_EQ(&glyphs_for(r.lc_all, r.lc_ctype, r.lang), r.utf8 ? &utf8_glyphs : &ascii_glyphs);
  }
}

TEST(ColourMode, NoneUnlessATerminalTakesColour) {
  struct row {
    bool terminal;
    bool option;
    const char* no_color;
    const char* term;
    const char* colorterm;
    colour_mode mode;
    bool force = false;  // --color always
  } rows[] = {
      {true, false, nullptr, "xterm-256color", "truecolor", colour_mode::truecolor},
      {true, false, nullptr, "xterm", "24bit", colour_mode::truecolor},
      {true, false, nullptr, "xterm-256color", nullptr, colour_mode::ansi256},
      {true, false, nullptr, "screen-256color", "", colour_mode::ansi256},
      {true, false, nullptr, "xterm", nullptr, colour_mode::ansi16},
      {true, false, nullptr, "linux", nullptr, colour_mode::ansi16},
      {true, false, nullptr, nullptr, nullptr, colour_mode::ansi16},
      // No colour: not a terminal, --no-color, NO_COLOR set to anything, TERM=dumb.
      {false, false, nullptr, "xterm-256color", "truecolor", colour_mode::none},
      {true, true, nullptr, "xterm-256color", "truecolor", colour_mode::none},
      {true, false, "1", "xterm-256color", "truecolor", colour_mode::none},
      {true, false, "no", "xterm-256color", "truecolor", colour_mode::none},
      {true, false, "dumb", "dumb", nullptr, colour_mode::none},
      {true, false, nullptr, "dumb", nullptr, colour_mode::none},
      // NO_COLOR set but empty does not count.
      {true, false, "", "xterm-256color", "truecolor", colour_mode::truecolor},
      // --color always: colour through a pipe, whatever NO_COLOR and TERM=dumb say.
      {false, false, nullptr, "xterm-256color", nullptr, colour_mode::ansi256, true},
      {false, false, "1", "xterm", "truecolor", colour_mode::truecolor, true},
      {true, false, nullptr, "dumb", nullptr, colour_mode::ansi16, true},
  };
  for (const row& r : rows) {
    colour_setting s{r.terminal, r.option, r.no_color, r.term, r.colorterm, r.force};
    EXPECT_EQ(colour_mode_for(s), r.mode)
        << r.terminal << r.option << r.force << (r.no_color ? r.no_color : "-") << (r.term ? r.term : "-")
        << (r.colorterm ? r.colorterm : "-");
  }
}

TEST(TerminalColour, NearestColoursOfThePalettes) {
  // Colours of the palettes themselves are their own nearest.
  EXPECT_EQ(nearest_256({0xFF, 0x00, 0x00}), 196);
  EXPECT_EQ(nearest_256({0x00, 0x00, 0x00}), 16);
  EXPECT_EQ(nearest_256({0xFF, 0xFF, 0xFF}), 231);
  EXPECT_EQ(nearest_256({0x80, 0x80, 0x80}), 244);  // grey 8 + 10 × 12 = 128
  EXPECT_EQ(nearest_256({0x5F, 0x87, 0xAF}), 16 + 36 * 1 + 6 * 2 + 3);
  EXPECT_EQ(nearest_16({0x00, 0x00, 0x00}), 0);
  EXPECT_EQ(nearest_16({0xFF, 0xFF, 0xFF}), 15);
  EXPECT_EQ(nearest_16({0xCD, 0x00, 0x00}), 1);
  EXPECT_EQ(nearest_16({0x7F, 0x7F, 0x7F}), 8);

  EXPECT_EQ(background(colour_mode::truecolor, {1, 2, 3}), "\x1b[48;2;1;2;3m");
  EXPECT_EQ(background(colour_mode::ansi256, {0xFF, 0, 0}), "\x1b[48;5;196m");
  EXPECT_EQ(background(colour_mode::ansi16, {0xCD, 0, 0}), "\x1b[41m");
  EXPECT_EQ(background(colour_mode::ansi16, {0xFF, 0xFF, 0xFF}), "\x1b[107m");
  EXPECT_EQ(background(colour_mode::none, {0xFF, 0xFF, 0xFF}), "");
}

TEST(TerminalColour, BandsStayApartFromEachOtherAndTheBody) {
  // In 256 colours every band keeps a colour of its own, none the body's.
  std::vector<int> seen = {nearest_256(body_paint())};
  for (int c = 0; c < codes::colour_count; ++c) {
    const int n = nearest_256(paint_of(static_cast<codes::colour>(c)));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), n), 0) << c;
    seen.push_back(n);
  }
  // In 16 colours the body's stand-in is no band's, and the colours people
  // confuse most stay apart: brown from red, violet from blue, orange from yellow.
  const auto ansi = [](codes::colour c) { return nearest_16(paint_of(c)); };
  const std::string body = background(colour_mode::ansi16, body_paint());
  for (int c = 0; c < codes::colour_count; ++c)
    EXPECT_NE(background(colour_mode::ansi16, paint_of(static_cast<codes::colour>(c))), body) << c;
  EXPECT_NE(ansi(codes::colour::brown), ansi(codes::colour::red));
  EXPECT_NE(ansi(codes::colour::violet), ansi(codes::colour::blue));
  EXPECT_NE(ansi(codes::colour::orange), ansi(codes::colour::yellow));
}

}  // namespace
}  // namespace resistor
