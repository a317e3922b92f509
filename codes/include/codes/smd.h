#pragma once
// The markings printed on surface-mount resistors, which carry no bands:
//
// - 3-digit (E24-style parts): two digits and the power of ten that
//   multiplies them, 472 = 47 × 10² = 4.7 kΩ, 100 = 10 Ω, 106 = 10 MΩ;
//   below 10 Ω an R is the decimal point: 4R7 = 4.7 Ω, R47 = 0.47 Ω.
// - 4-digit (E96- and E192-style parts): three digits and the power of ten,
//   4701 = 4.7 kΩ, 1000 = 100 Ω; below 100 Ω with R as the point: 47R0 =
//   47 Ω, 4R70 = 4.7 Ω, R470 = 0.47 Ω, R010 = 10 mΩ.
// - EIA-96 (±1 % parts): two digits 01 to 96 that number the values of E96
//   (01 is 100, 96 is 976) and a letter for the power of ten: 01C = 10 kΩ,
//   68X = 49.9 Ω.
// - Zero-ohm jumpers: 0, 00, 000, 0000.
//
// Letters are read in any case. What makers print otherwise (a bar under a
// 3-digit marking for ±1 %, other letters for the power of ten) is not read.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "codes/decimal.h"
#include "codes/outcome.h"
#include "codes/series.h"
#include "codes/tolerance.h"

namespace codes {

enum class smd_system : std::uint8_t { three_digit, four_digit, eia_96, jumper };

// What a marking says.
struct smd_reading {
  std::string marking;  // as read, its letters in upper case
  smd_system system = smd_system::three_digit;
  decimal ohms;
  std::optional<tolerance> tol;  // ±1 % for EIA-96, none for the other systems
  series_set series;             // the series that hold the value
};

// Every reading of a marking, at most two: two digits and R (47R) are 47 Ω
// with R as the point, first, and EIA-96 number 47 times 0.01, 3.01 Ω.
struct smd_readings {
  std::array<smd_reading, 2> all;
  std::size_t count = 0;
};

// Reads a marking, blanks allowed at either end. Refused (not_a_marking),
// naming the part at fault: a marking of digits alone that starts with 0
// (but a jumper), an EIA-96 number outside 01 to 96, a letter after two
// digits that is no EIA-96 multiplier, an R marking that shows 0 Ω, and a
// word of no system.
outcome<smd_readings> read_marking(std::string_view word);

// The markings that show a value exactly, each empty where its system cannot:
// 3-digit for at most two significant digits in whole hundredths of an ohm
// up to 99 GΩ (R01 to 999, R as the point below 10 Ω), 4-digit for at most
// three in whole milliohms up to 999 GΩ (R001 to 9999, R below 100 Ω),
// EIA-96 for a value of E96 from 0.1 Ω to 97.6 MΩ, written with the first
// letter of a pair (Y, not R; X, not S; B, not H). Zero is the jumper 000
// and 0000. Each reads back as the value.
struct smd_markings {
  decimal ohms;
  std::optional<std::string> three_digit;
  std::optional<std::string> four_digit;
  std::optional<std::string> eia_96;
};
outcome<smd_markings> markings_of(const decimal& value);

// A word asked about as a marking: its readings when it is one, or when it
// can be nothing else (three or four digits, with or without an R, and two
// digits and a letter that no value has: its refusal as a marking); otherwise
// the markings of the value it reads as (value_reader.h). 472 and 100 are
// markings, 47k and 4.7k values.
outcome<std::variant<smd_readings, smd_markings>> read_smd(std::string_view word);

// Whether a word can only be a marking: it reads as one, or is refused as one
// for its EIA-96 number, and is no value (01C, 68X, 99A; not 472 or 47R).
bool only_a_marking(std::string_view word);

}  // namespace codes
