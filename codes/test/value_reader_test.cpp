// Reading values: plain numbers, SI prefixes, the letter-and-digit code and
// units, and the refusals, each naming what it did not understand.

#include "codes/value_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace codes {
namespace {

TEST(ReadValue, TakesEveryForm) {
  struct row {
    // A std::string, unlike in the other tables, because the last row is put together at run time
    // from 1000 zeros.
    std::string word;
    const char* ohms;
    // Where a letter stands decides what it means: in 47L the L is the multiplier, a thousandth,
    // and in 47RL it is the tolerance. Likewise 1M0M is 1 MΩ with tolerance M.
    char tolerance_letter;  // 0: none
  } rows[] = {
      // Plain numbers.
      {"4700", "4700", 0},
      {"4.7", "4.7", 0},
      {"0.47", "0.47", 0},
      {".47", "0.47", 0},
      {"4.", "4", 0},
      {"0", "0", 0},
      {"000470", "470", 0},
      {"  4700  ", "4700", 0},
      // SI prefixes: a lower-case m is milli, an upper-case M mega.
      {"4.7k", "4700", 0},
      {"4.7K", "4700", 0},
      {"2.2M", "2200000", 0},
      {"470m", "0.47", 0},
      {"1.5G", "1500000000", 0},
      {"1T", "1000000000000", 0},
      {"47 k", "47000", 0},
      {"4.7 k", "4700", 0},
      // The letter-and-digit code.
      {"4K7", "4700", 0},
      {"4k7", "4700", 0},
      {"4R7", "4.7", 0},
      {"4r7", "4.7", 0},
      {"R47", "0.47", 0},
      {"1M0", "1000000", 0},
      {"2G2", "2200000000", 0},
      {"4L7", "0.0047", 0},
      {"4m7", "0.0047", 0},
      {"47K", "47000", 0},
      {"47L", "0.047", 0},
      {"100R", "100", 0},
      {"0R", "0", 0},
      {"4K75", "4750", 0},
      {"1T5", "1500000000000", 0},
      {"K47", "470", 0},
      // and its tolerance letter.
      {"4K7J", "4700", 'J'},
      {"4k7j", "4700", 'J'},
      {"47RL", "47", 'L'},
      {"R47F", "0.47", 'F'},
      {"1M0M", "1000000", 'M'},
      {"47KM", "47000", 'M'},
      // Units.
      {"4.7k\u03a9", "4700", 0},
      {"4.7 k\u03a9", "4700", 0},
      {"4.7k\u2126", "4700", 0},
      {"470 ohm", "470", 0},
      {"470ohms", "470", 0},
      {"4K7 Ohm", "4700", 0},
      {"4.7 kOhms", "4700", 0},
      {"4K7J \u03a9", "4700", 'J'},
      // Units and prefixes as words, in any case where case cannot change
      // the meaning: m is milli and M mega, meg is mega.
      {"4.7 kOhm", "4700", 0},
      {"4.7KOHM", "4700", 0},
      {"4k7 ohm", "4700", 0},
      {"4K7Ohms", "4700", 0},
      {"470ω", "470", 0},
      {"1.5 megohm", "1500000", 0},
      {"1.5 Megohms", "1500000", 0},
      {"1.5 megaohm", "1500000", 0},
      {"1.5meg", "1500000", 0},
      {"1.5 MEG", "1500000", 0},
      {"1.5 mEg ohm", "1500000", 0},
      {"4.7 MILLI", "0.0047", 0},
      {"2.2 kilohm", "2200", 0},
      {"2.2 kilohms", "2200", 0},
      {"2.2 kiloohm", "2200", 0},
      {"2.2 kilo ohm", "2200", 0},
      {"2.2 KILOHM", "2200", 0},
      {"470 milliohm", "0.47", 0},
      {"470 mOhm", "0.47", 0},
      {"470 mΩ", "0.47", 0},
      {"4.7 MOhm", "4700000", 0},
      {"4.7 MΩ", "4700000", 0},
      {"4.7 k ohm", "4700", 0},
      {"1 gigaohm", "1000000000", 0},
      {"1 g", "1000000000", 0},
      {"1 teraohm", "1000000000000", 0},
      {"470 R", "470", 0},
      {"4.7R", "4.7", 0},
      {"47mohm", "0.047", 0},
      {"47 kΩ", "47000", 0},
      // Scientific notation, exactly.
      {"1e3", "1000", 0},
      {"4.7E3", "4700", 0},
      {"4.7e-1", "0.47", 0},
      {"1e+3", "1000", 0},
      {".5e1", "5", 0},
      {"5.e1", "50", 0},
      {"1.5e3 ohm", "1500", 0},
      {"1.5e3k", "1500000", 0},
      {"0e99", "0", 0},
      {"4.7e0000000000000000000003", "4700", 0},
      // Every digit of what people paste and scripts print: a double's
      // repr (17 digits and an exponent), and up to 40.
      {"1.04880884817015154", "1.04880884817015154", 0},
      {"12000.000000000002", "12000.000000000002", 0},
      {"4.7000000000000001e3", "4700.0000000000001", 0},
      {"3.3000000000000003e-01", "0.33000000000000003", 0},
      {"1.048808848170151546991453513679937598475", "1.048808848170151546991453513679937598475", 0},
      {"9999999999999999999999999999999999999999e-30", "9999999999.999999999999999999999999999999", 0},
      // The limits.
      {"1m", "0.001", 0},
      {"999.9999999T", "999999999900000", 0},
      {"1000T", "1000000000000000", 0},
      {"1e15", "1000000000000000", 0},
      {"1e-3", "0.001", 0},
      {"1.234567890", "1.23456789", 0},
      {"0.00100000000000", "0.001", 0},
      {"0.001" + std::string(1000, '0'), "0.001", 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto v = read_value(r.word);
    ASSERT_TRUE(v);
    // Text comparison also pins down the form: trailing zeros go, so 1.234567890 comes back as
    // 1.23456789, and the thousand zeros after 0.001 do not count towards the limit on digits.
    EXPECT_EQ(plain_text(v->ohms), r.ohms);
    // No letter must mean no tolerance at all, not a default one, so that a caller can tell the
    // two apart.
    if (r.tolerance_letter == 0) {
      EXPECT_FALSE(v->tol);
    } else {
      ASSERT_TRUE(v->tol);
      EXPECT_EQ(v->tol->letter, r.tolerance_letter);
    }
  }
}

// The part runs from the first character that could not be used, with what belongs to it: kJ in
// 4.7kJ, because a tolerance letter is taken only after the letter-and-digit code, and " J" with
// its space in 4K7 J. When nothing at the start can be used, as in +5 or Rk, it is the whole word.
TEST(ReadValue, NamesThePartItDidNotUnderstand) {
  struct row {
    const char* word;
    const char* part;
  } rows[] = {
      {"4x7", "x7"},    {"4.7x", "x"},   {"4.7kJ", "kJ"},
      {"47J", "J"},     {"4K7JJ", "JJ"}, {"R", "R"},
      {"ohm", "ohm"},   {"", ""},        {".", "."},
      {"4,7k", ",7k"},  {"4.7.1", ".1"}, {"Rk", "Rk"},
      {"4 7", "7"},     {"+5", "+5"},    {"4K7 J", " J"},
      {"--4", "--4"},   {"4K7X", "X"},   {"yellow", "yellow"},
      {"4.7 kk", "kk"}, {"1e", "e"},     {"1e+", "e+"},
      {"1E3.5", ".5"},  {"e3", "e3"},    {"4R7R", "R"},
      {"4.7 kR", "kR"}, {"4k7e3", "e3"}, {"47 megohmz", "megohmz"},
      {"-", "-"},       {"- 4", "- 4"},  {"47E", "E"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto v = read_value(r.word);
    ASSERT_FALSE(v);
    // get_if gives null for any other kind of refusal, and the assertion below stops the test
    // before the pointer is used.
    const auto* refused = std::get_if<not_a_value>(&v.refused());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->word, r.word);
    EXPECT_EQ(refused->part, r.part);
  }
}

TEST(ReadValue, RefusesNegativeImpreciseAndOutOfRangeValues) {
  EXPECT_TRUE(std::holds_alternative<negative_value>(read_value("-4k7").refused()));
  EXPECT_TRUE(std::holds_alternative<negative_value>(read_value("-0.5").refused()));

  EXPECT_TRUE(std::holds_alternative<negative_value>(read_value("-1e3").refused()));
  // The sign wins over the size: 1e99 alone would be out of range, but with a minus it is refused
  // as negative.
  EXPECT_TRUE(std::holds_alternative<negative_value>(read_value("-1e99").refused()));

  // 40 significant digits are read and 41 are not: "1." and forty more ones make 41. The million
  // sevens are also far above the largest value, yet the refusal is for precision and carries the
  // full count.
  for (const auto& [word, digits] : {std::pair<std::string, int>{"1." + std::string(40, '1'), 41},
                                     {"3.14159265358979323846264338327950288419716939937510", 50},
                                     {std::string(1000000, '7'), 1000000}}) {
    SCOPED_TRACE(digits);
    const auto precise = read_value(word);
    ASSERT_TRUE(std::holds_alternative<too_precise_value>(precise.refused()));
    EXPECT_EQ(std::get<too_precise_value>(precise.refused()).digits, digits);
  }

  struct row {
    const char* word;
    // Which limit was passed: true below 0.001 Ω, false above 10^15 Ω. 0.5m is 0.0005 and too
    // small; 1001T is 1.001 × 10^15 and too large.
    bool too_small;
  } rows[] = {{"0.5m", true},
              {"L5", true},
              {"0.0009", true},
              {"0.000999999999999999999999999999999999999", true},
              {"1000.0000000000000000000000000000000001T", false},
              {"1001T", false},
              {"1e16", false},
              {"1e999999999999999999999999", false},
              {"1e-999999999999999999999999", true},
              {"1"
               "0000000000000000",
               false},
              {"0.000000000000000000000000000000001", true},
              {"100000000000000000000000000000000000000000000", false}};
  // Some rows miss a limit only in their last digit, which a double would round onto the limit and
  // accept. The exponents of 24 digits do not fit a 64-bit integer and must still give the right
  // direction. The 1 with its long row of zeros has one significant digit, so it is refused for
  // range and not for precision.
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto v = read_value(r.word);
    ASSERT_FALSE(v);
    const auto* refused = std::get_if<value_out_of_range>(&v.refused());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->too_small, r.too_small);
  }
}

}  // namespace
}  // namespace codes
