#pragma once
// The best ways to make a value from standard parts: for each arrangement of
// one, two or three parts of a drawer, the best choice, with each part's
// bands, the value it gives, its deviation and its worst-case range.

#include <vector>

#include "codes/colour_code.h"
#include "codes/combination_search.h"
#include "codes/decimal.h"
#include "codes/drawer.h"
#include "codes/outcome.h"

namespace codes {

// A part with its bands at the series' usual tolerance (series.h).
struct made_part {
  decimal ohms;
  band_list bands;
};

struct combine_choice {
  arrangement how = arrangement::single;
  std::vector<made_part> parts;  // in the order listed (combination_search.h)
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
};

// The best choice of each arrangement of at most `most_parts` (1 to 3) parts
// of the drawer for `value`, ranked best first (ranking, combination_search.h).
// Refused: zero or a negative value, and one the value reader would not take
// (value_limits.h).
outcome<combine_answer> combine(drawer& parts, const decimal& value, int most_parts);

}  // namespace codes
