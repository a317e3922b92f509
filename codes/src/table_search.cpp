// Three and four parts through the tables of pairs (drawer_contents.h): a
// pair looked up by binary search for every other part, or every two other
// parts; and the networks of two pairs, one table walked against the other.

#include <algorithm>

#include "combination_search.h"

namespace codes {

namespace {

uwide u(std::uint64_t n) { return n; }

// The first index in [first, last) where `holds` is true, for a predicate
// that is false up to some index and true from there; `last` when none.
template <class Holds>
std::size_t first_index(std::size_t first, std::size_t last, const Holds& holds) {
  while (first < last) {
    const std::size_t mid = first + (last - first) / 2;
    if (holds(mid))
      last = mid;
    else
      first = mid + 1;
  }
  return first;
}

// A table of pairs with the value of each entry, as a sum or as a parallel value.
class sum_table {
 public:
  explicit sum_table(std::span<const pair_entry> entries) : t_(entries) {}
  std::size_t size() const { return t_.size(); }
  const pair_entry& operator[](std::size_t i) const { return t_[i]; }
  rational value(std::size_t i) const { return {t_[i].sum, 1}; }
  bool reaches(std::size_t i, const threshold& z) const { return sum_reaches(t_[i].sum, z); }
  bool same_value(std::size_t i, std::size_t j) const { return t_[i].sum == t_[j].sum; }

 private:
  std::span<const pair_entry> t_;
};

class parallel_table {
 public:
  parallel_table(std::span<const pair_entry> entries, std::span<const part> parts) : t_(entries), p_(parts) {}
  std::size_t size() const { return t_.size(); }
  const pair_entry& operator[](std::size_t i) const { return t_[i]; }
  rational value(std::size_t i) const { return {product(i), t_[i].sum}; }
  bool reaches(std::size_t i, const threshold& z) const {
    return parallel_reaches(std::uint64_t{p_[t_[i].larger]} * p_[t_[i].smaller], t_[i].sum, z);
  }
  bool same_value(std::size_t i, std::size_t j) const {
    return product(i) * t_[j].sum == product(j) * t_[i].sum;
  }

 private:
  uwide product(std::size_t i) const { return u(p_[t_[i].larger]) * p_[t_[i].smaller]; }
  std::span<const pair_entry> t_;
  std::span<const part> p_;
};

// The entries nearest a threshold on either side that `can_make` takes, each
// handed to `take`: at or above it the first such from the first entry that
// reaches it; below it, the first such of the nearest run of one value that
// has one, runs being in the order that ranks first among equals.
template <class Table, class CanMake, class Take>
void look_up(const Table& table, const threshold& z, const CanMake& can_make, const Take& take) {
  const std::size_t n = table.size();
  const std::size_t first = first_index(0, n, [&](std::size_t i) { return table.reaches(i, z); });
  for (std::size_t i = first; i < n; ++i) {
    if (can_make(table[i])) {
      take(table[i]);
      break;
    }
  }
  for (std::size_t run_end = first; run_end > 0;) {
    std::size_t run = run_end - 1;
    while (run > 0 && table.same_value(run - 1, run_end - 1)) --run;
    for (std::size_t i = run; i < run_end; ++i) {
      if (can_make(table[i])) {
        take(table[i]);
        return;
      }
    }
    run_end = run;
  }
}

// Joins of two values.
rational in_series(const rational& a, const rational& b) {
  return {a.num * b.den + b.num * a.den, a.den * b.den};
}
rational in_parallel(const rational& a, const rational& b) {
  return {a.num * b.num, a.num * b.den + b.num * a.den};
}

// The networks of two pairs: for each value x of the first table, rising, the
// first entry y of the second whose join with x reaches the target falls, and
// the runs of one value on either side of it are the candidates, the nearest
// run on each side that the stock can make with x's run.
template <class First, class Second>
void walk_tables(const First& a, const Second& b, bool joined_in_series, arrangement how,
                 const search_parts& parts, network_bests& bests) {
  const ranking& rank = bests.rank();
  const rational& target = rank.target();
  const std::size_t network = network_index(how, 4);
  const std::span<const part> p = parts.parts;
  const auto join = [&](std::size_t i, std::size_t j) {
    return joined_in_series ? in_series(a.value(i), b.value(j)) : in_parallel(a.value(i), b.value(j));
  };
  const auto run_of = [](const auto& table, std::size_t i) {
    std::size_t first = i, last = i + 1;
    while (first > 0 && table.same_value(first - 1, i)) --first;
    while (last < table.size() && table.same_value(last, i)) ++last;
    return std::pair{first, last};
  };
  // Every pairing of x's run with the run of y, offered where the stock
  // makes it; whether one was.
  const auto offer_runs = [&](std::pair<std::size_t, std::size_t> xs, std::size_t y) {
    if (!bests.worth_offering(network, join(xs.first, y))) return true;
    const auto ys = run_of(b, y);
    bool made = false;
    for (std::size_t i = xs.first; i < xs.second; ++i) {
      for (std::size_t j = ys.first; j < ys.second; ++j) {
        const pair_entry& x = a[i];
        const pair_entry& w = b[j];
        if (!parts.can_make({x.larger, x.smaller, w.larger, w.smaller})) continue;
        bests.offer(combination_of(how, std::array{p[x.larger], p[x.smaller], p[w.larger], p[w.smaller]}));
        made = true;
      }
    }
    return made;
  };

  std::size_t j = b.size();
  for (std::size_t i = 0; i < a.size();) {
    const auto xs = parts.limited() ? run_of(a, i) : std::pair{i, i + 1};
    while (j > 0 && (join(i, j - 1) <=> target) != std::strong_ordering::less) --j;
    // At or above, then below, stepping run by run while the stock makes none.
    for (std::size_t y = j; y < b.size(); y = run_of(b, y).second)
      if (offer_runs(xs, y)) break;
    for (std::size_t y = j; y > 0; y = run_of(b, y - 1).first)
      if (offer_runs(xs, y - 1)) break;
    i = xs.second;
  }
}

}  // namespace

void tabled_three(const search_parts& parts, const pair_tables& pairs, network_bests& bests) {
  const std::span<const part> p = parts.parts;
  const sum_table sums(pairs.in_series);
  const parallel_table parallels(pairs.in_parallel, p);
  const threshold target = threshold_of(bests.rank().target());
  for (std::size_t k = 0; k < p.size(); ++k) {
    const part c = p[k];
    const auto can_make = [&](const pair_entry& e) { return parts.can_make({e.larger, e.smaller, k}); };
    const auto joined = [&](arrangement how) {
      return [&, how](const pair_entry& e) {
        bests.offer(combination_of(how, std::array{p[e.larger], p[e.smaller], c}));
      };
    };
    const threshold plus_c = through_series(target, c);
    const threshold parallel_to_c = through_parallel(target, c);
    look_up(sums, plus_c, can_make, joined(arrangement::series));
    look_up(sums, parallel_to_c, can_make, joined(arrangement::series_parallel));
    look_up(parallels, parallel_to_c, can_make, joined(arrangement::parallel));
    look_up(parallels, plus_c, can_make, joined(arrangement::parallel_series));
  }
}

void tabled_four(const search_parts& parts, const pair_tables& pairs, network_bests& bests) {
  const std::span<const part> p = parts.parts;
  const sum_table sums(pairs.in_series);
  const parallel_table parallels(pairs.in_parallel, p);
  const threshold target = threshold_of(bests.rank().target());

  // A pair, then c, then d: ((pair + c) ∥ d) and ((pair ∥ c) + d), the pair a
  // sum or a parallel value.
  for (std::size_t l = 0; l < p.size(); ++l) {
    const part d = p[l];
    const threshold parallel_to_d = through_parallel(target, d);
    const threshold plus_d = through_series(target, d);
    for (std::size_t k = 0; k < p.size(); ++k) {
      if (!parts.can_make({k, l})) continue;
      const part c = p[k];
      const auto can_make = [&](const pair_entry& e) { return parts.can_make({e.larger, e.smaller, k, l}); };
      const auto joined = [&](arrangement how) {
        return [&, how](const pair_entry& e) {
          bests.offer(combination_of(how, std::array{p[e.larger], p[e.smaller], c, d}));
        };
      };
      const threshold plus_c_parallel_to_d = through_series(parallel_to_d, c);
      const threshold parallel_to_c_plus_d = through_parallel(plus_d, c);
      look_up(sums, plus_c_parallel_to_d, can_make, joined(arrangement::series_parallel));
      look_up(parallels, plus_c_parallel_to_d, can_make, joined(arrangement::parallel_series_parallel));
      look_up(parallels, parallel_to_c_plus_d, can_make, joined(arrangement::parallel_series));
      look_up(sums, parallel_to_c_plus_d, can_make, joined(arrangement::series_parallel_series));
    }
  }

  walk_tables(sums, sums, true, arrangement::series, parts, bests);
  walk_tables(parallels, parallels, false, arrangement::parallel, parts, bests);
  walk_tables(sums, sums, false, arrangement::series_pairs_parallel, parts, bests);
  walk_tables(parallels, parallels, true, arrangement::parallel_pairs_series, parts, bests);
  walk_tables(sums, parallels, false, arrangement::series_pair_parallel, parts, bests);
  walk_tables(parallels, sums, true, arrangement::parallel_pair_series, parts, bests);
}

}  // namespace codes
