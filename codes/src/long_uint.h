#pragma once
// Unsigned integers of up to 384 bits (115 decimal digits), for what the
// 128-bit arithmetic cannot hold: the significands of the longest values
// read (40 digits pass 128 bits), their squares, and the two sides of a
// comparison brought to one exponent. Few operations, written plainly; the
// caller keeps every result within 384 bits.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

#include "wide.h"

namespace codes {

class long_uint {
 public:
  static constexpr std::size_t limb_count = 6;

  constexpr long_uint() = default;
  constexpr explicit long_uint(uwide n) {
    limbs_[0] = static_cast<std::uint64_t>(n);
    limbs_[1] = static_cast<std::uint64_t>(n >> 64);
  }

  constexpr bool is_zero() const {
    for (const std::uint64_t l : limbs_)
      if (l != 0) return false;
    return true;
  }

  // Whether the number fits 128 bits, and its low 128 bits.
  constexpr bool fits_128() const {
    for (std::size_t i = 2; i < limb_count; ++i)
      if (limbs_[i] != 0) return false;
    return true;
  }
  constexpr uwide low_128() const { return (uwide{limbs_[1]} << 64) | limbs_[0]; }
  constexpr std::uint64_t limb(std::size_t i) const { return limbs_[i]; }
  constexpr void set_limb(std::size_t i, std::uint64_t value) { limbs_[i] = value; }

  // this × m + add.
  constexpr void multiply_add(std::uint64_t m, std::uint64_t add = 0) {
    uwide carry = add;
    for (std::uint64_t& l : limbs_) {
      const uwide t = uwide{l} * m + carry;
      l = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
  }

  // this × 10^n.
  constexpr void scale_by_ten(int n) {
    constexpr std::uint64_t ten_to_19 = 10000000000000000000ULL;
    for (; n >= 19; n -= 19) multiply_add(ten_to_19);
    std::uint64_t rest = 1;
    for (; n > 0; --n) rest *= 10;
    if (rest != 1) multiply_add(rest);
  }

  // this / d, leaving the quotient here and returning the remainder; d above zero.
  constexpr std::uint64_t divide(std::uint64_t d) {
    uwide remainder = 0;
    for (std::size_t i = limb_count; i-- > 0;) {
      const uwide t = (remainder << 64) | limbs_[i];
      limbs_[i] = static_cast<std::uint64_t>(t / d);
      remainder = t % d;
    }
    return static_cast<std::uint64_t>(remainder);
  }

  constexpr long_uint& operator+=(const long_uint& b) {
    uwide carry = 0;
    for (std::size_t i = 0; i < limb_count; ++i) {
      const uwide t = uwide{limbs_[i]} + b.limbs_[i] + carry;
      limbs_[i] = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
    return *this;
  }

  // this − b, for b not above this.
  constexpr long_uint& operator-=(const long_uint& b) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < limb_count; ++i) {
      const std::uint64_t x = limbs_[i], y = b.limbs_[i];
      const std::uint64_t t = x - y - borrow;
      borrow = (x < y || (x == y && borrow != 0)) ? 1 : 0;
      limbs_[i] = t;
    }
    return *this;
  }

  // The product, cut to 384 bits.
  friend constexpr long_uint operator*(const long_uint& a, const long_uint& b) {
    long_uint p;
    for (std::size_t i = 0; i < limb_count; ++i) {
      uwide carry = 0;
      for (std::size_t j = 0; i + j < limb_count; ++j) {
        const uwide t = uwide{a.limbs_[i]} * b.limbs_[j] + p.limbs_[i + j] + carry;
        p.limbs_[i + j] = static_cast<std::uint64_t>(t);
        carry = t >> 64;
      }
    }
    return p;
  }

  friend constexpr std::strong_ordering operator<=>(const long_uint& a, const long_uint& b) {
    for (std::size_t i = limb_count; i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    return std::strong_ordering::equal;
  }
  friend constexpr bool operator==(const long_uint&, const long_uint&) = default;

  // The decimal digits of the number (1 for 0).
  constexpr int digit_count() const {
    long_uint n = *this;
    int count = 0;
    while (!n.fits_128()) {
      n.divide(10000000000000000000ULL);
      count += 19;
    }
    uwide low = n.low_128();
    do {
      low /= 10;
      ++count;
    } while (low != 0);
    return count;
  }

 private:
  std::array<std::uint64_t, limb_count> limbs_{};  // the least significant first
};

}  // namespace codes
