#include "combination_search.h"

#include <algorithm>
#include <functional>

#include "wide256.h"

namespace codes {

// Why the searches miss nothing.
//
// In every network the value rises strictly with each part when the others
// are held. Hold all but a pair of parts, whose value (a sum or a parallel
// value) is x: the network's value rises strictly with x, so it reaches the
// target exactly when x reaches a threshold that the outer joins give
// (threshold, through_series(), through_parallel()). Over an ascending
// sequence of candidates for x the distance to the target therefore falls
// and then rises, so the nearest candidates are the last one below the
// threshold and the first one at or above it: every other candidate on one
// side is farther than the one of these on its side. Two candidates at equal
// distance lie on opposite sides, so they are these two, and both are
// ranked. Where the stock limits how many of a part a network may use, the
// nearest candidate on each side that the stock can make takes its place.
//
// One part: x runs over the drawer. Two parts: the pairs, walked
// (pair_walk.cpp). Three: for each third part c and each way of joining it,
// x runs over the pairs, walked again or looked up in the tables of pair
// values (table_search.cpp): every triple is a pair and a third part. Four:
// three in series, in parallel or in the four networks of a triple with one
// more (series_parallel, parallel_series, series_parallel_series,
// parallel_series_parallel) are a pair and two more parts, c and d, each
// looked up for every c and d; the networks of two pairs (and four in series
// or in parallel as two pairs) walk one table against the other, the second
// pair's threshold falling as the first pair's value rises.
//
// A table entry stands for all the pairs that give its value, and it is the
// one of them that ranks first in any network, whatever the other parts:
//  - sums: the pairs of one sum give one value and one sum of parts in any
//    network; of them the pair with the smallest larger part lists first.
//    Where the network sorts the pair among other parts (three or four in
//    series) the largest part listed is the larger of the pair's larger part
//    and the others, so the smaller larger part is never listed later; and
//    of the two pairs of four in series listed by size, the first pair holds
//    the two largest parts, so the lexicographic first of all is made of the
//    first of each pair's value.
//  - parallel values: the pairs of one value give one value; the pair with
//    the smaller sum gives the smaller sum of parts, and a parallel value
//    ab / (a + b) with a sum a + b fixes the pair.
// With limits, a table keeps the first three pairs of each value that the
// stock can make, since the other parts of a network rule out at most two
// of them. The tests hold all of this against trying every combination
// (combination_search_test.cpp).

namespace {

uwide u(std::uint64_t n) { return n; }

// Sorts parts[first, last) largest first.
void sort_down(std::array<part, 4>& parts, std::size_t first, std::size_t last) {
  std::sort(parts.begin() + static_cast<std::ptrdiff_t>(first),
            parts.begin() + static_cast<std::ptrdiff_t>(last), std::greater<>());
}

// Two pairs joined alike, each listed larger first: the pair of the larger
// value first, of equal values the one with the larger part.
void order_pairs(std::array<part, 4>& p, bool in_series) {
  sort_down(p, 0, 2);
  sort_down(p, 2, 4);
  std::strong_ordering first_to_second = std::strong_ordering::equal;
  if (in_series) {
    first_to_second = u(p[0]) + p[1] <=> u(p[2]) + p[3];
  } else {
    // ab / (a + b) against cd / (c + d): products of 60 and 31 bits.
    first_to_second = u(p[0]) * p[1] * (u(p[2]) + p[3]) <=> u(p[2]) * p[3] * (u(p[0]) + p[1]);
  }
  if (first_to_second == std::strong_ordering::equal) first_to_second = p[0] <=> p[2];
  if (first_to_second == std::strong_ordering::less) {
    std::swap(p[0], p[2]);
    std::swap(p[1], p[3]);
  }
}

}  // namespace

combination combination_of(arrangement how, std::span<const part> parts) {
  combination c;
  c.how = how;
  c.count = static_cast<int>(parts.size());
  std::copy(parts.begin(), parts.end(), c.parts.begin());
  auto& p = c.parts;
  const std::size_t n = parts.size();
  switch (how) {
    case arrangement::single: break;
    case arrangement::series:
    case arrangement::parallel: sort_down(p, 0, n); break;
    case arrangement::series_parallel:
    case arrangement::parallel_series: sort_down(p, 0, n - 1); break;
    case arrangement::series_pairs_parallel: order_pairs(p, true); break;
    case arrangement::parallel_pairs_series: order_pairs(p, false); break;
    case arrangement::series_parallel_series:
    case arrangement::parallel_series_parallel: sort_down(p, 0, 2); break;
    case arrangement::series_pair_parallel:
    case arrangement::parallel_pair_series:
      sort_down(p, 0, 2);
      sort_down(p, 2, 4);
      break;
  }
  // Parts of at most 10^9: the largest numerator, abcd of four in
  // parallel, is below 2^120, the largest denominator below 2^92.
  const uwide a = p[0], b = p[1], x = p[2], d = p[3];
  const uwide ab = a * b, sum_ab = a + b;
  switch (how) {
    case arrangement::single: c.value = {a, 1}; break;
    case arrangement::series: c.value = {a + b + x + d, 1}; break;
    case arrangement::parallel:
      if (n == 2) {
        c.value = {ab, sum_ab};
      } else {
        // (a ∥ b ∥ x) = abx / (ab + x(a + b)), and with d in parallel too.
        const uwide num3 = ab * x, den3 = ab + x * sum_ab;
        c.value = n == 3 ? rational{num3, den3} : rational{num3 * d, num3 + d * den3};
      }
      break;
    case arrangement::series_parallel:
      if (n == 3) {
        c.value = {sum_ab * x, sum_ab + x};
      } else {
        const uwide s = sum_ab + x;
        c.value = {s * d, s + d};
      }
      break;
    case arrangement::parallel_series:
      if (n == 3) {
        c.value = {ab + sum_ab * x, sum_ab};
      } else {
        const uwide num3 = ab * x, den3 = ab + x * sum_ab;
        c.value = {num3 + d * den3, den3};
      }
      break;
    case arrangement::series_pairs_parallel: {
      const uwide sum_xd = x + d;
      c.value = {sum_ab * sum_xd, sum_ab + sum_xd};
      break;
    }
    case arrangement::parallel_pairs_series: {
      const uwide sum_xd = x + d;
      c.value = {ab * sum_xd + x * d * sum_ab, sum_ab * sum_xd};
      break;
    }
    case arrangement::series_parallel_series:
      // ((a + b) ∥ x) + d
      c.value = {sum_ab * x + d * (sum_ab + x), sum_ab + x};
      break;
    case arrangement::parallel_series_parallel: {
      // ((a ∥ b) + x) ∥ d, with (a ∥ b) + x = (ab + x(a + b)) / (a + b)
      const uwide num = ab + x * sum_ab;
      c.value = {num * d, num + d * sum_ab};
      break;
    }
    case arrangement::series_pair_parallel:
      // (a + b) ∥ x ∥ d
      c.value = {sum_ab * x * d, sum_ab * x + sum_ab * d + x * d};
      break;
    case arrangement::parallel_pair_series: c.value = {ab + (x + d) * sum_ab, sum_ab}; break;
  }
  return c;
}

std::size_t network_index(arrangement how, int count) {
  for (std::size_t i = 0; i < networks.size(); ++i)
    if (networks[i].how == how && networks[i].count == count) return i;
  return 0;
}

namespace {

std::strong_ordering reversed(std::strong_ordering o) {
  return o == std::strong_ordering::less      ? std::strong_ordering::greater
         : o == std::strong_ordering::greater ? std::strong_ordering::less
                                              : o;
}

}  // namespace

std::strong_ordering ranking::nearness(const rational& a, const rational& b) const {
  using std::strong_ordering;
  const strong_ordering side_a = a <=> target_;
  const strong_ordering side_b = b <=> target_;
  if (side_a == strong_ordering::equal)
    return side_b == strong_ordering::equal ? side_a : strong_ordering::less;
  if (side_b == strong_ordering::equal) return strong_ordering::greater;
  if (side_a == side_b) {
    // On one side the one nearer the target is nearer: the larger below it,
    // the smaller above.
    const strong_ordering a_to_b = a <=> b;
    return side_a == strong_ordering::less ? reversed(a_to_b) : a_to_b;
  }
  // On either side: t − low against high − t is 2t against low + high,
  // 2·v·dl·dh against w·(nl·dh + nh·dl), within 2^248.
  const bool a_below = side_a == strong_ordering::less;
  const rational& low = a_below ? a : b;
  const rational& high = a_below ? b : a;
  const u256 twice_target =
      multiply(multiply(low.den, high.den), static_cast<std::uint64_t>(target_.num * 2));
  const u256 ends = multiply(add(multiply(low.num, high.den), multiply(high.num, low.den)),
                             static_cast<std::uint64_t>(target_.den));
  // The low one is nearer when 2t < low + high.
  const strong_ordering low_to_high = twice_target <=> ends;
  return a_below ? low_to_high : reversed(low_to_high);
}

bool ranking::operator()(const combination& a, const combination& b) const {
  const auto nearer = nearness(a.value, b.value);
  if (nearer != std::strong_ordering::equal) return nearer == std::strong_ordering::less;
  if (a.count != b.count) return a.count < b.count;
  if (a.sum() != b.sum()) return a.sum() < b.sum();
  for (std::size_t i = 0; i < static_cast<std::size_t>(a.count); ++i)
    if (a.parts[i] != b.parts[i]) return a.parts[i] < b.parts[i];
  return a.how < b.how;
}

namespace {

constexpr std::uint64_t no_sum = ~std::uint64_t{0};

threshold value_threshold(const rational& at_least) {
  // ⌈n / d⌉, or beyond every sum of parts when it passes 2^63.
  const uwide ceiling = (at_least.num + at_least.den - 1) / at_least.den;
  return {threshold::kind::value, at_least,
          (ceiling >> 63) != 0 ? no_sum : static_cast<std::uint64_t>(ceiling)};
}

constexpr threshold every_pair{threshold::kind::every_pair, {}, 0};
constexpr threshold no_pair{threshold::kind::no_pair, {}, no_sum};

}  // namespace

threshold threshold_of(const rational& target) { return value_threshold(target); }

threshold through_series(const threshold& z, part c) {
  if (z.what != threshold::kind::value) return z;
  // pair + c ≥ n/d ⟺ pair ≥ (n − c·d) / d; every pair when n ≤ c·d.
  const uwide cd = u(c) * z.at_least.den;
  if (z.at_least.num <= cd) return every_pair;
  return value_threshold({z.at_least.num - cd, z.at_least.den});
}

threshold through_parallel(const threshold& z, part c) {
  if (z.what != threshold::kind::value) return z;
  // pair·c / (pair + c) ≥ n/d ⟺ pair·(c·d − n) ≥ n·c; no pair when c·d ≤ n.
  const uwide cd = u(c) * z.at_least.den;
  if (cd <= z.at_least.num) return no_pair;
  return value_threshold({z.at_least.num * c, cd - z.at_least.num});
}

void network_bests::offer(const combination& c) {
  std::optional<combination>& best = best_[network_index(c.how, c.count)];
  if (!best || rank_(c, *best)) best = c;
}

bool network_bests::worth_offering(std::size_t network, const rational& value) const {
  const std::optional<combination>& best = best_[network];
  return !best || rank_.nearness(value, best->value) != std::strong_ordering::greater;
}

std::vector<combination> network_bests::ranked() const {
  std::vector<combination> found;
  for (const auto& best : best_)
    if (best) found.push_back(*best);
  std::sort(found.begin(), found.end(), rank_);
  return found;
}

bool search_parts::can_make(std::initializer_list<std::size_t> indices) const {
  if (limits.empty()) return true;
  for (const std::size_t i : indices) {
    const auto uses = std::count(indices.begin(), indices.end(), i);
    if (uses > limits[i]) return false;
  }
  return true;
}

namespace {

// One part: the parts on either side of the target.
void single_part(const search_parts& parts, network_bests& bests) {
  const std::span<const part> p = parts.parts;
  const rational& target = bests.rank().target();
  const auto above = std::partition_point(p.begin(), p.end(), [&](part x) {
    return rational{x, 1} < target;
  });
  if (above != p.end()) bests.offer(combination_of(arrangement::single, std::array{*above}));
  if (above != p.begin()) bests.offer(combination_of(arrangement::single, std::array{*(above - 1)}));
}

}  // namespace

std::vector<combination> best_combinations(drawer_contents& contents, const rational& target,
                                           int most_parts) {
  const ranking rank(target);
  network_bests bests(rank);
  const search_parts parts{contents.parts(), contents.limits()};
  if (parts.parts.empty()) return {};
  single_part(parts, bests);
  if (most_parts >= 2) walk_two(parts, bests);
  if (most_parts >= 3) {
    // The first few searches of a drawer walk it; the tables pay for
    // themselves only over more searches than that, or for four parts.
    constexpr int walked_searches = 3;
    const bool tabled = parts.parts.size() <= largest_tabled_drawer &&
                        (most_parts >= 4 || contents.has_pairs() || contents.searches >= walked_searches);
    ++contents.searches;
    if (tabled)
      tabled_three(parts, contents.pairs(), bests);
    else
      walk_three(parts, bests);
    if (most_parts >= 4 && tabled) tabled_four(parts, contents.pairs(), bests);
  }
  return bests.ranked();
}

}  // namespace codes
