// Reading tolerances as people write them.

#include "codes/tolerance.h"

#include <gtest/gtest.h>

namespace codes {
namespace {

TEST(ReadTolerance, TakesPercentagesInEveryCommonFormAndLetters) {
  struct row {
    const char* word;
    // Hundredths of a percent, which keeps the finest class whole: 0.01 % is 1, 0.25 % is 25 and
    // 20 % is 2000.
    int hundredths;
  } rows[] = {
      {"5", 500},      {"5%", 500}, {"5 %", 500}, {"±5 %", 500}, {"±5%", 500}, {"+-5%", 500},
      {"+/-5 %", 500}, {"J", 500},  {"j", 500},   {"0.25", 25},  {".25", 25},  {"±0.05 %", 5},
      {"20", 2000},    {"M", 2000}, {"L", 1},     {"0.01%", 1},  {"1.0", 100}, {" 2 ", 200},
      {"10", 1000},    {"K", 1000}, {"0.1", 10},  {"B", 10},     {"0.02", 2},  {"W", 5},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto t = read_tolerance(r.word);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->hundredths, r.hundredths);
  }
}

// A number that is no class comes back with its neighbours: 3 % lies between 200 and 500
// hundredths. Past either end one side is absent, as above 30 %. Words that are not a plain
// number, -5 among them, have neither.
TEST(ReadTolerance, RefusesWhatNoClassHasWithTheClassesAround) {
  struct row {
    const char* word;
    std::optional<int> below;
    std::optional<int> above;
  } rows[] = {
      {"3", 200, 500},
      {"30", 2000, std::nullopt},
      {"0", std::nullopt, 1},
      {"0.3", 25, 50},
      {"15 %", 1000, 2000},
      {"abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-5", std::nullopt, std::nullopt},
      {"X", std::nullopt, std::nullopt},
      {"5%%", std::nullopt, std::nullopt},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto t = read_tolerance(r.word);
    ASSERT_FALSE(t);
    const auto* refused = std::get_if<not_a_tolerance>(&t.refused());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->word, r.word);
    EXPECT_EQ(refused->below_hundredths, r.below);
    EXPECT_EQ(refused->above_hundredths, r.above);
  }
}

// Looking up by letter and by percentage must each return the same class, so two classes sharing a
// letter or a percentage would fail here.
TEST(ToleranceLetters, EveryClassHasItsLetterBothWays) {
  for (const tolerance& t : tolerance_classes) {
    SCOPED_TRACE(t.letter);
    EXPECT_EQ(tolerance_of_letter(t.letter), t);
    EXPECT_EQ(tolerance_of_percent(t.percent()), t);
  }
  // R has no class, which leaves it free to be the decimal point in value codes such as 4R7.
  EXPECT_FALSE(tolerance_of_letter('R'));
  EXPECT_FALSE(tolerance_of_percent(decimal(3, 0)));
}

}  // namespace
}  // namespace codes
