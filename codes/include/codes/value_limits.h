#pragma once
// The values the readers take: zero, or from 1 mΩ up to (not including)
// 1000 TΩ, with at most ten significant digits. The colour code itself spans
// 10 mΩ (two digits and pink) to 999 GΩ (three nines and white); the limits
// leave room around it for the letter-and-digit code and the series, and keep
// every exact result the codes compute from a value within a decimal.

#include "codes/decimal.h"

namespace codes {

inline constexpr decimal smallest_value{1, -3};
inline constexpr decimal value_bound{1, 15};  // the first value too large
inline constexpr int most_value_digits = 10;

}  // namespace codes
