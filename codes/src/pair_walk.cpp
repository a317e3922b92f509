// Two and three parts without tables: for a threshold on the value of a pair,
// two indices walk the ascending parts towards each other, the smaller part
// rising and its partner falling, and meet every pair that lies on either
// side of the threshold for its smaller part. A walk takes about as many
// steps as there are parts, where making the tables takes a sort of every
// pair, so that one search is answered in a few milliseconds.

#include <algorithm>

#include "combination_search.h"

namespace codes {

namespace {

// The value of a pair of parts as one kind of join sees it, and which of two
// pairs of one value ranks first in any network the walks make of it
// (combination_search.cpp): of one sum, the one with the smaller larger
// part; of one parallel value, the one with the smaller sum. The pairs are
// (a, b) and (c, d), the larger part second.
struct series_pair {
  static bool ranks_first(part, part b, part, part d) { return b < d; }
  static std::strong_ordering order(part a, part b, part c, part d) {
    return std::uint64_t{a} + b <=> std::uint64_t{c} + d;
  }
  static bool reaches(part a, part b, const threshold& z) { return sum_reaches(std::uint64_t{a} + b, z); }
};
struct parallel_pair {
  static bool ranks_first(part a, part b, part c, part d) {
    return std::uint64_t{a} + b < std::uint64_t{c} + d;
  }
  // ab / (a + b) against cd / (c + d): products of 60 and 31 bits.
  static std::strong_ordering order(part a, part b, part c, part d) {
    return uwide{std::uint64_t{a} * b} * (std::uint64_t{c} + d) <=>
           uwide{std::uint64_t{c} * d} * (std::uint64_t{a} + b);
  }
  static bool reaches(part a, part b, const threshold& z) {
    return parallel_reaches(std::uint64_t{a} * b, std::uint64_t{a} + b, z);
  }
};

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

// Two indices of parts; `none` in i for no pair.
constexpr std::size_t none = static_cast<std::size_t>(-1);
struct index_pair {
  std::size_t i = none;
  std::size_t j = none;
  bool found() const { return i != none; }
};

// One walk: the nearest pairs below and at or above a threshold, by their
// value, the one that ranks first where two give one value. `make` turns a
// pair of indices into the combination it stands for and `can_make` says
// whether the stock holds it.
template <class Kind, class Make, class CanMake>
class walk {
 public:
  walk(std::span<const part> parts, const threshold& z, const Make& make, const CanMake& can_make)
      : p_(parts), z_(z), make_(make), can_make_(can_make) {}

  // Walks every pair (i ≤ j); `limited` when the stock limits some part.
  void run(bool limited) {
    if (limited)
      run_limited();
    else
      run_free();
  }

  void offer_to(network_bests& bests) const {
    if (below_.found()) bests.offer(make_(below_.i, below_.j));
    if (above_.found()) bests.offer(make_(above_.i, above_.j));
  }

 private:
  bool reaches(std::size_t i, std::size_t j) const { return Kind::reaches(p_[i], p_[j], z_); }

  // Below: the larger value is nearer; above, the smaller.
  void take(index_pair& kept, const index_pair& p, bool below) {
    if (!kept.found()) {
      kept = p;
      return;
    }
    const auto order = Kind::order(p_[p.i], p_[p.j], p_[kept.i], p_[kept.j]);
    if (order == std::strong_ordering::equal ? Kind::ranks_first(p_[p.i], p_[p.j], p_[kept.i], p_[kept.j])
                                             : (order == std::strong_ordering::greater) == below)
      kept = p;
  }

  // Without limits. Pairs (i, j) with i below `first` all fall short of the
  // threshold even with the largest partner, and (first − 1, last) is the
  // nearest of them. From there, j is the first partner of i that reaches
  // it: it falls as i rises, and once it is i itself, every pair left
  // reaches and lies beyond (i, i).
  void run_free() {
    const std::size_t n = p_.size(), last = n - 1;
    const std::size_t first = first_index(0, n, [&](std::size_t i) { return reaches(i, last); });
    if (first > 0) take(below_, {first - 1, last}, true);
    if (first == n) return;
    std::size_t j = first_index(first, n, [&](std::size_t k) { return reaches(first, k); });
    for (std::size_t i = first;; ++i) {
      while (j > i && reaches(i, j - 1)) --j;
      take(above_, {i, j}, false);
      if (j == i) return;
      take(below_, {i, j - 1}, true);
    }
  }

  // With limits every i is walked, and on each side of j the nearest partner
  // the stock can make with i stands for it.
  void run_limited() {
    const std::size_t n = p_.size();
    std::size_t j = n;
    for (std::size_t i = 0; i < n; ++i) {
      j = std::max(j, i);
      while (j > i && reaches(i, j - 1)) --j;
      for (std::size_t k = j; k < n; ++k) {
        if (can_make_(i, k)) {
          take(above_, {i, k}, false);
          break;
        }
      }
      for (std::size_t k = j; k-- > i;) {
        if (can_make_(i, k)) {
          take(below_, {i, k}, true);
          break;
        }
      }
    }
  }

  std::span<const part> p_;
  threshold z_;
  const Make& make_;
  const CanMake& can_make_;
  index_pair below_;
  index_pair above_;
};

template <class Kind, class Make, class CanMake>
void walk_pairs(const search_parts& parts, const threshold& z, network_bests& bests, const Make& make,
                const CanMake& can_make) {
  walk<Kind, Make, CanMake> w(parts.parts, z, make, can_make);
  w.run(parts.limited());
  w.offer_to(bests);
}

}  // namespace

void walk_two(const search_parts& parts, network_bests& bests) {
  const std::span<const part> p = parts.parts;
  const threshold target = threshold_of(bests.rank().target());
  const auto can_make = [&](std::size_t i, std::size_t j) { return parts.can_make({i, j}); };
  const auto joined = [&](arrangement how) {
    return [&p, how](std::size_t i, std::size_t j) { return combination_of(how, std::array{p[j], p[i]}); };
  };
  walk_pairs<series_pair>(parts, target, bests, joined(arrangement::series), can_make);
  walk_pairs<parallel_pair>(parts, target, bests, joined(arrangement::parallel), can_make);
}

void walk_three(const search_parts& parts, network_bests& bests) {
  const std::span<const part> p = parts.parts;
  const threshold target = threshold_of(bests.rank().target());
  for (std::size_t k = 0; k < p.size(); ++k) {
    const part c = p[k];
    // Three in series or in parallel: c the smallest, the pair from the
    // parts from c up (`from`); the pair in series or in parallel with c:
    // from every part.
    const auto walk_from = [&](std::size_t from, const threshold& z, arrangement how, auto kind) {
      const search_parts pairs{p.subspan(from), parts.limits};
      const auto can_make = [&](std::size_t i, std::size_t j) {
        return parts.can_make({i + from, j + from, k});
      };
      const auto joined = [&](std::size_t i, std::size_t j) {
        return combination_of(how, std::array{p[j + from], p[i + from], c});
      };
      walk_pairs<decltype(kind)>(pairs, z, bests, joined, can_make);
    };
    const threshold plus_c = through_series(target, c);
    const threshold parallel_to_c = through_parallel(target, c);
    walk_from(k, plus_c, arrangement::series, series_pair{});
    walk_from(0, parallel_to_c, arrangement::series_parallel, series_pair{});
    walk_from(k, parallel_to_c, arrangement::parallel, parallel_pair{});
    walk_from(0, plus_c, arrangement::parallel_series, parallel_pair{});
  }
}

}  // namespace codes
