#include "codes/value_reader.h"

#include <array>
#include <string>

#include "codes/value_limits.h"
#include "text.h"
#include "wide.h"

namespace codes {

namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The units a value may end in, longest first so that "ohms" is not taken
// for "ohm" and an "s".
constexpr std::array<std::string_view, 4> unit_names = {"ohms", "ohm", "\u03a9", "\u2126"};

// The power of ten of an SI prefix after a number.
std::optional<int> prefix_power(char c) {
  switch (c) {
    case 'm': return -3;
    case 'k':
    case 'K': return 3;
    case 'M': return 6;
    case 'G': return 9;
    case 'T': return 12;
    default: return std::nullopt;
  }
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
// they are scaled by.
struct digits_read {
  std::string whole;
  std::string fraction;
  int power = 0;
};

outcome<value_read> to_value(std::string_view word, const digits_read& d, std::optional<tolerance> tol) {
  std::string all = d.whole + d.fraction;
  long exponent = d.power - static_cast<long>(d.fraction.size());
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return value_read{decimal(), tol};
  all.erase(0, first);
  while (all.back() == '0') {
    all.pop_back();
    ++exponent;
  }
  if (static_cast<int>(all.size()) > most_value_digits)
    return too_precise_value{std::string(word), static_cast<int>(all.size())};
  // The magnitude decides the range before the exponent could grow past an int.
  const long magnitude = exponent + static_cast<long>(all.size()) - 1;
  if (magnitude < smallest_value.magnitude()) return value_out_of_range{std::string(word), decimal(), true};
  if (magnitude >= value_bound.magnitude()) return value_out_of_range{std::string(word), decimal(), false};
  wide n = 0;
  for (const char c : all) n = n * 10 + (c - '0');
  const decimal value = make_decimal(n, static_cast<int>(exponent));
  if (value < smallest_value) return value_out_of_range{std::string(word), value, true};
  return value_read{value, tol};
}

outcome<value_read> not_understood(std::string_view word, std::string_view part) {
  return not_a_value{std::string(word), std::string(part.empty() ? word : part)};
}

}  // namespace

outcome<value_read> read_value(std::string_view word) {
  std::string_view s = without_unit(trim(word), unit_names);
  if (s.empty()) return not_understood(word, word);
  if (s.front() == '-') {
    const auto rest = read_value(s.substr(1));
    if (rest) return negative_value{std::string(word)};
    return not_understood(word, word);
  }

  digits_read d;
  d.whole = std::string(take_digits(s));
  if (!s.empty() && s.front() == '.') {
    // A number with a point, then an optional SI prefix.
    s.remove_prefix(1);
    d.fraction = std::string(take_digits(s));
    if (d.whole.empty() && d.fraction.empty()) return not_understood(word, word);
    s = trim(s);
    if (!s.empty()) {
      const auto power = prefix_power(s.front());
      if (!power || s.size() > 1) return not_understood(word, s);
      d.power = *power;
    }
    return to_value(word, d, std::nullopt);
  }

  if (s.empty()) return to_value(word, d, std::nullopt);  // a whole number

  // A letter: the multiplier of a whole number (47K, 470m, "47 k"), or the
  // point of the letter-and-digit code with digits after it (4K7, R47).
  const std::string_view after_blanks = trim(s);
  if (!d.whole.empty() && after_blanks.size() == 1 && is_blank(s.front())) {
    const auto power = prefix_power(after_blanks.front());
    if (!power) return not_understood(word, after_blanks);
    d.power = *power;
    return to_value(word, d, std::nullopt);
  }
  const auto power = letter_power(s.front());
  if (!power) return not_understood(word, s);
  d.power = *power;
  s.remove_prefix(1);
  d.fraction = std::string(take_digits(s));
  if (d.whole.empty() && d.fraction.empty()) return not_understood(word, word);
  std::optional<tolerance> tol;
  if (!s.empty()) {
    tol = tolerance_of_letter(s.front());
    if (!tol || s.size() > 1) return not_understood(word, s);
  }
  return to_value(word, d, tol);
}

}  // namespace codes
