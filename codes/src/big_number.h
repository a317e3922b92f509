#pragma once
// Unsigned integers of up to 512 bits and fractions of them, for the exact
// values shown of a network of four parts each at an end of its tolerance:
// a part at its lowest is p × (10000 − t) / 10000, and four such in parallel
// give a numerator of nearly 200 bits. Only the answers' few numbers are
// worked out this way; the searches stay within 256 bits.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>

#include "codes/decimal.h"
#include "wide.h"

namespace codes {

struct big_division;

class big_unsigned {
 public:
  static constexpr std::size_t limb_count = 8;

  constexpr big_unsigned() = default;
  constexpr big_unsigned(uwide n)  // NOLINT: a 128-bit number is one of these, implicitly
      : limbs_{static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(n >> 64)} {}

  bool is_zero() const;
  // The number as 128 bits, when it fits.
  std::optional<uwide> narrow() const;

  // Sums, differences (a ≥ b) and products below 2^512: the caller's bounds.
  friend big_unsigned operator+(const big_unsigned& a, const big_unsigned& b);
  friend big_unsigned operator-(const big_unsigned& a, const big_unsigned& b);
  friend big_unsigned operator*(const big_unsigned& a, const big_unsigned& b);
  friend std::strong_ordering operator<=>(const big_unsigned& a, const big_unsigned& b);
  friend bool operator==(const big_unsigned& a, const big_unsigned& b) = default;

 private:
  friend big_division divide(const big_unsigned& n, const big_unsigned& d);
  std::array<std::uint64_t, limb_count> limbs_{};
};

// n / d and n % d, d not zero.
struct big_division {
  big_unsigned quotient;
  big_unsigned remainder;
};
big_division divide(const big_unsigned& n, const big_unsigned& d);

// num / den, den never zero; not reduced.
struct big_rational {
  big_unsigned num;
  big_unsigned den{uwide{1}};
};

// Series and parallel: a + b and ab / (a + b).
big_rational plus(const big_rational& a, const big_rational& b);
big_rational parallel(const big_rational& a, const big_rational& b);

// The decimal of a fraction as decimal_of() of a rational makes it: exact
// when its expansion ends within what a decimal holds, otherwise rounded to
// `significant_digits` (1 to 30), halves to even. The quotient's whole part
// must fit 127 bits.
quotient_result decimal_of(const big_rational& r, int significant_digits);

}  // namespace codes
