#pragma once
// Exact non-negative rationals for the values that parts in series and in
// parallel give. A parallel value such as 10 kΩ ∥ 12 kΩ ∥ 15 kΩ is a fraction
// whose decimal expansion never ends, so these values are kept as a
// numerator and a denominator and compared by cross-multiplying; the products
// of two 128-bit numbers take 256 bits, which the comparison works in.

#include <compare>
#include <cstdint>
#include <optional>

#include "codes/decimal.h"
#include "codes/fraction.h"
#include "wide.h"

namespace codes {

// num / den, den never zero. Not reduced: equal values may have different
// members, and == compares values, not members.
struct rational {
  uwide num = 0;
  uwide den = 1;
};

// The exact order of two rationals, whatever their members (each below 2^128).
std::strong_ordering operator<=>(const rational& a, const rational& b);
bool operator==(const rational& a, const rational& b);

// The unsigned difference |a·d − b·c| of two products and whether a·d is the
// smaller: the numerator of the distance between a/c and b/d, for members
// whose products stay below 2^128 (the caller's bound).
struct signed_gap {
  uwide magnitude = 0;
  bool below = false;  // a·d < b·c
};
constexpr signed_gap gap_of(uwide ad, uwide bc) {
  return ad < bc ? signed_gap{bc - ad, true} : signed_gap{ad - bc, false};
}

// The decimal of a rational: exact when its expansion ends and fits a
// decimal, otherwise rounded to `significant_digits` (1 to 30), halves to
// even. The denominator must be below 2^124, so that a remainder times ten
// stays in 128 bits.
quotient_result decimal_of(const rational& r, int significant_digits);

// A positive decimal as a rational in units of 10^unit_exponent (hundredths
// of an ohm for unit_exponent −2): 4.7 kΩ is 470000/1, 4.7001 Ω is 47001/100.
// The decimal's significand and the power of ten it needs must both stay
// below 2^64 (the caller's bound; every value the value reader takes does).
rational rational_of(const decimal& d, int unit_exponent);

// A fraction of decimals as a rational: both members brought to whole numbers
// at the smaller of their exponents, 3.3 / 12 as 33/120. Empty when a member
// is negative, the denominator is zero, or a whole member would have more
// digits than a decimal holds.
std::optional<rational> rational_of(const fraction& f);

}  // namespace codes
