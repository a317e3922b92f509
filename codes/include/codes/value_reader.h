#pragma once
// Reading a resistance as people and programs write it.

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

// Reads a value in one of these forms, blanks allowed at either end and
// before a scale or a unit:
//
//   value    = ["-"] (number [scale] | code [unit])
//   number   = mantissa [("e" | "E") ["+" | "-"] digits]     4700, 4.7, .47, 1e3, 4.7E-1
//   mantissa = digits ["." [digits]] | "." digits
//   scale    = prefix [unit] | unit | "R"                    4.7k, 4.7 kΩ, 4.7 kOhm, 1.5 megohm, 470R
//   prefix   = "m" | "milli" (milli), "k" | "kilo", "M" | "meg" | "mega" (mega),
//              "G" | "giga", "T" | "tera"; all but "m" and "M" in any case
//   unit     = "Ω" | "Ω" (the ohm sign) | "ω" | "ohm" | "ohms", in any case,
//              and "hm" or "hms" after "kilo" (kilohm)
//   code     = [digits] letter [digits] [tol]                4K7, 4k7, 4R7, R47, 1M0, 4L7, 47K, 4K7J
//   letter   = the decimal point of the letter-and-digit code and the power of
//              ten it stands for: "L" (milli), "R", "K", "M", "G", "T" in either
//              case, but for "m", which is milli as in the SI
//   tol      = a tolerance letter (tolerance.h), in either case
//
// The letter-and-digit code needs a digit on at least one side of its letter;
// the letter after it is the tolerance: 47K is 47 kΩ, 47L 47 mΩ, 47RL 47 Ω
// ±0.01 %. Numbers are exact: 1.04880884817015154 is that number, never the
// nearest double. Refused: anything else (naming the part not understood), a
// negative value, and a value beyond the limits of value_limits.h (more than
// 40 significant digits, below 1 mΩ, above 1000 TΩ). Time and memory are
// linear in the length of the word, whatever it holds.
outcome<value_read> read_value(std::string_view word);

// Whether a word is a scale alone (k, kΩ, kOhm, megohm, ohm, Ω, R), as a
// value's scale may be written apart from its number ("4.7 kOhm").
bool is_scale_word(std::string_view word);

}  // namespace codes
