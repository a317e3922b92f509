#pragma once
// The best ways to make a value from standard parts: for each arrangement of
// one, two or three parts of a drawer, the best choice, with each part's
// bands, the value it gives, its deviation and its worst-case range.

#include <cstdint>
#include <vector>

#include "codes/colour_code.h"
#include "codes/decimal.h"
#include "codes/drawer.h"
#include "codes/outcome.h"
#include "codes/series.h"
#include "codes/value_span.h"

namespace codes {

// How the parts are joined. series_parallel: two in series, that pair in
// parallel with the third; parallel_series: two in parallel, that pair in
// series with the third.
enum class arrangement : std::uint8_t { single, series, parallel, series_parallel, parallel_series };

// A part with its bands at the series' usual tolerance (series.h).
struct made_part {
  decimal ohms;
  band_list bands;
};

struct combine_choice {
  arrangement how = arrangement::single;
  // In series and in parallel the largest first; series_parallel and
  // parallel_series the pair (the larger first), then the third part.
  std::vector<made_part> parts;
  // The value the parts give, (that − value) / value × 100, and the value
  // with every part at the lowest and at the highest its tolerance allows;
  // each rounded to six significant digits where it does not end.
  quotient_result result_ohms;
  quotient_result deviation_percent;
  quotient_result min_ohms;
  quotient_result max_ohms;
};

struct combine_answer {
  decimal value;
  const e_series* series = nullptr;
  value_span parts_span;  // where the parts come from
  int most_parts = 3;
  std::vector<combine_choice> results;  // best first
  // What the parts can give: from the smallest part's value over most_parts
  // (that many in parallel) to the largest's times most_parts (in series),
  // the first rounded to six significant digits where it does not end; and
  // whether the value lies within it, compared exactly. Outside it the
  // results are the closest the parts come.
  quotient_result min_reachable_ohms;
  quotient_result max_reachable_ohms;
  bool reachable = true;
};

// The best choice of each arrangement and count of parts, up to `most_parts`
// (1 to 3) parts of the drawer, for `value`: for three parts, seven choices.
// One order picks the best of each and ranks them, best first: the smaller
// |result − value|, compared exactly; of equal ones, fewer parts; then the
// smaller sum of the parts; then the parts compared one by one in the order
// listed, the smaller first (so that 2.2 k + 1.8 k + 1 k comes before
// 2.7 k + 2.2 k + 100); then the arrangement in the order of the enum.
// Refused: zero or a negative value, one the value reader would not take, and
// one of more significant digits than combine makes (value_limits.h).
outcome<combine_answer> combine(drawer& parts, const decimal& value, int most_parts);

}  // namespace codes
