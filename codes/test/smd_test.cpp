// SMD markings both ways: each system read, every EIA-96 number with every
// letter, the two readings of two digits and R, the refusals that name the
// part at fault, the markings of values, and which words are markings.

#include "codes/smd.h"

#include <gtest/gtest.h>

#include <string>

#include "codes/value_reader.h"

namespace codes {
namespace {

// The result is dereferenced unchecked, so the text must be one that read_value accepts; a
// tolerance letter in it would be dropped.
decimal ohms(const char* text) { return read_value(text)->ohms; }

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a system is added; the empty text after it then matches no row of the tables.
const char* system_text(smd_system s) {
  switch (s) {
    case smd_system::three_digit: return "3-digit";
    case smd_system::four_digit: return "4-digit";
    case smd_system::eia_96: return "eia-96";
    case smd_system::jumper: return "jumper";
  }
  return "";
}

TEST(ReadMarking, EverySystemInAnyCase) {
  struct row {
    const char* word;
    const char* marking;
    const char* system;
    // Compared as text with what plain_text writes, so 68X must give exactly 49.9, with no
    // rounding to hide a wrong digit.
    const char* ohms;
  } rows[] = {
      // Two digits and a power of ten; R as the point below 10 Ω.
      {"472", "472", "3-digit", "4700"},
      {"100", "100", "3-digit", "10"},
      {"106", "106", "3-digit", "10000000"},
      {"109", "109", "3-digit", "10000000000"},
      {"990", "990", "3-digit", "99"},
      {"4R7", "4R7", "3-digit", "4.7"},
      {"4r7", "4R7", "3-digit", "4.7"},
      {"R47", "R47", "3-digit", "0.47"},
      {"1R0", "1R0", "3-digit", "1"},
      {"R05", "R05", "3-digit", "0.05"},
      {"0R5", "0R5", "3-digit", "0.5"},
      // Three digits and a power of ten; R below 100 Ω.
      {"4701", "4701", "4-digit", "4700"},
      {"1002", "1002", "4-digit", "10000"},
      {"1000", "1000", "4-digit", "100"},
      {"9999", "9999", "4-digit", "999000000000"},
      {"47R0", "47R0", "4-digit", "47"},
      {"4R70", "4R70", "4-digit", "4.7"},
      {"R470", "R470", "4-digit", "0.47"},
      {"R010", "R010", "4-digit", "0.01"},
      {"R001", "R001", "4-digit", "0.001"},
      {"470R", "470R", "4-digit", "470"},
      // EIA-96: the number of a value of E96 and its multiplier.
      {"01C", "01C", "eia-96", "10000"},
      {"68X", "68X", "eia-96", "49.9"},
      {"68S", "68S", "eia-96", "49.9"},
      {"96F", "96F", "eia-96", "97600000"},
      {"01Z", "01Z", "eia-96", "0.1"},
      {"01c", "01C", "eia-96", "10000"},
      {"30H", "30H", "eia-96", "2000"},
      {"  01C  ", "01C", "eia-96", "10000"},
      // Zero-ohm jumpers.
      {"0", "0", "jumper", "0"},
      {"00", "00", "jumper", "0"},
      {"000", "000", "jumper", "0"},
      {"0000", "0000", "jumper", "0"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto read = read_marking(r.word);
    // ASSERT rather than EXPECT, because the lines below dereference the result; a failure leaves
    // the whole test, and the rows after it are not tried.
    ASSERT_TRUE(read);
    // None of these words has a second reading. Two digits and R, which have two, are kept out of
    // this table and get a test of their own.
    ASSERT_EQ(read->count, 1U);
    const smd_reading& m = read->all[0];
    EXPECT_EQ(m.marking, r.marking);
    EXPECT_STREQ(system_text(m.system), r.system);
    EXPECT_EQ(plain_text(m.ohms), r.ohms);
    // Only EIA-96 implies a tolerance, 1 %; for the other systems, jumpers included, it must be
    // absent rather than some default.
    EXPECT_EQ(m.tol, m.system == smd_system::eia_96 ? std::optional(one_percent) : std::nullopt);
    // The expected series comes from series_containing itself, so this checks that the reading
    // carries that function's answer, not that the answer is right.
    EXPECT_EQ(m.series, series_containing(m.ohms));
  }
}

// Goes through 96 numbers times 12 letters, 1152 markings, and sends each value back through
// markings_of. The expected value is built from the E96 table, so a shift by one in the numbering
// or a wrong power shows up at once.
TEST(ReadMarking, EveryEia96NumberWithEveryLetterReadsAndWritesBack) {
  // The letter of each power of ten; the second of a pair is written as the first.
  struct letter_row {
    char letter;
    int power;
    // Differs from letter where two letters share a power: 30H and 30B both read as 2000 Ω, and
    // markings_of writes 30B for either.
    char written;
  } letters[] = {{'Z', -3, 'Z'}, {'Y', -2, 'Y'}, {'R', -2, 'Y'}, {'X', -1, 'X'},
                 {'S', -1, 'X'}, {'A', 0, 'A'},  {'B', 1, 'B'},  {'H', 1, 'B'},
                 {'C', 2, 'C'},  {'D', 3, 'D'},  {'E', 4, 'E'},  {'F', 5, 'F'}};
  const auto e96 = series_of(series_id::e96).values;
  // EIA-96 numbers count from 1 and the table from 0, hence the number - 1 below.
  for (int number = 1; number <= 96; ++number) {
    for (const letter_row& l : letters) {
      // Always two characters, with a leading zero below 10: 7 gives "07" and 68 gives "68". The
      // casts are needed because an int does not convert to char inside braces without narrowing.
      const std::string digits{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
      const std::string marking = digits + l.letter;
      SCOPED_TRACE(marking);
      const auto read = read_marking(marking);
      ASSERT_TRUE(read);
      // Two digits and R read first with R as the point.
      const smd_reading& m = read->all[l.letter == 'R' ? 1 : 0];
      ASSERT_EQ(read->count, l.letter == 'R' ? 2U : 1U);
      EXPECT_EQ(m.system, smd_system::eia_96);
      // The table holds the values as whole numbers of three figures and the power places the
      // point: 68X is entry 67, 499, with power -1, so 49.9 Ω.
      const decimal value(e96[static_cast<std::size_t>(number - 1)], l.power);
      EXPECT_EQ(m.ohms, value);
      const auto written = markings_of(value);
      ASSERT_TRUE(written);
      // The way back need not return the marking that was read: 47R as EIA-96 is 301 with power
      // -2, 3.01 Ω, and is written 47Y.
      EXPECT_EQ(written->eia_96, digits + l.written);
    }
  }
}

// In 47R the R is either the point, 47 Ω, or the EIA-96 multiplier for a hundredth, 301 / 100 =
// 3.01 Ω. Both readings are returned in that order, so a caller that takes only the first gets the
// point. 01R keeps two readings although both are 1 Ω, since only the second carries a tolerance.
TEST(ReadMarking, TwoDigitsAndRReadBothWaysThePointFirst) {
  struct row {
    const char* word;
    const char* first;
    const char* also;  // "": none
  } rows[] = {
      {"47R", "47", "3.01"}, {"10R", "10", "1.24"}, {"01R", "1", "1"},
      {"96R", "96", "9.76"}, {"97R", "97", ""},  // past the last number of EIA-96
      {"47r", "47", "3.01"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto read = read_marking(r.word);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->all[0].system, smd_system::three_digit);
    EXPECT_EQ(plain_text(read->all[0].ohms), r.first);
    EXPECT_FALSE(read->all[0].tol);
    // 97R falls back to a single reading instead of being refused: the number has no EIA-96 value,
    // but R as the point still reads.
    ASSERT_EQ(read->count, std::string(r.also).empty() ? 1U : 2U);
    if (read->count == 2) {
      EXPECT_EQ(read->all[1].system, smd_system::eia_96);
      EXPECT_EQ(plain_text(read->all[1].ohms), r.also);
      EXPECT_EQ(read->all[1].tol, one_percent);
    }
  }
}

TEST(ReadMarking, RefusesNamingThePartAtFault) {
  struct row {
    const char* word;
    marking_fault fault;
    // The smallest piece to blame, as typed: the two digits for a number outside the table, the
    // letter alone for an unknown multiplier ("k" stays lower case), the first 0 for a leading
    // zero. When the word shows zero or fits no system, it is the whole word.
    const char* part;
  } rows[] = {
      {"00C", marking_fault::number_outside, "00"}, {"97A", marking_fault::number_outside, "97"},
      {"99f", marking_fault::number_outside, "99"}, {"01Q", marking_fault::no_multiplier, "Q"},
      {"12k", marking_fault::no_multiplier, "k"},   {"047", marking_fault::leading_zero, "0"},
      {"0471", marking_fault::leading_zero, "0"},   {"R00", marking_fault::shows_zero, "R00"},
      {"0R0", marking_fault::shows_zero, "0R0"},    {"00R", marking_fault::shows_zero, "00R"},
      {"R000", marking_fault::shows_zero, "R000"},  {"47", marking_fault::no_system, "47"},
      {"47001", marking_fault::no_system, "47001"}, {"4R7R", marking_fault::no_system, "4R7R"},
      {"RR7", marking_fault::no_system, "RR7"},     {"4k7", marking_fault::no_system, "4k7"},
      {"00000", marking_fault::no_system, "00000"}, {"", marking_fault::no_system, ""},
      {"1C", marking_fault::no_system, "1C"},       {"001C", marking_fault::no_system, "001C"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto read = read_marking(r.word);
    ASSERT_FALSE(read);
    // std::get throws if the refusal is of another kind, so a wrong kind fails the test too.
    const auto& refused = std::get<not_a_marking>(read.refused());
    EXPECT_EQ(refused.word, r.word);
    EXPECT_EQ(refused.fault, r.fault);
    EXPECT_EQ(refused.part, r.part);
  }
}

// A system appears only if it shows the value exactly. 4k7 is 47 with two zeros, 472, and 470 with
// one, 4701, but no E96 value. 49.9 has three figures, too many for the 3-digit code. The power is
// a single digit, so 100G, which would need 10 with power 10, has only the 4-digit 1009.
TEST(MarkingsOf, EverySystemThatShowsTheValue) {
  struct row {
    const char* value;
    const char* three;  // "": none
    const char* four;
    const char* eia;
  } rows[] = {
      {"4k7", "472", "4701", ""},
      {"10k", "103", "1002", "01C"},
      {"100", "101", "1000", "01A"},
      {"10", "100", "10R0", "01X"},
      {"47", "470", "47R0", ""},
      {"49.9", "", "49R9", "68X"},
      {"4.7", "4R7", "4R70", ""},
      {"1", "1R0", "1R00", "01Y"},
      {"0.47", "R47", "R470", ""},
      {"0.1", "R10", "R100", "01Z"},
      {"0.05", "R05", "R050", ""},
      {"0.01", "R01", "R010", ""},
      {"0.001", "", "R001", ""},
      {"0.0047", "", "", ""},
      {"4.75k", "", "4751", "66B"},
      {"97.6M", "", "9765", "96F"},
      {"976M", "", "9766", ""},  // past the last power of EIA-96
      {"99G", "999", "9908", ""},
      {"100G", "", "1009", ""},
      {"999G", "", "9999", ""},
      {"1T", "", "", ""},
      {"4.701k", "", "", ""},
      {"0", "000", "0000", ""},
      {"12000.000000000002", "", "", ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.value);
    const auto m = markings_of(ohms(r.value));
    // A value that no system can show, such as 4.701k, is still an answer, with its ohms set and
    // all three markings absent; it is not a refusal.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ohms, ohms(r.value));
    // value_or turns an absent marking into the table's "", so one comparison covers both cases.
    EXPECT_EQ(m->three_digit.value_or(""), r.three);
    EXPECT_EQ(m->four_digit.value_or(""), r.four);
    EXPECT_EQ(m->eia_96.value_or(""), r.eia);
  }
  // Built directly as a decimal because read_value refuses negative text itself, so the helper
  // ohms could not supply it.
  EXPECT_TRUE(std::holds_alternative<negative_value>(markings_of(decimal(-1, 0)).refused()));
}

// A word that fits a marking is taken as one even when it is also a plain number: 4700 is 470 Ω
// here, while the five digits of 10000 leave only the value. A word refused as a marking may stay
// refused: 047 does not fall back to 47 Ω.
TEST(ReadSmd, AMarkingWhereTheWordCanBeOneAndAValueElse) {
  struct row {
    const char* word;
    const char* answer;  // "marking OHMS", "value OHMS" or the refusal's kind
  } rows[] = {
      {"472", "marking 4700"},   {"100", "marking 10"},           {"4700", "marking 470"},
      {"47R", "marking 47"},     {"01C", "marking 10000"},        {"0", "marking 0"},
      {"4k7", "value 4700"},     {"47k", "value 47000"},          {"10M", "value 10000000"},
      {"47", "value 47"},        {"4.7 kOhm", "value 4700"},      {"10000", "value 10000"},
      {"047", "not_a_marking"},  {"12Q", "not_a_marking"},        {"99A", "not_a_marking"},
      {"R00", "not_a_marking"},  {"xyz", "not_a_marking"},        {"4.7x", "not_a_value"},
      {"-47", "negative_value"}, {"1001T", "value_out_of_range"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto a = read_smd(r.word);
    // The kind and the ohms go into one string, so a failed row prints what was answered instead
    // of only that the kinds differ.
    std::string got;
    if (!a)
      got = std::holds_alternative<not_a_marking>(a.refused())        ? "not_a_marking"
            : std::holds_alternative<not_a_value>(a.refused())        ? "not_a_value"
            : std::holds_alternative<negative_value>(a.refused())     ? "negative_value"
            : std::holds_alternative<value_out_of_range>(a.refused()) ? "value_out_of_range"
                                                                      : "another refusal";
    else if (const auto* readings = std::get_if<smd_readings>(&*a))
      got = "marking " + plain_text(readings->all[0].ohms);
    else
      got = "value " + plain_text(std::get<smd_markings>(*a).ohms);
    EXPECT_EQ(got, r.answer);
  }
}

// Words that could not be meant as a value. 99A and 00Z count although read_marking refuses
// numbers outside 1 to 96, because their form is still that of EIA-96.
TEST(OnlyAMarking, IsAMarkingOrItsEia96NumberAndNoValue) {
  for (const char* word : {"01C", "68X", "68x", "99A", "00Z", "12S", "01E"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(only_a_marking(word));
  }
  // 472, 47R and 0 are markings but also read as values, so they do not qualify; 12Q is neither,
  // as Q is no multiplier.
  for (const char* word :
       {"472", "4701", "47R", "4R7", "R47", "0", "12Q", "4k7", "12K", "yellow", "", "1e3"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(only_a_marking(word));
  }
}

}  // namespace
}  // namespace codes
