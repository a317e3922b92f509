#include "codes/series.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "codes/spelling.h"
#include "codes/value_limits.h"
#include "codes/value_reader.h"
#include "long_decimal.h"
#include "text.h"
#include "wide.h"

namespace codes {

namespace {

// IEC 60063:2015, the E-series of preferred numbers, one decade each.
constexpr std::uint16_t e3[] = {10, 22, 47};
constexpr std::uint16_t e6[] = {10, 15, 22, 33, 47, 68};
constexpr std::uint16_t e12[] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::uint16_t e24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::uint16_t e48[] = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                 178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                 316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::uint16_t e96[] = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143, 147, 150, 154, 158,
    162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255,
    261, 267, 274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412,
    422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr std::uint16_t e192[] = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123, 124, 126,
    127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152, 154, 156, 158, 160,
    162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203,
    205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258,
    261, 264, 267, 271, 274, 277, 280, 284, 287, 291, 294, 298, 301, 305, 309, 312, 316, 320, 324, 328,
    332, 336, 340, 344, 348, 352, 357, 361, 365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417,
    422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530,
    536, 542, 549, 556, 562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673,
    681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// The series, with the tolerance their parts are usually sold at (±20 % for
// E3 and E6 in three bands, ±10 % for E12 and ±5 % for E24 in four, ±2 % for
// E48, ±1 % for E96 and ±0.5 % for E192 in five) for the bands of a part.
//  series           name    digits  values  tolerance         bands
constexpr std::array<e_series, series_count> series_table = {{
    {series_id::e3, "E3", 2, e3, twenty_percent, 3},
    {series_id::e6, "E6", 2, e6, twenty_percent, 3},
    {series_id::e12, "E12", 2, e12, {1000, 'K'}, 4},
    {series_id::e24, "E24", 2, e24, five_percent, 4},
    {series_id::e48, "E48", 3, e48, {200, 'G'}, 5},
    {series_id::e96, "E96", 3, e96, one_percent, 5},
    {series_id::e192, "E192", 3, e192, {50, 'D'}, 5},
}};

// The names, for suggestions.
constexpr auto series_names = [] {
  std::array<std::string_view, series_count> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = series_table[i].name;
  return names;
}();

// A positive value as a series would write it: its significant digits padded
// to `digits`, and the power of ten of the decade's first value. Empty when
// the value has more significant digits than that.
struct in_decade {
  int significand;
  int decade;  // the value is significand × 10^(decade − digits + 1)
};

std::optional<in_decade> in_decade_of(const decimal& value, int digits) {
  const int k = value.digits();
  if (k > digits) return std::nullopt;
  int s = static_cast<int>(significand_of(value));
  for (int i = k; i < digits; ++i) s *= 10;
  return in_decade{s, value.magnitude()};
}

decimal value_at(const e_series& series, int significand, int decade) {
  return decimal(significand, decade - series.digits + 1);
}

}  // namespace

std::span<const e_series> all_series() { return series_table; }

const e_series& series_of(series_id id) { return series_table[static_cast<std::size_t>(id)]; }

outcome<const e_series*> read_series(std::string_view word) {
  const std::string_view name = trim(word);
  for (const e_series& s : series_table)
    if (same_ignoring_case(name, s.name) || name == s.name.substr(1)) return &s;

  // A misspelt name is matched on its number first (E13 is E12, not E3): the
  // series whose number is nearest by ratio, within a factor of two.
  const std::size_t first_digit = name.find_first_of("0123456789");
  if (first_digit == std::string_view::npos)
    return not_a_series{std::string(word), nearest_word(name, series_names)};
  std::string_view rest = name.substr(first_digit);
  const std::string_view digits = take_digits(rest);
  std::uint64_t n = 0;
  for (const char c : digits) n = n > 100000 ? n : n * 10 + static_cast<std::uint64_t>(c - '0');
  const e_series* nearest = nullptr;
  std::uint64_t near_up = 0, near_down = 1;  // the nearest's ratio to n, ≥ 1, as a fraction
  for (const e_series& s : series_table) {
    const std::uint64_t k = s.values.size();
    const std::uint64_t up = std::max(k, n), down = std::min(k, n);
    if (down == 0) continue;
    if (nearest == nullptr || up * near_down < near_up * down) {
      nearest = &s;
      near_up = up;
      near_down = down;
    }
  }
  if (nearest == nullptr || near_up >= 2 * near_down) return not_a_series{std::string(word), std::nullopt};
  return not_a_series{std::string(word), nearest->name};
}

bool contains(const e_series& series, const decimal& value) {
  if (value.is_zero() || value.is_negative()) return false;
  const auto at = in_decade_of(value, series.digits);
  return at && std::binary_search(series.values.begin(), series.values.end(), at->significand);
}

series_set series_containing(const decimal& value) {
  series_set set;
  if (value.is_zero() || value.is_negative() || value.digits() > 3) return set;
  // The value's digits padded to two and to three, worked out once for all seven.
  const auto two = in_decade_of(value, 2);
  const auto three = in_decade_of(value, 3);
  for (const e_series& s : series_table) {
    const std::optional<in_decade>& at = s.digits == 2 ? two : three;
    if (at && std::binary_search(s.values.begin(), s.values.end(), at->significand)) set.add(s.id);
  }
  return set;
}

const e_series& implied_series(const tolerance& t) {
  if (t.hundredths >= 2000) return series_of(series_id::e6);
  if (t.hundredths >= 1000) return series_of(series_id::e12);
  if (t.hundredths >= 500) return series_of(series_id::e24);
  if (t.hundredths >= 200) return series_of(series_id::e48);
  if (t.hundredths >= 100) return series_of(series_id::e96);
  return series_of(series_id::e192);
}

outcome<nearest_answer> nearest_in(const e_series& series, const decimal& value) {
  if (value.is_zero() || value.is_negative()) return nearest_of_zero{};
  nearest_answer a;
  a.value = value;
  a.series = &series;
  a.in_series = series_containing(value);

  // The value's leading digits at the series' precision, cut (not rounded),
  // place it between two neighbours of its decade.
  const int decade = value.magnitude();
  const decimal leading =
      value.scaled(series.digits - 1 - decade);  // 1.00… ≤ leading < 10.0… × 10^(digits−1)
  const auto values = series.values;
  auto next = std::upper_bound(values.begin(), values.end(), leading,
                               [](const decimal& v, std::uint16_t s) { return v < decimal(s, 0); });
  // `next` is past the value; the one before it is at or below the value.
  const std::uint16_t low = *(next - 1);
  a.below = value_at(series, low, decade);
  a.above =
      next == values.end() ? value_at(series, values.front(), decade + 1) : value_at(series, *next, decade);
  if (a.below == value) {
    a.above = value;
    a.nearest = value;
  } else {
    const bool below_wins = compare_products(value, value, a.below, a.above) == std::strong_ordering::less;
    a.nearest = below_wins ? a.below : a.above;
  }
  const auto change = difference(a.nearest, value);
  if (!change) return value_out_of_range{plain_text(value), value, false};
  a.deviation_percent = quotient(change->scaled(2), value, 6);
  return a;
}

std::vector<decimal> values_between(const e_series& series, const decimal& low, const decimal& high) {
  std::vector<decimal> values;
  for (int decade = low.magnitude(); decade <= high.magnitude(); ++decade) {
    for (const std::uint16_t s : series.values) {
      const decimal v = value_at(series, s, decade);
      if (low <= v && v <= high) values.push_back(v);
    }
  }
  return values;
}

outcome<decade_answer> decade_of(const e_series& series, std::string_view word) {
  const auto read = read_value(word);
  if (!read) return read.refused();
  const decimal first = read->ohms;
  const decimal power(1, first.magnitude());
  if (first != power) return not_a_decade{std::string(word), power, false};
  if (first > last_decade) return not_a_decade{std::string(word), last_decade, true};
  decade_answer a;
  a.series = &series;
  a.first = first;
  a.values.reserve(series.values.size());
  for (const std::uint16_t s : series.values) a.values.push_back(value_at(series, s, first.magnitude()));
  return a;
}

}  // namespace codes
