// divider: the pairs for 3.3 V from 12 V worked out by hand, the ranking of
// equals, and the search against trying every pair of E12 parts.

#include "codes/divider.h"

#include <gtest/gtest.h>

#include <string>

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
  EXPECT_TRUE(
      std::holds_alternative<no_divider_in_total>(divider(full(series_id::e24), request).refused()));
  request.total = {ohms("1k"), ohms("1M")};
  // 0, 3/3 and 1/2^100.
  for (const fraction& r : {fraction{decimal(), decimal(1, 0)}, fraction{decimal(3, 0), decimal(3, 0)},
                            fraction{decimal(1, 0), *parse_plain("1267650600228229401496703205376")}}) {
    request.ratio = r;
    EXPECT_TRUE(std::holds_alternative<not_a_ratio>(divider(full(series_id::e24), request).refused()));
  }
}

// Every pair of parts tried one by one: the `count` best, one for each ratio.
std::vector<divider_pair> brute_force(std::span<const part> parts, const rational& wanted,
                                      const rational& low, const rational& high, std::size_t count) {
  std::vector<divider_pair> all;
  for (const part r1 : parts)
    for (const part r2 : parts) {
      const rational total{uwide{r1} + r2, 1};
      if (low <= total && total <= high) all.push_back({r1, r2, 0, 0});
    }
  const divider_ranking rank(wanted);
  std::sort(all.begin(), all.end(), rank);
  std::vector<divider_pair> best;
  for (const divider_pair& p : all) {
    bool taken = false;
    for (const divider_pair& b : best) taken = taken || b.ratio() == p.ratio();
    if (!taken && best.size() < count) best.push_back(p);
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
        const auto expected = brute_force(parts.parts(), w, low, high, count);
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

}  // namespace
}  // namespace codes
