#include "core/notice.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace core {

namespace {

// The two significant digits of each series, decade by decade.
constexpr int e6[] = {10, 15, 22, 33, 47, 68};
constexpr int e12_only[] = {12, 18, 27, 39, 56, 82};
constexpr int e24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                       33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

template <std::size_t n>
bool in(const int (&series)[n], int m) {
  return std::find(std::begin(series), std::end(series), m) != std::end(series);
}

// A value as two significant digits m (10 to 99) times ten to the `exponent`.
struct significant {
  int m;
  int exponent;
};

int digit(std::uint8_t c) { return c - '0'; }

// Read from the characters, never from the converted number, so that no
// rounding can move a value across a series boundary. Empty for zero.
std::optional<significant> significant_of(const entry_text& size) {
  switch (pattern_of(size)) {
    case entry_pattern::single_digit: return significant{digit(size[0]) * 10, -1};
    case entry_pattern::two_digit: return significant{digit(size[0]) * 10 + digit(size[1]), zero_count(size)};
    case entry_pattern::digit_point_digit: return significant{digit(size[0]) * 10 + digit(size[2]), -1};
    case entry_pattern::point_digit_digit:
      if (size[1] != '0') return significant{digit(size[1]) * 10 + digit(size[2]), -2};
      if (size[2] != '0') return significant{digit(size[2]) * 10, -3};
      return std::nullopt;
  }
  return std::nullopt;
}

// m times ten to the exponent in plain ohms: no grouping, a point only where
// needed, and a 0 before it below 1.
std::string ohms_text(int m, int exponent) {
  std::string digits = std::to_string(m);
  if (exponent >= 0) return digits + std::string(static_cast<std::size_t>(exponent), '0');
  const auto shift = static_cast<std::size_t>(-exponent);
  if (digits.size() <= shift) digits.insert(0, shift - digits.size() + 1, '0');
  std::string whole = digits.substr(0, digits.size() - shift);
  std::string fraction = digits.substr(digits.size() - shift);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return fraction.empty() ? whole : whole + "." + fraction;
}

}  // namespace

std::string standard_value_notice(const entry_text& size) {
  const auto value = significant_of(size);
  if (!value) return "Zero ohms: a wire link, not a resistor value";
  if (in(e6, value->m)) return "Standard value: E6, E12 and E24 series";
  if (in(e12_only, value->m)) return "Standard value: E12 and E24 series";
  if (in(e24, value->m)) return "Standard value: E24 series";

  // The E24 values just below and just above; past 91 the next is the
  // following decade's 10.
  const int* above = std::upper_bound(std::begin(e24), std::end(e24), value->m);
  const int low = *(above - 1);
  const std::string high =
      above == std::end(e24) ? ohms_text(10, value->exponent + 1) : ohms_text(*above, value->exponent);
  return "Not a standard value; nearest E24 values: " + ohms_text(low, value->exponent) + " and " + high +
         " ohms";
}

}  // namespace core
