#pragma once
// The best pairs of parts for a voltage divider: R1 on top, R2 at the
// bottom, giving the ratio R2 / (R1 + R2) of output to input, their total
// R1 + R2 kept within a span so that the divider neither wastes current nor
// is swamped by its load.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "codes/colour_code.h"
#include "codes/drawer.h"
#include "codes/outcome.h"
#include "codes/rational.h"
#include "codes/series.h"
#include "codes/value_span.h"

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

// How many ratios divider() offers.
inline constexpr std::size_t divider_results = 5;

// The best pairs of `parts` (ascending, in hundredths of an ohm) whose
// totals lie from `total_min` to `total_max` (rationals of hundredths, as
// rational_of() gives them for values the value reader takes), at most
// `count` of them and each giving a ratio of its own: of the pairs that give
// one ratio only the first in the ranking stands for it. Best first.
std::vector<divider_pair> best_dividers(std::span<const part> parts, const rational& wanted,
                                        const rational& total_min, const rational& total_max,
                                        std::size_t count);

struct divider_request {
  rational ratio;  // vout / vin, between 0 and 1 (quantity_reader.h)
  value_span total{decimal(1, 3), decimal(1, 6)};
  std::optional<decimal> vin;
};

struct divider_choice {
  decimal r1_ohms;
  decimal r2_ohms;
  band_list r1_bands;  // at the series' usual tolerance
  band_list r2_bands;
  // R2 / (R1 + R2), (that − wanted) / wanted × 100, and vin times the ratio,
  // each rounded to six significant digits where it does not end.
  quotient_result ratio;
  quotient_result deviation_percent;
  decimal total_ohms;
  std::optional<quotient_result> vout;
};

struct divider_answer {
  quotient_result ratio;  // the ratio wanted
  const e_series* series = nullptr;
  value_span total;
  std::optional<decimal> vin;
  std::vector<divider_choice> results;  // best first
};

// The best pairs of the series' values from 1 Ω to 10 MΩ for the ratio, up to
// divider_results of them. Refused: a ratio not between 0 and 1 or with a
// denominator of 2^90 or more (the readers give none), and a span of totals
// (whose ends the value reader takes) that no two parts add up to.
outcome<divider_answer> divider(const e_series& series, const divider_request& request);

}  // namespace codes
