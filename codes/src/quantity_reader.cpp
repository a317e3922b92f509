/*
 * Turns typed resistance spans, divider ratios, voltages and margins into exact decimals, or into
 * a refusal that says what was wrong. Each reader trims its word and parses it before judging
 * range or precision, so malformed text is refused as such whatever its size. A voltage is
 * assembled from its digit strings, and a margin that ends in a volt unit goes through the voltage
 * reader and obeys the same limits. The functions keep no state and can be called in any order.
 */
#include "codes/quantity_reader.h"

#include <array>
#include <string>

#include "codes/value_limits.h"
#include "codes/value_reader.h"
#include "text.h"
#include "wide.h"

namespace codes {

namespace {

// The decimal of digits before and after a point, scaled by 10^power, or the
// count of its significant digits when there are more than a voltage has
// (value_limits.h).
struct digits_value {
  decimal value;
  int digits = 0;
};

digits_value value_of_digits(std::string_view whole, std::string_view fraction, int power) {
  std::string all = std::string(whole) + std::string(fraction);
  // Each fraction digit lowers the exponent by one. "3" and "30" with power 3 join to 330 with
  // exponent 1, and dropping the trailing zero leaves 33 with exponent 2, which is 3300.
  int exponent = power - static_cast<int>(fraction.size());
  const std::size_t first = all.find_first_not_of('0');
  // All zeros give a zero value with no digits. Past this point a nonzero digit remains, so the
  // loop over trailing zeros ends before the string is empty.
  if (first == std::string::npos) return {};
  all.erase(0, first);
  while (all.back() == '0') {
    all.pop_back();
    ++exponent;
  }
  const int digits = static_cast<int>(all.size());
  // The value returned here is only a placeholder zero, so callers must look at the digit count
  // before the value.
  if (digits > most_voltage_digits) return {decimal(), digits};
  wide n = 0;
  for (const char c : all) n = n * 10 + (c - '0');
  return {make_decimal(n, exponent), digits};
}

// The unit names a voltage may end in, longest first.
constexpr std::array<std::string_view, 3> volt_names = {"volts", "volt", "v"};

std::string_view without_volts(std::string_view s) { return without_unit(s, volt_names); }

std::optional<int> voltage_prefix_power(std::string_view prefix) {
  if (prefix.empty()) return 0;
  if (prefix == "m") return -3;
  if (prefix == "u" || prefix == "\u00b5" || prefix == "\u03bc") return -6;
  if (prefix == "k" || prefix == "K") return 3;
  return std::nullopt;
}

}  // namespace

outcome<value_span> read_span(std::string_view word) {
  const std::string_view w = trim(word);
  // A "-" at the very start belongs to a negative value, and one after the
  // "e" of a number to its exponent (1e-3), not between two values.
  std::size_t dash = 1;
  // In "1e-3-2" the first dash follows "1e" and is passed over, so the split falls at the second,
  // giving 1e-3 and 2. The test for dash >= 2 must come before w[dash - 2] is read.
  while ((dash = w.find('-', dash)) != std::string_view::npos && dash >= 2 &&
         (w[dash - 1] == 'e' || w[dash - 1] == 'E') && (is_digit(w[dash - 2]) || w[dash - 2] == '.'))
    ++dash;
  if (w.empty() || dash == std::string_view::npos) return not_a_range{std::string(word)};
  const std::string_view low_word = trim(w.substr(0, dash));
  const std::string_view high_word = trim(w.substr(dash + 1));
  if (low_word.empty() || high_word.empty()) return not_a_range{std::string(word)};
  const auto low = read_value(low_word);
  if (!low) return low.refused();
  const auto high = read_value(high_word);
  if (!high) return high.refused();
  for (const auto& [end, read] : {std::pair{low_word, &*low}, {high_word, &*high}})
    if (read->ohms.digits() > most_made_digits)
      return too_precise_value{std::string(end), read->ohms.digits(), digits_limit::span_end};
  // Equal ends are accepted and make a span of a single value.
  if (high->ohms < low->ohms) return range_reversed{std::string(word), low->ohms, high->ohms};
  return value_span{low->ohms, high->ohms};
}

outcome<fraction> read_ratio(std::string_view word) {
  const auto r = parse_plain(trim(word));
  if (!r) return not_a_ratio{std::string(word), ratio_fault::unreadable, 0};
  // A ratio lies strictly between 0 and 1, so both ends are refused here, before the digit count
  // and the lower limit are looked at.
  if (r->is_negative() || r->is_zero() || *r >= decimal(1, 0))
    return not_a_ratio{std::string(word), ratio_fault::outside, 0};
  if (r->digits() > most_ratio_digits)
    return not_a_ratio{std::string(word), ratio_fault::too_precise, r->digits()};
  if (*r < smallest_ratio) return not_a_ratio{std::string(word), ratio_fault::too_small, 0};
  return fraction{*r, decimal(1, 0)};
}

outcome<decimal> read_voltage(std::string_view word) {
  std::string_view s = trim(word);
  // The sign is only remembered here, so that "-abc" is refused as unreadable and "-5" as not
  // positive.
  const bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  const auto refused = [&](voltage_fault fault, std::string_view part = {}, int digits = 0) {
    return not_a_voltage{std::string(word), std::string(part.empty() ? word : part), fault, digits};
  };

  const std::string_view whole = take_digits(s);
  std::string_view fraction;
  int power = 0;
  if (!s.empty() && s.front() == '.') {
    s.remove_prefix(1);
    fraction = take_digits(s);
    // Digits may be absent on one side of the point, as in ".5" or "5.", but not on both.
    if (whole.empty() && fraction.empty()) return refused(voltage_fault::unreadable);
    const std::string_view prefix = trim(without_volts(trim(s)));
    const auto p = voltage_prefix_power(prefix);
    if (!p) return refused(voltage_fault::unreadable, prefix);
    // The digit required after the letter keeps "3V" out of this branch, where the letter is a
    // unit and not a point. Nothing may follow the second group of digits, and the power stays 0.
    power = *p;
  } else if (!whole.empty() && s.size() > 1 && (s.front() == 'V' || s.front() == 'v') && is_digit(s[1])) {
    // 3V3: the letter stands for the point.
    s.remove_prefix(1);
    fraction = take_digits(s);
    if (!s.empty()) return refused(voltage_fault::unreadable, s);
  } else {
    if (whole.empty()) return refused(voltage_fault::unreadable);
    const std::string_view prefix = trim(without_volts(trim(s)));
    const auto p = voltage_prefix_power(prefix);
    if (!p) return refused(voltage_fault::unreadable, prefix);
    power = *p;
  }

  const digits_value v = value_of_digits(whole, fraction, power);
  // This has to come before the zero test: a number with too many digits arrives as zero and would
  // otherwise be refused as not positive.
  if (v.digits > most_voltage_digits) return refused(voltage_fault::too_precise, {}, v.digits);
  if (negative || v.value.is_zero()) return refused(voltage_fault::not_positive);
  if (v.value < smallest_voltage) return refused(voltage_fault::too_small);
  if (v.value >= voltage_bound) return refused(voltage_fault::too_large);
  return v.value;
}

outcome<divider_margin> read_margin(std::string_view word) {
  std::string_view rest = trim(word);
  const std::string_view without = trim(without_volts(rest));
  // The text was trimmed already, so a change in length means that a volt unit was removed. The
  // reader gets the text with its unit, which it strips itself.
  if (without.size() != rest.size()) {
    const auto volts = read_voltage(rest);
    if (!volts) return volts.refused();
    return divider_margin{std::nullopt, *volts};
  }
  for (const std::string_view sign : {"\u00b1", "+/-", "+-"}) {
    if (rest.starts_with(sign)) {
      rest = trim(rest.substr(sign.size()));
      break;
    }
  }
  // The percent sign is optional: "5" and "5%" give the same margin.
  if (rest.ends_with('%')) rest = trim(rest.substr(0, rest.size() - 1));
  const auto percent = parse_plain(rest);
  // The percentage must be above 0 and below 100, with at most four digits: 12.34 passes and
  // 12.345 does not.
  if (!percent || percent->is_negative() || percent->is_zero() || !(*percent < decimal(1, 2)) ||
      percent->digits() > 4 || percent->exponent() < -5)
    return not_a_goal_span{std::string(word)};
  return divider_margin{*percent, std::nullopt};
}

outcome<fraction> ratio_of_voltages(const decimal& vin, const decimal& vout) {
  // Equal voltages are refused too, so for positive voltages the fraction is below 1.
  if (vout >= vin) return output_not_below_input{vin, vout};
  return fraction{vout, vin};
}

}  // namespace codes
