#pragma once
// The best pairs of parts for a voltage divider: R1 on top, R2 at the
// bottom, giving the ratio R2 / (R1 + R2) of output to input, their total
// R1 + R2 kept within a span so that the divider neither wastes current nor
// is swamped by its load.

#include <cstddef>
#include <optional>
#include <vector>

#include "codes/colour_code.h"
#include "codes/decimal.h"
#include "codes/fraction.h"
#include "codes/outcome.h"
#include "codes/series.h"
#include "codes/value_span.h"

namespace codes {

// How many ratios divider() offers.
inline constexpr std::size_t divider_results = 5;

struct divider_request {
  fraction ratio;  // vout / vin, between 0 and 1 (quantity_reader.h)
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
// divider_results of them, each giving a ratio of its own. Best first: the
// smaller |ratio − wanted|; of equal ones, the larger total, which draws less
// current; then the smaller R2. Of the pairs that give one ratio only the
// first in that order stands for it. Refused: a ratio not between 0 and 1,
// one whose members as whole numbers (brought to the smaller of their
// exponents) reach 2^90 (the readers give none), and a span of totals (whose
// ends the value reader takes) that no two parts add up to.
outcome<divider_answer> divider(const e_series& series, const divider_request& request);

}  // namespace codes
