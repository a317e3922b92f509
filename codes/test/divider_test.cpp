// divider: the pairs for 3.3 V from 12 V worked out by hand, the ranking of
// equals, and the search against trying every pair of E12 parts.

#include "codes/divider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "codes/stock.h"

#include "codes/quantity_reader.h"
#include "codes/value_reader.h"
#include "divider_search.h"
#include "drawer_contents.h"
#include "rational.h"
#include "test_support.h"

namespace codes {
namespace {

decimal ohms(const char* text) { return read_value(text)->ohms; }

drawer full(series_id series) { return drawer(series_of(series), {smallest_part, largest_part}); }

std::string described(const divider_choice& c) {
  std::string text = plain_text(c.r1_ohms) + " " + plain_text(c.r2_ohms) + ": " + plain_text(c.ratio.value) +
                     " (" + plain_text(c.deviation_percent.value) + " %), " + plain_text(c.total_ohms);
  if (c.vout) text += ", " + plain_text(c.vout->value) + " V";
  return text;
}

TEST(Divider, ThreePointThreeVoltsFromTwelveWithE24) {
  // Worked by hand: R2 / (R1 + R2) = 3.3 / 12 = 0.275 wants R1 / R2 = 29 / 11
  // = 2.6364. The E24 ratios nearest it are 2.4 / 0.91 = 2.6374, 1.8 / 0.68 =
  // 2.6471, 4.7 / 1.8 = 2.6111, 2 / 0.75 = 2.6667 and 3.9 / 1.5 = 2.6; of each
  // the largest pair that stays within 1 MΩ in all. 91 / 331 = 0.2749245 is
  // 0.025 / 91.025 = 0.027465 % short and gives 12 × 91 / 331 = 3.29909 V.
  divider_request request;
  request.ratio = *ratio_of_voltages(decimal(12, 0), decimal(33, -1));
  request.vin = decimal(12, 0);
  const auto a = divider(full(series_id::e24), request);
  ASSERT_TRUE(a);
  EXPECT_EQ(plain_text(a->ratio.value), "0.275");
  EXPECT_TRUE(a->ratio.exact);
  std::vector<std::string> lines;
  for (const divider_choice& c : a->results) lines.push_back(described(c));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "240000 91000: 0.274924 (-0.027465 %), 331000, 3.29909 V",
                       "180000 68000: 0.274194 (-0.293255 %), 248000, 3.29032 V",
                       "470000 180000: 0.276923 (0.699301 %), 650000, 3.32308 V",
                       "200000 75000: 0.272727 (-0.826446 %), 275000, 3.27273 V",
                       "390000 150000: 0.277778 (1.0101 %), 540000, 3.33333 V",
                   }));
  EXPECT_EQ(testing::names(a->results[0].r1_bands), "red yellow yellow gold");
  EXPECT_EQ(testing::names(a->results[0].r2_bands), "white brown orange gold");
}

TEST(Divider, EqualRatiosGoToTheLargerTotalThenTheSmallerBottom) {
  divider_request request;
  request.ratio = *read_ratio("0.5");
  const auto a = divider(full(series_id::e24), request);
  ASSERT_TRUE(a);
  // 470 k + 470 k is the largest equal pair within 1 MΩ; 160 k over 150 k and
  // 150 k over 160 k miss by as much either way with one total.
  EXPECT_EQ(described(a->results[0]), "470000 470000: 0.5 (0 %), 940000");
  EXPECT_EQ(described(a->results[1]), "160000 150000: 0.483871 (-3.22581 %), 310000");
  EXPECT_EQ(described(a->results[2]), "150000 160000: 0.516129 (3.22581 %), 310000");
  // A total of exactly 2 kΩ leaves 1 k + 1 k alone at 0.5.
  request.total = {ohms("2k"), ohms("2k")};
  const auto exact = divider(full(series_id::e24), request);
  ASSERT_TRUE(exact);
  EXPECT_EQ(described(exact->results.front()), "1000 1000: 0.5 (0 %), 2000");
  EXPECT_EQ(plain_text(exact->results[1].total_ohms), "2000");
}

TEST(Divider, RefusesATotalNoPairReachesAndARatioOutOfBounds) {
  divider_request request;
  request.ratio = *read_ratio("0.5");
  request.total = {ohms("30M"), ohms("40M")};
  EXPECT_TRUE(std::holds_alternative<no_divider_in_total>(divider(full(series_id::e24), request).refused()));
  request.total = {ohms("1k"), ohms("1M")};
  // 0, 3/3 and 1/2^100.
  for (const fraction& r : {fraction{decimal(), decimal(1, 0)}, fraction{decimal(3, 0), decimal(3, 0)},
                            fraction{decimal(1, 0), *parse_plain("1267650600228229401496703205376")}}) {
    request.ratio = r;
    EXPECT_TRUE(std::holds_alternative<not_a_ratio>(divider(full(series_id::e24), request).refused()));
  }
}

// Every pair of parts tried one by one: the `count` best, one for each
// ratio, of the pairs the stock can make (a part held once is not both R1
// and R2) whose worst case, worked out here from the parts' ends, lies
// within `within`.
std::vector<divider_pair> brute_force(const divider_parts& parts, const rational& wanted, const rational& low,
                                      const rational& high, std::size_t count,
                                      const std::optional<ratio_span>& within = std::nullopt) {
  std::vector<divider_pair> all;
  const std::span<const part> p = parts.parts;
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t k = 0; k < p.size(); ++k) {
      const rational total{uwide{p[i]} + p[k], 1};
      if (!(low <= total && total <= high)) continue;
      if (i == k && !parts.limits.empty() && parts.limits[i] < 2) continue;
      if (within) {
        const auto end = [&](std::size_t at, bool highest) {
          const int t = parts.tolerances[at].hundredths;
          return uwide{p[at]} * static_cast<unsigned>(highest ? 10000 + t : 10000 - t);
        };
        const rational least{end(k, false), end(i, true) + end(k, false)};
        const rational most{end(k, true), end(i, false) + end(k, true)};
        if (least < within->low || within->high < most) continue;
      }
      all.push_back({p[i], p[k], static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k)});
    }
  const divider_ranking rank(wanted);
  std::sort(all.begin(), all.end(), rank);
  std::vector<divider_pair> best;
  for (const divider_pair& pair : all) {
    bool taken = false;
    for (const divider_pair& b : best) taken = taken || b.ratio() == pair.ratio();
    if (!taken && best.size() < count) best.push_back(pair);
  }
  return best;
}

TEST(Divider, AgreesWithTryingEveryPair) {
  const drawer_contents parts(series_of(series_id::e12), {smallest_part, largest_part}, one_percent);
  const std::vector<tolerance> tolerances(parts.parts().size(), one_percent);
  const divider_parts choice{parts.parts(), tolerances, {}};
  const value_span spans[] = {{ohms("1k"), ohms("1M")},
                              {decimal(), ohms("100M")},
                              {ohms("2k"), ohms("2k")},
                              {ohms("1.5k"), ohms("2k")},
                              {ohms("10"), ohms("330")}};
  int compared = 0;
  for (const value_span& span : spans) {
    const rational low = rational_of(span.min, part_unit_exponent);
    const rational high = rational_of(span.max, part_unit_exponent);
    // Ratios k/97 for every k, and a few that no pair comes near.
    std::vector<rational> wanted;
    for (uwide k = 1; k < 97; ++k) wanted.push_back({k, 97});
    for (const char* r : {"0.000000000001", "0.999999", "0.7071067812"})
      wanted.push_back(*rational_of(*read_ratio(r)));
    for (const rational& w : wanted) {
      SCOPED_TRACE(plain_text(span.min) + "-" + plain_text(span.max) + " for " +
                   plain_text(decimal_of(w, 6).value));
      for (const std::size_t count : {std::size_t{1}, divider_results}) {
        const auto found = best_dividers(choice, w, low, high, count);
        const auto expected = brute_force(choice, w, low, high, count);
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
          EXPECT_EQ(found[i].r1, expected[i].r1) << "rank " << i + 1;
          EXPECT_EQ(found[i].r2, expected[i].r2) << "rank " << i + 1;
          ++compared;
        }
      }
    }
  }
  // Every span but 2 k alone (1 k over 1 k, one ratio) holds five ratios and
  // more: 99 ratios wanted, each for one and for five pairs.
  EXPECT_EQ(compared, 4 * 99 * (1 + 5) + 99 * (1 + 1));
}

// Only the pairs whose whole worst case stays within a goal, against trying
// every pair: E24 at ±1 % and a random stock whose parts have tolerances of
// their own and counts, for goals from ±0.5 % to ±10 % of many ratios.
TEST(Divider, WithinAGoalAgreesWithTryingEveryPair) {
  const drawer_contents e24(series_of(series_id::e24), {smallest_part, largest_part}, one_percent);
  std::mt19937 random(11);
  std::uniform_int_distribution<int> digits(100, 999), decade(1, 4);
  std::uniform_int_distribution<std::size_t> tolerance_class(4, tolerance_classes.size() - 1);
  std::uniform_int_distribution<int> held(0, 2);
  stock s;
  while (s.entries.size() < 60) {
    const decimal ohms(digits(random), decade(random));
    if (std::any_of(s.entries.begin(), s.entries.end(), [&](const stock_entry& e) { return e.ohms == ohms; }))
      continue;
    const int count = held(random);
    s.entries.push_back({ohms, tolerance_classes[tolerance_class(random)],
                         count == 0 ? std::nullopt : std::optional<int>(count)});
  }
  std::sort(s.entries.begin(), s.entries.end(),
            [](const stock_entry& a, const stock_entry& b) { return a.ohms < b.ohms; });
  const drawer_contents stocked(s, {smallest_part, largest_part});
  ASSERT_FALSE(stocked.limits().empty());

  int compared = 0, within_none = 0;
  for (const drawer_contents* parts : {&e24, &stocked}) {
    std::vector<tolerance> tolerances;
    for (std::size_t i = 0; i < parts->parts().size(); ++i) tolerances.push_back(parts->tol_of(i));
    const divider_parts choice{parts->parts(), tolerances, parts->limits()};
    const rational low = rational_of(decimal(1, 3), part_unit_exponent);
    const rational high = rational_of(decimal(1, 6), part_unit_exponent);
    for (uwide k = 3; k < 97; k += 4) {
      const rational w{k, 97};
      for (const uwide share : {5, 20, 50, 100}) {  // thousandths: ±0.5 % to ±10 %
        SCOPED_TRACE(std::to_string(static_cast<unsigned>(k)) + "/97 within " +
                     std::to_string(static_cast<unsigned>(share)) + "/1000");
        const ratio_span goal{{w.num * (1000 - share), w.den * 1000}, {w.num * (1000 + share), w.den * 1000}};
        const auto found = best_dividers(choice, w, low, high, divider_results, goal);
        const auto expected = brute_force(choice, w, low, high, divider_results, goal);
        ASSERT_EQ(found.size(), expected.size());
        within_none += found.empty() ? 1 : 0;
        for (std::size_t i = 0; i < found.size(); ++i) {
          EXPECT_EQ(found[i].r1, expected[i].r1) << "rank " << i + 1;
          EXPECT_EQ(found[i].r2, expected[i].r2) << "rank " << i + 1;
          ++compared;
        }
      }
    }
    // Without a goal too, with the stock's counts: at 1/2 a part held once
    // would be its own best partner.
    std::vector<rational> wanted = {{1, 2}};
    for (uwide k = 1; k < 97; k += 2) wanted.push_back({k, 97});
    for (const rational& w : wanted) {
      const auto found = best_dividers(choice, w, low, high, divider_results);
      const auto expected = brute_force(choice, w, low, high, divider_results);
      ASSERT_EQ(found.size(), expected.size());
      for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].r1, expected[i].r1);
        EXPECT_EQ(found[i].r2, expected[i].r2);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_GT(within_none, 0);  // some goals are tighter than any pair's worst case
}

// A part the stock holds once is never both R1 and R2: 10 k over 10 k would
// be exact, 4.7 k over 4.7 k is what the stock makes.
TEST(Divider, APartHeldOnceIsNotBothHalves) {
  const auto s = read_stock("1x 10k\n4.7k\n", std::nullopt);
  ASSERT_TRUE(s);
  divider_request request;
  request.ratio = *read_ratio("0.5");
  const auto a = divider(drawer(*s, {smallest_part, largest_part}), request);
  ASSERT_TRUE(a);
  EXPECT_EQ(described(a->results.front()), "4700 4700: 0.5 (0 %), 9400");
  for (const divider_choice& c : a->results)
    EXPECT_FALSE(c.r1_ohms == c.r2_ohms && c.r1_ohms == decimal(1, 4));
  EXPECT_EQ(a->values, 2u);
  EXPECT_EQ(a->series, nullptr);
}

TEST(Divider, GivesEachPairsWorstCaseAndTheNearestWhenNoneIsWithinTheGoal) {
  divider_request request;
  request.ratio = *ratio_of_voltages(decimal(12, 0), decimal(33, -1));
  request.vin = decimal(12, 0);
  const auto a = divider(full(series_id::e24), request);
  ASSERT_TRUE(a);
  // 240 k over 91 k at ±5 %: 86.45 / (252 + 86.45) and 95.55 / (228 + 95.55).
  const divider_choice& best = a->results.front();
  EXPECT_EQ(plain_text(best.min_ratio.value), "0.255429");
  EXPECT_EQ(plain_text(best.max_ratio.value), "0.295318");
  EXPECT_EQ(plain_text(best.min_vout->value), "3.06515");
  EXPECT_EQ(plain_text(best.max_vout->value), "3.54381");
  // 3.3 V ± 1 % is tighter than any pair of ±5 % parts keeps.
  request.within = divider_margin{decimal(1, 0), std::nullopt};
  const auto none = divider(full(series_id::e24), request);
  ASSERT_FALSE(none);
  const auto& nearest = std::get<no_divider_within>(none.refused());
  EXPECT_EQ(plain_text(nearest.low), "3.267");
  EXPECT_EQ(plain_text(nearest.high), "3.333");
  EXPECT_TRUE(nearest.volts);
  EXPECT_EQ(plain_text(nearest.r1_ohms), "240000");
  EXPECT_EQ(plain_text(nearest.nearest_low), "3.06515");
  // At ±1 % and within 50 mV either way: 3.25 V to 3.35 V.
  request.within = divider_margin{std::nullopt, decimal(5, -2)};
  const auto volts =
      divider(drawer(series_of(series_id::e24), {smallest_part, largest_part}, one_percent), request);
  ASSERT_TRUE(volts);
  EXPECT_EQ(plain_text(volts->within->min_vout->value), "3.25");
  EXPECT_EQ(plain_text(volts->within->max_vout->value), "3.35");
  for (const divider_choice& c : volts->results) {
    EXPECT_GE(c.min_vout->value, decimal(325, -2));
    EXPECT_LE(c.max_vout->value, decimal(335, -2));
  }
  // A margin in volts needs vin.
  request.vin.reset();
  EXPECT_EQ(std::get<not_a_goal_span>(divider(full(series_id::e24), request).refused()).fault,
            margin_fault::needs_vin);
}

}  // namespace
}  // namespace codes
