#pragma once
// The band colours of IEC 60062 and the roles a band plays.

#include <cstdint>

namespace codes {

// In the order of the colour code table, from the smallest multiplier up.
enum class colour : std::uint8_t {
  pink,
  silver,
  gold,
  black,
  brown,
  red,
  orange,
  yellow,
  green,
  blue,
  violet,
  grey,
  white,
};

inline constexpr int colour_count = 13;

// What a band says: a significant digit, the multiplier, the tolerance, the
// temperature coefficient, or the single black band of a zero-ohm link.
enum class band_role : std::uint8_t { digit, multiplier, tolerance, tcr, zero };

}  // namespace codes
