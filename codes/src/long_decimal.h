#pragma once
// Decimals whose significand passes 38 digits (and so a wide): their
// magnitude as a long_uint and back, and a significand built a digit at a
// time, as the readers take it from text.

#include <compare>
#include <optional>

#include "codes/decimal.h"
#include "long_uint.h"
#include "wide.h"

namespace codes {

// The magnitude of a decimal's significand, whatever its length.
constexpr long_uint long_magnitude(const decimal& d) {
  long_uint n;
  n.set_limb(0, decimal_access::low(d));
  n.set_limb(1, decimal_access::high(d));
  n.set_limb(2, decimal_access::top(d));
  return n;
}

// ±magnitude × 10^exponent, its trailing zeros moved into the exponent;
// empty when more than decimal_digits digits remain.
std::optional<decimal> long_decimal(long_uint magnitude, int exponent, bool negative);

// The exact order of a·b and c·d, for decimals of any length above zero.
std::strong_ordering compare_products(const decimal& a, const decimal& b, const decimal& c, const decimal& d);

// The significant digits of a number, given one at a time from the first
// (at most decimal_digits of them), as a significand.
class significand_builder {
 public:
  constexpr void push(int digit) {
    if (count_ < 38) {
      small_ = small_ * 10 + static_cast<uwide>(digit);
    } else {
      if (count_ == 38) long_ = long_uint(small_);
      long_.multiply_add(10, static_cast<std::uint64_t>(digit));
    }
    ++count_;
  }
  constexpr int count() const { return count_; }

  // The digits given × 10^exponent.
  decimal make(int exponent, bool negative) const {
    if (count_ <= 38)
      return make_decimal(negative ? -static_cast<wide>(small_) : static_cast<wide>(small_), exponent);
    return *long_decimal(long_, exponent, negative);
  }

 private:
  uwide small_ = 0;
  long_uint long_;
  int count_ = 0;
};

}  // namespace codes
