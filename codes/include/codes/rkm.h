#pragma once
// The letter-and-digit code (RKM) of IEC 60062: the letter of the value's
// unit in place of its decimal point, and the tolerance letter after it.

#include <optional>
#include <string>

#include "codes/decimal.h"
#include "codes/tolerance.h"

namespace codes {

// The code of a value that is zero or positive, with at least two significant
// digits written: 4K7J for 4.7 kΩ ±5 %, R47 for 0.47 Ω, 4R7, 1K0, 10K, 100R,
// 1M0, 47L for 47 mΩ, 4L7 for 4.7 mΩ. Zero is 0R (0RJ with a tolerance,
// which only a zero read with one has). The code reads back
// (value_reader.h) as the same value and tolerance.
std::string rkm_code(const decimal& value, std::optional<tolerance> tol);

}  // namespace codes
