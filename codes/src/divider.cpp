#include "codes/divider.h"

#include <algorithm>
#include <string>

#include "codes/drawer.h"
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
// stand for one of the best ratios. The best of all those, one for each
// ratio, are the answer.

namespace {

constexpr int shown_digits = 6;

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

std::vector<divider_pair> best_dividers(std::span<const part> parts, const rational& wanted,
                                        const rational& total_min, const rational& total_max,
                                        std::size_t count) {
  const divider_ranking rank(wanted);
  const std::size_t n = parts.size();
  std::vector<divider_pair> candidates;
  for (const part r2 : parts) {
    const auto total_of = [&](std::size_t i) { return rational{uwide{parts[i]} + r2, 1}; };
    const std::size_t lo = first_not(0, n, [&](std::size_t i) { return total_of(i) < total_min; });
    const std::size_t hi = first_not(lo, n, [&](std::size_t i) { return total_of(i) <= total_max; });
    const std::size_t turn = first_not(lo, hi, [&](std::size_t i) {
      return divider_pair{parts[i], r2}.ratio() > wanted;
    });
    const std::size_t from = turn - lo >= count ? turn - count : lo;
    const std::size_t to = std::min(hi, turn + count);
    for (std::size_t i = from; i < to; ++i) candidates.push_back({parts[i], r2});
  }
  std::sort(candidates.begin(), candidates.end(), rank);

  std::vector<divider_pair> best;
  for (const divider_pair& p : candidates) {
    if (best.size() == count) break;
    const bool ratio_taken =
        std::any_of(best.begin(), best.end(), [&](const divider_pair& b) { return b.ratio() == p.ratio(); });
    if (!ratio_taken) best.push_back(p);
  }
  return best;
}

outcome<divider_answer> divider(const e_series& series, const divider_request& request) {
  const fraction& asked = request.ratio;
  const std::optional<rational> exact = rational_of(asked);
  if (asked.numerator.is_negative() || asked.numerator.is_zero() || !(asked.numerator < asked.denominator))
    return not_a_ratio{text_of(asked, exact), ratio_fault::outside, 0};
  // The bound that keeps every distance within 128 bits (divider_ranking).
  if (!exact || (exact->den >> 90) != 0)
    return not_a_ratio{text_of(asked, exact), ratio_fault::too_precise, 0};
  const rational wanted = *exact;
  const drawer_contents parts(series, {smallest_part, largest_part});
  const auto pairs = best_dividers(parts.parts(), wanted, rational_of(request.total.min, part_unit_exponent),
                                   rational_of(request.total.max, part_unit_exponent), divider_results);
  if (pairs.empty()) return no_divider_in_total{series.name, request.total.min, request.total.max};

  divider_answer a;
  a.ratio = decimal_of(wanted, shown_digits);
  a.series = &series;
  a.total = request.total;
  a.vin = request.vin;
  const code_request code{series.usual_band_count, series.usual_tolerance, std::nullopt};
  const auto bands = [&](const decimal& ohms) {
    const auto r = bands_of(ohms, code);
    return r ? r->bands : band_list{};
  };
  for (const divider_pair& p : pairs) {
    divider_choice c;
    c.r1_ohms = ohms_of(p.r1);
    c.r2_ohms = ohms_of(p.r2);
    c.r1_bands = bands(c.r1_ohms);
    c.r2_bands = bands(c.r2_ohms);
    c.ratio = decimal_of(p.ratio(), shown_digits);
    // (r2/T − a/b) / (a/b) = (r2·b − a·T) / (T·a)
    const signed_gap gap = gap_of(uwide{p.r2} * wanted.den, wanted.num * p.total());
    const quotient_result share = decimal_of({gap.magnitude, p.total() * wanted.num}, shown_digits);
    const decimal percent = share.value.scaled(2);
    c.deviation_percent = {gap.below ? percent.negated() : percent, share.exact};
    c.total_ohms = ohms_of(static_cast<part>(p.total()));
    if (request.vin) {
      const quotient_result v =
          decimal_of({static_cast<uwide>(significand_of(*request.vin)) * p.r2, p.total()}, shown_digits);
      c.vout = quotient_result{v.value.scaled(request.vin->exponent()), v.exact};
    }
    a.results.push_back(c);
  }
  return a;
}

}  // namespace codes
