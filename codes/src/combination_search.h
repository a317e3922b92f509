#pragma once
// The search for the best ways to make a value from at most three parts of a
// drawer: one part, two in series or in parallel, and the four arrangements
// of three. Exact throughout: every value is a rational, every comparison is
// made by cross-multiplying.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "codes/combine.h"
#include "drawer_contents.h"
#include "rational.h"

namespace codes {

struct combination {
  arrangement how = arrangement::single;
  int count = 1;
  // The first `count`, in the order listed: in series and in parallel the
  // largest first; series_parallel and parallel_series the pair (the larger
  // first), then the third part.
  std::array<part, 3> parts{};
  rational value;  // in hundredths of an ohm

  std::uint64_t sum() const { return std::uint64_t{parts[0]} + parts[1] + parts[2]; }
};

// The combination of `parts` (1 to 3, in any order) joined as `how`, listed
// in order, with its value. One part is single; series and parallel take two
// or three, the other two arrangements three (the first two the pair).
combination combination_of(arrangement how, std::span<const part> parts);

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
  // that every distance fits 128 bits.
  explicit ranking(const rational& target) : target_(target) {}

  // |c.value − target|.
  rational distance(const combination& c) const;
  // Whether a comes before b.
  bool operator()(const combination& a, const combination& b) const;

 private:
  rational target_;
};

// For each arrangement and each count of parts up to `most_parts` (1 to 3),
// the best combination of the drawer's parts for `target` (as for ranking),
// all of them ranked best first: for three parts, seven in all.
std::vector<combination> best_combinations(drawer_contents& parts, const rational& target, int most_parts);

}  // namespace codes
