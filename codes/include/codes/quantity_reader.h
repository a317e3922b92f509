#pragma once
// Reading what combine and divider take besides a value: a range of values
// (MIN-MAX), a divider's ratio, and a voltage.

#include <optional>
#include <string_view>

#include "codes/decimal.h"
#include "codes/fraction.h"
#include "codes/outcome.h"
#include "codes/value_span.h"

namespace codes {

// Two values as the value reader takes them, zero allowed, joined by "-":
// 1k-100k, 4K7-10M, 0-1k, 1e3-1e5. Refused: no "-" between two values, a
// value refused by the reader or of more significant digits than the end of a
// span has (value_limits.h), and a MIN above MAX.
outcome<value_span> read_span(std::string_view word);

// The smallest ratio read: a divider of parts from 1 Ω to 10 MΩ comes no
// nearer to 0 than 10^-7.
inline constexpr decimal smallest_ratio{1, -12};

// A ratio strictly between 0 and 1 as a plain number (0.275, .5), with at
// most ten significant digits (value_limits.h) and not below smallest_ratio: the number over 1.
outcome<fraction> read_ratio(std::string_view word);

// The voltages read: from 1 µV up to (not including) 1 MV, with at most ten
// significant digits.
inline constexpr decimal smallest_voltage{1, -6};
inline constexpr decimal voltage_bound{1, 6};

// Reads a voltage, spaces allowed at either end:
//
//   voltage = number [" "…] [prefix] [" "…] [unit]   12, 3.3, 3.3V, 500 mV, 1.2 kV
//           | digits ("V" | "v") digits             3V3, 1V8 (the letter as the point)
//   prefix  = "m" (milli) | "u" | "µ" | "μ" (micro) | "k"
//   unit    = "V" | "volt" | "volts", in any case
//
// Refused: anything else (naming the part not understood), zero or a
// negative voltage, more than ten significant digits, and a voltage outside
// the limits above.
outcome<decimal> read_voltage(std::string_view word);

// How far a divider's worst case may stray from the wanted output, either
// way: a share of it (percent), or so many volts.
struct divider_margin {
  std::optional<decimal> percent;
  std::optional<decimal> volts;
};

// Reads a margin: a percentage with an optional "±" (or "+-", "+/-") before
// it and an optional "%" after it, as read_tolerance() reads them (1%, ±0.5 %,
// 2), above 0 and below 100 with at most four significant digits and no
// finer than 0.00001 %; or, ending in V, a voltage as read_voltage() takes
// it (50mV, 0.1 V). Refused: anything else (not_a_goal_span, or the
// voltage's refusal).
outcome<divider_margin> read_margin(std::string_view word);

// The ratio vout / vin of a divider, exactly: both voltages as read_voltage()
// gives them, vout below vin (refused otherwise). As whole numbers at the
// smaller of their exponents its members stay below 10^21, well within what
// divider() takes.
outcome<fraction> ratio_of_voltages(const decimal& vin, const decimal& vout);

}  // namespace codes
