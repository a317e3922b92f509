#pragma once
// An exact fraction of two decimals, as a divider's ratio is asked for:
// 3.3 V out of 12 V is 3.3 / 12 itself, never 0.275 rounded or a binary
// approximation of 5 / 12.

#include "codes/decimal.h"

namespace codes {

// numerator / denominator, as given: not reduced, so that its members say
// nothing about its value beyond it.
struct fraction {
  decimal numerator;
  decimal denominator{1, 0};
};

}  // namespace codes
