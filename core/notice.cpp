#include "core/notice.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "codes/series.h"

namespace core {

namespace {

// The two significant digits of each series, decade by decade, from the
// series tables of codes/.
std::span<const std::uint16_t> series_digits(codes::series_id id) { return codes::series_of(id).values; }

bool in(codes::series_id id, int m) {
  const auto series = series_digits(id);
  return std::find(series.begin(), series.end(), m) != series.end();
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
  if (in(codes::series_id::e6, value->m)) return "Standard value: E6, E12 and E24 series";
  if (in(codes::series_id::e12, value->m)) return "Standard value: E12 and E24 series";
  if (in(codes::series_id::e24, value->m)) return "Standard value: E24 series";

  // The E24 values just below and just above; past 91 the next is the
  // following decade's 10.
  const auto e24 = series_digits(codes::series_id::e24);
  const auto above = std::upper_bound(e24.begin(), e24.end(), value->m);
  const int low = *(above - 1);
  const std::string high =
      above == e24.end() ? ohms_text(10, value->exponent + 1) : ohms_text(*above, value->exponent);
  return "Not a standard value; nearest E24 values: " + ohms_text(low, value->exponent) + " and " + high +
         " ohms";
}

}  // namespace core
