// The search against trying every combination one by one: for every E12
// value over two decades, the values halfway between them and a few beyond
// the drawer, the best of each arrangement must be the same combination,
// listed in the same order.

#include "combination_search.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "codes/value_reader.h"

namespace codes {
namespace {

// Every combination of at most `most_parts` parts, each multiset of parts
// once for each arrangement; the best of each arrangement and count, ranked.
std::vector<combination> brute_force(std::span<const part> parts, const rational& target, int most_parts,
                                     long& tried) {
  const ranking rank(target);
  // One slot for each arrangement and count: single, two in series, two in
  // parallel, then the four of three.
  std::array<std::optional<combination>, 7> best;
  const auto offer = [&](std::size_t slot, arrangement how, std::initializer_list<part> chosen) {
    const combination c = combination_of(how, std::span<const part>(chosen.begin(), chosen.size()));
    ++tried;
    if (!best[slot] || rank(c, *best[slot])) best[slot] = c;
  };
  const std::size_t n = parts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const part a = parts[i];
    offer(0, arrangement::single, {a});
    if (most_parts < 2) continue;
    for (std::size_t j = 0; j <= i; ++j) {
      const part b = parts[j];
      offer(1, arrangement::series, {a, b});
      offer(2, arrangement::parallel, {a, b});
      if (most_parts < 3) continue;
      for (std::size_t k = 0; k <= j; ++k) {
        offer(3, arrangement::series, {a, b, parts[k]});
        offer(4, arrangement::parallel, {a, b, parts[k]});
      }
      for (std::size_t k = 0; k < n; ++k) {
        offer(5, arrangement::series_parallel, {a, b, parts[k]});
        offer(6, arrangement::parallel_series, {a, b, parts[k]});
      }
    }
  }
  std::vector<combination> ranked;
  for (const auto& c : best)
    if (c) ranked.push_back(*c);
  std::sort(ranked.begin(), ranked.end(), rank);
  return ranked;
}

std::string described(const combination& c) {
  static constexpr const char* names[] = {"single", "series", "parallel", "series-parallel",
                                          "parallel-series"};
  std::string text = names[static_cast<int>(c.how)];
  for (int i = 0; i < c.count; ++i) text += " " + std::to_string(c.parts[static_cast<std::size_t>(i)]);
  return text;
}

// The targets: every E12 value from 100 Ω to 8.2 kΩ, or the values halfway
// between each and the next with values that no part comes near.
std::vector<decimal> targets(bool standard) {
  std::vector<decimal> values = values_between(series_of(series_id::e12), decimal(1, 2), decimal(82, 2));
  if (standard) return values;
  std::vector<decimal> between;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const decimal next = i + 1 < values.size() ? values[i + 1] : decimal(1, 4);
    between.push_back(product(*sum(values[i], next), decimal(5, -1)).value());
  }
  for (const char* v : {"1m", "0.3", "4.99999k", "12345.6789", "33.3333333", "29.9M", "999T"})
    between.push_back(read_value(v)->ohms);
  return between;
}

struct drawer_case {
  const char* name;
  series_id series;
  value_span span;
  int most_parts;
  bool standard_targets;
};

class AgainstBruteForce : public ::testing::TestWithParam<drawer_case> {};

TEST_P(AgainstBruteForce, FindsTheBestOfEveryArrangement) {
  const drawer_case& d = GetParam();
  drawer_contents parts(series_of(d.series), d.span);
  const std::size_t n = parts.parts().size();
  long tried = 0;
  int compared = 0;
  const std::vector<decimal> values = targets(d.standard_targets);
  for (const decimal& value : values) {
    SCOPED_TRACE(plain_text(value));
    const rational target = rational_of(value, part_unit_exponent);
    const std::vector<combination> expected = brute_force(parts.parts(), target, d.most_parts, tried);
    const std::vector<combination> found = best_combinations(parts, target, d.most_parts);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(described(found[i]), described(expected[i])) << "rank " << i + 1;
      EXPECT_EQ(found[i].value, expected[i].value);
      ++compared;
    }
  }
  // Every multiset of parts was tried, for each arrangement.
  const long pairs = static_cast<long>(n * (n + 1) / 2);
  const long per_target =
      static_cast<long>(n) + (d.most_parts >= 2 ? 2 * pairs : 0) +
      (d.most_parts >= 3 ? 2 * static_cast<long>(n * (n + 1) * (n + 2) / 6) + 2 * pairs * static_cast<long>(n)
                         : 0);
  EXPECT_EQ(tried, per_target * static_cast<long>(values.size()));
  const std::size_t arrangements = d.most_parts == 3 ? 7 : d.most_parts == 2 ? 3 : 1;
  EXPECT_EQ(compared, static_cast<int>(arrangements * values.size()));
}

// The whole drawer in two halves of the targets, so that they run side by side.
INSTANTIATE_TEST_SUITE_P(
    Drawers, AgainstBruteForce,
    ::testing::Values(
        drawer_case{"E12_1_to_10M_at_E12_values", series_id::e12, {decimal(1, 0), decimal(1, 7)}, 3, true},
        drawer_case{
            "E12_1_to_10M_between_and_beyond", series_id::e12, {decimal(1, 0), decimal(1, 7)}, 3, false},
        drawer_case{"E12_10_to_100k_at_E12_values", series_id::e12, {decimal(1, 1), decimal(1, 5)}, 3, true},
        drawer_case{
            "E12_10_to_100k_between_and_beyond", series_id::e12, {decimal(1, 1), decimal(1, 5)}, 3, false},
        drawer_case{"E6_two_parts", series_id::e6, {decimal(1, 0), decimal(1, 7)}, 2, false},
        drawer_case{"E24_one_part", series_id::e24, {decimal(1, 0), decimal(1, 7)}, 1, false}),
    [](const ::testing::TestParamInfo<drawer_case>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace codes
