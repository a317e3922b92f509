#include "codes/divider.h"

#include <algorithm>
#include <string>

#include "big_number.h"
#include "digits.h"
#include "divider_search.h"
#include "drawer_contents.h"
#include "rational.h"

namespace codes {

// Why the search misses nothing. For a fixed R2 the ratio R2 / (R1 + R2)
// falls strictly as R1 rises, and the totals a span allows leave a run of
// R1 values in the ascending parts. Within that run the pairs nearest the
// wanted ratio lie on either side of the first R1 whose ratio is at or below
// it: on each side the distance grows with every step away. If a pair's
// ratio is among the `count` best ratios, fewer than `count` ratios are
// nearer than it, so on its side of that R1 fewer than `count` values of R1
// with this R2 stand between it and that R1 (each gives a nearer ratio of
// its own): the `count` values of R1 on each side hold every pair that can
// stand for one of the best ratios. The same holds of the pairs a stock can
// make and of those whose worst case stays within a goal, counting only
// them: on each side the first `count` of them. The best of all those, one
// for each ratio, are the answer.

namespace {

constexpr int shown_digits = 6;
constexpr int whole = 10000;  // a tolerance is in hundredths of a percent

// The first position in [first, last) where `before` is false, for a
// predicate that is true up to some position and false after it.
template <class Before>
std::size_t first_not(std::size_t first, std::size_t last, const Before& before) {
  while (first < last) {
    const std::size_t mid = first + (last - first) / 2;
    if (before(mid))
      first = mid + 1;
    else
      last = mid;
  }
  return first;
}

// A fraction for a refusal: its value to six digits where it comes to a
// rational, otherwise as given.
std::string text_of(const fraction& f, const std::optional<rational>& exact) {
  if (exact) return plain_text(decimal_of(*exact, shown_digits).value);
  return plain_text(f.numerator) + "/" + plain_text(f.denominator);
}

uwide at_end(part p, const tolerance& t, bool highest) {
  return uwide{p} * static_cast<unsigned>(highest ? whole + t.hundredths : whole - t.hundredths);
}

// vin × r, rounded as the answers are.
quotient_result volts_of(const decimal& vin, const rational& r) {
  const big_unsigned v = static_cast<uwide>(significand_of(vin));
  const quotient_result q =
      decimal_of(big_rational{v * big_unsigned(r.num), big_unsigned(r.den)}, shown_digits);
  return {q.value.scaled(vin.exponent()), q.exact};
}

// n × m, or empty where it would not stay below 2^120.
std::optional<uwide> product_within(uwide n, uwide m) {
  uwide p = 0;
  if (__builtin_mul_overflow(n, m, &p) || (p >> 120) != 0) return std::nullopt;
  return p;
}

rational reduced(const rational& r) {
  const uwide g = digits::gcd(r.num, r.den);
  return g > 1 ? rational{r.num / g, r.den / g} : r;
}

// The ratios within the margin of the wanted one: wanted × (1 ± p/100), or
// wanted ± volts / vin (from 0 up); empty when that is no goal to search for.
std::optional<ratio_span> goal_of(const rational& wanted, const divider_margin& m,
                                  const std::optional<decimal>& vin) {
  if (m.percent) {
    const decimal& p = *m.percent;
    // p / 100 = P / 10^k, with P of at most four digits and k at most 7.
    if (p.is_negative() || p.is_zero() || !(p < decimal(1, 2)) || p.digits() > 4 || p.exponent() < -5)
      return std::nullopt;
    const uwide scale = digits::power_of_ten(2 - p.exponent());
    const uwide share = static_cast<uwide>(significand_of(p));
    return ratio_span{{wanted.num * (scale - share), wanted.den * scale},
                      {wanted.num * (scale + share), wanted.den * scale}};
  }
  if (!m.volts || !vin || m.volts->is_negative() || m.volts->is_zero()) return std::nullopt;
  const auto share = rational_of(fraction{*m.volts, *vin});
  if (!share) return std::nullopt;
  const rational w = reduced(wanted), s = reduced(*share);
  // a/b ± c/d = (a·d ± c·b) / (b·d)
  const auto ad = product_within(w.num, s.den), cb = product_within(s.num, w.den),
             bd = product_within(w.den, s.den);
  if (!ad || !cb || !bd) return std::nullopt;
  const rational low = *ad > *cb ? rational{*ad - *cb, *bd} : rational{0, 1};
  return ratio_span{low, {*ad + *cb, *bd}};
}

}  // namespace

rational divider_ranking::distance(const divider_pair& p) const {
  // |r2/T − a/b| = |r2·b − a·T| / (T·b): r2 and T below 2^31, a and b below 2^90.
  const signed_gap g = gap_of(uwide{p.r2} * wanted_.den, wanted_.num * p.total());
  return {g.magnitude, p.total() * wanted_.den};
}

bool divider_ranking::operator()(const divider_pair& a, const divider_pair& b) const {
  const auto nearer = distance(a) <=> distance(b);
  if (nearer != std::strong_ordering::equal) return nearer == std::strong_ordering::less;
  if (a.total() != b.total()) return a.total() > b.total();
  return a.r2 < b.r2;
}

ratio_span worst_case(part r1, const tolerance& t1, part r2, const tolerance& t2) {
  const uwide r2_low = at_end(r2, t2, false), r2_high = at_end(r2, t2, true);
  return {{r2_low, at_end(r1, t1, true) + r2_low}, {r2_high, at_end(r1, t1, false) + r2_high}};
}

std::vector<divider_pair> best_dividers(const divider_parts& parts, const rational& wanted,
                                        const rational& total_min, const rational& total_max,
                                        std::size_t count, const std::optional<ratio_span>& within) {
  const divider_ranking rank(wanted);
  const std::span<const part> p = parts.parts;
  const std::size_t n = p.size();
  std::vector<divider_pair> candidates;
  for (std::size_t k = 0; k < n; ++k) {
    const part r2 = p[k];
    const auto pair_at = [&](std::size_t i) {
      return divider_pair{p[i], r2, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k)};
    };
    const auto counts = [&](std::size_t i) {
      if (!parts.limits.empty() && i == k && parts.limits[k] < 2) return false;
      if (!within) return true;
      const ratio_span span = worst_case(p[i], parts.tolerances[i], r2, parts.tolerances[k]);
      return !(span.low < within->low) && !(within->high < span.high);
    };
    const auto total_of = [&](std::size_t i) { return rational{uwide{p[i]} + r2, 1}; };
    const std::size_t lo = first_not(0, n, [&](std::size_t i) { return total_of(i) < total_min; });
    const std::size_t hi = first_not(lo, n, [&](std::size_t i) { return total_of(i) <= total_max; });
    const std::size_t turn = first_not(lo, hi, [&](std::size_t i) { return pair_at(i).ratio() > wanted; });
    std::size_t taken = 0;
    for (std::size_t i = turn; i-- > lo && taken < count;) {
      if (!counts(i)) continue;
      candidates.push_back(pair_at(i));
      ++taken;
    }
    taken = 0;
    for (std::size_t i = turn; i < hi && taken < count; ++i) {
      if (!counts(i)) continue;
      candidates.push_back(pair_at(i));
      ++taken;
    }
  }
  // In the ranking's order, each candidate's distance worked out once.
  struct ranked {
    rational distance;
    divider_pair pair;
  };
  std::vector<ranked> in_order;
  in_order.reserve(candidates.size());
  for (const divider_pair& c : candidates) in_order.push_back({rank.distance(c), c});
  std::sort(in_order.begin(), in_order.end(), [](const ranked& a, const ranked& b) {
    const auto nearer = a.distance <=> b.distance;
    if (nearer != std::strong_ordering::equal) return nearer == std::strong_ordering::less;
    if (a.pair.total() != b.pair.total()) return a.pair.total() > b.pair.total();
    return a.pair.r2 < b.pair.r2;
  });

  std::vector<divider_pair> best;
  for (const ranked& c : in_order) {
    if (best.size() == count) break;
    const bool ratio_taken = std::any_of(best.begin(), best.end(),
                                         [&](const divider_pair& b) { return b.ratio() == c.pair.ratio(); });
    if (!ratio_taken) best.push_back(c.pair);
  }
  return best;
}

namespace {

// The bands of a part at its tolerance, with room for all its digits.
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

}  // namespace

outcome<divider_answer> divider(const drawer& parts, const divider_request& request) {
  const fraction& asked = request.ratio;
  const std::optional<rational> exact = rational_of(asked);
  if (asked.numerator.is_negative() || asked.numerator.is_zero() || !(asked.numerator < asked.denominator))
    return not_a_ratio{text_of(asked, exact), ratio_fault::outside, 0};
  // The bound that keeps every distance within 128 bits (divider_ranking).
  if (!exact || (exact->den >> 90) != 0)
    return not_a_ratio{text_of(asked, exact), ratio_fault::too_precise, 0};
  const rational wanted = *exact;
  std::optional<ratio_span> goal;
  if (request.within) {
    if (request.within->volts && !request.vin) return not_a_goal_span{{}, margin_fault::needs_vin};
    goal = goal_of(wanted, *request.within, request.vin);
    if (!goal) return not_a_goal_span{{}, margin_fault::too_fine};
  }

  const drawer_contents& contents = contents_of(parts);
  std::vector<tolerance> tolerances(contents.parts().size());
  for (std::size_t i = 0; i < tolerances.size(); ++i) tolerances[i] = contents.tol_of(i);
  const divider_parts choice{contents.parts(), tolerances, contents.limits()};
  const rational total_min = rational_of(request.total.min, part_unit_exponent);
  const rational total_max = rational_of(request.total.max, part_unit_exponent);
  const std::string_view name = parts.series() ? parts.series()->name : std::string_view();
  const auto pairs = best_dividers(choice, wanted, total_min, total_max, divider_results, goal);

  const auto span_of = [&](const divider_pair& p) {
    return worst_case(p.r1, tolerances[p.r1_index], p.r2, tolerances[p.r2_index]);
  };
  if (pairs.empty()) {
    const auto nearest = goal ? best_dividers(choice, wanted, total_min, total_max, 1) : pairs;
    if (nearest.empty()) return no_divider_in_total{name, request.total.min, request.total.max};
    const ratio_span span = span_of(nearest.front());
    const auto shown = [&](const rational& r) {
      return request.vin ? volts_of(*request.vin, r).value
                         : decimal_of(big_rational{r.num, r.den}, shown_digits).value;
    };
    return no_divider_within{shown(goal->low),
                             shown(goal->high),
                             request.vin.has_value(),
                             ohms_of(nearest.front().r1),
                             ohms_of(nearest.front().r2),
                             shown(span.low),
                             shown(span.high)};
  }

  divider_answer a;
  a.ratio = decimal_of(wanted, shown_digits);
  a.series = parts.series();
  a.tol = parts.tol();
  a.values = parts.size();
  a.total = request.total;
  a.vin = request.vin;
  if (goal) {
    divider_goal g{decimal_of(big_rational{goal->low.num, goal->low.den}, shown_digits),
                   decimal_of(big_rational{goal->high.num, goal->high.den}, shown_digits),
                   {},
                   {}};
    if (request.vin) {
      g.min_vout = volts_of(*request.vin, goal->low);
      g.max_vout = volts_of(*request.vin, goal->high);
    }
    a.within = g;
  }
  for (const divider_pair& p : pairs) {
    divider_choice c;
    c.r1_ohms = ohms_of(p.r1);
    c.r2_ohms = ohms_of(p.r2);
    c.r1_tol = tolerances[p.r1_index];
    c.r2_tol = tolerances[p.r2_index];
    c.r1_bands = bands_at(c.r1_ohms, c.r1_tol);
    c.r2_bands = bands_at(c.r2_ohms, c.r2_tol);
    c.ratio = decimal_of(p.ratio(), shown_digits);
    // (r2/T − a/b) / (a/b) = (r2·b − a·T) / (T·a)
    const signed_gap gap = gap_of(uwide{p.r2} * wanted.den, wanted.num * p.total());
    const quotient_result share = decimal_of(rational{gap.magnitude, p.total() * wanted.num}, shown_digits);
    const decimal percent = share.value.scaled(2);
    c.deviation_percent = {gap.below ? percent.negated() : percent, share.exact};
    c.total_ohms = ohms_of(static_cast<part>(p.total()));
    const ratio_span span = span_of(p);
    c.min_ratio = decimal_of(span.low, shown_digits);
    c.max_ratio = decimal_of(span.high, shown_digits);
    if (request.vin) {
      c.vout = volts_of(*request.vin, p.ratio());
      c.min_vout = volts_of(*request.vin, span.low);
      c.max_vout = volts_of(*request.vin, span.high);
    }
    a.results.push_back(c);
  }
  return a;
}

}  // namespace codes
