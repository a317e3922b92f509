// combine: the best of each arrangement for values worked out by hand, the
// rules that rank equals, the parts' bands and the worst-case ranges.

#include "codes/combine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "big_number.h"
#include "codes/stock.h"
#include "codes/value_reader.h"
#include "combination_search.h"
#include "digits.h"
#include "drawer_contents.h"
#include "network_value.h"
#include "rational.h"
#include "test_support.h"

namespace codes {
namespace {

decimal ohms(const char* text) { return read_value(text)->ohms; }

// A result as one line: "parallel 10000 10000 = 5000 (0 %)".
std::string described(const combine_choice& c) {
  static constexpr const char* names[] = {"single", "series", "parallel", "series-parallel",
                                          "parallel-series"};
  std::string text = names[static_cast<int>(c.how)];
  for (const made_part& p : c.parts) text += " " + plain_text(p.ohms);
  return text + " = " + plain_text(c.result_ohms.value) + " (" + plain_text(c.deviation_percent.value) +
         " %)";
}

drawer full(series_id series) { return drawer(series_of(series), {smallest_part, largest_part}); }

std::vector<std::string> results(const char* value, series_id series, int most_parts = 3,
                                 value_span span = {smallest_part, largest_part}) {
  drawer parts(series_of(series), span);
  const auto a = combine(parts, ohms(value), most_parts);
  EXPECT_TRUE(a);
  std::vector<std::string> lines;
  for (const combine_choice& c : a->results) lines.push_back(described(c));
  return lines;
}

TEST(Combine, FiveKilohmsFromE12Parts) {
  // Worked by hand. 10 k ∥ 10 k is exact with two parts. Three in series:
  // 2.2 k + 1.8 k + 1 k, 2.7 k + 2.2 k + 100 and 3.9 k + 1 k + 100 all make
  // 5 k; the first has the smallest largest part. (2.2 k ∥ 2.2 k) + 3.9 k =
  // 1.1 k + 3.9 k is exact with parts of 8.3 k in all; (a + b) ∥ c = 5 k
  // needs a + b = 5 k·c / (c − 5 k), a sum of two E12 parts first for c =
  // 10 k (8.2 k + 1.8 k, 20 k in all); three equal parts in parallel give a
  // third of one, 15 k. No two parts add up to between 4.97 k and 5.03 k:
  // 4.7 k + 270 and 4.7 k + 330 are 30 Ω off either way, and the smaller sum
  // wins. One part: 4.7 k (−6 %) is nearer than 5.6 k (+12 %).
  const std::vector<std::string> expected = {
      "parallel 10000 10000 = 5000 (0 %)",
      "series 2200 1800 1000 = 5000 (0 %)",
      "parallel-series 2200 2200 3900 = 5000 (0 %)",
      "series-parallel 8200 1800 10000 = 5000 (0 %)",
      "parallel 15000 15000 15000 = 5000 (0 %)",
      "series 4700 270 = 4970 (-0.6 %)",
      "single 4700 = 4700 (-6 %)",
  };
  EXPECT_EQ(results("5k", series_id::e12), expected);
  // With at most two parts only the first kind of each remains.
  EXPECT_EQ(results("5k", series_id::e12, 2),
            (std::vector<std::string>{expected[0], expected[5], expected[6]}));
  EXPECT_EQ(results("5k", series_id::e12, 1), (std::vector<std::string>{expected[6]}));
}

TEST(Combine, AStandardValueNeedsOnePart) {
  for (const auto& [value, series] : {std::pair{"4.7k", series_id::e24}, std::pair{"4.99k", series_id::e96},
                                      std::pair{"9.2", series_id::e192}, std::pair{"10M", series_id::e3}}) {
    SCOPED_TRACE(value);
    drawer parts = full(series);
    const auto a = combine(parts, ohms(value), 3);
    ASSERT_TRUE(a);
    const combine_choice& best = a->results.front();
    EXPECT_EQ(best.how, arrangement::single);
    EXPECT_EQ(best.parts.front().ohms, ohms(value));
    EXPECT_EQ(plain_text(best.deviation_percent.value), "0");
    EXPECT_TRUE(best.deviation_percent.exact);
  }
  // 4.7 k from E24: of the exact pairs in series (2.7 k + 2 k, 3.6 k + 1.1 k,
  // 3.9 k + 820 is not) the one with the smaller larger part comes first.
  EXPECT_EQ(results("4.7k", series_id::e24)[1], "series 2700 2000 = 4700 (0 %)");
}

TEST(Combine, RoundsWhatDoesNotEndAndKeepsTheRestExact) {
  drawer parts = full(series_id::e24);
  const auto a = combine(parts, ohms("4.7k"), 2);
  ASSERT_TRUE(a);
  // 11 k ∥ 8.2 k = 90.2 M / 19.2 k = 4697.916…, 0.0443262 % short; at ±5 %
  // its range is 4463.02… to exactly 4932.8125.
  const combine_choice& p = a->results.back();
  EXPECT_EQ(described(p), "parallel 11000 8200 = 4697.92 (-0.0443262 %)");
  EXPECT_FALSE(p.result_ohms.exact);
  EXPECT_FALSE(p.deviation_percent.exact);
  EXPECT_EQ(plain_text(p.min_ohms.value), "4463.02");
  EXPECT_FALSE(p.min_ohms.exact);
  EXPECT_EQ(plain_text(p.max_ohms.value), "4932.8125");
  EXPECT_TRUE(p.max_ohms.exact);
}

TEST(Combine, PartsCarryTheirSeriesUsualBandsAndRange) {
  struct row {
    series_id series;
    const char* value;
    const char* bands;
    const char* min;
    const char* max;
  } rows[] = {
      {series_id::e3, "4.7k", "yellow violet red", "3760", "5640"},
      {series_id::e6, "1.5", "brown green gold", "1.2", "1.8"},
      {series_id::e12, "10k", "brown black orange silver", "9000", "11000"},
      {series_id::e24, "1", "brown black gold gold", "0.95", "1.05"},
      {series_id::e48, "10M", "brown black black green red", "9800000", "10200000"},
      {series_id::e96, "1", "brown black black silver brown", "0.99", "1.01"},
      {series_id::e192, "9.2", "white red black silver green", "9.154", "9.246"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.value);
    drawer parts = full(r.series);
    const auto a = combine(parts, ohms(r.value), 1);
    ASSERT_TRUE(a);
    const combine_choice& c = a->results.front();
    EXPECT_EQ(testing::names(c.parts.front().bands), r.bands);
    EXPECT_EQ(plain_text(c.min_ohms.value), r.min);
    EXPECT_EQ(plain_text(c.max_ohms.value), r.max);
  }
}

TEST(Combine, ARangeNarrowsTheDrawer) {
  // From 2 k up, no three parts add up to less than 6.6 k.
  const auto narrowed = results("5k", series_id::e12, 3, {ohms("2k"), ohms("100k")});
  EXPECT_NE(std::find(narrowed.begin(), narrowed.end(), "series 2200 2200 2200 = 6600 (32 %)"),
            narrowed.end());
  EXPECT_EQ(narrowed.front(), "parallel 10000 10000 = 5000 (0 %)");
  // A range reaching past 1 Ω to 10 MΩ takes only what lies within it.
  auto wide = drawer_of(series_of(series_id::e12), {ohms("0.1"), ohms("100M")});
  ASSERT_TRUE(wide);
  EXPECT_EQ(plain_text(wide->span().min), "1");
  EXPECT_EQ(plain_text(wide->span().max), "10000000");
  EXPECT_EQ(contents_of(*wide).parts().size(), 85u);
  // A value beyond all the drawer gives is answered with the nearest it can.
  EXPECT_EQ(results("1G", series_id::e12).front(), "series 10000000 10000000 10000000 = 30000000 (-97 %)");
}

TEST(Combine, SaysWhetherTheValueIsWithinWhatThePartsGive) {
  struct row {
    const char* value;
    int most_parts;
    value_span span;
    const char* low;  // what the parts give at the least and the most
    bool low_exact;
    const char* high;
    bool reachable;
  } rows[] = {
      // Three 1 Ω parts in parallel give a third of an ohm; three 10 MΩ in series 30 MΩ.
      {"1m", 3, {smallest_part, largest_part}, "0.333333", false, "30000000", false},
      {"0.333", 3, {smallest_part, largest_part}, "0.333333", false, "30000000", false},
      {"0.334", 3, {smallest_part, largest_part}, "0.333333", false, "30000000", true},
      {"30M", 3, {smallest_part, largest_part}, "0.333333", false, "30000000", true},
      {"30.000001M", 3, {smallest_part, largest_part}, "0.333333", false, "30000000", false},
      {"0.5", 2, {smallest_part, largest_part}, "0.5", true, "20000000", true},
      {"0.4999", 2, {smallest_part, largest_part}, "0.5", true, "20000000", false},
      {"12", 1, {smallest_part, largest_part}, "1", true, "10000000", true},
      // The parts a range leaves: 5.6 Ω to 8.2 Ω of E12.
      {"20", 3, {ohms("5"), ohms("9")}, "1.86667", false, "24.6", true},
      {"30", 3, {ohms("5"), ohms("9")}, "1.86667", false, "24.6", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.value) + " from " + std::to_string(r.most_parts));
    drawer parts(series_of(series_id::e12), r.span);
    const auto a = combine(parts, ohms(r.value), r.most_parts);
    ASSERT_TRUE(a);
    EXPECT_EQ(plain_text(a->min_reachable_ohms.value), r.low);
    EXPECT_EQ(a->min_reachable_ohms.exact, r.low_exact);
    EXPECT_EQ(plain_text(a->max_reachable_ohms.value), r.high);
    EXPECT_TRUE(a->max_reachable_ohms.exact);
    EXPECT_EQ(a->reachable, r.reachable);
    EXPECT_FALSE(a->results.empty());
  }
}

TEST(Combine, RefusesZeroAndAnEmptyDrawer) {
  drawer parts = full(series_id::e12);
  EXPECT_TRUE(std::holds_alternative<not_positive>(combine(parts, decimal(), 3).refused()));
  EXPECT_TRUE(std::holds_alternative<value_out_of_range>(combine(parts, decimal(11, 14), 3).refused()));
  EXPECT_TRUE(
      std::holds_alternative<too_precise_value>(combine(parts, decimal(12345678901, 0), 3).refused()));
  const auto none = drawer_of(series_of(series_id::e12), {ohms("1.05"), ohms("1.09")});
  ASSERT_FALSE(none);
  EXPECT_FALSE(std::get<no_parts_in_span>(none.refused()).outside);
  const auto outside = drawer_of(series_of(series_id::e12), {ohms("20M"), ohms("30M")});
  ASSERT_FALSE(outside);
  EXPECT_TRUE(std::get<no_parts_in_span>(outside.refused()).outside);
}

TEST(Ranking, NearerThenFewerPartsThenSmallerSumThenSmallerPartsFirst) {
  const ranking rank(rational_of(ohms("5k"), part_unit_exponent));
  const auto c = [](arrangement how, std::initializer_list<part> p) {
    return combination_of(how, std::span<const part>(p.begin(), p.size()));
  };
  struct row {
    combination first;
    combination second;
    const char* why;
  } rows[] = {
      {c(arrangement::series, {497000, 1}), c(arrangement::single, {470000}), "nearer"},
      {c(arrangement::series, {470000, 27000}), c(arrangement::series, {470000, 33000}),
       "as near, the smaller sum"},
      {c(arrangement::parallel, {1000000, 1000000}), c(arrangement::series, {220000, 180000, 100000}),
       "as near, fewer parts"},
      {c(arrangement::series, {220000, 180000, 100000}), c(arrangement::series, {270000, 220000, 10000}),
       "as near and as large, the smaller largest part"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.why);
    EXPECT_TRUE(rank(r.first, r.second));
    EXPECT_FALSE(rank(r.second, r.first));
  }
  EXPECT_FALSE(rank(rows[0].first, rows[0].first));
}

TEST(CombinationOf, ListsThePartsInOrderAndGivesTheExactValue) {
  const auto c = [](arrangement how, std::initializer_list<part> p) {
    return combination_of(how, std::span<const part>(p.begin(), p.size()));
  };
  const combination three = c(arrangement::parallel, {1000, 3000, 2000});
  EXPECT_EQ(three.parts, (std::array<part, 4>{3000, 2000, 1000, 0}));
  EXPECT_EQ(three.value, rational({6000, 11}));  // 1 / (1/1000 + 1/2000 + 1/3000)
  const combination sp = c(arrangement::series_parallel, {100, 200, 300});
  EXPECT_EQ(sp.parts, (std::array<part, 4>{200, 100, 300, 0}));
  EXPECT_EQ(sp.value, rational({150, 1}));  // (200 + 100) ∥ 300
  const combination ps = c(arrangement::parallel_series, {300, 600, 50});
  EXPECT_EQ(ps.parts, (std::array<part, 4>{600, 300, 50, 0}));
  EXPECT_EQ(ps.value, rational({250, 1}));  // 600 ∥ 300 + 50
  EXPECT_EQ(c(arrangement::series, {7, 5}).value, rational({12, 1}));
  EXPECT_EQ(c(arrangement::parallel, {1000000000, 1000000000}).value, rational({500000000, 1}));
}

// The value of a network with each part at one end of its tolerance, from
// the formula, in millionths of an ohm: p × (10000 ± t) hundredths / 10000.
big_rational at_corner(const combine_choice& c, unsigned highs) {
  std::vector<big_rational> ends;
  for (std::size_t i = 0; i < c.parts.size(); ++i) {
    const decimal hundredths = c.parts[i].ohms.scaled(2);
    const uwide p =
        static_cast<uwide>(significand_of(hundredths)) * digits::power_of_ten(hundredths.exponent());
    const int t = c.parts[i].tol.hundredths;
    ends.push_back({p * static_cast<unsigned>((highs >> i) & 1 ? 10000 + t : 10000 - t), uwide{1}});
  }
  return network_value<big_rational>(
      network_formula(c.how, static_cast<int>(c.parts.size())), std::span<const big_rational>(ends),
      [](const big_rational& a, const big_rational& b) { return plus(a, b); },
      [](const big_rational& a, const big_rational& b) { return parallel(a, b); });
}

bool less(const big_rational& a, const big_rational& b) { return a.num * b.den < b.num * a.den; }

// Every network's range against trying every corner of its parts' ranges:
// of every part at its lowest or its highest, the least and the most the
// network gives must be its range's ends, each part at its own tolerance.
TEST(Combine, EachRangeIsTheLeastAndTheMostOfEveryCornerOfItsParts) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> digits(100, 999), decade(0, 4);
  std::uniform_int_distribution<std::size_t> tolerance_class(0, tolerance_classes.size() - 1);
  std::set<std::string> networks_seen;
  int corners = 0;
  for (int round = 0; round < 6; ++round) {
    stock s;
    while (s.entries.size() < 30) {
      const decimal ohms(digits(random), decade(random));
      if (std::any_of(s.entries.begin(), s.entries.end(),
                      [&](const stock_entry& e) { return e.ohms == ohms; }))
        continue;
      s.entries.push_back({ohms, tolerance_classes[tolerance_class(random)], std::nullopt});
    }
    std::sort(s.entries.begin(), s.entries.end(),
              [](const stock_entry& a, const stock_entry& b) { return a.ohms < b.ohms; });
    drawer parts(s, {smallest_part, largest_part});
    for (const char* value : {"1234.5", "77.7", "56789"}) {
      const auto a = combine(parts, ohms(value), 4);
      ASSERT_TRUE(a);
      EXPECT_EQ(a->results.size(), networks.size());
      for (const combine_choice& c : a->results) {
        const std::string formula(network_formula(c.how, static_cast<int>(c.parts.size())));
        SCOPED_TRACE(formula);
        networks_seen.insert(formula);
        big_rational least = at_corner(c, 0), most = least;
        for (unsigned highs = 1; highs < (1u << c.parts.size()); ++highs, ++corners) {
          const big_rational v = at_corner(c, highs);
          if (less(v, least)) least = v;
          if (less(most, v)) most = v;
        }
        const auto in_ohms = [](const big_rational& r) {
          const quotient_result q = decimal_of(r, 6);
          return quotient_result{q.value.scaled(-6), q.exact};
        };
        EXPECT_EQ(plain_text(c.min_ohms.value), plain_text(in_ohms(least).value));
        EXPECT_EQ(c.min_ohms.exact, in_ohms(least).exact);
        EXPECT_EQ(plain_text(c.max_ohms.value), plain_text(in_ohms(most).value));
        EXPECT_EQ(c.max_ohms.exact, in_ohms(most).exact);
      }
    }
  }
  EXPECT_EQ(networks_seen.size(), networks.size());
  EXPECT_GT(corners, 1000);
}

TEST(Combine, SeriesPartsAtTheToleranceAskedShowItInTheirBands) {
  drawer parts(series_of(series_id::e24), {smallest_part, largest_part}, one_percent);
  const auto a = combine(parts, ohms("4.7k"), 1);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->tol, one_percent);
  const combine_choice& c = a->results.front();
  EXPECT_EQ(testing::names(c.parts.front().bands), "yellow violet black brown brown");
  EXPECT_EQ(plain_text(c.min_ohms.value), "4653");
  EXPECT_EQ(plain_text(c.max_ohms.value), "4747");
  // An E96 value at ±5 % needs five bands for its three digits.
  drawer loose(series_of(series_id::e96), {smallest_part, largest_part}, five_percent);
  const auto b = combine(loose, ohms("4.99k"), 1);
  ASSERT_TRUE(b);
  EXPECT_EQ(testing::names(b->results.front().parts.front().bands), "yellow white white brown gold");
}

TEST(Combine, FourPartsNeedADrawerTheTablesAreMadeFor) {
  stock s;
  for (int i = 0; i <= static_cast<int>(largest_tabled_drawer); ++i)
    s.entries.push_back({decimal(100 + i, -2), five_percent, std::nullopt});
  drawer parts(s, {smallest_part, largest_part});
  ASSERT_EQ(parts.size(), largest_tabled_drawer + 1);
  const auto refused = combine(parts, ohms("12.34"), 4);
  ASSERT_FALSE(refused);
  EXPECT_EQ(std::get<too_many_for_four>(refused.refused()).values, largest_tabled_drawer + 1);
  // Three parts walk the drawer, however large.
  EXPECT_TRUE(combine(parts, ohms("12.34"), 3));
}

// A network the stock cannot make is left out: one part held once makes
// neither two in series nor two in parallel.
TEST(Combine, LeavesOutWhatTheStockCannotMake) {
  const auto s = read_stock("1x 10k", std::nullopt);
  ASSERT_TRUE(s);
  drawer parts(*s, {smallest_part, largest_part});
  const auto a = combine(parts, ohms("5k"), 4);
  ASSERT_TRUE(a);
  ASSERT_EQ(a->results.size(), 1u);
  EXPECT_EQ(a->results.front().how, arrangement::single);
}

}  // namespace
}  // namespace codes

namespace codes {
namespace {

// What the parts can give with four of them, and with a stock's counts: as
// many of the smallest in parallel as it holds, as many of the largest in
// series.
TEST(Combine, ReachOfFourPartsAndOfAStocksCounts) {
  drawer e24(series_of(series_id::e24), {smallest_part, largest_part});
  const auto four = combine(e24, ohms("1G"), 4);
  ASSERT_TRUE(four);
  EXPECT_FALSE(four->reachable);
  EXPECT_EQ(plain_text(four->min_reachable_ohms.value), "0.25");
  EXPECT_EQ(plain_text(four->max_reachable_ohms.value), "40000000");
  const auto s = read_stock("1x 10k, 2x 22k", std::nullopt);
  ASSERT_TRUE(s);
  drawer counted(*s, {smallest_part, largest_part});
  // 22 k ∥ 22 k ∥ 10 k = 5.2381 k and 22 k + 22 k + 10 k: three parts in all.
  const auto a = combine(counted, ohms("1"), 4);
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->reachable);
  EXPECT_EQ(plain_text(a->min_reachable_ohms.value), "5238.1");
  EXPECT_FALSE(a->min_reachable_ohms.exact);
  EXPECT_EQ(plain_text(a->max_reachable_ohms.value), "54000");
  const auto within = combine(counted, ohms("20k"), 4);
  ASSERT_TRUE(within);
  EXPECT_TRUE(within->reachable);
}

}  // namespace
}  // namespace codes
