// Reading values: plain numbers, SI prefixes, the letter-and-digit code and
// units, and the refusals, each naming what it did not understand.

#include "codes/value_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace codes {
namespace {

TEST(ReadValue, TakesEveryForm) {
  struct row {
    const char* word;
    const char* ohms;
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
      // The limits.
      {"1m", "0.001", 0},
      {"999.9999999T", "999999999900000", 0},
      {"1.234567890", "1.23456789", 0},
      {"0.00100000000000", "0.001", 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto v = read_value(r.word);
    ASSERT_TRUE(v);
    EXPECT_EQ(plain_text(v->ohms), r.ohms);
    if (r.tolerance_letter == 0) {
      EXPECT_FALSE(v->tol);
    } else {
      ASSERT_TRUE(v->tol);
      EXPECT_EQ(v->tol->letter, r.tolerance_letter);
    }
  }
}

TEST(ReadValue, NamesThePartItDidNotUnderstand) {
  struct row {
    const char* word;
    const char* part;
  } rows[] = {
      {"4x7", "x7"},   {"4.7x", "x"},   {"4.7kJ", "kJ"}, {"47J", "J"},         {"4K7JJ", "JJ"},
      {"R", "R"},      {"ohm", "ohm"},  {"", ""},        {".", "."},           {"4,7k", ",7k"},
      {"1e3", "e3"},   {"4.7.1", ".1"}, {"Rk", "Rk"},    {"4 7", "7"},         {"+5", "+5"},
      {"4K7 J", " J"}, {"--4", "--4"},  {"4K7X", "X"},   {"yellow", "yellow"}, {"4.7 kk", "kk"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto v = read_value(r.word);
    ASSERT_FALSE(v);
    const auto* refused = std::get_if<not_a_value>(&v.refused());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->word, r.word);
    EXPECT_EQ(refused->part, r.part);
  }
}

TEST(ReadValue, RefusesNegativeImpreciseAndOutOfRangeValues) {
  EXPECT_TRUE(std::holds_alternative<negative_value>(read_value("-4k7").refused()));
  EXPECT_TRUE(std::holds_alternative<negative_value>(read_value("-0.5").refused()));

  const auto precise = read_value("3.14159265358");
  ASSERT_TRUE(std::holds_alternative<too_precise_value>(precise.refused()));
  EXPECT_EQ(std::get<too_precise_value>(precise.refused()).digits, 12);

  struct row {
    const char* word;
    bool too_small;
  } rows[] = {{"0.5m", true},
              {"L5", true},
              {"0.0009", true},
              {"1000T", false},
              {"1"
               "000000000000000",
               false},
              {"0.000000000000000000000000000000001", true},
              {"100000000000000000000000000000000000000000000", false}};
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
