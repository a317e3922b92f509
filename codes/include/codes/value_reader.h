#pragma once
// Reading a resistance as people write it.

#include <optional>
#include <string_view>

#include "codes/decimal.h"
#include "codes/outcome.h"
#include "codes/tolerance.h"

namespace codes {

struct value_read {
  decimal ohms;
  std::optional<tolerance> tol;  // the tolerance letter of a letter-and-digit code
};

// Reads a value in one of these forms, spaces allowed at either end:
//
//   value  = number [" "…] [prefix] [" "…] [unit]         4700, 4.7, .47, 4.7k, 470m, 4.7 kΩ
//          | [digits] letter [digits] [tol] [" "…] [unit]  4K7, 4k7, 4R7, R47, 1M0, 4L7, 47K, 4K7J
//   number = digits ["." [digits]] | "." digits
//   prefix = "m" (milli) | "k" | "K" | "M" (mega) | "G" | "T"
//   letter = the decimal point of the letter-and-digit code and the power of
//            ten it stands for: "L" (milli), "R", "K", "M", "G", "T" in either
//            case, but for "m", which is milli as in the SI
//   tol    = a tolerance letter (tolerance.h), in either case
//   unit   = "Ω" | "Ω" (the ohm sign) | "ohm" | "ohms", in any case
//
// The letter-and-digit code needs a digit on at least one side of its letter;
// the letter after it is the tolerance: 47K is 47 kΩ, 47L 47 mΩ, 47RL 47 Ω
// ±0.01 %. Refused: anything else (naming the part not understood), a
// negative value, more than ten significant digits, and a value outside the
// limits of value_limits.h.
outcome<value_read> read_value(std::string_view word);

}  // namespace codes
