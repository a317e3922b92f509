#include "codes/drawer.h"

#include <algorithm>

namespace codes {

namespace {

part part_of(const decimal& ohms) {
  // A series value of 1 Ω or more has at most three digits and an exponent
  // of −2 or more: a whole number of hundredths.
  const decimal hundredths = ohms.scaled(-part_unit_exponent);
  wide n = hundredths.significand();
  for (int i = 0; i < hundredths.exponent(); ++i) n *= 10;
  return static_cast<part>(n);
}

std::vector<pair_in_series> series_table(std::span<const part> parts) {
  // Sum, larger index, smaller index in one key: sorted, the pairs of one sum
  // stand together, the one with the smallest larger part first.
  std::vector<std::uint64_t> keys;
  keys.reserve(parts.size() * (parts.size() + 1) / 2);
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = 0; j <= i; ++j)
      keys.push_back(static_cast<std::uint64_t>(parts[i] + parts[j]) << 32 | i << 16 | j);
  std::sort(keys.begin(), keys.end());
  std::vector<pair_in_series> table;
  table.reserve(keys.size());
  for (const std::uint64_t k : keys) {
    const auto sum = static_cast<std::uint32_t>(k >> 32);
    if (!table.empty() && table.back().sum == sum) continue;
    table.push_back({sum, static_cast<std::uint16_t>(k >> 16), static_cast<std::uint16_t>(k)});
  }
  return table;
}

std::vector<pair_in_parallel> parallel_table(std::span<const part> parts) {
  // 2^63 / a rounded down is less than a unit short of exact, so the orders
  // of two pairs (2^63 / a + 2^63 / b) are less than two short: where they
  // differ by two or more, the order says which conductance is larger and so
  // which value smaller; nearer than that the values are compared exactly.
  // Parts of 100 and more keep the sum of two below 2^64.
  constexpr std::uint64_t scale = std::uint64_t{1} << 63;
  std::vector<std::uint64_t> conductance(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) conductance[i] = scale / parts[i];
  std::vector<pair_in_parallel> table;
  table.reserve(parts.size() * (parts.size() + 1) / 2);
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = 0; j <= i; ++j)
      table.push_back({conductance[i] + conductance[j], parts[i] + parts[j], static_cast<std::uint16_t>(i),
                       static_cast<std::uint16_t>(j)});
  // ab / (a + b) against cd / (c + d) by cross-multiplying: products of 60
  // and 31 bits.
  const auto exact = [&](const pair_in_parallel& x, const pair_in_parallel& y) {
    const uwide left = uwide{parts[x.larger]} * parts[x.smaller] * y.sum;
    const uwide right = uwide{parts[y.larger]} * parts[y.smaller] * x.sum;
    return left <=> right;
  };
  // Ascending by value; of equal values the smaller sum first (a value and a
  // sum make one pair).
  std::sort(table.begin(), table.end(), [&](const pair_in_parallel& x, const pair_in_parallel& y) {
    if (x.order >= y.order + 2) return true;
    if (y.order >= x.order + 2) return false;
    const auto order = exact(x, y);
    return order != std::strong_ordering::equal ? order == std::strong_ordering::less : x.sum < y.sum;
  });
  table.erase(std::unique(table.begin(), table.end(),
                          [&](const pair_in_parallel& x, const pair_in_parallel& y) {
                            return exact(x, y) == std::strong_ordering::equal;
                          }),
              table.end());
  return table;
}

}  // namespace

drawer::drawer(const e_series& series, const value_span& span)
    : series_(&series), span_{std::max(span.min, smallest_part), std::min(span.max, largest_part)} {
  if (span_.min <= span_.max)
    for (const decimal& v : values_between(series, span_.min, span_.max)) parts_.push_back(part_of(v));
}

const pair_tables& drawer::pairs() {
  if (!pairs_) pairs_ = tables_of(parts_);
  return *pairs_;
}

outcome<drawer> drawer_of(const e_series& series, const value_span& span) {
  drawer d(series, span);
  if (d.parts().empty())
    return no_parts_in_span{series.name, span.min, span.max,
                            span.max < smallest_part || span.min > largest_part};
  return d;
}

pair_tables tables_of(std::span<const part> parts) { return {series_table(parts), parallel_table(parts)}; }

}  // namespace codes
