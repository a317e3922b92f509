// The preview: the bands in their order and colours on the body, the wider
// gap before the tolerance band, and nothing at all without colour.

#include "resistor/preview.h"

#include <gtest/gtest.h>

#include "codes/value_reader.h"

namespace resistor {
namespace {

codes::band_list bands_of(const char* value, codes::code_request request = {}) {
  return codes::bands_of(codes::read_value(value)->ohms, request)->bands;
}

// The preview as words: its wires as they are, then each stretch of the
// body as the name of its paint and its width in cells.
std::string picture(const codes::band_list& bands, colour_mode mode) {
  const std::string row = preview(bands, mode, ascii_glyphs);
  std::string out;
  std::string paint;
  int cells = 0;
  const auto close = [&] {
    if (cells > 0) out += " " + paint + std::to_string(cells);
    cells = 0;
  };
  for (std::size_t i = 0; i < row.size();) {
    if (row[i] == '\x1b') {
      close();
      const std::size_t end = row.find('m', i);
      const std::string sequence = row.substr(i, end + 1 - i);
      i = end + 1;
      paint = sequence == background(mode, body_paint()) ? "body" : "?";
      for (int c = 0; c < codes::colour_count; ++c)
        if (sequence == background(mode, paint_of(static_cast<codes::colour>(c))))
          paint = std::string(codes::row_of(static_cast<codes::colour>(c)).name);
      if (sequence == reset_colours) out += " ";
      continue;
    }
    if (row[i] == ' ')
      ++cells;
    else
      out += row[i];
    ++i;
  }
  close();
  return out;
}

TEST(Preview, PaintsEachBandInOrderWithTheToleranceApart) {
  EXPECT_EQ(picture(bands_of("4k7"), colour_mode::truecolor),
            "---- body1 yellow2 body1 violet2 body1 red2 body3 gold2 body1 ----");
  EXPECT_EQ(picture(bands_of("4.75k", {5, {}, {}}), colour_mode::truecolor),
            "---- body1 yellow2 body1 violet2 body1 green2 body1 brown2 body3 brown2 body1 ----");
  EXPECT_EQ(picture(bands_of("10k", {{}, {}, 50}), colour_mode::ansi256),
            "---- body1 brown2 body1 black2 body1 black2 body1 red2 body3 brown2 body1 red2 body1 ----");
  // Three bands keep the place of the tolerance band they lack.
  EXPECT_EQ(picture(bands_of("220", {3, {}, {}}), colour_mode::ansi256),
            "---- body1 red2 body1 red2 body1 brown2 body6 ----");
  EXPECT_EQ(picture(bands_of("0"), colour_mode::ansi16), "---- body3 black2 body3 ----");
}

TEST(Preview, IsNothingWithoutColour) {
  EXPECT_EQ(preview(bands_of("4k7"), colour_mode::none, utf8_glyphs), "");
}

}  // namespace
}  // namespace resistor
