// The colour code: every colour in every role, the bands of values in every
// band count, and the refusals that say what would be right.

#include "codes/colour_code.h"

#include <gtest/gtest.h>

#include <string>

#include "codes/value_reader.h"
#include "test_support.h"

namespace codes {
namespace {

using testing::colours;
using testing::names;

// The result is dereferenced unchecked, so the text must be one that read_value accepts. Case
// matters for one prefix: "1m" is a milliohm, "1M" a megohm.
decimal ohms(const char* text) { return read_value(text)->ohms; }

// What each colour says in each role, as the standard's table gives it.
struct colour_meaning {
  const char* name;
  int digit;           // -1: none
  const char* factor;  // the multiplier
  int tolerance;       // hundredths of a percent; 0: none
  int tcr;             // ppm/K; 0: none
};
// Zero can stand for "none" in the last two columns because no colour means a tolerance or
// coefficient of 0. The digit column needs -1 instead, since black is the digit 0.
constexpr colour_meaning meanings[] = {
    {"pink", -1, "0.001", 0, 0},      {"silver", -1, "0.01", 1000, 0},  {"gold", -1, "0.1", 500, 0},
    {"black", 0, "1", 0, 250},        {"brown", 1, "10", 100, 100},     {"red", 2, "100", 200, 50},
    {"orange", 3, "1000", 5, 15},     {"yellow", 4, "10000", 2, 25},    {"green", 5, "100000", 50, 20},
    {"blue", 6, "1000000", 25, 10},   {"violet", 7, "10000000", 10, 5}, {"grey", 8, "100000000", 1, 1},
    {"white", 9, "1000000000", 0, 0},
};

// Puts each colour in one place of an otherwise valid code, so whether the code reads depends on
// that colour alone. Refusals are checked as strictly as readings: a colour with no meaning in a
// role must fail there.
TEST(ColourCode, EveryColourInEveryRole) {
  for (const colour_meaning& m : meanings) {
    SCOPED_TRACE(m.name);
    const std::string c = m.name;

    // As the second digit of three bands: brown, the colour, black is 1c Ω.
    const auto digit = read_in_order(colours("brown " + c + " black"), false);
    EXPECT_EQ(static_cast<bool>(digit), m.digit >= 0);
    if (digit) {
      // Brown gives the ten and black multiplies by 1, so green, for example, reads as 10 + 5 = 15
      // Ω.
      EXPECT_EQ(digit->ohms, decimal(10 + m.digit, 0));
    }

    // As the multiplier of four bands: brown black, the colour, gold.
    const auto factor = read_in_order(colours("brown black " + c + " gold"), false);
    // Every colour is a multiplier, so this reading must succeed for each row, unlike those of the
    // other roles. Pink gives 10 × 0.001 = 0.01 Ω.
    ASSERT_TRUE(factor);
    EXPECT_EQ(plain_text(factor->ohms), plain_text(*product(decimal(10, 0), ohms(m.factor))));

    // As the tolerance of four and five bands.
    for (const char* digits : {"brown black black ", "brown black black black "}) {
      // The digit strings end in a blank so that the colour's name can be appended as the last
      // band, the fourth or the fifth.
      const auto tol = read_in_order(colours(digits + c), false);
      EXPECT_EQ(static_cast<bool>(tol), m.tolerance != 0);
      if (tol) {
        EXPECT_EQ(tol->tol->hundredths, m.tolerance);
      }
    }

    // As the temperature coefficient of six bands.
    const auto tcr = read_in_order(colours("brown black black black brown " + c), false);
    // Checked apart from the tolerance because the two sets differ: black has a coefficient but no
    // tolerance, gold and silver the reverse.
    EXPECT_EQ(static_cast<bool>(tcr), m.tcr != 0);
    if (tcr) {
      EXPECT_EQ(tcr->tcr, m.tcr);
    }

    // As the first digit: never black, never a colour without a digit.
    EXPECT_EQ(static_cast<bool>(read_in_order(colours(c + " black black"), false)), m.digit > 0);
  }
}

// Each colour is reached by its name, its two-letter code, an abbreviation or an unambiguous
// beginning. Second spellings lead to the same colour: "gray" to grey, "purple" and its beginning
// "pur" to violet.
TEST(ReadColour, TakesNamesSpellingsAndCodesInAnyCase) {
  struct row {
    const char* word;
    colour hue;
  } rows[] = {
      {"yellow", colour::yellow},
      {"YELLOW", colour::yellow},
      {"Yellow", colour::yellow},
      {"YE", colour::yellow},
      {"ye", colour::yellow},
      {"violet", colour::violet},
      {"purple", colour::violet},
      {"VT", colour::violet},
      {"grey", colour::grey},
      {"gray", colour::grey},
      {"Gray", colour::grey},
      {"GY", colour::grey},
      {"pink", colour::pink},
      {"PK", colour::pink},
      {"silver", colour::silver},
      {"SR", colour::silver},
      {"gold", colour::gold},
      {"GD", colour::gold},
      {"black", colour::black},
      {"BK", colour::black},
      {"brown", colour::brown},
      {"BN", colour::brown},
      {"red", colour::red},
      {"RD", colour::red},
      {"orange", colour::orange},
      {"OG", colour::orange},
      {"green", colour::green},
      {"GN", colour::green},
      {"blue", colour::blue},
      {"BU", colour::blue},
      {"white", colour::white},
      {"WH", colour::white},
      // The common abbreviations.
      {"blk", colour::black},
      {"BRN", colour::brown},
      {"org", colour::orange},
      {"grn", colour::green},
      {"blu", colour::blue},
      {"gry", colour::grey},
      {"wht", colour::white},
      {"gld", colour::gold},
      {"slv", colour::silver},
      {"pnk", colour::pink},
      {"ylw", colour::yellow},
      {"vlt", colour::violet},
      // Three letters or more that begin one colour's names alone.
      {"yel", colour::yellow},
      {"Yell", colour::yellow},
      {"vio", colour::violet},
      {"gol", colour::gold},
      {"whi", colour::white},
      {"pur", colour::violet},
      {"gra", colour::grey},
      {"gree", colour::green},
      {"bla", colour::black},
      {"oran", colour::orange},
      {"sil", colour::silver},
      {"bro", colour::brown},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto c = read_colour(r.word);
    // Must be an ASSERT, since the next line dereferences the result; a failure here ends the
    // whole test, not just this row.
    ASSERT_TRUE(c);
    EXPECT_EQ(*c, r.hue);
  }
}

// A slip of one letter gets a suggestion: one missing ("yelow"), one too many ("redd") or two
// swapped ("bleu"). The suggestion is the nearest spelling, not the colour's main name, so
// "purpel" gives "purple" and not "violet". "greay" is one letter from both "grey" and "gray" and
// must give "grey". Words further off, such as "yellowish", get none.
TEST(ReadColour, SuggestsTheNearestName) {
  struct row {
    const char* word;
    const char* suggestion;  // "": none
  } rows[] = {
      {"yelow", "yellow"}, {"YELOW", "yellow"}, {"bleu", "blue"},     {"purpel", "purple"},
      {"greay", "grey"},   {"brwn", "brown"},   {"sliver", "silver"}, {"oragne", "orange"},
      {"xyz", ""},         {"4k7", ""},         {"bl", ""},           {"", ""},
      {"yl", ""},          {"yellowish", ""},   {"redd", "red"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto c = read_colour(r.word);
    ASSERT_FALSE(c);
    const auto& refused = std::get<not_a_colour>(c.refused());
    // The refusal keeps the word as typed, so "YELOW" stays in capitals while its suggestion is in
    // lower case.
    EXPECT_EQ(refused.word, r.word);
    EXPECT_EQ(refused.suggestion.value_or(""), r.suggestion);
    // Holds for "bl" too, although it begins both black and blue: a beginning of two letters is
    // too short to count.
    EXPECT_TRUE(refused.names_begun.empty());
  }
}

// "gre" begins green and grey alike, so it is refused with both names and no suggestion. One more
// letter, as in "gree", settles it.
TEST(ReadColour, NamesTheColoursABeginningIsAmbiguousBetween) {
  const auto c = read_colour("gre");
  ASSERT_FALSE(c);
  const auto& refused = std::get<not_a_colour>(c.refused());
  // The vectors are compared element by element, so the order of the names is part of what is
  // expected.
  EXPECT_EQ(refused.names_begun, (std::vector<std::string_view>{"green", "grey"}));
  EXPECT_FALSE(refused.suggestion);
  EXPECT_FALSE(read_colour("GRE"));
}

// The same value takes different bands as the digit count changes: 4k7 is 47 × 100 in four bands
// (yellow violet red) but 470 × 10 in five (yellow violet black brown). Small values keep two
// digits by lowering the multiplier: 1 is 10 × 0.1, hence brown black gold.
TEST(BandsOf, ChoosesTheCodeAndItsBands) {
  struct row {
    const char* value;
    // Band count, tolerance and temperature coefficient, in that order; an empty one is left for
    // bands_of to choose.
    code_request request;
    const char* bands;
  } rows[] = {
      // Four bands at ±5 % unless told otherwise.
      {"4k7", {}, "yellow violet red gold"},
      {"47", {}, "yellow violet black gold"},
      {"4.7", {}, "yellow violet gold gold"},
      {"0.47", {}, "yellow violet silver gold"},
      {"0.047", {}, "yellow violet pink gold"},
      {"1", {}, "brown black gold gold"},
      {"10", {}, "brown black black gold"},
      {"99G", {}, "white white white gold"},
      {"4k7", {{}, tolerance{1000, 'K'}, {}}, "yellow violet red silver"},
      // ±2 % or tighter chooses five bands, ±20 % three.
      {"4k7", {{}, one_percent, {}}, "yellow violet black brown brown"},
      {"4k7", {{}, tolerance{200, 'G'}, {}}, "yellow violet black brown red"},
      {"4k7", {{}, tolerance{1, 'L'}, {}}, "yellow violet black brown grey"},
      {"4k7", {{}, twenty_percent, {}}, "yellow violet red"},
      {"4k7", {4, tolerance{200, 'G'}, {}}, "yellow violet red red"},
      // Five and six bands default to ±1 %; a coefficient chooses six.
      {"4.75k", {5, {}, {}}, "yellow violet green brown brown"},
      {"4.75k", {{}, {}, 50}, "yellow violet green brown brown red"},
      {"4.75k", {6, tolerance{25, 'C'}, 1}, "yellow violet green brown blue grey"},
      {"100G", {5, {}, {}}, "brown black black white brown"},
      {"0.1", {5, {}, {}}, "brown black black pink brown"},
      {"0.01", {}, "brown black pink gold"},
      {"220", {3, {}, {}}, "red red brown"},
      // Zero is the single black band.
      {"0", {}, "black"},
  };
  for (const row& r : rows) {
    // The value alone would not tell the rows apart, as 4k7 appears with several requests.
    SCOPED_TRACE(std::string(r.value) + " -> " + r.bands);
    const auto read = bands_of(ohms(r.value), r.request);
    ASSERT_TRUE(read);
    EXPECT_EQ(names(read->bands), r.bands);
    EXPECT_EQ(read->ohms, ohms(r.value));
  }
}

// Each refusal carries the band count that would work, or none when no count can meet the whole
// request, including the tolerance or coefficient asked for.
TEST(BandsOf, RefusesWhatTheBandsCannotShowAndNamesWhatWould) {
  // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. If the
  // bands are made after all, an empty refusal is returned, so that refused() is not called on a
  // success.
  const auto refusal_of = [](const char* value, code_request request) {
    const auto read = bands_of(ohms(value), request);
    EXPECT_FALSE(read) << value;
    return read ? refusal{} : read.refused();
  };

  // 4.75 k has three digits: four bands show two, five show it.
  const auto digits = std::get<too_many_digits_for_bands>(refusal_of("4.75k", {}));
  EXPECT_EQ(digits.band_count, 4);
  EXPECT_EQ(digits.fitting_band_count, 5);
  // Four digits are more than the three that five bands show, so no count fits.
  EXPECT_EQ(std::get<too_many_digits_for_bands>(refusal_of("4.753k", {5, {}, {}})).fitting_band_count,
            std::nullopt);
  EXPECT_EQ(std::get<too_many_digits_for_bands>(refusal_of("4.75k", {3, {}, {}})).fitting_band_count, 5);
  // Five bands would show the digits, but no colour stands for ±20 %; only three bands, with no
  // tolerance band, can mean it.
  EXPECT_EQ(
      std::get<too_many_digits_for_bands>(refusal_of("4.75k", {{}, twenty_percent, {}})).fitting_band_count,
      std::nullopt);

  // Too small or too large for the band count; the other count may show it.
  const auto small = std::get<beyond_bands>(refusal_of("0.047", {5, {}, {}}));
  EXPECT_TRUE(small.too_small);
  // The smallest five-band value is 100 × 0.001 = 0.1. Four bands go down to 10 × 0.001 = 0.01 and
  // show 0.047 as 47 × 0.001.
  EXPECT_EQ(plain_text(small.limit), "0.1");
  EXPECT_EQ(small.fitting_band_count, 4);
  const auto large = std::get<beyond_bands>(refusal_of("100G", {}));
  EXPECT_FALSE(large.too_small);
  // The largest four-band value is 99 × 10^9; 100G needs the third digit, as 100 × 10^9.
  EXPECT_EQ(plain_text(large.limit), "99000000000");
  EXPECT_EQ(large.fitting_band_count, 5);
  // 0.001 Ω lies below even the 0.01 that four bands reach.
  EXPECT_EQ(std::get<beyond_bands>(refusal_of("1m", {})).fitting_band_count, std::nullopt);
  EXPECT_EQ(plain_text(std::get<beyond_bands>(refusal_of("1T", {5, {}, {}})).limit), "999000000000");
  // Four bands could show the value, but the coefficient needs six, so there is no count to offer.
  EXPECT_EQ(std::get<beyond_bands>(refusal_of("0.047", {{}, {}, 50})).fitting_band_count, std::nullopt);

  // Tolerance and band count that do not go together.
  const auto three = std::get<tolerance_beyond_bands>(refusal_of("4k7", {3, five_percent, {}}));
  EXPECT_EQ(three.fitting_band_count, 4);
  // Five, though four bands can carry a brown tolerance band: the count named is the one that ±1 %
  // chooses by default.
  EXPECT_EQ(std::get<tolerance_beyond_bands>(refusal_of("4k7", {3, one_percent, {}})).fitting_band_count, 5);
  EXPECT_EQ(std::get<tolerance_beyond_bands>(refusal_of("4k7", {4, twenty_percent, {}})).fitting_band_count,
            3);

  // The coefficient needs six bands, and six bands need it.
  EXPECT_EQ(std::get<tcr_needs_six_bands>(refusal_of("4k7", {4, {}, 50})).band_count, 4);
  EXPECT_TRUE(std::holds_alternative<six_bands_need_tcr>(refusal_of("4k7", {6, {}, {}})));
  EXPECT_TRUE(std::holds_alternative<not_a_tcr>(refusal_of("4k7", {{}, {}, 30})));
  // A coefficient of 0 counts as given and is refused; it does not mean that none was asked for.
  EXPECT_TRUE(std::holds_alternative<not_a_tcr>(refusal_of("4k7", {{}, {}, 0})));
  EXPECT_EQ(std::get<no_such_band_count>(refusal_of("4k7", {7, {}, {}})).count, 7);

  // Zero is one band with nothing more.
  const auto zero = std::get<zero_is_one_band>(refusal_of("0", {4, {}, {}}));
  // The flags tell which needless part of the request came with the zero.
  EXPECT_TRUE(zero.band_count_given);
  EXPECT_TRUE(std::get<zero_is_one_band>(refusal_of("0", {{}, five_percent, {}})).tolerance_given);
}

// The range is value ± value × tolerance, unrounded: 333000 at ±0.01 % is 333000 ± 33.3. It is not
// cut off at the largest value bands can show, so 999 × 10^9 at ±1 % reaches 1008.99 × 10^9.
TEST(ReadBands, GivesTheValueTheToleranceAndTheExactRange) {
  struct row {
    const char* bands;
    const char* ohms;
    // Empty only for the single black band. Three bands have no tolerance band but still read as
    // ±20 %, here 2000.
    std::optional<int> tolerance;
    const char* min;
    const char* max;
    std::optional<int> tcr;
  } rows[] = {
      {"yellow violet red gold", "4700", 500, "4465", "4935", {}},
      {"brown brown gold silver", "1.1", 1000, "0.99", "1.21", {}},
      {"red red brown", "220", 2000, "176", "264", {}},
      {"yellow violet green brown brown", "4750", 100, "4702.5", "4797.5", {}},
      {"orange orange orange orange grey", "333000", 1, "332966.7", "333033.3", {}},
      {"brown black black red brown red", "10000", 100, "9900", "10100", 50},
      {"white white white white brown", "999000000000", 100, "989010000000", "1008990000000", {}},
      {"brown black pink gold", "0.01", 500, "0.0095", "0.0105", {}},
      {"black", "0", {}, "0", "0", {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.bands);
    const auto read = read_in_order(colours(r.bands), false);
    ASSERT_TRUE(read);
    EXPECT_EQ(plain_text(read->ohms), r.ohms);
    EXPECT_EQ(read->tol ? std::optional<int>(read->tol->hundredths) : std::nullopt, r.tolerance);
    // Both ends are compared as text, so a rounded last digit would show.
    EXPECT_EQ(plain_text(read->min_ohms), r.min);
    EXPECT_EQ(plain_text(read->max_ohms), r.max);
    EXPECT_EQ(read->tcr, r.tcr);
    EXPECT_EQ(names(read->bands), r.bands);
  }
}

// The role of a position depends on the number of bands: the third is the multiplier of four bands
// but a digit of five, which is why pink is refused there.
TEST(ReadBands, RefusesColoursThatMakeNoResistorSayingWhichBandAndWhy) {
  struct row {
    const char* bands;
    int position;
    band_role role;
    // Tells black in front, a digit that may not lead, from a colour that is no digit at all.
    bool first_digit;
  } rows[] = {
      {"gold violet red gold", 1, band_role::digit, false},
      {"black violet red gold", 1, band_role::digit, true},
      {"yellow silver red gold", 2, band_role::digit, false},
      {"yellow violet red white", 4, band_role::tolerance, false},
      {"yellow violet red pink", 4, band_role::tolerance, false},
      {"yellow violet black red black", 5, band_role::tolerance, false},
      {"yellow violet pink red brown", 3, band_role::digit, false},
      {"brown black black red brown gold", 6, band_role::tcr, false},
      {"brown black black red brown white", 6, band_role::tcr, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.bands);
    const auto read = read_in_order(colours(r.bands), false);
    ASSERT_FALSE(read);
    const auto& refused = std::get<misplaced_band>(read.refused());
    EXPECT_EQ(refused.position, r.position);
    EXPECT_EQ(refused.count, static_cast<int>(colours(r.bands).size()));
    EXPECT_EQ(refused.role, r.role);
    EXPECT_EQ(refused.first_digit, r.first_digit);
  }
  // Counts that no code has are refused by the count itself, from none to seven. One band is a
  // possible count, so a lone red is refused for its colour instead.
  EXPECT_EQ(std::get<no_such_band_count>(read_bands(colours("red red")).refused()).count, 2);
  EXPECT_EQ(std::get<no_such_band_count>(read_bands(colours("red red red red red red red")).refused()).count,
            7);
  EXPECT_EQ(std::get<single_band_not_black>(read_bands(colours("red")).refused()).band, colour::red);
  EXPECT_EQ(std::get<no_such_band_count>(read_bands({}).refused()).count, 0);
}

// The unit may be left out, shortened to ppm or written in any case, with blanks around the
// number.
TEST(ReadTcr, TakesTheCoefficientsOfTheCodeAndNamesTheNeighboursOfOthers) {
  for (const char* word : {"50", "50ppm", "50 ppm/K", "50PPM/k", " 50 "}) {
    SCOPED_TRACE(word);
    ASSERT_TRUE(read_tcr(word));
    EXPECT_EQ(*read_tcr(word), 50);
  }
  // The neighbours are the nearest coefficients on either side. Beyond the ends of the list one
  // side is empty: nothing lies above 250 or below 1.
  const auto thirty = std::get<not_a_tcr>(read_tcr("30").refused());
  EXPECT_EQ(thirty.below, 25);
  EXPECT_EQ(thirty.above, 50);
  const auto high = std::get<not_a_tcr>(read_tcr("300").refused());
  EXPECT_EQ(high.below, 250);
  EXPECT_EQ(high.above, std::nullopt);
  EXPECT_EQ(std::get<not_a_tcr>(read_tcr("0").refused()).above, 1);
  // Words that are no whole number in range get no neighbours, even where some could be found: 5.5
  // lies between 5 and 10. The last has eleven digits, too many for a 32-bit int, and is refused
  // in the same way.
  for (const char* word : {"", "ppm", "-5", "5.5", "fifty", "99999999999"}) {
    SCOPED_TRACE(word);
    const auto refused = std::get<not_a_tcr>(read_tcr(word).refused());
    EXPECT_FALSE(refused.below);
    EXPECT_FALSE(refused.above);
  }
}

}  // namespace
}  // namespace codes
