#pragma once
// What a drawer holds: its parts as whole numbers of hundredths of an ohm,
// and the tables of what two of them give in series and in parallel, which
// the search for three parts looks the third one up against.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "codes/decimal.h"
#include "codes/drawer.h"
#include "codes/series.h"
#include "codes/value_span.h"
#include "rational.h"

namespace codes {

// Parts are counted in hundredths of an ohm: every series value from 1 Ω up
// is a whole number of them (1.00 Ω is 100), 10 MΩ is 10^9, and the sum of
// three parts stays below 2^32.
inline constexpr int part_unit_exponent = -2;
using part = std::uint32_t;

// A part as a decimal number of ohms.
constexpr decimal ohms_of(part p) { return decimal(p, part_unit_exponent); }

// Two parts a ≥ b (a part may be used twice) in series, by their sum.
// `larger` and `smaller` index the drawer's parts.
struct pair_in_series {
  std::uint32_t sum;
  std::uint16_t larger;
  std::uint16_t smaller;
};

// Two parts a ≥ b in parallel: ab / (a + b). `order` is for sorting: the
// sum of the parts' conductances, each in units of 2^-53 per hundredth of an
// ohm rounded down, so that it falls as the value rises and is less than 2
// short of exact.
struct pair_in_parallel {
  std::uint64_t order;
  std::uint32_t sum;
  std::uint16_t larger;
  std::uint16_t smaller;
};

// Every value two parts give, ascending, each once: of the pairs that give
// it, the series table keeps the one whose larger part is the smallest and
// the parallel table the one with the smallest sum, the pairs that rank first
// among equals (combination_search.h).
struct pair_tables {
  std::vector<pair_in_series> in_series;
  std::vector<pair_in_parallel> in_parallel;
};

class drawer_contents {
 public:
  // The values of `series` within `span`, which lies within 1 Ω to 10 MΩ
  // (or is empty, min above max), ascending.
  drawer_contents(const e_series& series, const value_span& span);

  std::span<const part> parts() const { return parts_; }

  // The tables of pairs, made on the first call and kept: a drawer of E192
  // parts over seven decades has 905,185 pairs.
  const pair_tables& pairs();

  // The value of a pair of the parallel table, ab / (a + b).
  rational value_of(const pair_in_parallel& p) const {
    return {uwide{parts_[p.larger]} * parts_[p.smaller], p.sum};
  }

 private:
  std::vector<part> parts_;
  std::optional<pair_tables> pairs_;
};

drawer_contents& contents_of(drawer& d);
const drawer_contents& contents_of(const drawer& d);

// Both tables for parts in ascending order (at most 65,536 of them, none
// below 100).
pair_tables tables_of(std::span<const part> parts);

}  // namespace codes
