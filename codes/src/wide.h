#pragma once
// The 128-bit integers the arithmetic works in, and a decimal's significand
// as one of them. The public types hold their numbers in 64-bit words; only
// the sources (and their tests) see them whole.

#include <cstdint>

#include "codes/decimal.h"

namespace codes {

__extension__ using wide = __int128;
__extension__ using uwide = unsigned __int128;

struct decimal_access {
  // Whether the significand fits a wide: at most 38 digits.
  static constexpr bool fits_wide(const decimal& d) {
    constexpr uwide largest = (uwide{5421010862427522170ULL} << 64) | 687399551400673279ULL;  // 10^38 - 1
    return d.top_ == 0 && ((uwide{d.high_} << 64) | d.low_) <= largest;
  }

  // The magnitude's words, the lowest first, and a decimal of them as they
  // are: no trailing zero, nothing past 40 digits (the caller's bound).
  static constexpr std::uint64_t low(const decimal& d) { return d.low_; }
  static constexpr std::uint64_t high(const decimal& d) { return d.high_; }
  static constexpr std::uint8_t top(const decimal& d) { return d.top_; }
  static constexpr decimal of_words(std::uint64_t low, std::uint64_t high, std::uint8_t top, int exponent,
                                    bool negative) {
    decimal d;
    d.low_ = low;
    d.high_ = high;
    d.top_ = top;
    if (d.is_zero()) return d;
    d.exponent_ = exponent;
    d.negative_ = negative;
    return d;
  }

  // The significand; only for one that fits a wide.
  static constexpr wide significand(const decimal& d) {
    const auto magnitude = static_cast<wide>((uwide{d.high_} << 64) | d.low_);
    return d.negative_ ? -magnitude : magnitude;
  }

  static constexpr decimal make(wide significand, int exponent) {
    decimal d;
    if (significand == 0) return d;
    d.negative_ = significand < 0;
    auto magnitude = static_cast<uwide>(d.negative_ ? -significand : significand);
    // Division of 128 bits is a library call; most significands fit in 64.
    if ((magnitude >> 64) == 0) {
      auto narrow = static_cast<std::uint64_t>(magnitude);
      while (narrow % 10 == 0) {
        narrow /= 10;
        ++exponent;
      }
      d.low_ = narrow;
    } else {
      while (magnitude % 10 == 0) {
        magnitude /= 10;
        ++exponent;
      }
      d.low_ = static_cast<std::uint64_t>(magnitude);
      d.high_ = static_cast<std::uint64_t>(magnitude >> 64);
    }
    d.exponent_ = exponent;
    return d;
  }
};

// The significand of a decimal of at most 38 digits (fits_wide), at most
// largest_significand() in magnitude; longer ones are in long_decimal.h.
constexpr wide significand_of(const decimal& d) { return decimal_access::significand(d); }

// significand × 10^exponent, as decimal's constructor makes it of a smaller
// one; the significand at most largest_significand() in magnitude.
constexpr decimal make_decimal(wide significand, int exponent) {
  return decimal_access::make(significand, exponent);
}

// Whether a decimal's significand fits a wide: at most 38 digits.
constexpr bool fits_wide(const decimal& d) { return decimal_access::fits_wide(d); }

// The largest significand a wide holds: 38 nines.
wide largest_significand();

}  // namespace codes
