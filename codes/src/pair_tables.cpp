// The tables of what two parts give in series and in parallel.

#include <algorithm>

#include "drawer_contents.h"

namespace codes {

namespace {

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

// Whether the stock can make the pair at all: a part used twice must be held twice.
bool can_make(const pair_entry& p, std::span<const std::uint8_t> limits) {
  return limits.empty() || p.larger != p.smaller || limits[p.larger] >= 2;
}

// Keeps, of each run of pairs that `same` holds equal, the first `kept` the
// stock can make, in their order.
template <class T, class Same>
void keep_first_of_each(std::vector<T>& table, std::size_t kept, std::span<const std::uint8_t> limits,
                        const Same& same, const auto& entry_of) {
  std::size_t out = 0;
  for (std::size_t run = 0; run < table.size();) {
    std::size_t end = run + 1;
    while (end < table.size() && same(table[run], table[end])) ++end;
    std::size_t taken = 0;
    for (std::size_t i = run; i < end && taken < kept; ++i) {
      if (!can_make(entry_of(table[i]), limits)) continue;
      table[out++] = table[i];
      ++taken;
    }
    run = end;
  }
  table.resize(out);
}

// How many pairs of one value a table keeps (drawer_contents.h).
std::size_t kept_of_each(std::span<const std::uint8_t> limits) { return limits.empty() ? 1 : 3; }

std::vector<pair_entry> series_table(std::span<const part> parts, std::span<const std::uint8_t> limits) {
  // Made with the larger part's index rising and sorted by sum keeping that
  // order, the pairs of one sum stand together, the one with the smallest
  // larger part first.
  std::vector<pair_entry> table;
  table.reserve(parts.size() * (parts.size() + 1) / 2);
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = 0; j <= i; ++j)
      table.push_back({parts[i] + parts[j], static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j)});
  radix_sort(
      table, [](const pair_entry& p) { return p.sum; }, 2);
  keep_first_of_each(
      table, kept_of_each(limits), limits,
      [](const pair_entry& x, const pair_entry& y) { return x.sum == y.sum; },
      [](const pair_entry& p) { return p; });
  table.shrink_to_fit();
  return table;
}

// A pair of the parallel table while it is sorted: `order` is the sum of the
// parts' conductances, each in units of 2^-53 per hundredth of an ohm
// rounded down, so that it falls as the value rises and is less than 2 short
// of exact.
struct ordered_pair {
  std::uint64_t order;
  pair_entry pair;
};

std::vector<pair_entry> parallel_table(std::span<const part> parts, std::span<const std::uint8_t> limits) {
  // Where the orders of two pairs differ by two or more, the larger order is
  // the larger conductance and so the smaller value; nearer than that the
  // values are compared exactly. Parts of 100 and more keep orders below 2^48.
  constexpr std::uint64_t scale = std::uint64_t{1} << 53;
  constexpr std::uint64_t order_bound = std::uint64_t{1} << 48;
  std::vector<std::uint64_t> conductance(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) conductance[i] = scale / parts[i];
  std::vector<ordered_pair> table;
  table.reserve(parts.size() * (parts.size() + 1) / 2);
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = 0; j <= i; ++j)
      table.push_back({conductance[i] + conductance[j],
                       {parts[i] + parts[j], static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j)}});
  // The order falling, so the value rising.
  radix_sort(
      table, [&](const ordered_pair& p) { return order_bound - 1 - p.order; }, 3);

  // ab / (a + b) against cd / (c + d) by cross-multiplying: products of 60
  // and 31 bits. Of equal values the smaller sum first (a value and a sum
  // make one pair).
  const auto exact = [&](const ordered_pair& x, const ordered_pair& y) {
    const uwide left = uwide{parts[x.pair.larger]} * parts[x.pair.smaller] * y.pair.sum;
    const uwide right = uwide{parts[y.pair.larger]} * parts[y.pair.smaller] * x.pair.sum;
    return left <=> right;
  };
  const auto before = [&](const ordered_pair& x, const ordered_pair& y) {
    const auto order = exact(x, y);
    return order != std::strong_ordering::equal ? order == std::strong_ordering::less
                                                : x.pair.sum < y.pair.sum;
  };
  // Runs of pairs whose orders lie less than two apart, one after another,
  // are put in exact order; pairs of different runs are in order already.
  for (auto run = table.begin(); run != table.end();) {
    auto end = run + 1;
    while (end != table.end() && (end - 1)->order - end->order < 2) ++end;
    if (end - run > 1) std::sort(run, end, before);
    run = end;
  }
  keep_first_of_each(
      table, kept_of_each(limits), limits,
      [&](const ordered_pair& x, const ordered_pair& y) {
        return exact(x, y) == std::strong_ordering::equal;
      },
      [](const ordered_pair& p) { return p.pair; });
  std::vector<pair_entry> pairs;
  pairs.reserve(table.size());
  for (const ordered_pair& p : table) pairs.push_back(p.pair);
  return pairs;
}

}  // namespace

pair_tables tables_of(std::span<const part> parts, std::span<const std::uint8_t> limits) {
  return {series_table(parts, limits), parallel_table(parts, limits)};
}

}  // namespace codes
