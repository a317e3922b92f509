#pragma once
// An exact decimal number: an integer significand times a power of ten. The
// values, tolerances, ranges and deviations of the resistor codes are all
// decimals, so that nothing between what is read and what is written passes
// through binary floating point: 1.1 at ±10 % has a MIN of exactly 0.99.

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace codes {

// The significant digits a decimal holds: enough for any double a program
// prints (17) and a long paste of digits.
inline constexpr int decimal_digits = 40;

class decimal {
 public:
  // Zero.
  constexpr decimal() = default;

  // significand × 10^exponent. Trailing zeros of the significand move into the
  // exponent, so that equal numbers have equal members: 4700 and 47 × 10^2 are
  // one decimal, and zero always has the exponent 0. Any integer of up to 64
  // bits; larger significands, of up to decimal_digits digits, come from the
  // arithmetic below and the readers.
  template <std::integral T>
  requires(sizeof(T) <= sizeof(std::uint64_t)) constexpr decimal(T significand, int exponent)
      : exponent_(exponent) {
    std::uint64_t magnitude = static_cast<std::uint64_t>(significand);
    if constexpr (std::is_signed_v<T>) {
      negative_ = significand < 0;
      if (negative_) magnitude = 0 - magnitude;
    }
    if (magnitude == 0) {
      exponent_ = 0;
      return;
    }
    while (magnitude % 10 == 0) {
      magnitude /= 10;
      ++exponent_;
    }
    low_ = magnitude;
  }

  constexpr int exponent() const { return exponent_; }
  constexpr bool is_zero() const { return low_ == 0 && high_ == 0 && top_ == 0; }
  constexpr bool is_negative() const { return negative_; }

  // How many significant digits the number has: 1 for 0, 2 for 4700 and 0.47.
  int digits() const;

  // The power of ten of the leading digit: 0 for 1 to 9.99…, 3 for 4700, -1
  // for 0.47. Zero gives 0.
  int magnitude() const;

  // The number with its sign turned.
  constexpr decimal negated() const {
    decimal d = *this;
    d.negative_ = !negative_ && !is_zero();
    return d;
  }

  // The number times 10^n, exactly.
  constexpr decimal scaled(int n) const {
    decimal d = *this;
    if (!is_zero()) d.exponent_ += n;
    return d;
  }

  friend constexpr bool operator==(const decimal&, const decimal&) = default;
  friend std::strong_ordering operator<=>(const decimal& a, const decimal& b);

 private:
  // The arithmetic's view of the significand as one integer (src/).
  friend struct decimal_access;

  // The significand's magnitude in two 64-bit words and the bits above them
  // (40 digits take 133 bits), and its sign.
  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0;
  int exponent_ = 0;
  bool negative_ = false;
  std::uint8_t top_ = 0;
};

// Exact sums, differences and products; empty when the exact result has more
// significant digits than a decimal holds (decimal_digits).
std::optional<decimal> sum(const decimal& a, const decimal& b);
std::optional<decimal> difference(const decimal& a, const decimal& b);
std::optional<decimal> product(const decimal& a, const decimal& b);

// A quotient: exact when its decimal expansion ends (and fits), otherwise
// rounded to the nearest number of the asked significant digits; a number
// that does not end is never exactly halfway, so no tie arises.
struct quotient_result {
  decimal value;
  bool exact = true;
};

// a / b with `significant_digits` (1 to 30) for a quotient that does not end
// or ends only past the digits a decimal holds. A zero b gives zero, marked
// inexact.
quotient_result quotient(const decimal& a, const decimal& b, int significant_digits);

// The number in positional notation, the one text of a number that everything
// else builds on: "-" for a negative number, no exponent, no grouping, a point
// only where a fraction follows, and a 0 before it below 1: "4465", "0.47",
// "99000000000", "-4.44444".
std::string plain_text(const decimal& d);
// The same, appended to `out`.
void append_plain_text(std::string& out, const decimal& d);

// The decimal of a text in positional notation as plain_text() writes it
// (digits, at most one point, an optional leading "-"); empty for any other
// text or more significant digits than a decimal holds.
std::optional<decimal> parse_plain(std::string_view text);

}  // namespace codes
