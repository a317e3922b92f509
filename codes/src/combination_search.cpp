#include "combination_search.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace codes {

// Why the search misses nothing.
//
// Hold every part of a combination but one, x. In every arrangement the value
// then rises strictly with x: a + x, ax / (a + x), and the same with a pair's
// value t in place of a, for a, t > 0. Over an ascending sequence of
// candidates for x the distance to the target therefore falls and then
// rises, so the nearest candidates are the last one at or below the target
// and the first one at or above it (bracket()): every other candidate on one
// side is farther than the one of these on its side. Two candidates at equal
// distance lie on opposite sides, so they are these two, and both are
// ranked.
//
// One part: x runs over the drawer. Two parts: for each part b, x runs over
// the parts a ≥ b, so every pair is met. Three parts: for each part c, x runs
// over the values that a pair gives (pair_tables, one entry for each value),
// with c joined to the pair as the arrangement says; every triple is a pair
// and a third part in this way. A table entry stands for all the pairs that
// give its value, and it is the one of them that ranks first with any c:
//  - three in series and series_parallel look up sums. Pairs with one sum
//    give triples of one value and one sum of parts; of them, the triple
//    whose pair has the smallest larger part comes first in the order
//    listed, whatever c is (the largest part of a + b + c listed by size is
//    the larger of a and c).
//  - three in parallel and parallel_series look up parallel values. Pairs
//    with one value give triples of one value; the pair with the smaller sum
//    gives the smaller sum of parts, and a parallel value ab / (a + b) with
//    a sum a + b fixes the pair.
// So the best triple with c as the part joined to a pair is one of two table
// entries, and the best triple is the best of those over every c. The tests
// hold this against trying every triple (combination_search_test.cpp).

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

struct brackets {
  std::size_t below = none;  // the last value at or below the target
  std::size_t above = none;  // the first value at or above it
};

// The brackets of `target` in the strictly ascending values value_at(first)
// to value_at(last − 1), by binary search.
template <class ValueAt>
brackets bracket(std::size_t first, std::size_t last, const ValueAt& value_at, const rational& target) {
  std::size_t lo = first, hi = last;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (value_at(mid) < target)
      lo = mid + 1;
    else
      hi = mid;
  }
  brackets b;
  if (lo < last) b.above = lo;
  if (lo < last && value_at(lo) == target)
    b.below = lo;
  else if (lo > first)
    b.below = lo - 1;
  return b;
}

// The best combination offered so far.
class best_of {
 public:
  explicit best_of(const ranking& rank) : rank_(rank) {}
  void offer(const combination& c) {
    if (!best_ || rank_(c, *best_)) best_ = c;
  }
  const std::optional<combination>& best() const { return best_; }

 private:
  const ranking& rank_;
  std::optional<combination> best_;
};

uwide u(std::uint64_t n) { return n; }

}  // namespace

combination combination_of(arrangement how, std::span<const part> parts) {
  combination c;
  c.how = how;
  c.count = static_cast<int>(parts.size());
  std::copy(parts.begin(), parts.end(), c.parts.begin());
  const auto first = c.parts.begin();
  if (how == arrangement::series || how == arrangement::parallel)
    std::sort(first, first + c.count, std::greater<>());
  else if (c.count == 3)
    std::sort(first, first + 2, std::greater<>());
  const uwide a = c.parts[0], b = c.parts[1], x = c.parts[2];
  // Parts of at most 10^9: the largest numerator, abc, is below 2^90.
  switch (how) {
    case arrangement::single: c.value = {a, 1}; break;
    case arrangement::series: c.value = {a + b + x, 1}; break;
    case arrangement::parallel:
      c.value = c.count == 2 ? rational{a * b, a + b} : rational{a * b * x, a * b + b * x + x * a};
      break;
    case arrangement::series_parallel: c.value = {(a + b) * x, a + b + x}; break;
    case arrangement::parallel_series: c.value = {a * b + (a + b) * x, a + b}; break;
  }
  return c;
}

rational ranking::distance(const combination& c) const {
  // |n/d − v/w| = |n·w − v·d| / (d·w): n below 2^90 and w below 2^34, v below
  // 2^57 and d below 2^62.
  const signed_gap g = gap_of(c.value.num * target_.den, target_.num * c.value.den);
  return {g.magnitude, c.value.den * target_.den};
}

bool ranking::operator()(const combination& a, const combination& b) const {
  const auto nearer = distance(a) <=> distance(b);
  if (nearer != std::strong_ordering::equal) return nearer == std::strong_ordering::less;
  if (a.count != b.count) return a.count < b.count;
  if (a.sum() != b.sum()) return a.sum() < b.sum();
  for (int i = 0; i < a.count; ++i)
    if (a.parts[static_cast<std::size_t>(i)] != b.parts[static_cast<std::size_t>(i)])
      return a.parts[static_cast<std::size_t>(i)] < b.parts[static_cast<std::size_t>(i)];
  return a.how < b.how;
}

std::vector<combination> best_combinations(drawer_contents& contents, const rational& target,
                                           int most_parts) {
  const ranking rank(target);
  const std::span<const part> parts = contents.parts();
  const std::size_t n = parts.size();
  std::vector<combination> found;
  if (n == 0) return found;
  // The candidates at both brackets, made into combinations by `make`.
  const auto offer_both = [](best_of& keeper, const brackets& b, const auto& make) {
    if (b.below != none) keeper.offer(make(b.below));
    if (b.above != none && b.above != b.below) keeper.offer(make(b.above));
  };

  best_of single(rank);
  const auto alone = [&](std::size_t i) { return rational{parts[i], 1}; };
  const auto make_single = [&](std::size_t i) {
    return combination_of(arrangement::single, std::array{parts[i]});
  };
  offer_both(single, bracket(0, n, alone, target), make_single);
  found.push_back(*single.best());

  if (most_parts >= 2) {
    best_of in_series(rank), in_parallel(rank);
    for (std::size_t j = 0; j < n; ++j) {
      const part b = parts[j];
      const auto plus_b = [&](std::size_t i) { return rational{u(parts[i]) + b, 1}; };
      const auto parallel_to_b = [&](std::size_t i) { return rational{u(parts[i]) * b, u(parts[i]) + b}; };
      const auto with_b = [&](arrangement how) {
        return [&, how](std::size_t i) { return combination_of(how, std::array{parts[i], b}); };
      };
      offer_both(in_series, bracket(j, n, plus_b, target), with_b(arrangement::series));
      offer_both(in_parallel, bracket(j, n, parallel_to_b, target), with_b(arrangement::parallel));
    }
    found.push_back(*in_series.best());
    found.push_back(*in_parallel.best());
  }

  if (most_parts >= 3) {
    const pair_tables& pairs = contents.pairs();
    const auto& sums = pairs.in_series;
    const auto& parallels = pairs.in_parallel;
    best_of three_in_series(rank), three_in_parallel(rank), series_parallel(rank), parallel_series(rank);
    for (const part c : parts) {
      // t + c and tc / (t + c) for a sum t; with p = P/S a parallel value,
      // pc / (p + c) = Pc / (P + Sc) and p + c = (P + Sc) / S.
      const auto sum_plus_c = [&](std::size_t i) { return rational{u(sums[i].sum) + c, 1}; };
      const auto sum_parallel_to_c = [&](std::size_t i) {
        return rational{u(sums[i].sum) * c, u(sums[i].sum) + c};
      };
      const auto parallel_to_c = [&](std::size_t i) {
        const rational p = contents.value_of(parallels[i]);
        return rational{p.num * c, p.num + p.den * c};
      };
      const auto parallel_plus_c = [&](std::size_t i) {
        const rational p = contents.value_of(parallels[i]);
        return rational{p.num + p.den * c, p.den};
      };
      const auto with_sum = [&](arrangement how) {
        return [&, how](std::size_t i) {
          return combination_of(how, std::array{parts[sums[i].larger], parts[sums[i].smaller], c});
        };
      };
      const auto with_parallel = [&](arrangement how) {
        return [&, how](std::size_t i) {
          return combination_of(how, std::array{parts[parallels[i].larger], parts[parallels[i].smaller], c});
        };
      };
      offer_both(three_in_series, bracket(0, sums.size(), sum_plus_c, target), with_sum(arrangement::series));
      offer_both(series_parallel, bracket(0, sums.size(), sum_parallel_to_c, target),
                 with_sum(arrangement::series_parallel));
      offer_both(three_in_parallel, bracket(0, parallels.size(), parallel_to_c, target),
                 with_parallel(arrangement::parallel));
      offer_both(parallel_series, bracket(0, parallels.size(), parallel_plus_c, target),
                 with_parallel(arrangement::parallel_series));
    }
    found.push_back(*three_in_series.best());
    found.push_back(*three_in_parallel.best());
    found.push_back(*series_parallel.best());
    found.push_back(*parallel_series.best());
  }

  std::sort(found.begin(), found.end(), rank);
  return found;
}

}  // namespace codes
