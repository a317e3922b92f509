#include "codes/combine.h"

#include <algorithm>
#include <array>

#include "big_number.h"
#include "codes/value_limits.h"
#include "combination_search.h"
#include "drawer_contents.h"
#include "network_value.h"
#include "rational.h"

namespace codes {

namespace {

constexpr int shown_digits = 6;

// A tolerance is in hundredths of a percent: a part at its lowest is
// p × (whole − t) / whole.
constexpr int whole = 10000;

// A fraction of some unit 10^exponent Ω, in ohms.
quotient_result in_ohms(const big_rational& r, int exponent) {
  const quotient_result q = decimal_of(r, shown_digits);
  return {q.value.scaled(exponent), q.exact};
}

// The bands of a part at its tolerance: the band count that tolerance
// takes, or one with room for all its digits.
band_list bands_at(const decimal& ohms, const tolerance& tol) {
  code_request request{std::nullopt, tol, std::nullopt};
  auto code = bands_of(ohms, request);
  if (!code) {
    if (const auto* more = std::get_if<too_many_digits_for_bands>(&code.refused());
        more != nullptr && more->fitting_band_count) {
      request.band_count = more->fitting_band_count;
      code = bands_of(ohms, request);
    }
  }
  return code ? code->bands : band_list{};
}

// The network's value with every part at the same end of its own tolerance,
// in millionths of an ohm: the least it can be, or the most (every network
// rises with every part).
quotient_result at_extreme(const combination& c, std::span<const tolerance> tols, bool highest) {
  std::array<big_rational, most_combined_parts> ends;
  for (std::size_t i = 0; i < static_cast<std::size_t>(c.count); ++i) {
    const int factor = highest ? whole + tols[i].hundredths : whole - tols[i].hundredths;
    ends[i] = {uwide{c.parts[i]} * static_cast<unsigned>(factor), uwide{1}};
  }
  const std::string_view formula = network_formula(c.how, c.count);
  const big_rational value = network_value<big_rational>(
      formula, std::span<const big_rational>(ends.data(), static_cast<std::size_t>(c.count)),
      [](const big_rational& a, const big_rational& b) { return plus(a, b); },
      [](const big_rational& a, const big_rational& b) { return parallel(a, b); });
  return in_ohms(value, part_unit_exponent - 4);
}

combine_choice choice_of(const combination& c, const drawer_contents& contents, const rational& target) {
  const std::span<const part> all = contents.parts();
  combine_choice choice;
  choice.how = c.how;
  std::array<tolerance, most_combined_parts> tols{};
  for (std::size_t i = 0; i < static_cast<std::size_t>(c.count); ++i) {
    const std::size_t at =
        static_cast<std::size_t>(std::lower_bound(all.begin(), all.end(), c.parts[i]) - all.begin());
    tols[i] = contents.tol_of(at);
    const decimal ohms = ohms_of(c.parts[i]);
    choice.parts.push_back({ohms, tols[i], bands_at(ohms, tols[i])});
  }
  choice.result_ohms = in_ohms({c.value.num, c.value.den}, part_unit_exponent);
  // (n/d − v/w) / (v/w) = (n·w − v·d) / (d·v)
  const big_unsigned nw = big_unsigned(c.value.num) * big_unsigned(target.den);
  const big_unsigned vd = big_unsigned(target.num) * big_unsigned(c.value.den);
  const bool below = nw < vd;
  const quotient_result share = decimal_of(
      big_rational{below ? vd - nw : nw - vd, big_unsigned(c.value.den) * big_unsigned(target.num)},
      shown_digits);
  const decimal percent = share.value.scaled(2);
  choice.deviation_percent = {below ? percent.negated() : percent, share.exact};
  const std::span<const tolerance> t(tols.data(), static_cast<std::size_t>(c.count));
  choice.min_ohms = at_extreme(c, t, false);
  choice.max_ohms = at_extreme(c, t, true);
  return choice;
}

// The least and the most any network of up to `most_parts` parts gives: as
// many parts as may be in parallel, the smallest the stock has, and as many
// in series, the largest (a part more in parallel lowers the value, one more
// in series raises it, and each part raises it).
struct reach {
  rational lowest;
  rational highest;
};
reach reach_of(const drawer_contents& contents, int most_parts) {
  const std::span<const part> all = contents.parts();
  std::array<part, most_combined_parts> smallest{}, largest{};
  std::size_t low_count = 0, high_count = 0;
  const auto wanted = static_cast<std::size_t>(most_parts);
  for (std::size_t i = 0; i < all.size() && low_count < wanted; ++i)
    for (std::uint8_t n = 0; n < contents.limit_of(i) && low_count < wanted; ++n)
      smallest[low_count++] = all[i];
  for (std::size_t i = all.size(); i-- > 0 && high_count < wanted;)
    for (std::uint8_t n = 0; n < contents.limit_of(i) && high_count < wanted; ++n)
      largest[high_count++] = all[i];
  const auto joined = [](arrangement how, const std::array<part, most_combined_parts>& p, std::size_t n) {
    return n == 1 ? rational{p[0], 1} : combination_of(how, std::span<const part>(p.data(), n)).value;
  };
  return {joined(arrangement::parallel, smallest, low_count),
          joined(arrangement::series, largest, high_count)};
}

}  // namespace

outcome<combine_answer> combine(drawer& parts, const decimal& value, int most_parts) {
  if (value.is_zero() || value.is_negative()) return not_positive{plain_text(value)};
  // The bounds that keep every distance within 256 bits (ranking).
  if (value.digits() > most_made_digits)
    return too_precise_value{plain_text(value), value.digits(), digits_limit::made};
  if (value < smallest_value || value > largest_value)
    return value_out_of_range{plain_text(value), value, value < smallest_value};
  most_parts = std::clamp(most_parts, 1, most_combined_parts);
  if (most_parts == most_combined_parts && parts.size() > largest_tabled_drawer)
    return too_many_for_four{parts.size(), largest_tabled_drawer};
  const rational target = rational_of(value, part_unit_exponent);
  combine_answer a;
  a.value = value;
  a.series = parts.series();
  a.tol = parts.tol();
  a.values = parts.size();
  a.parts_span = parts.span();
  a.most_parts = most_parts;
  drawer_contents& contents = contents_of(parts);
  const reach r = reach_of(contents, most_parts);
  a.min_reachable_ohms = in_ohms({r.lowest.num, r.lowest.den}, part_unit_exponent);
  a.max_reachable_ohms = in_ohms({r.highest.num, r.highest.den}, part_unit_exponent);
  a.reachable = !(target < r.lowest) && !(r.highest < target);
  for (const combination& c : best_combinations(contents, target, most_parts))
    a.results.push_back(choice_of(c, contents, target));
  return a;
}

}  // namespace codes
