#pragma once
// The tolerance classes of IEC 60062 and their code letters, and how a
// tolerance is read from what people write: 5, 5%, ±5 %, 0.25 or J.

#include <array>
#include <optional>
#include <string_view>

#include "codes/decimal.h"
#include "codes/outcome.h"

namespace codes {

// A tolerance class: ±(hundredths / 100) %, written with its code letter.
struct tolerance {
  int hundredths = 0;
  char letter = 0;

  constexpr decimal percent() const { return decimal(hundredths, -2); }
  friend constexpr bool operator==(const tolerance&, const tolerance&) = default;
};

// IEC 60062, the letter code for tolerances on resistors, tightest first.
inline constexpr std::array<tolerance, 11> tolerance_classes = {{
    {1, 'L'},     // ±0.01 %
    {2, 'P'},     // ±0.02 %
    {5, 'W'},     // ±0.05 %
    {10, 'B'},    // ±0.1 %
    {25, 'C'},    // ±0.25 %
    {50, 'D'},    // ±0.5 %
    {100, 'F'},   // ±1 %
    {200, 'G'},   // ±2 %
    {500, 'J'},   // ±5 %
    {1000, 'K'},  // ±10 %
    {2000, 'M'},  // ±20 %
}};

inline constexpr tolerance five_percent{500, 'J'};
inline constexpr tolerance one_percent{100, 'F'};
inline constexpr tolerance twenty_percent{2000, 'M'};

// The class of a code letter, in either case; empty for a letter of none.
std::optional<tolerance> tolerance_of_letter(char letter);

// The class of ±(percent) %; empty when no class has it.
std::optional<tolerance> tolerance_of_percent(const decimal& percent);

// Reads a tolerance: a percentage with an optional "±" (or "+-", "+/-") before
// it and an optional "%" after it, spaces allowed between, or a code letter.
// A percentage of no class is refused with the classes on either side of it.
outcome<tolerance> read_tolerance(std::string_view word);

}  // namespace codes
