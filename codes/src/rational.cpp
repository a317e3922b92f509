/*
 * Orders fractions of unsigned whole numbers exactly and converts them to and from decimals.
 * Comparison cross-multiplies and never divides, so nothing is rounded; rounding happens only on
 * the way to a decimal, when the exact value does not end or does not fit one.
 */
#include "rational.h"

#include "digits.h"
#include "wide256.h"

#include <algorithm>
#include <array>

namespace codes {

namespace {

constexpr std::strong_ordering order_of(uwide a, uwide b) {
  return a < b   ? std::strong_ordering::less
         : a > b ? std::strong_ordering::greater
                 : std::strong_ordering::equal;
}

constexpr bool fits_64(uwide n) { return (n >> 64) == 0; }

using digits::digit_count;
using digits::gcd;
using digits::power_of_ten;

}  // namespace

std::strong_ordering operator<=>(const rational& a, const rational& b) {
  // Most values here have members of 64 bits, whose products fit 128.
  if (fits_64(a.num) && fits_64(a.den) && fits_64(b.num) && fits_64(b.den))
    return order_of(a.num * b.den, b.num * a.den);
  return multiply(a.num, b.den) <=> multiply(b.num, a.den);
}

// Members cannot be compared one by one, because fractions are not reduced: 10/4 equals 5/2 since
// 10·2 = 4·5.
bool operator==(const rational& a, const rational& b) { return (a <=> b) == std::strong_ordering::equal; }

quotient_result decimal_of(const rational& r, int significant_digits) {
  if (r.num == 0) return {decimal(), true};
  significant_digits = std::clamp(significant_digits, 1, 30);
  // Reducing comes first because the denominator alone decides whether the expansion ends: 3/6
  // ends only once it is seen as 1/2.
  const uwide g = gcd(r.num, r.den);
  const uwide n = r.num / g;
  const uwide d = r.den / g;

  if (const auto k = digits::ending_scale(d)) {
    uwide exact = 0;
    // For 3/8, k is 3 and 1000 / 8 = 125, so the result is 3·125 = 375 with exponent -3, or 0.375.
    // A product that overflows or exceeds the largest significand falls through to rounding.
    if (!__builtin_mul_overflow(n, power_of_ten(*k) / d, &exact) &&
        exact <= static_cast<uwide>(largest_significand()))
      return {make_decimal(static_cast<wide>(exact), -*k), true};
  }

  // One digit more than asked, whether the rest is zero, then rounding on
  // them; a quotient that does not end is never exactly halfway.
  const uwide whole = n / d;
  uwide remainder = n % d;
  uwide digits = whole;
  int exponent = 0;
  bool rest_is_zero = true;
  const int kept = significant_digits + 1;
  if (whole >= power_of_ten(kept)) {
    const int dropped = digit_count(whole) - kept;
    digits = whole / power_of_ten(dropped);
    rest_is_zero = whole % power_of_ten(dropped) == 0 && remainder == 0;
    exponent = dropped;
  } else {
    // The denominator is below 2^124, so ten remainders fit.
    while (digits < power_of_ten(significant_digits)) {
      remainder *= 10;
      digits = digits * 10 + remainder / d;
      remainder %= d;
      --exponent;
    }
    rest_is_zero = remainder == 0;
  }
  const uwide last = digits % 10;
  digits /= 10;
  ++exponent;
  // A last digit of 5 with anything nonzero after it is above half and goes up; an exact half goes
  // up only from an odd digit.
  if (last > 5 || (last == 5 && (!rest_is_zero || digits % 2 == 1))) ++digits;
  return {make_decimal(static_cast<wide>(digits), exponent), false};
}

rational rational_of(const decimal& d, int unit_exponent) {
  const uwide s = static_cast<uwide>(significand_of(d));
  const int e = d.exponent() - unit_exponent;
  if (e >= 0) return {s * power_of_ten(e), 1};
  return {s, power_of_ten(-e)};
}

std::optional<rational> rational_of(const fraction& f) {
  const decimal& n = f.numerator;
  const decimal& d = f.denominator;
  if (n.is_negative() || d.is_negative() || d.is_zero()) return std::nullopt;
  const int low = std::min(n.exponent(), d.exponent());
  const int n_shift = n.exponent() - low;
  const int d_shift = d.exponent() - low;
  // Checked before the multiplications below, so that neither shifted member can outgrow its type.
  // For 3.3 / 12 the shifts are 0 and 1, giving 33/120.
  if (n.digits() + n_shift > digits::max_digits || d.digits() + d_shift > digits::max_digits)
    return std::nullopt;
  return rational{static_cast<uwide>(significand_of(n)) * power_of_ten(n_shift),
                  static_cast<uwide>(significand_of(d)) * power_of_ten(d_shift)};
}

}  // namespace codes
