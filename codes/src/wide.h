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

// The significand of a decimal: at most largest_significand() in magnitude.
constexpr wide significand_of(const decimal& d) { return decimal_access::significand(d); }

// significand × 10^exponent, as decimal's constructor makes it of a smaller
// one; the significand at most largest_significand() in magnitude.
constexpr decimal make_decimal(wide significand, int exponent) {
  return decimal_access::make(significand, exponent);
}

// The largest significand a decimal holds: 38 nines.
wide largest_significand();

}  // namespace codes
