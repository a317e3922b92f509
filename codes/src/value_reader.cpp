#include "codes/value_reader.h"

#include <array>
#include <string>

#include "codes/value_limits.h"
#include "long_decimal.h"
#include "text.h"

namespace codes {

namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view trim_front(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  return s;
}

// The prefixes of a scale, each word before the letters it begins with
// ("meg" before "m" and "M"). Case never changes a prefix's meaning but for
// m (milli) and M (mega), which are taken as written.
struct prefix_row {
  std::string_view text;
  int power;
  bool any_case;
};
constexpr std::array<prefix_row, 11> prefixes = {{
    {"milli", -3, true},
    {"kilo", 3, true},
    {"mega", 6, true},
    {"meg", 6, true},
    {"giga", 9, true},
    {"tera", 12, true},
    {"m", -3, false},
    {"M", 6, false},
    {"k", 3, true},
    {"G", 9, true},
    {"T", 12, true},
}};

// The names of the unit, in any ASCII case; "kilo" runs into "hm" (kilohm).
constexpr std::array<std::string_view, 5> unit_names = {"ohms", "ohm", "\u03a9", "\u2126", "\u03c9"};
constexpr std::array<std::string_view, 2> after_kilo = {"hms", "hm"};

bool starts_with(std::string_view s, std::string_view start, bool any_case) {
  if (s.size() < start.size()) return false;
  return any_case ? same_ignoring_case(s.substr(0, start.size()), start) : s.starts_with(start);
}

template <std::size_t n>
bool is_one_of(std::string_view s, const std::array<std::string_view, n>& names) {
  for (const std::string_view name : names)
    if (same_ignoring_case(s, name)) return true;
  return false;
}

// The power of ten of a scale (blanks at its front allowed), or empty. R
// alone is the unit too (470R, "100 R"), as in the letter-and-digit code.
std::optional<int> scale_power(std::string_view s) {
  s = trim_front(s);
  if (s.empty()) return 0;
  if (is_one_of(s, unit_names) || s == "R" || s == "r") return 0;
  for (const prefix_row& p : prefixes) {
    if (!starts_with(s, p.text, p.any_case)) continue;
    const std::string_view rest = s.substr(p.text.size());
    const std::string_view unit = trim_front(rest);
    if (unit.empty() || is_one_of(unit, unit_names) || (p.text == "kilo" && is_one_of(rest, after_kilo)))
      return p.power;
  }
  return std::nullopt;
}

// The power of ten of a letter standing for the decimal point.
std::optional<int> letter_power(char c) {
  switch (c) {
    case 'L':
    case 'l':
    case 'm': return -3;
    case 'R':
    case 'r': return 0;
    case 'K':
    case 'k': return 3;
    case 'M': return 6;
    case 'G':
    case 'g': return 9;
    case 'T':
    case 't': return 12;
    default: return std::nullopt;
  }
}

// The digits of a number, before and after its point, and the power of ten
// they are scaled by, each as it stands in the word.
struct digits_read {
  std::string_view whole;
  std::string_view fraction;
  long power = 0;
};

outcome<value_read> to_value(std::string_view word, const digits_read& d, std::optional<tolerance> tol) {
  // The digits as one run, whole then fraction, looked at without a copy.
  const std::size_t length = d.whole.size() + d.fraction.size();
  const auto at = [&](std::size_t i) {
    return i < d.whole.size() ? d.whole[i] : d.fraction[i - d.whole.size()];
  };
  std::size_t first = 0;
  while (first < length && at(first) == '0') ++first;
  if (first == length) return value_read{decimal(), tol};
  std::size_t last = length - 1;
  while (at(last) == '0') --last;
  const std::size_t significant = last - first + 1;
  if (significant > static_cast<std::size_t>(most_value_digits)) {
    const int shown = significant > 1000000000 ? 1000000000 : static_cast<int>(significant);
    return too_precise_value{std::string(word), shown, digits_limit::value};
  }
  // The value is digits[first..last] × 10^exponent; its magnitude decides the
  // range before the exponent could pass an int.
  const long exponent = d.power - static_cast<long>(d.fraction.size()) + static_cast<long>(length - 1 - last);
  const long magnitude = exponent + static_cast<long>(significant) - 1;
  if (magnitude < smallest_value.magnitude()) return value_out_of_range{std::string(word), decimal(), true};
  if (magnitude > largest_value.magnitude()) return value_out_of_range{std::string(word), decimal(), false};
  significand_builder n;
  for (std::size_t i = first; i <= last; ++i) n.push(at(i) - '0');
  const decimal value = n.make(static_cast<int>(exponent), false);
  if (value > largest_value) return value_out_of_range{std::string(word), value, false};
  return value_read{value, tol};
}

outcome<value_read> not_understood(std::string_view word, std::string_view part) {
  return not_a_value{std::string(word), std::string(part.empty() ? word : part)};
}

// The power of ten an exponent adds ("e3", "E-1", "e+6"), taken off the
// front of `s`; none when `s` does not start with one. Exponents too large
// to matter stop growing, so that a million digits cannot overflow it.
std::optional<long> take_exponent(std::string_view& s) {
  if (s.empty() || (s.front() != 'e' && s.front() != 'E')) return std::nullopt;
  std::size_t i = 1;
  const bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  if (i >= s.size() || !is_digit(s[i])) return std::nullopt;
  long e = 0;
  for (; i < s.size() && is_digit(s[i]); ++i) e = e > 100000000 ? e : e * 10 + (s[i] - '0');
  s.remove_prefix(i);
  return negative ? -e : e;
}

// The value without its sign.
outcome<value_read> read_magnitude(std::string_view word, std::string_view s) {
  if (s.empty()) return not_understood(word, word);
  digits_read d;
  d.whole = take_digits(s);
  const bool point = !s.empty() && s.front() == '.';
  if (point) {
    s.remove_prefix(1);
    d.fraction = take_digits(s);
    if (d.whole.empty() && d.fraction.empty()) return not_understood(word, word);
  }
  if (point || !d.whole.empty()) {
    // A number, then its exponent and its scale.
    const auto e = take_exponent(s);
    if (e) d.power = *e;
    if (const auto power = scale_power(s)) {
      d.power += *power;
      return to_value(word, d, std::nullopt);
    }
    if (point || e || s.empty() || is_blank(s.front())) return not_understood(word, trim_front(s));
  }

  // The letter-and-digit code: the letter for the point (4K7, R47, 47L),
  // then its tolerance letter and a unit.
  const auto power = s.empty() ? std::nullopt : letter_power(s.front());
  if (!power) return not_understood(word, s);
  d.power = *power;
  s.remove_prefix(1);
  d.fraction = take_digits(s);
  if (d.whole.empty() && d.fraction.empty()) return not_understood(word, word);
  std::optional<tolerance> tol;
  const std::string_view from_tolerance = s;
  if (!s.empty() && !is_blank(s.front())) {
    tol = tolerance_of_letter(s.front());
    if (tol) s.remove_prefix(1);
  }
  const std::string_view unit = trim_front(s);
  if (!unit.empty() && !is_one_of(unit, unit_names)) return not_understood(word, tol ? from_tolerance : s);
  return to_value(word, d, tol);
}

}  // namespace

outcome<value_read> read_value(std::string_view word) {
  std::string_view s = trim(word);
  // One minus sign: the value is read without it and then refused as
  // negative, or as no value at all when the rest is none.
  if (!s.empty() && s.front() == '-') {
    const auto rest = read_magnitude(word, s.substr(1));
    if (!rest && std::holds_alternative<not_a_value>(rest.refused())) return not_understood(word, word);
    return negative_value{std::string(word)};
  }
  return read_magnitude(word, s);
}

bool is_scale_word(std::string_view word) {
  const std::string_view w = trim(word);
  return !w.empty() && scale_power(w).has_value();
}

}  // namespace codes
