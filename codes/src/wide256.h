#pragma once
// Unsigned 256-bit numbers for the comparisons of four-part values, whose
// cross products outgrow 128 bits: a product of two 128-bit numbers, times a
// 64-bit one, and sums of such.

#include <compare>
#include <cstdint>

#include "wide.h"

namespace codes {

struct u256 {
  uwide high = 0;
  uwide low = 0;
  friend constexpr bool operator==(const u256&, const u256&) = default;
};

constexpr std::strong_ordering operator<=>(const u256& a, const u256& b) {
  if (a.high != b.high) return a.high < b.high ? std::strong_ordering::less : std::strong_ordering::greater;
  if (a.low != b.low) return a.low < b.low ? std::strong_ordering::less : std::strong_ordering::greater;
  return std::strong_ordering::equal;
}

inline constexpr uwide low_64_mask = ~static_cast<std::uint64_t>(0);

// The whole product a × b.
constexpr u256 multiply(uwide a, uwide b) {
  const uwide a0 = a & low_64_mask, a1 = a >> 64;
  const uwide b0 = b & low_64_mask, b1 = b >> 64;
  const uwide p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The middle column: three numbers below 2^64 each, so no carry is lost.
  const uwide middle = (p00 >> 64) + (p01 & low_64_mask) + (p10 & low_64_mask);
  return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | (p00 & low_64_mask)};
}

// a + b, for a sum below 2^256 (the caller's bound).
constexpr u256 add(const u256& a, const u256& b) {
  const uwide low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

// a × m, for a product below 2^256 (the caller's bound).
constexpr u256 multiply(const u256& a, std::uint64_t m) {
  const u256 low = multiply(a.low, uwide{m});
  return {low.high + a.high * m, low.low};
}

}  // namespace codes
