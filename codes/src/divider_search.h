#pragma once
// The search for a divider's best pairs of parts, exact throughout: every
// ratio is a rational, every comparison is made by cross-multiplying.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "drawer_contents.h"
#include "rational.h"

namespace codes {

struct divider_pair {
  part r1 = 0;  // in hundredths of an ohm
  part r2 = 0;
  rational ratio() const { return {r2, uwide{r1} + r2}; }
  std::uint64_t total() const { return std::uint64_t{r1} + r2; }
};

// The order of pairs for a wanted ratio, best first: the smaller
// |ratio − wanted|; of equal ones, the larger total, which draws less
// current; then the smaller R2. A total order: no two pairs tie.
class divider_ranking {
 public:
  // `wanted` between 0 and 1, numerator and denominator below 2^90.
  explicit divider_ranking(const rational& wanted) : wanted_(wanted) {}

  // |pair's ratio − wanted|.
  rational distance(const divider_pair& p) const;
  // Whether a comes before b.
  bool operator()(const divider_pair& a, const divider_pair& b) const;

 private:
  rational wanted_;
};

// The best pairs of `parts` (ascending, in hundredths of an ohm) whose
// totals lie from `total_min` to `total_max` (rationals of hundredths, as
// rational_of() gives them for values the value reader takes), at most
// `count` of them and each giving a ratio of its own: of the pairs that give
// one ratio only the first in the ranking stands for it. Best first.
std::vector<divider_pair> best_dividers(std::span<const part> parts, const rational& wanted,
                                        const rational& total_min, const rational& total_max,
                                        std::size_t count);

}  // namespace codes
