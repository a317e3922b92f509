#pragma once
// Powers of ten, digit counts and greatest common divisors of the 128-bit
// integers that decimal and rational are made of: one table, one loop each.

#include <array>
#include <cstddef>
#include <optional>

#include "wide.h"

namespace codes::digits {

// The digits a significand holds: 10^38 - 1 is the largest.
inline constexpr int max_digits = 38;

// 10^0 to 10^38.
inline constexpr auto powers_of_ten = [] {
  std::array<uwide, max_digits + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// 10^n for 0 ≤ n ≤ 38.
constexpr uwide power_of_ten(int n) { return powers_of_ten[static_cast<std::size_t>(n)]; }

// The decimal digits of n (1 for 0), up to 39.
constexpr int digit_count(uwide n) {
  int count = 1;
  while (count <= max_digits && n >= power_of_ten(count)) ++count;
  return count;
}

constexpr uwide gcd(uwide a, uwide b) {
  while (b != 0) {
    const uwide t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// The k for which 10^k / d is whole, when d (above zero) holds no prime but
// 2 and 5, so that n / d ends after k decimals: n / d = n × (10^k / d) / 10^k.
// Empty when it never ends, or only after more than 38 decimals.
constexpr std::optional<int> ending_scale(uwide d) {
  int twos = 0, fives = 0;
  while (d % 2 == 0) {
    d /= 2;
    ++twos;
  }
  while (d % 5 == 0) {
    d /= 5;
    ++fives;
  }
  const int k = twos > fives ? twos : fives;
  if (d != 1 || k > max_digits) return std::nullopt;
  return k;
}

}  // namespace codes::digits
