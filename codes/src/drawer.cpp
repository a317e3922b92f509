#include "codes/drawer.h"

#include <algorithm>

#include "drawer_contents.h"

namespace codes {

namespace {

part part_of(const decimal& ohms) {
  // A series value of 1 Ω or more has at most three digits and an exponent
  // of −2 or more: a whole number of hundredths.
  const decimal hundredths = ohms.scaled(-part_unit_exponent);
  wide n = significand_of(hundredths);
  for (int i = 0; i < hundredths.exponent(); ++i) n *= 10;
  return static_cast<part>(n);
}

// Sorts `items` by key(item), a number below 2^(16 × passes), keeping the
// order of items with equal keys: a counting pass over each 16 bits from the
// lowest. The tables hold up to a million pairs, which this sorts in a few
// passes over memory where a comparison sort takes twenty.
template <class T, class Key>
void radix_sort(std::vector<T>& items, const Key& key, int passes) {
  constexpr std::size_t digits = 1 << 16;
  std::vector<T> sorted(items.size());
  std::vector<std::size_t> start(digits + 1);
  for (int pass = 0; pass < passes; ++pass) {
    const int shift = 16 * pass;
    std::fill(start.begin(), start.end(), 0);
    for (const T& t : items) ++start[((key(t) >> shift) & (digits - 1)) + 1];
    for (std::size_t d = 1; d <= digits; ++d) start[d] += start[d - 1];
    for (const T& t : items) sorted[start[(key(t) >> shift) & (digits - 1)]++] = t;
    items.swap(sorted);
  }
}

std::vector<pair_in_series> series_table(std::span<const part> parts) {
  // Made with the larger part's index rising and sorted by sum keeping that
  // order, the pairs of one sum stand together, the one with the smallest
  // larger part first: the one kept.
  std::vector<pair_in_series> table;
  table.reserve(parts.size() * (parts.size() + 1) / 2);
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = 0; j <= i; ++j)
      table.push_back({parts[i] + parts[j], static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j)});
  radix_sort(
      table, [](const pair_in_series& p) { return p.sum; }, 2);
  table.erase(std::unique(table.begin(), table.end(),
                          [](const pair_in_series& x, const pair_in_series& y) { return x.sum == y.sum; }),
              table.end());
  return table;
}

std::vector<pair_in_parallel> parallel_table(std::span<const part> parts) {
  // The order of a pair is the sum of its parts' conductances in units of
  // 2^-53 per hundredth of an ohm, each rounded down: less than one unit
  // short for a part, less than two for a pair. Where the orders of two
  // pairs differ by two or more, the larger order is the larger conductance
  // and so the smaller value; nearer than that the values are compared
  // exactly. Parts of 100 and more keep orders below 2^48.
  constexpr std::uint64_t scale = std::uint64_t{1} << 53;
  constexpr std::uint64_t order_bound = std::uint64_t{1} << 48;
  std::vector<std::uint64_t> conductance(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) conductance[i] = scale / parts[i];
  std::vector<pair_in_parallel> table;
  table.reserve(parts.size() * (parts.size() + 1) / 2);
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = 0; j <= i; ++j)
      table.push_back({conductance[i] + conductance[j], parts[i] + parts[j], static_cast<std::uint16_t>(i),
                       static_cast<std::uint16_t>(j)});
  // The order falling, so the value rising.
  radix_sort(
      table, [&](const pair_in_parallel& p) { return order_bound - 1 - p.order; }, 3);

  // ab / (a + b) against cd / (c + d) by cross-multiplying: products of 60
  // and 31 bits. Of equal values the smaller sum first (a value and a sum
  // make one pair).
  const auto exact = [&](const pair_in_parallel& x, const pair_in_parallel& y) {
    const uwide left = uwide{parts[x.larger]} * parts[x.smaller] * y.sum;
    const uwide right = uwide{parts[y.larger]} * parts[y.smaller] * x.sum;
    return left <=> right;
  };
  const auto before = [&](const pair_in_parallel& x, const pair_in_parallel& y) {
    const auto order = exact(x, y);
    return order != std::strong_ordering::equal ? order == std::strong_ordering::less : x.sum < y.sum;
  };
  // Runs of pairs whose orders lie less than two apart, one after another,
  // are put in exact order; pairs of different runs are in order already.
  for (auto run = table.begin(); run != table.end();) {
    auto end = run + 1;
    while (end != table.end() && (end - 1)->order - end->order < 2) ++end;
    if (end - run > 1) std::sort(run, end, before);
    run = end;
  }
  table.erase(std::unique(table.begin(), table.end(),
                          [&](const pair_in_parallel& x, const pair_in_parallel& y) {
                            return exact(x, y) == std::strong_ordering::equal;
                          }),
              table.end());
  return table;
}

}  // namespace

drawer_contents::drawer_contents(const e_series& series, const value_span& span) {
  if (span.min <= span.max)
    for (const decimal& v : values_between(series, span.min, span.max)) parts_.push_back(part_of(v));
}

const pair_tables& drawer_contents::pairs() {
  if (!pairs_) pairs_ = tables_of(parts_);
  return *pairs_;
}

pair_tables tables_of(std::span<const part> parts) { return {series_table(parts), parallel_table(parts)}; }

drawer::drawer(const e_series& series, const value_span& span)
    : series_(&series),
      span_{std::max(span.min, smallest_part), std::min(span.max, largest_part)},
      contents_(std::make_unique<drawer_contents>(series, span_)) {}

drawer::drawer(const drawer& other)
    : series_(other.series_),
      span_(other.span_),
      contents_(other.contents_ ? std::make_unique<drawer_contents>(*other.contents_) : nullptr) {}

drawer& drawer::operator=(const drawer& other) {
  if (this != &other) *this = drawer(other);
  return *this;
}

drawer::drawer(drawer&& other) noexcept = default;
drawer& drawer::operator=(drawer&& other) noexcept = default;
drawer::~drawer() = default;

drawer_contents& contents_of(drawer& d) { return *d.contents_; }
const drawer_contents& contents_of(const drawer& d) { return *d.contents_; }

outcome<drawer> drawer_of(const e_series& series, const value_span& span) {
  drawer d(series, span);
  if (contents_of(d).parts().empty())
    return no_parts_in_span{series.name, span.min, span.max,
                            span.max < smallest_part || span.min > largest_part};
  return d;
}

}  // namespace codes
