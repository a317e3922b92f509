#pragma once
// The search for the best ways to make a value from at most four parts of a
// drawer: for every network of combine.h, the best choice of parts. Exact
// throughout: every value is a rational, every comparison is made by
// cross-multiplying.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "codes/combine.h"
#include "drawer_contents.h"
#include "rational.h"

namespace codes {

struct combination {
  arrangement how = arrangement::single;
  int count = 1;
  // The first `count`, in the order of the network's formula (combine.h).
  std::array<part, 4> parts{};
  rational value;  // in hundredths of an ohm

  std::uint64_t sum() const { return std::uint64_t{parts[0]} + parts[1] + parts[2] + parts[3]; }
};

// The combination of `parts` (1 to 4) joined as `how`, with its value and its
// parts listed as combine_choice lists them. The parts come in the order of
// the formula, in any order within what it joins alike: for
// series_pairs_parallel the two parts of one pair, then those of the other.
combination combination_of(arrangement how, std::span<const part> parts);

// The index of a network in `networks` (combine.h).
std::size_t network_index(arrangement how, int count);

// The order of ways to make a target value, best first: the smaller
// |value − target|; of equal ones, fewer parts; then the smaller sum of the
// parts; then the parts compared one by one in the order listed, the smaller
// first (so that 2.2 k + 1.8 k + 1 k comes before 2.7 k + 2.2 k + 100); then
// the arrangement in the order of the enum. A total order: no two
// combinations tie.
class ranking {
 public:
  // `target` in hundredths of an ohm, as rational_of() gives a value the
  // value reader takes (numerator below 2^57, denominator below 2^34), so
  // that every comparison of the values of four parts (numerators below
  // 2^120, denominators below 2^92) fits 256 bits.
  explicit ranking(const rational& target) : target_(target) {}

  const rational& target() const { return target_; }
  // Whether a value lies nearer the target than another (less), as near
  // (equal), or farther (greater).
  std::strong_ordering nearness(const rational& a, const rational& b) const;
  // Whether a comes before b.
  bool operator()(const combination& a, const combination& b) const;

 private:
  rational target_;
};

// What the value of a pair of parts must reach for a network built on it to
// reach the target: every pair does, none does, or the pair values from
// `at_least` up. Carried through a network's outer joins from the outside
// in, it turns "the network reaches the target" into "the pair reaches this".
// Two joins from the target keep its members below 2^95 and 2^64.
struct threshold {
  enum class kind : std::uint8_t { value, every_pair, no_pair };
  kind what = kind::value;
  rational at_least;
  // The least whole sum that reaches it: 0 for every pair, the largest
  // number for none.
  std::uint64_t least_sum = 0;
};

// The target itself as a threshold.
threshold threshold_of(const rational& target);

// The threshold of a pair in series with c (pair + c ≥ z), and in parallel
// with c (pair ∥ c ≥ z), for a threshold z on the whole.
threshold through_series(const threshold& z, part c);
threshold through_parallel(const threshold& z, part c);

// Whether a sum of parts, or a parallel value p / s (p below 2^64), reaches
// a threshold.
inline bool sum_reaches(std::uint64_t sum, const threshold& z) { return sum >= z.least_sum; }
inline bool parallel_reaches(std::uint64_t p, std::uint64_t s, const threshold& z) {
  if (z.what != threshold::kind::value) return z.what == threshold::kind::every_pair;
  // p·d ≥ n·s, d below 2^64: one product of 64 bits by 64, one of 95 by 33.
  return uwide{p} * static_cast<std::uint64_t>(z.at_least.den) >= z.at_least.num * s;
}

// The best combination of each network offered so far.
class network_bests {
 public:
  explicit network_bests(const ranking& rank) : rank_(rank) {}

  const ranking& rank() const { return rank_; }
  void offer(const combination& c);
  // Whether a combination of the network with this value could be the best
  // of it: as near as the best so far, or nearer. Saves making one that is not.
  bool worth_offering(std::size_t network, const rational& value) const;
  // The best of every network that had one, best first.
  std::vector<combination> ranked() const;

 private:
  const ranking& rank_;
  std::array<std::optional<combination>, networks.size()> best_{};
};

// The parts a search chooses from, ascending, and how many of each it may
// use (limits empty: any number).
struct search_parts {
  std::span<const part> parts;
  std::span<const std::uint8_t> limits;

  bool limited() const { return !limits.empty(); }
  // Whether the stock holds the parts at these indices, each as often as it
  // appears among them.
  bool can_make(std::initializer_list<std::size_t> indices) const;
};

// The searches (pair_walk.cpp, table_search.cpp), each offering the best of
// its networks for the target: two parts; three by walking the parts for
// each third part; three and four by looking pairs up in the tables.
void walk_two(const search_parts& parts, network_bests& bests);
void walk_three(const search_parts& parts, network_bests& bests);
void tabled_three(const search_parts& parts, const pair_tables& pairs, network_bests& bests);
void tabled_four(const search_parts& parts, const pair_tables& pairs, network_bests& bests);

// The drawers whose pairs are tabled: at most this many values, so that the
// tables and their sorting stay within a few hundred megabytes.
inline constexpr std::size_t largest_tabled_drawer = 2500;

// For each network of up to `most_parts` (1 to 4) parts, the best
// combination of the drawer's parts for `target` (as for ranking), all of
// them ranked best first: for three parts, seven in all, for four
// seventeen, less those the stock's counts rule out. Four parts need a
// drawer of at most largest_tabled_drawer values.
std::vector<combination> best_combinations(drawer_contents& parts, const rational& target, int most_parts);

}  // namespace codes
