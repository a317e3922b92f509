#pragma once
// The limits of what is read and what is answered, in one place.
//
// Values: zero, or from 1 mΩ up to and including 1000 TΩ, with up to 40
// significant digits (a decimal's), read and compared exactly. The colour code
// itself spans 10 mΩ (two digits and pink) to 999 GΩ (three nines and white);
// the limits leave room around it for the letter-and-digit code, the SMD
// markings and the series. Both ends are powers of ten, which every series
// holds: the nearest value of a series to anything read, and its neighbours,
// are values the readers take back.

#include "codes/decimal.h"

namespace codes {

inline constexpr decimal smallest_value{1, -3};
inline constexpr decimal largest_value{1, 15};
inline constexpr int most_value_digits = decimal_digits;

// The decades a series lists: from 1 mΩ up to the one that starts at
// 100 TΩ, whose values all lie within the values read.
inline constexpr decimal last_decade{1, 14};

// What combine makes and the ends of a span of parts or totals: at most ten
// significant digits, which keeps the exact arithmetic of their searches
// within 128 bits.
inline constexpr int most_made_digits = 10;

// A divider's ratio and voltages: at most ten significant digits.
inline constexpr int most_ratio_digits = 10;
inline constexpr int most_voltage_digits = 10;

}  // namespace codes
