// The searches against trying every combination one by one: for every
// network of up to four parts, the best of each must be the same
// combination, listed in the same order, whether the parts are walked or
// looked up in the tables, for every E12 value of the drawer, targets on a
// grid between and beyond them, and a random stock with counts.

#include "combination_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>

#include "codes/value_reader.h"
#include "network_value.h"

namespace codes {
namespace {

rational in_series(const rational& a, const rational& b) {
  return {a.num * b.den + b.num * a.den, a.den * b.den};
}
rational in_parallel(const rational& a, const rational& b) {
  return {a.num * b.num, a.num * b.den + b.num * a.den};
}

// Every combination of up to four parts of a drawer, each once: for every
// network, every tuple of parts that is already listed as combination_of()
// lists it, so that no combination is met twice; each valued from its
// formula, which must agree with combination_of()'s own value. Tuples the
// stock cannot make (counts) are left out.
struct every_combination {
  std::vector<combination> all;

  every_combination(std::span<const part> parts, std::span<const std::uint8_t> limits, int most_parts) {
    const std::size_t n = parts.size();
    for (const network& net : networks) {
      if (net.count > most_parts) continue;
      const auto count = static_cast<std::size_t>(net.count);
      std::array<std::size_t, 4> at{};
      for (;;) {
        std::array<part, 4> chosen{};
        for (std::size_t i = 0; i < count; ++i) chosen[i] = parts[at[i]];
        const combination c = combination_of(net.how, std::span<const part>(chosen.data(), count));
        bool stocked = true;
        for (std::size_t i = 0; i < count && !limits.empty(); ++i)
          stocked = stocked && std::count(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(count),
                                          at[i]) <= limits[at[i]];
        if (c.parts == chosen && stocked) {
          std::array<rational, 4> values{};
          for (std::size_t i = 0; i < count; ++i) values[i] = {chosen[i], 1};
          const rational v = network_value<rational>(
              net.formula, std::span<const rational>(values.data(), count), in_series, in_parallel);
          EXPECT_EQ(v, c.value) << net.formula;
          all.push_back(c);
        }
        // The next tuple, the last index fastest.
        std::size_t i = count;
        while (i > 0 && ++at[i - 1] == n) at[--i] = 0;
        if (i == 0) break;
      }
    }
  }

  // The best of every network for the target, ranked.
  std::vector<combination> best_for(const rational& target) const {
    const ranking rank(target);
    std::array<std::optional<combination>, networks.size()> best;
    for (const combination& c : all) {
      auto& b = best[network_index(c.how, c.count)];
      if (!b || rank(c, *b)) b = c;
    }
    std::vector<combination> ranked;
    for (const auto& b : best)
      if (b) ranked.push_back(*b);
    std::sort(ranked.begin(), ranked.end(), rank);
    return ranked;
  }
};

// How many combinations of up to `most_parts` of n parts there are, each
// network's counted by what it joins alike: multisets of all four in series
// or in parallel, of three with one more, pairs of pairs, a pair with two
// more in order, a pair and a second pair.
long combinations_of(long n, int most_parts) {
  const long pairs = n * (n + 1) / 2;
  const long triples = n * (n + 1) * (n + 2) / 6;
  const long quadruples = triples * (n + 3) / 4;
  long all = n;
  if (most_parts >= 2) all += 2 * pairs;
  if (most_parts >= 3) all += 2 * triples + 2 * pairs * n;
  if (most_parts >= 4)
    all += 2 * quadruples + 2 * triples * n + 2 * (pairs * (pairs + 1) / 2) + 2 * pairs * n * n +
           2 * pairs * pairs;
  return all;
}

std::string described(const combination& c) {
  std::string text(network_formula(c.how, c.count));
  for (int i = 0; i < c.count; ++i) text += " " + std::to_string(c.parts[static_cast<std::size_t>(i)]);
  return text;
}

// Every value of the drawer, and a grid of values from a tenth of its
// smallest to ten times its largest: twelve to a decade, none of them
// round, and a few far beyond.
std::vector<rational> targets(std::span<const part> parts) {
  std::vector<rational> all;
  for (const part p : parts) all.push_back({p, 1});
  constexpr std::array<std::uint64_t, 12> steps = {1000, 1213, 1467, 1777, 2154, 2611,
                                                   3162, 3833, 4641, 5623, 6813, 8254};
  for (std::uint64_t decade = parts.front() / 10; decade <= std::uint64_t{parts.back()} * 10; decade *= 10)
    for (const std::uint64_t s : steps) all.push_back({uwide{decade} * s + 7, 1000});
  for (const char* v : {"1m", "0.3", "12345.6789", "33.3333333", "999T"})
    all.push_back(rational_of(read_value(v)->ohms, part_unit_exponent));
  return all;
}

// The searches of best_combinations() for a drawer's contents: the first
// searches walk the parts, the later ones use the tables.
std::vector<combination> searched(drawer_contents& contents, const rational& target, int most_parts,
                                  bool tabled) {
  contents.searches = tabled ? 1000 : 0;
  return best_combinations(contents, target, most_parts);
}

void expect_same(const std::vector<combination>& found, const std::vector<combination>& expected) {
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(described(found[i]), described(expected[i])) << "rank " << i + 1;
    EXPECT_EQ(found[i].value, expected[i].value) << "rank " << i + 1;
  }
}

struct drawer_case {
  const char* name;
  series_id series;
  value_span span;
  int most_parts;
};

class AgainstEveryCombination : public ::testing::TestWithParam<drawer_case> {};

TEST_P(AgainstEveryCombination, FindsTheBestOfEveryNetwork) {
  const drawer_case& d = GetParam();
  drawer_contents contents(series_of(d.series), d.span, series_of(d.series).usual_tolerance);
  const every_combination every(contents.parts(), {}, d.most_parts);
  // Every combination met, each once.
  EXPECT_EQ(static_cast<long>(every.all.size()),
            combinations_of(static_cast<long>(contents.parts().size()), d.most_parts));
  for (const rational& target : targets(contents.parts())) {
    SCOPED_TRACE(plain_text(decimal_of(target, 10).value));
    const auto expected = every.best_for(target);
    expect_same(searched(contents, target, d.most_parts, false), expected);
    if (d.most_parts == 3) expect_same(searched(contents, target, d.most_parts, true), expected);
  }
}

// E12 over two decades with four parts, the whole of E12 with three, E6
// pairs and E24 alone.
INSTANTIATE_TEST_SUITE_P(
    Drawers, AgainstEveryCombination,
    ::testing::Values(
        drawer_case{"E12_100_to_10k_four_parts", series_id::e12, {decimal(1, 2), decimal(1, 4)}, 4},
        drawer_case{"E12_1_to_10M_three_parts", series_id::e12, {decimal(1, 0), decimal(1, 7)}, 3},
        drawer_case{"E6_1_to_10M_two_parts", series_id::e6, {decimal(1, 0), decimal(1, 7)}, 2},
        drawer_case{"E24_1_to_10M_one_part", series_id::e24, {decimal(1, 0), decimal(1, 7)}, 1}),
    [](const ::testing::TestParamInfo<drawer_case>& row) { return std::string(row.param.name); });

// A stock of 40 values drawn at random, 30 of E24 from 10 Ω to 10 kΩ (whose
// sums and parallel values often coincide, so that ties and the pairs that
// stand for one value come into play) and 10 of three random digits; some
// held once, twice or three times and the rest as often as needed.
stock random_stock(unsigned seed) {
  std::mt19937 random(seed);
  const std::vector<decimal> e24 = values_between(series_of(series_id::e24), decimal(1, 1), decimal(1, 4));
  std::uniform_int_distribution<std::size_t> pick(0, e24.size() - 1);
  std::uniform_int_distribution<int> digits(100, 999), decade(1, 3), held(0, 4);
  stock s;
  while (s.entries.size() < 40) {
    const decimal ohms =
        s.entries.size() < 30 ? e24[pick(random)] : decimal(digits(random), decade(random) - 1);
    if (std::any_of(s.entries.begin(), s.entries.end(), [&](const stock_entry& e) { return e.ohms == ohms; }))
      continue;
    const int count = held(random);
    s.entries.push_back(
        {ohms, five_percent, count == 0 || count == 4 ? std::nullopt : std::optional<int>(count)});
  }
  std::sort(s.entries.begin(), s.entries.end(),
            [](const stock_entry& a, const stock_entry& b) { return a.ohms < b.ohms; });
  return s;
}

class StockAgainstEveryCombination : public ::testing::TestWithParam<unsigned> {};

TEST_P(StockAgainstEveryCombination, FindsTheBestTheStockCanMake) {
  const stock s = random_stock(GetParam());
  drawer_contents contents(s, {smallest_part, largest_part});
  ASSERT_EQ(contents.parts().size(), 40u);
  ASSERT_FALSE(contents.limits().empty());
  const every_combination every(contents.parts(), contents.limits(), 4);
  std::vector<rational> wanted = targets(contents.parts());
  // Every fourth of the drawer's own values and every sixth of the rest.
  std::vector<rational> some;
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (i % (i < contents.parts().size() ? 4 : 6) == 0) some.push_back(wanted[i]);
  for (const rational& target : some) {
    SCOPED_TRACE(plain_text(decimal_of(target, 10).value));
    const auto expected = every.best_for(target);
    expect_same(searched(contents, target, 4, true), expected);
  }
  // Three parts both ways: walked and from the tables.
  const every_combination up_to_three(contents.parts(), contents.limits(), 3);
  for (std::size_t i = 0; i < some.size(); i += 3) {
    const auto expected = up_to_three.best_for(some[i]);
    expect_same(searched(contents, some[i], 3, false), expected);
    expect_same(searched(contents, some[i], 3, true), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StockAgainstEveryCombination, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace codes
