// Numbers as the words write them, in UTF-8 and in ASCII.

#include "words/numbers.h"

#include <gtest/gtest.h>

#include "codes/value_reader.h"

namespace words {
namespace {

// Compares the text written for resistances, tolerances, deviations, multipliers and temperature
// coefficients with exact expected strings, resistances in both glyph sets. `d` turns plain
// decimal text into the value under test and dereferences the parse result unchecked, so every
// string handed to it must parse. The append functions add to the string they are given, which
// lets one string gather several results for a single comparison.
codes::decimal d(const char* text) { return *codes::parse_plain(text); }

TEST(NumberText, OhmsTakeTheSIPrefixOfTheirUnit) {
  struct row {
    const char* ohms;
    const char* utf8;
    const char* ascii;
  } rows[] = {
      {"4700", "4.7 k\u03a9", "4.7 kohm"},      {"4465", "4.465 k\u03a9", "4.465 kohm"},
      {"0.47", "0.47 \u03a9", "0.47 ohm"},      {"0.99", "0.99 \u03a9", "0.99 ohm"},
      {"0.1", "0.1 \u03a9", "0.1 ohm"},         {"0.047", "47 m\u03a9", "47 mohm"},
      {"0.0095", "9.5 m\u03a9", "9.5 mohm"},    {"0", "0 \u03a9", "0 ohm"},
      {"999.9", "999.9 \u03a9", "999.9 ohm"},   {"1000", "1 k\u03a9", "1 kohm"},
      {"99000000000", "99 G\u03a9", "99 Gohm"}, {"1008990000000", "1.00899 T\u03a9", "1.00899 Tohm"},
      {"2200000", "2.2 M\u03a9", "2.2 Mohm"},   {"1000000000000000", "1000 T\u03a9", "1000 Tohm"},
  };
  // The rows pin where the prefix changes: 0.1 stays in ohms but 0.047 becomes 47 m, 999.9 stays
  // but 1000 becomes 1 k, and past T the number just grows, to 1000 T.
  for (const row& r : rows) {
    SCOPED_TRACE(r.ohms);
    EXPECT_EQ(ohms_text(d(r.ohms), utf8_glyphs), r.utf8);
    EXPECT_EQ(ohms_text(d(r.ohms), ascii_glyphs), r.ascii);
  }
}

TEST(NumberText, TolerancesDeviationsMultipliersAndCoefficients) {
  std::string s;
  append_tolerance(s, codes::five_percent, utf8_glyphs);
  s += '|';
  // The 5 is written as 0.05 %, so the field counts hundredths of a percent.
  append_tolerance(s, codes::tolerance{5, 'W'}, ascii_glyphs);
  s += '|';
  append_deviation(s, d("4.44444"));
  s += '|';
  append_deviation(s, d("-6"));
  s += '|';
  // Zero takes no sign, while a positive deviation gets an explicit plus.
  append_deviation(s, d("0"));
  s += '|';
  append_tcr(s, 250);
  EXPECT_EQ(s, "\u00b15 %|+/-0.05 %|+4.44444 %|-6 %|0 %|250 ppm/K");

  std::string m;
  // The prefix changes at powers 3, 6 and 9; between them the digits grow, so 4 gives x10 k.
  for (const int power : {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 9}) {
    append_multiplier(m, power, ascii_glyphs);
    m += ' ';
  }
  EXPECT_EQ(m, "x0.001 x0.01 x0.1 x1 x10 x100 x1 k x10 k x100 k x1 M x1 G ");
}

TEST(NumberText, ValuesAsTheyAreTyped) {
  for (const auto& [ohms, typed] : {std::pair{"1000", "1k"},
                                    {"100", "100"},
                                    {"0.1", "0.1"},
                                    {"0.01", "10m"},
                                    {"4700000", "4.7M"},
                                    {"100000000000", "100G"}}) {
    EXPECT_EQ(typed_value(d(ohms)), typed) << ohms;
  }
}

}  // namespace
}  // namespace words
