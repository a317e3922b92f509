// The E-series: the tables as the standard lists them, membership, the
// nearest value by ratio, and decades.

#include "codes/series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "codes/value_reader.h"

namespace codes {
namespace {

// The tests check the series tables first, then what is worked out from them: membership, names,
// the series a tolerance implies, the nearest value and whole decades. Most take their values as
// words through ohms, which dereferences the reader's outcome unchecked, so a row may hold only
// words that read_value accepts. Expected decimals are written as plain_text prints them, which
// makes every digit count.
decimal ohms(const char* text) { return read_value(text)->ohms; }

TEST(Series, TablesHaveTheirSizesAndNestAsTheStandardSays) {
  // Indexed by the series id cast to int, so the enumerators must run from e3 to e192 in this
  // order, starting at 0.
  const int sizes[] = {3, 6, 12, 24, 48, 96, 192};
  for (const e_series& s : all_series()) {
    SCOPED_TRACE(std::string(s.name));
    EXPECT_EQ(static_cast<int>(s.values.size()), sizes[static_cast<int>(s.id)]);
    EXPECT_EQ("E" + std::to_string(s.values.size()), s.name);
    EXPECT_TRUE(std::is_sorted(s.values.begin(), s.values.end()));
    // Values are whole numbers of two or three digits, so a table starts at 10 or at 100 for the
    // same 1.0.
    EXPECT_EQ(s.values.front(), s.digits == 2 ? 10 : 100);
  }
  // Each series of up to E24, and from E48 on, takes every other value of the next.
  for (const auto& [coarse, fine] : {std::pair{series_id::e3, series_id::e6},
                                     {series_id::e6, series_id::e12},
                                     {series_id::e12, series_id::e24},
                                     {series_id::e48, series_id::e96},
                                     {series_id::e96, series_id::e192}}) {
    const auto c = series_of(coarse).values;
    const auto f = series_of(fine).values;
    SCOPED_TRACE(std::string(series_of(coarse).name));
    // Each size is double the one before, so 2 * i stays inside the finer table. In E3 and E6,
    // c[1] is 22 and so is f[2]. E24 and E48 are not paired, because E48 does not hold all of E24:
    // 4.7 is missing from it.
    for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i], f[2 * i]);
  }
}

TEST(Series, HoldTheValuesThatAFormulaGetsWrong) {
  // Rounding 10^(i/24) gives 2.6, 2.9, 3.2, 3.5, 3.8, 4.2, 4.6 and 8.3; the
  // standard lists these.
  for (const char* v : {"2.7", "3", "3.3", "3.6", "3.9", "4.3", "4.7", "8.2"}) {
    SCOPED_TRACE(v);
    EXPECT_TRUE(contains(series_of(series_id::e24), ohms(v)));
  }
  // The rounded values must be absent as well, or a table computed from the formula and patched
  // with extra entries could pass.
  for (const char* v : {"2.6", "2.9", "3.2", "3.5", "3.8", "4.2", "4.6", "8.3"}) {
    SCOPED_TRACE(v);
    EXPECT_FALSE(contains(series_of(series_id::e24), ohms(v)));
  }
  // 10^(185/192) is just under 9.195 and would round to 9.19, but the standard lists 9.20.
  EXPECT_TRUE(contains(series_of(series_id::e192), ohms("9.2")));
  EXPECT_FALSE(contains(series_of(series_id::e192), ohms("9.19")));
}

// Names come out in the order of all_series, and the expected texts below depend on that order.
std::string names_of(series_set set) {
  std::string text;
  for (const e_series& s : all_series())
    if (set.contains(s.id)) text += (text.empty() ? "" : " ") + std::string(s.name);
  return text;
}

TEST(Series, ContainingAValueInAnyDecade) {
  struct row {
    const char* value;
    const char* series;
  } rows[] = {
      {"4k7", "E3 E6 E12 E24 E192"},
      {"1", "E3 E6 E12 E24 E48 E96 E192"},
      {"10G", "E3 E6 E12 E24 E48 E96 E192"},
      {"1.2k", "E12 E24 E192"},
      {"4.75k", "E96 E192"},
      {"4.53", "E96 E192"},
      {"4.5k", ""},
      {"0", ""},
      {"4.7001", ""},
      {"0.051", "E24"},
      {"9.2", "E192"},
      {"110", "E24 E48 E96 E192"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.value);
    // Neither the decade nor trailing zeros may matter: 110 matches 11 in E24 and 110 in E48. Zero
    // belongs to no series, as no power of ten brings it to a listed value.
    EXPECT_EQ(names_of(series_containing(ohms(r.value))), r.series);
  }
}

TEST(Series, ReadByNameWithTheNearestForAMisspeltOne) {
  // The reader yields a pointer to the same series object that series_of returns, so addresses are
  // compared and not contents.
  EXPECT_EQ(*read_series("E24"), &series_of(series_id::e24));
  EXPECT_EQ(*read_series("e192"), &series_of(series_id::e192));
  EXPECT_EQ(*read_series("96"), &series_of(series_id::e96));
  EXPECT_EQ(*read_series(" 3 "), &series_of(series_id::e3));
  struct row {
    // A string and not a pointer, because the last row builds its word at run time. Its thousand
    // nines are past any built-in integer, so the number must not be allowed to overflow into a
    // plausible suggestion.
    std::string word;
    const char* suggestion;
  } rows[] = {
      {"E25", "E24"},
      {"E-24", "E24"},
      {"E", ""},
      {"series", ""},
      {"F12", "E12"},
      {"E13", "E12"},
      {"E4", "E3"},
      {"E9", "E12"},
      {"E200", "E192"},
      {"E100", "E96"},
      {"E1", ""},
      {"E500", ""},
      {"E0", ""},
      {"EE48", "E48"},
      {"e096", "E96"},
      {"E2", "E3"},
      {"E24x", "E24"},
      {"E6E", "E6"},
      {"E" + std::string(1000, '9'), ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    const auto s = read_series(r.word);
    ASSERT_FALSE(s);
    // The suggestion is the series nearest in number: E13 gives E12 and E100 gives E96. E9 is 3
    // away from both E6 and E12, and E12, the nearer by ratio, is expected. E1 and E500 are too
    // far out to get one.
    EXPECT_EQ(std::get<not_a_series>(s.refused()).suggestion.value_or(""), r.suggestion);
  }
}

// Tolerances are in hundredths of a percent, so 2000 is 20 % and implies E6. Anything tighter than
// 0.5 % has no finer series to go to, so 0.01 % still gives E192.
TEST(Series, ImpliedByTolerance) {
  struct row {
    int hundredths;
    series_id id;
  } rows[] = {{2000, series_id::e6}, {1000, series_id::e12}, {500, series_id::e24}, {200, series_id::e48},
              {100, series_id::e96}, {50, series_id::e192},  {1, series_id::e192}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.hundredths);
    // The letter x is arbitrary: only the hundredths may decide.
    EXPECT_EQ(implied_series(tolerance{r.hundredths, 'x'}).id, r.id);
  }
}

// By ratio, the border between two neighbours is the square root of their product. Between 1 and
// 1.5 it is about 1.2247, so 1.22 goes down and 1.23 goes up. The long rows sit just either side
// of such a border, where floating point would choose wrongly.
TEST(Nearest, ByRatioExactlyWithBothNeighboursAndTheDeviation) {
  struct row {
    const char* value;
    series_id series;
    const char* nearest;
    const char* below;
    const char* above;
    const char* deviation;
    bool exact;
  } rows[] = {
      {"4.5k", series_id::e24, "4700", "4300", "4700", "4.44444", false},
      {"4.7k", series_id::e24, "4700", "4700", "4700", "0", true},
      {"5", series_id::e24, "5.1", "4.7", "5.1", "2", true},
      // By difference 1.23 would go to 1.0 (0.23 against 0.27); by ratio to 1.5.
      {"1.23", series_id::e6, "1.5", "1", "1.5", "21.9512", false},
      {"1.22", series_id::e6, "1", "1", "1.5", "-18.0328", false},
      // Past the decade's last value the next is the next decade's first.
      {"9.5", series_id::e24, "9.1", "9.1", "10", "-4.21053", false},
      {"9.6", series_id::e24, "10", "9.1", "10", "4.16667", false},
      {"95", series_id::e12, "100", "82", "100", "5.26316", false},
      {"4.6k", series_id::e3, "4700", "2200", "4700", "2.17391", false},
      {"4.75k", series_id::e96, "4750", "4750", "4750", "0", true},
      {"4.76k", series_id::e192, "4750", "4750", "4810", "-0.210084", false},
      {"0.001", series_id::e24, "0.001", "0.001", "0.001", "0", true},
      {"999T", series_id::e24, "1000000000000000", "910000000000000", "1000000000000000", "0.1001", false},
      {"1.000000001", series_id::e6, "1", "1", "1.5", "-0.0000001", false},
      // Exactly, whatever the digits: the square root of 1.1 is
      // 1.04880884817015154699…, which the nearest double rounds up past.
      {"1.04880884817015154", series_id::e24, "1", "1", "1.1", "-4.65374", false},
      {"1.04880884817015155", series_id::e24, "1.1", "1", "1.1", "4.88088", false},
      {"1.04880884817015154", series_id::e12, "1", "1", "1.2", "-4.65374", false},
      {"1.048808848170151546991453513679937598475", series_id::e24, "1", "1", "1.1", "-4.65374", false},
      {"1.048808848170151546991453513679937598476", series_id::e24, "1.1", "1", "1.1", "4.88088", false},
      {"12000.000000000002", series_id::e24, "12000", "12000", "13000", "-0.0000000000000166667", false},
      {"1e15", series_id::e3, "1000000000000000", "1000000000000000", "1000000000000000", "0", true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.value) + " in " + std::string(series_of(r.series).name));
    const auto n = nearest_in(series_of(r.series), ohms(r.value));
    ASSERT_TRUE(n);
    EXPECT_EQ(plain_text(n->nearest), r.nearest);
    // For a value already in the series, below, nearest and above are all that value, as for 4.7k
    // in E24.
    EXPECT_EQ(plain_text(n->below), r.below);
    EXPECT_EQ(plain_text(n->above), r.above);
    // The deviation is that of the nearest from the value asked for, as a percentage of the
    // latter: (4700 - 4500) / 4500 gives 4.44444, positive when the nearest is higher.
    EXPECT_EQ(plain_text(n->deviation_percent.value), r.deviation);
    // The text alone cannot show rounding: 999T deviates by 0.1001001… %, which prints as 0.1001
    // and looks finished.
    EXPECT_EQ(n->deviation_percent.exact, r.exact);
    // This concerns the value asked for, in all series, and not the nearest one: for 4.5k it is
    // empty although 4700 is in E24.
    EXPECT_EQ(n->in_series, series_containing(ohms(r.value)));
  }
  // Zero has no ratio to any value, so it is refused instead of being given the smallest part.
  EXPECT_TRUE(
      std::holds_alternative<nearest_of_zero>(nearest_in(series_of(series_id::e24), decimal()).refused()));
}

TEST(Decade, HoldsTheSeriesFromAPowerOfTen) {
  const auto e12 = decade_of(series_of(series_id::e12), "1k");
  ASSERT_TRUE(e12);
  std::string values;
  for (const decimal& v : e12->values) values += plain_text(v) + " ";
  // The loop puts a space after each value, so the expected text ends with one.
  EXPECT_EQ(values, "1000 1200 1500 1800 2200 2700 3300 3900 4700 5600 6800 8200 ");

  const auto e6 = decade_of(series_of(series_id::e6), "0.01");
  ASSERT_TRUE(e6);
  EXPECT_EQ(plain_text(e6->values.front()), "0.01");
  EXPECT_EQ(plain_text(e6->values.back()), "0.068");
  EXPECT_EQ(plain_text((*decade_of(series_of(series_id::e192), "1")).values.back()), "9.88");

  const auto not_decade = decade_of(series_of(series_id::e12), "4k7");
  ASSERT_FALSE(not_decade);
  // The suggestion is the start of the decade that holds the value, 1000 for 4k7.
  EXPECT_EQ(plain_text(std::get<not_a_decade>(not_decade.refused()).suggestion), "1000");
  EXPECT_TRUE(std::holds_alternative<not_a_value>(decade_of(series_of(series_id::e12), "abc").refused()));

  // The last decade is the one whose values are all read.
  EXPECT_EQ(plain_text((*decade_of(series_of(series_id::e96), "100T")).values.back()), "976000000000000");
  // 1000T can be read as a value, and 1e15 has a nearest above, but the rest of its decade lies
  // past what is read. The refusal therefore sets past_last and suggests 100T, the last full
  // decade.
  const auto past = decade_of(series_of(series_id::e12), "1000T");
  ASSERT_FALSE(past);
  EXPECT_TRUE(std::get<not_a_decade>(past.refused()).past_last);
  EXPECT_EQ(plain_text(std::get<not_a_decade>(past.refused()).suggestion), "100000000000000");
}

}  // namespace
}  // namespace codes
