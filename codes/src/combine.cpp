#include "codes/combine.h"

#include "codes/value_limits.h"
#include "combination_search.h"
#include "drawer_contents.h"
#include "rational.h"

namespace codes {

namespace {

constexpr int shown_digits = 6;

// A rational number of hundredths of an ohm, in ohms.
quotient_result ohms_of_hundredths(const rational& hundredths) {
  const quotient_result q = decimal_of(hundredths, shown_digits);
  return {q.value.scaled(part_unit_exponent), q.exact};
}

// A combination's worst case. In every arrangement the value rises with each
// part and is k times as large when every part is: with every part at its
// lowest, (1 − t) times its value, the combination gives (1 − t) times its
// value, and no other mix of parts within their tolerance gives less; the
// same for the highest.
quotient_result at_tolerance(const rational& hundredths, const tolerance& tol, bool highest) {
  constexpr int whole = 10000;  // a tolerance is in hundredths of a percent
  const auto factor = static_cast<uwide>(highest ? whole + tol.hundredths : whole - tol.hundredths);
  return ohms_of_hundredths({hundredths.num * factor, hundredths.den * whole});
}

combine_choice choice_of(const combination& c, const drawer& parts, const rational& target) {
  const e_series& series = parts.series();
  combine_choice choice;
  choice.how = c.how;
  for (int i = 0; i < c.count; ++i) {
    const decimal ohms = ohms_of(c.parts[static_cast<std::size_t>(i)]);
    const auto code = bands_of(ohms, {series.usual_band_count, series.usual_tolerance, std::nullopt});
    choice.parts.push_back({ohms, code ? code->bands : band_list{}});
  }
  choice.result_ohms = ohms_of_hundredths(c.value);
  // (n/d − v/w) / (v/w) = (n·w − v·d) / (d·v), here below 2^124 and 2^119.
  const signed_gap gap = gap_of(c.value.num * target.den, target.num * c.value.den);
  const quotient_result share = decimal_of({gap.magnitude, c.value.den * target.num}, shown_digits);
  const decimal percent = share.value.scaled(2);
  choice.deviation_percent = {gap.below ? percent.negated() : percent, share.exact};
  choice.min_ohms = at_tolerance(c.value, series.usual_tolerance, false);
  choice.max_ohms = at_tolerance(c.value, series.usual_tolerance, true);
  return choice;
}

}  // namespace

outcome<combine_answer> combine(drawer& parts, const decimal& value, int most_parts) {
  if (value.is_zero() || value.is_negative()) return not_positive{plain_text(value)};
  // The bounds that keep every distance within 128 bits (ranking).
  if (value.digits() > most_made_digits)
    return too_precise_value{plain_text(value), value.digits(), digits_limit::made};
  if (value < smallest_value || value > largest_value)
    return value_out_of_range{plain_text(value), value, value < smallest_value};
  const rational target = rational_of(value, part_unit_exponent);
  combine_answer a;
  a.value = value;
  a.series = &parts.series();
  a.parts_span = parts.span();
  a.most_parts = most_parts;
  const std::span<const part> all = contents_of(parts).parts();
  const rational lowest{all.front(), static_cast<uwide>(most_parts)};
  const rational highest{uwide{all.back()} * static_cast<uwide>(most_parts), 1};
  a.min_reachable_ohms = ohms_of_hundredths(lowest);
  a.max_reachable_ohms = ohms_of_hundredths(highest);
  a.reachable = !(target < lowest) && !(highest < target);
  for (const combination& c : best_combinations(contents_of(parts), target, most_parts))
    a.results.push_back(choice_of(c, parts, target));
  return a;
}

}  // namespace codes
