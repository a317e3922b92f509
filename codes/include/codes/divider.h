#pragma once
// The best pairs of parts for a voltage divider: R1 on top, R2 at the
// bottom, giving the ratio R2 / (R1 + R2) of output to input, their total
// R1 + R2 kept within a span so that the divider neither wastes current nor
// is swamped by its load; and the worst case their tolerances allow.

#include <cstddef>
#include <optional>
#include <vector>

#include "codes/colour_code.h"
#include "codes/decimal.h"
#include "codes/drawer.h"
#include "codes/fraction.h"
#include "codes/outcome.h"
#include "codes/quantity_reader.h"
#include "codes/series.h"
#include "codes/tolerance.h"
#include "codes/value_span.h"

namespace codes {

// How many ratios divider() offers.
inline constexpr std::size_t divider_results = 5;

struct divider_request {
  fraction ratio;  // vout / vin, between 0 and 1 (quantity_reader.h)
  value_span total{decimal(1, 3), decimal(1, 6)};
  std::optional<decimal> vin;
  // Keep only the pairs whose whole worst-case span stays within the margin
  // (a margin in volts needs vin).
  std::optional<divider_margin> within;
};

struct divider_choice {
  decimal r1_ohms;
  decimal r2_ohms;
  tolerance r1_tol;
  tolerance r2_tol;
  band_list r1_bands;  // at the part's tolerance
  band_list r2_bands;
  // R2 / (R1 + R2), (that − wanted) / wanted × 100, and vin times the ratio;
  // the worst case, R1 at its highest and R2 at its lowest (min) and the
  // other way (max), as a ratio and with vin as a voltage; each rounded to
  // six significant digits where it does not end.
  quotient_result ratio;
  quotient_result deviation_percent;
  decimal total_ohms;
  std::optional<quotient_result> vout;
  quotient_result min_ratio;
  quotient_result max_ratio;
  std::optional<quotient_result> min_vout;
  std::optional<quotient_result> max_vout;
};

// The span a worst case must stay within, as a ratio and with vin as a
// voltage.
struct divider_goal {
  quotient_result min_ratio;
  quotient_result max_ratio;
  std::optional<quotient_result> min_vout;
  std::optional<quotient_result> max_vout;
};

struct divider_answer {
  quotient_result ratio;             // the ratio wanted
  const e_series* series = nullptr;  // none for parts from a stock
  std::optional<tolerance> tol;      // the tolerance of every part, when they share one
  std::size_t values = 0;            // how many values the parts come from
  value_span total;
  std::optional<decimal> vin;
  std::optional<divider_goal> within;
  std::vector<divider_choice> results;  // best first
};

// The best pairs of the drawer's values for the ratio, up to divider_results
// of them, each giving a ratio of its own. Best first: the smaller
// |ratio − wanted|; of equal ones, the larger total, which draws less
// current; then the smaller R2. Of the pairs that give one ratio only the
// first in that order stands for it. A stock that holds one of a value never
// gives it as both R1 and R2. With `within`, only the pairs whose worst case
// lies wholly within the wanted ratio (or output) ± the margin count.
// Refused: a ratio not between 0 and 1, one whose members as whole numbers
// (brought to the smaller of their exponents) reach 2^90 (the readers give
// none), a margin in volts without vin or one too fine to work with
// (not_a_goal_span), a span of totals (whose ends the value reader takes)
// that no two parts add up to, and, with `within`, no pair within it
// (no_divider_within, with the nearest pair and its span).
outcome<divider_answer> divider(const drawer& parts, const divider_request& request);

}  // namespace codes
