#include "console/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace console {

std::string fixed_notation(float value) {
  if (std::isnan(value)) return "nan";
  std::string text;
  if (value < 0) {
    text = "-";
    value = -value;
  }
  if (std::isinf(value)) return text + "inf";

  // value = significand * 2^exponent, the significand a whole number below 2^24.
  int exponent = 0;
  const float fraction = std::frexp(value, &exponent);
  const auto significand = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
  exponent -= 24;

  char digits[64];
  if (exponent >= 0) {
    // A whole number: six decimals would all be zero. to_chars with precision 0
    // writes it exactly.
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::fixed, 0)
            .ptr;
    return text.append(digits, end);
  }

  // Whole part and the first seven decimals, both exactly: the fractional bits
  // are below 2^24, so times 10^7 they stay below 2^48.
  const int shift = -exponent;
  std::uint64_t whole = shift < 32 ? significand >> shift : 0;
  const std::uint64_t fraction_bits = shift < 32 ? significand & ((1u << shift) - 1) : significand;
  const std::uint64_t scaled = fraction_bits * 10'000'000u;
  const std::uint64_t seven = shift < 64 ? scaled >> shift : 0;

  // Adding 5 in the seventh place and cutting after the sixth.
  std::uint64_t six = (seven + 5) / 10;
  if (six == 1'000'000) {
    ++whole;
    six = 0;
  }

  text.append(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
  if (six != 0) {
    char decimals[7] = {'0', '0', '0', '0', '0', '0', '\0'};
    for (int i = 5; i >= 0; --i, six /= 10) decimals[i] = static_cast<char>('0' + six % 10);
    int length = 6;
    while (decimals[length - 1] == '0') --length;
    text.push_back('.');
    text.append(decimals, static_cast<std::size_t>(length));
  }
  return text;
}

}  // namespace console
