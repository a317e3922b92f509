/*
 * Does exact arithmetic on unsigned numbers held as 64-bit limbs, the least significant first, and
 * turns fractions of them into decimals. plus() and parallel() build unreduced fractions from the
 * operators; decimal_of() hands a fraction that fits 128 bits to the version for rational, and
 * otherwise splits it with divide() into a whole part and a remainder, from which next_digit()
 * draws the decimals one by one. Nothing here detects overflow: what passes the top limb is
 * dropped, so callers must keep within the bounds.
 */
#include "big_number.h"

#include <algorithm>

#include "digits.h"
#include "rational.h"

namespace codes {

namespace {

constexpr int limb_bits = 64;

}  // namespace

bool big_unsigned::is_zero() const {
  return std::all_of(limbs_.begin(), limbs_.end(), [](std::uint64_t l) { return l == 0; });
}

std::optional<uwide> big_unsigned::narrow() const {
  if (std::any_of(limbs_.begin() + 2, limbs_.end(), [](std::uint64_t l) { return l != 0; }))
    return std::nullopt;
  return (uwide{limbs_[1]} << limb_bits) | limbs_[0];
}

big_unsigned operator+(const big_unsigned& a, const big_unsigned& b) {
  big_unsigned sum;
  uwide carry = 0;
  for (std::size_t i = 0; i < big_unsigned::limb_count; ++i) {
    const uwide t = uwide{a.limbs_[i]} + b.limbs_[i] + carry;
    sum.limbs_[i] = static_cast<std::uint64_t>(t);
    carry = t >> limb_bits;
  }
  return sum;
}

big_unsigned operator-(const big_unsigned& a, const big_unsigned& b) {
  big_unsigned d;
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < big_unsigned::limb_count; ++i) {
    const std::uint64_t x = a.limbs_[i], y = b.limbs_[i];
    d.limbs_[i] = x - y - borrow;
    // With equal limbs a borrow passes on only if one came in: 0 - 0 - 1 wraps to 2^64 - 1 and
    // borrows again.
    borrow = (x < y || (x == y && borrow != 0)) ? 1 : 0;
  }
  return d;
}

big_unsigned operator*(const big_unsigned& a, const big_unsigned& b) {
  big_unsigned p;
  constexpr std::size_t n = big_unsigned::limb_count;
  for (std::size_t i = 0; i < n; ++i) {
    if (a.limbs_[i] == 0) continue;
    uwide carry = 0;
    for (std::size_t j = 0; i + j < n; ++j) {
      // Cannot overflow: (2^64 - 1)^2 + 2 × (2^64 - 1) is exactly 2^128 - 1.
      const uwide t = uwide{a.limbs_[i]} * b.limbs_[j] + p.limbs_[i + j] + carry;
      p.limbs_[i + j] = static_cast<std::uint64_t>(t);
      carry = t >> limb_bits;
    }
  }
  return p;
}

std::strong_ordering operator<=>(const big_unsigned& a, const big_unsigned& b) {
  for (std::size_t i = big_unsigned::limb_count; i-- > 0;)
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  return std::strong_ordering::equal;
}

big_division divide(const big_unsigned& n, const big_unsigned& d) {
  const auto narrow_n = n.narrow(), narrow_d = d.narrow();
  if (narrow_n && narrow_d) return {big_unsigned(*narrow_n / *narrow_d), big_unsigned(*narrow_n % *narrow_d)};
  // Long division one bit at a time: these are the rare numbers of the
  // answers, never of a search.
  big_division r;
  for (std::size_t bit = big_unsigned::limb_count * limb_bits; bit-- > 0;) {
    // remainder = remainder × 2 + the next bit of n
    std::uint64_t carry = (n.limbs_[bit / limb_bits] >> (bit % limb_bits)) & 1;
    for (std::uint64_t& limb : r.remainder.limbs_) {
      const std::uint64_t top = limb >> (limb_bits - 1);
      limb = (limb << 1) | carry;
      carry = top;
    }
    // The remainder was below d before doubling, so it is now below 2d and one subtraction is
    // enough. For 7 / 2 the last three bits leave remainders 1, 1, 1 and quotient bits 0, 1, 1.
    if (r.remainder >= d) {
      r.remainder = r.remainder - d;
      r.quotient.limbs_[bit / limb_bits] |= std::uint64_t{1} << (bit % limb_bits);
    }
  }
  return r;
}

big_rational plus(const big_rational& a, const big_rational& b) {
  return {a.num * b.den + b.num * a.den, a.den * b.den};
}

big_rational parallel(const big_rational& a, const big_rational& b) {
  // The common factor a.den × b.den of product and sum cancels out.
  return {a.num * b.num, a.num * b.den + b.num * a.den};
}

namespace {

// The next decimal digit of remainder / d, below ten, and the remainder left.
int next_digit(big_unsigned& remainder, const big_unsigned& d) {
  // Needs a remainder below d: ten times it is then below 10d, so the loop subtracts at most nine
  // times.
  remainder = remainder * big_unsigned(uwide{10});
  int digit = 0;
  while (remainder >= d) {
    remainder = remainder - d;
    ++digit;
  }
  return digit;
}

}  // namespace

quotient_result decimal_of(const big_rational& r, int significant_digits) {
  if (r.num.is_zero()) return {decimal(), true};
  const auto n = r.num.narrow(), d = r.den.narrow();
  if (n && d && (*d >> 124) == 0) return decimal_of(rational{*n, *d}, significant_digits);
  significant_digits = std::clamp(significant_digits, 1, 30);
  const big_division q = divide(r.num, r.den);
  const uwide whole = q.quotient.narrow().value_or(0);

  // Exact when the expansion ends within the digits a decimal holds.
  {
    uwide digits = whole;
    int decimals = 0;
    big_unsigned rest = q.remainder;
    bool fits = true;
    while (!rest.is_zero() && fits) {
      // Tested before multiplying, so that digits cannot overflow; the digit added may still pass
      // the limit, hence the second test after the loop. 1/4 ends here as 25 with two decimals.
      fits = digits <= static_cast<uwide>(largest_significand()) / 10;
      if (fits) {
        digits = digits * 10 + static_cast<uwide>(next_digit(rest, r.den));
        ++decimals;
      }
    }
    if (fits && digits <= static_cast<uwide>(largest_significand()))
      return {make_decimal(static_cast<wide>(digits), -decimals), true};
  }

  // One digit more than asked, whether the rest is zero, then rounding on
  // them; a quotient that does not end is never exactly halfway.
  using digits::power_of_ten;
  uwide digits = whole;
  int exponent = 0;
  bool rest_is_zero = true;
  const int kept = significant_digits + 1;
  if (whole >= power_of_ten(kept)) {
    const int dropped = digits::digit_count(whole) - kept;
    digits = whole / power_of_ten(dropped);
    rest_is_zero = whole % power_of_ten(dropped) == 0 && q.remainder.is_zero();
    exponent = dropped;
  } else {
    big_unsigned rest = q.remainder;
    // Zeros ahead of the first significant digit leave digits at 0 and only lower the exponent.
    // 2/3 to three digits gives 6666 and -4, then 667 and -3 after rounding.
    while (digits < power_of_ten(significant_digits)) {
      digits = digits * 10 + static_cast<uwide>(next_digit(rest, r.den));
      --exponent;
    }
    rest_is_zero = rest.is_zero();
  }
  const uwide last = digits % 10;
  digits /= 10;
  ++exponent;
  // A last digit of 5 is a true half only when nothing follows it; then an odd number goes up and
  // an even one stays.
  if (last > 5 || (last == 5 && (!rest_is_zero || digits % 2 == 1))) ++digits;
  return {make_decimal(static_cast<wide>(digits), exponent), false};
}

}  // namespace codes
