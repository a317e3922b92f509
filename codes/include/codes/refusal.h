#pragma once
// Why a question about a resistor code has no answer: one type for each kind
// of refusal, holding what a message needs to say what was wrong and what
// would be right. The library never words a message; the program does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "codes/colour.h"
#include "codes/decimal.h"

namespace codes {

// The text was no value at all; `part` is the piece not understood (the
// whole text when nothing was).
struct not_a_value {
  std::string word;
  std::string part;
};

struct negative_value {
  std::string word;
};

// More significant digits than a value may have where it was given
// (value_limits.h): any value read, a value to make from parts, an end of a
// span of parts or totals.
enum class digits_limit : std::uint8_t { value, made, span_end };
struct too_precise_value {
  std::string word;
  int digits = 0;
  digits_limit limit = digits_limit::value;
};

// A value to make from parts that is zero (a negative one is refused as
// negative_value by the reader).
struct not_positive {
  std::string word;
};

// A range that is not MIN-MAX, or whose ends are the wrong way round.
struct not_a_range {
  std::string word;
};
struct range_reversed {
  std::string word;
  decimal min;
  decimal max;
};

// No value of the series (or of the stock, `series` empty) lies in the span
// asked for within the 1 Ω to 10 MΩ that parts come from; `outside` when the
// span misses that stretch.
struct no_parts_in_span {
  std::string_view series;
  decimal min;
  decimal max;
  bool outside = false;
};

// A divider's ratio that is no number, not between 0 and 1, with more than
// ten significant digits, or below the smallest read.
enum class ratio_fault : std::uint8_t { unreadable, outside, too_precise, too_small };
struct not_a_ratio {
  std::string word;
  ratio_fault fault = ratio_fault::unreadable;
  int digits = 0;
};

// A voltage that is not understood (`part` names what was not), zero or
// negative, with more than ten significant digits, or outside the voltages read.
enum class voltage_fault : std::uint8_t { unreadable, not_positive, too_precise, too_small, too_large };
struct not_a_voltage {
  std::string word;
  std::string part;
  voltage_fault fault = voltage_fault::unreadable;
  int digits = 0;
};

// A divider's output voltage at or above its input.
struct output_not_below_input {
  decimal vin;
  decimal vout;
};

// No two parts of the series add up to a total in the span.
struct no_divider_in_total {
  std::string_view series;
  decimal min;
  decimal max;
};

// A value below the smallest or above the largest read (value_limits.h).
struct value_out_of_range {
  std::string word;
  decimal value;
  bool too_small = false;
};

// A word of no colour: the nearest colour name, or the names of the colours
// it begins when it begins more than one (gre: green and grey).
struct not_a_colour {
  std::string word;
  std::optional<std::string_view> suggestion;
  std::vector<std::string_view> names_begun;
};

// A tolerance of no class; the classes on either side of it, when it was a
// percentage (in hundredths of a percent).
struct not_a_tolerance {
  std::string word;
  std::optional<int> below_hundredths;
  std::optional<int> above_hundredths;
};

// A temperature coefficient no band shows; those on either side, in ppm/K.
struct not_a_tcr {
  std::string word;
  std::optional<int> below;
  std::optional<int> above;
};

struct not_a_series {
  std::string word;
  std::optional<std::string_view> suggestion;  // the nearest series name
};

// A decade is given by its first value, a power of ten; `suggestion` is the
// first value of the decade that holds the value given. `past_last` when the
// power of ten is past the last decade listed (value_limits.h).
struct not_a_decade {
  std::string word;
  decimal suggestion;
  bool past_last = false;
};

// Zero ohms is the single black band; it has no band count but one, and no
// tolerance or temperature coefficient.
struct zero_is_one_band {
  bool band_count_given = false;
  bool tolerance_given = false;
  bool tcr_given = false;
};

// The value has more significant digits than the band count shows;
// `fitting_band_count` is a band count that shows it, if one does.
struct too_many_digits_for_bands {
  decimal value;
  int band_count = 0;
  std::optional<int> fitting_band_count;
};

// The value is below the smallest or above the largest the band count shows
// (`limit`); `fitting_band_count` is a band count that shows it, if one does.
struct beyond_bands {
  decimal value;
  int band_count = 0;
  bool too_small = false;
  decimal limit;
  std::optional<int> fitting_band_count;
};

// Three bands show only ±20 %, and ±20 % has no tolerance colour: the
// tolerance and the band count do not go together.
struct tolerance_beyond_bands {
  int hundredths = 0;
  int band_count = 0;
  int fitting_band_count = 0;
};

// A temperature coefficient with a band count other than six.
struct tcr_needs_six_bands {
  int band_count = 0;
};

// Six bands without a temperature coefficient.
struct six_bands_need_tcr {};

// A number of bands no resistor has: 2, or more than 6.
struct no_such_band_count {
  int count = 0;
};

// A single band that is not black.
struct single_band_not_black {
  colour band = colour::black;
};

// The band at `position` (from 1, of `count`) cannot play `role`: gold as a
// digit, black as the first digit, white as the tolerance.
struct misplaced_band {
  int position = 0;
  int count = 0;
  colour band = colour::black;
  band_role role = band_role::digit;
  bool first_digit = false;
};

struct nearest_of_zero {};

// A value of a stock that is no part the searches take: below 1 Ω, above
// 10 MΩ, or not a whole number of hundredths of an ohm.
enum class part_fault : std::uint8_t { too_small, too_large, too_fine };
struct not_a_part {
  decimal value;
  part_fault fault = part_fault::too_small;
};

// A count of parts that is no whole number from 1 to largest_stock_count.
struct not_a_count {
  std::string word;
};

// An entry of a stock with two tolerances that differ (in hundredths of a
// percent): its value's letter and the one after it.
struct two_tolerances {
  std::string word;
  int first_hundredths = 0;
  int second_hundredths = 0;
};

// A stock that lists no part.
struct empty_stock {};

// A line of a stock that could not be read: its number (from 1), the entry
// at fault as written, and why (below, as it holds a refusal itself).
struct stock_line_refusal;
struct not_a_stock_line {
  int line = 0;
  std::string entry;
  std::shared_ptr<const stock_line_refusal> why;
};

// Four parts from a drawer of more values than the tables of pairs are
// made for.
struct too_many_for_four {
  std::size_t values = 0;
  std::size_t most = 0;
};

// A margin for a divider's worst case that is no percentage above 0 and
// below 100 with at most four significant digits (unreadable), one in volts
// without an input voltage to hold it against (needs_vin), or one that the
// wanted ratio makes too fine to work with exactly (too_fine).
enum class margin_fault : std::uint8_t { unreadable, needs_vin, too_fine };
struct not_a_goal_span {
  std::string word;
  margin_fault fault = margin_fault::unreadable;
};

// No pair of the divider's parts keeps its whole worst-case span within the
// goal's (`low` to `high`, as a ratio or, with `volts`, an output voltage);
// the nearest pair by ratio and its span instead.
struct no_divider_within {
  decimal low;
  decimal high;
  bool volts = false;
  decimal r1_ohms;
  decimal r2_ohms;
  decimal nearest_low;
  decimal nearest_high;
};

// A word that is no SMD marking (smd.h) and the part of it at fault: a
// marking of digits alone starting with 0, an EIA-96 number outside 01 to
// 96, a letter after two digits that is no EIA-96 multiplier, an R marking
// of zero ohms, or no system's marking at all (`part` the whole word).
enum class marking_fault : std::uint8_t {
  no_system,
  leading_zero,
  number_outside,
  no_multiplier,
  shows_zero
};
struct not_a_marking {
  std::string word;
  marking_fault fault = marking_fault::no_system;
  std::string part;
};

using refusal =
    std::variant<not_a_value, negative_value, too_precise_value, value_out_of_range, not_a_colour,
                 not_a_tolerance, not_a_tcr, not_a_series, not_a_decade, zero_is_one_band,
                 too_many_digits_for_bands, beyond_bands, tolerance_beyond_bands, tcr_needs_six_bands,
                 six_bands_need_tcr, no_such_band_count, single_band_not_black, misplaced_band,
                 nearest_of_zero, not_positive, not_a_range, range_reversed, no_parts_in_span, not_a_ratio,
                 not_a_voltage, output_not_below_input, no_divider_in_total, not_a_marking, not_a_part,
                 not_a_count, two_tolerances, empty_stock, not_a_stock_line, too_many_for_four,
                 not_a_goal_span, no_divider_within>;

// Why a line of a stock was refused.
struct stock_line_refusal {
  refusal why;
};

}  // namespace codes
