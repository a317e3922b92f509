// Ranges, ratios and voltages as combine and divider read them, and their
// refusals.

#include "codes/quantity_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "rational.h"

namespace codes {
namespace {

// Each test feeds words to one reader, or voltages to the ratio made from them, and checks either
// the value or the refusal. Decimals are compared as plain_text writes them, ratios as exact
// rationals, and a refusal by the alternative that refused() holds. Tables carry the cases,
// SCOPED_TRACE names the failing row, and an ASSERT on the outcome stands before the row's value
// or reason is taken out.
TEST(ReadSpan, TwoValuesJoinedByADash) {
  struct row {
    const char* word;
    const char* min;
    const char* max;
  } rows[] = {
      {"1k-100k", "1000", "100000"},  {"4K7-10M", "4700", "10000000"}, {"0-1k", "0", "1000"},
      {" 10 - 1M ", "10", "1000000"}, {"1k-1k", "1000", "1000"},       {"R47-4R7", "0.47", "4.7"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto s = read_span(r.word);
    ASSERT_TRUE(s);
    EXPECT_EQ(plain_text(s->min), r.min);
    EXPECT_EQ(plain_text(s->max), r.max);
  }
}

// A single dash is the joiner, so "-1k" is a range with no first end and not a negative value.
// Only where another dash is left to join the ends does a dash count as a sign.
TEST(ReadSpan, RefusesWhatIsNoRangeAndTheWrongWayRound) {
  for (const char* word : {"10k", "-", "1k-", "-1k", ""}) {
    SCOPED_TRACE(word);
    const auto s = read_span(word);
    ASSERT_FALSE(s);
    EXPECT_TRUE(std::holds_alternative<not_a_range>(s.refused())) << s.refused().index();
  }
  const auto reversed = read_span("100k-10k");
  ASSERT_FALSE(reversed);
  // The refusal keeps the ends in the order written: min holds the first, 100000, though it is the
  // larger.
  const auto& r = std::get<range_reversed>(reversed.refused());
  EXPECT_EQ(plain_text(r.min), "100000");
  EXPECT_EQ(plain_text(r.max), "10000");
  // An end that is no value is refused as the value reader refuses it.
  EXPECT_TRUE(std::holds_alternative<not_a_value>(read_span("1x-10k").refused()));
  // The first dash joins and the second is the sign of 5; in the next word the first is the sign
  // and the second joins.
  EXPECT_TRUE(std::holds_alternative<negative_value>(read_span("1k--5").refused()));
  EXPECT_TRUE(std::holds_alternative<negative_value>(read_span("-5-10").refused()));
}

// Both ends are excluded, and two more limits are pinned from each side. Ten decimals of nines are
// read while the eleven digits of 0.12345678901 are too precise; 10^-12 is read while 9 × 10^-13
// is too small.
TEST(ReadRatio, StrictlyBetweenZeroAndOne) {
  // Rationals compare by value, so 275/1000 need not be reduced to 11/40.
  EXPECT_EQ(rational_of(*read_ratio("0.275")), rational({275, 1000}));
  EXPECT_EQ(rational_of(*read_ratio(".5")), rational({1, 2}));
  EXPECT_EQ(rational_of(*read_ratio("0.9999999999")), rational({9999999999, 10000000000}));
  EXPECT_EQ(rational_of(*read_ratio("0.000000000001")), rational({1, 1000000000000}));
  struct row {
    const char* word;
    ratio_fault fault;
  } rows[] = {
      {"0", ratio_fault::outside},
      {"1", ratio_fault::outside},
      {"1.5", ratio_fault::outside},
      {"-0.5", ratio_fault::outside},
      {"abc", ratio_fault::unreadable},
      {"0.5V", ratio_fault::unreadable},
      {"", ratio_fault::unreadable},
      {"0.12345678901", ratio_fault::too_precise},
      {"0.0000000000009", ratio_fault::too_small},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto ratio = read_ratio(r.word);
    ASSERT_FALSE(ratio);
    EXPECT_EQ(std::get<not_a_ratio>(ratio.refused()).fault, r.fault);
  }
}

// The limits are checked from both sides: 0.000001 is read but 0.1uV, a tenth of it, is too small,
// and 1000kV, a million volts, is too large while a later test reads 999999.9999.
TEST(ReadVoltage, NumbersPrefixesUnitsAndTheLetterForThePoint) {
  struct row {
    const char* word;
    const char* volts;
  } rows[] = {
      {"12", "12"},      {"3.3", "3.3"},           {"3.3V", "3.3"},      {"12 V", "12"},
      {"500 mV", "0.5"}, {"500m", "0.5"},          {"1.2 kV", "1200"},   {"3V3", "3.3"},
      {"1v8", "1.8"},    {"5 volts", "5"},         {"250uV", "0.00025"}, {"250 \u00b5V", "0.00025"},
      {".5", "0.5"},     {"0.000001", "0.000001"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto v = read_voltage(r.word);
    ASSERT_TRUE(v);
    EXPECT_EQ(plain_text(*v), r.volts);
  }
  struct refusal_row {
    const char* word;
    voltage_fault fault;
    const char* part;
  } refusals[] = {
      {"12x", voltage_fault::unreadable, "x"},
      {"3V3V", voltage_fault::unreadable, "V"},
      {"V", voltage_fault::unreadable, "V"},
      {"12 MV", voltage_fault::unreadable, "M"},
      {"0", voltage_fault::not_positive, "0"},
      {"-12", voltage_fault::not_positive, "-12"},
      {"1.23456789012", voltage_fault::too_precise, "1.23456789012"},
      {"0.1uV", voltage_fault::too_small, "0.1uV"},
      {"1000kV", voltage_fault::too_large, "1000kV"},
  };
  for (const refusal_row& r : refusals) {
    SCOPED_TRACE(r.word);
    const auto v = read_voltage(r.word);
    ASSERT_FALSE(v);
    const auto& why = std::get<not_a_voltage>(v.refused());
    EXPECT_EQ(why.fault, r.fault);
    // For an unreadable word the part is only the piece that could not be used, such as x in 12x
    // or M in 12 MV. For a number that breaks a limit it is the whole word.
    EXPECT_EQ(why.part, r.part);
  }
}

// The input voltage comes first and the output second, and the ratio is output over input: 3.3 /
// 12 = 0.275. 5/12 has no finite decimal, so the result is checked as a rational.
TEST(RatioOfVoltages, ExactAndBelowOne) {
  EXPECT_EQ(rational_of(*ratio_of_voltages(*read_voltage("12"), *read_voltage("3.3"))),
            rational({275, 1000}));
  EXPECT_EQ(rational_of(*ratio_of_voltages(*read_voltage("12"), *read_voltage("5"))), rational({5, 12}));
  // The widest spread of exponents the reader lets through stays exact.
  const auto tiny = ratio_of_voltages(*read_voltage("999999.9999"), *read_voltage("0.000001234567891"));
  ASSERT_TRUE(tiny);
  // 1234567891 × 10^-15 over 9999999999 × 10^-4 leaves 10^11 in the denominator. That product is
  // near 10^21, past 64 bits, hence uwide.
  EXPECT_EQ(rational_of(*tiny), rational({1234567891, uwide{9999999999} * 100000000000}));
  EXPECT_TRUE(std::holds_alternative<output_not_below_input>(
      ratio_of_voltages(*read_voltage("3.3"), *read_voltage("12")).refused()));
  // Equal voltages, however they are written, would give a ratio of exactly 1, which is refused
  // like an output above the input.
  EXPECT_TRUE(std::holds_alternative<output_not_below_input>(
      ratio_of_voltages(*read_voltage("5"), *read_voltage("5.0")).refused()));
}

}  // namespace
}  // namespace codes

namespace codes {
namespace {

// A bare number such as +-2 is a percentage; a unit of volts makes it a voltage.
TEST(ReadMargin, APercentageOrAVoltage) {
  struct row {
    const char* word;
    const char* percent;
    const char* volts;
  } rows[] = {
      {"1%", "1", nullptr},         {"±0.5 %", "0.5", nullptr},        {"+-2", "2", nullptr},
      {"99.99%", "99.99", nullptr}, {"0.00001 %", "0.00001", nullptr}, {"50mV", nullptr, "0.05"},
      {"0.1 V", nullptr, "0.1"},    {"1 volt", nullptr, "1"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto m = read_margin(r.word);
    ASSERT_TRUE(m);
    // An unset side is compared too, so a row fails if the reader fills both percent and volts or
    // picks the wrong one.
    EXPECT_EQ(m->percent ? plain_text(*m->percent) : "", r.percent ? r.percent : "");
    EXPECT_EQ(m->volts ? plain_text(*m->volts) : "", r.volts ? r.volts : "");
  }
  // Zero and 100 % are both outside, while 99.99 % is read. At the small end 0.00001 % is read and
  // a tenth of it is not.
  for (const char* word : {"0", "100%", "120", "-1%", "1.2345%", "0.000001%", "one", "", "1%%"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(std::holds_alternative<not_a_goal_span>(read_margin(word).refused()));
  }
  // Once the word has a unit of volts, the refusal is the voltage reader's own and not the
  // margin's.
  EXPECT_TRUE(std::holds_alternative<not_a_voltage>(read_margin("0 V").refused()));
}

}  // namespace
}  // namespace codes
