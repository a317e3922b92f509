#pragma once
// The search for a divider's best pairs of parts, exact throughout: every
// ratio is a rational, every comparison is made by cross-multiplying.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "codes/tolerance.h"
#include "drawer_contents.h"
#include "rational.h"

namespace codes {

struct divider_pair {
  part r1 = 0;  // in hundredths of an ohm
  part r2 = 0;
  std::uint32_t r1_index = 0;  // among the drawer's parts
  std::uint32_t r2_index = 0;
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

// A divider's worst case: the least ratio, R1 at its highest and R2 at its
// lowest, and the most, the other way; members below 2^48.
struct ratio_span {
  rational low;
  rational high;
};
ratio_span worst_case(part r1, const tolerance& t1, part r2, const tolerance& t2);

// The parts a divider chooses from: ascending, each with its tolerance and
// how many of it the stock holds (limits empty: any number).
struct divider_parts {
  std::span<const part> parts;
  std::span<const tolerance> tolerances;
  std::span<const std::uint8_t> limits;
};

// The best pairs of `parts` whose totals lie from `total_min` to `total_max`
// (rationals of hundredths, as rational_of() gives them for values the value
// reader takes), at most `count` of them and each giving a ratio of its own:
// of the pairs that give one ratio only the first in the ranking stands for
// it. With `within` (members below 2^120), only pairs whose worst case lies
// within it. Best first.
std::vector<divider_pair> best_dividers(const divider_parts& parts, const rational& wanted,
                                        const rational& total_min, const rational& total_max,
                                        std::size_t count,
                                        const std::optional<ratio_span>& within = std::nullopt);

}  // namespace codes
