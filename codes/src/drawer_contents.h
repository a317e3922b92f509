#pragma once
// What a drawer holds: its parts as whole numbers of hundredths of an ohm,
// each with its tolerance and how many of it a combination may use, and the
// tables of what two of them give in series and in parallel, which the
// searches look pairs up in.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "codes/decimal.h"
#include "codes/drawer.h"
#include "codes/series.h"
#include "codes/stock.h"
#include "codes/tolerance.h"
#include "codes/value_span.h"
#include "rational.h"

namespace codes {

// Parts are counted in hundredths of an ohm: every series value from 1 Ω up
// is a whole number of them (1.00 Ω is 100), 10 MΩ is 10^9, and the sum of
// four parts stays below 2^32.
inline constexpr int part_unit_exponent = -2;
using part = std::uint32_t;

// A part as a decimal number of ohms.
constexpr decimal ohms_of(part p) { return decimal(p, part_unit_exponent); }

// A value the drawer may take as a part: from 1 Ω to 10 MΩ in whole
// hundredths; empty otherwise.
std::optional<part> part_of(const decimal& ohms);

// Two parts a ≥ b (one part may be used twice), by the indices of the
// drawer's parts, with their sum.
struct pair_entry {
  std::uint32_t sum;
  std::uint16_t larger;
  std::uint16_t smaller;
};

// Every value two parts give, ascending. The pairs of one value stand
// together, the one that ranks first among equals first (combination_search.h):
// in the series table the one whose larger part is the smallest, in the
// parallel table the one with the smallest sum. Without limits on how many
// of a part may be used only that one is kept; with them the first three
// that the stock can make, since one other pair or two other parts rule out
// at most two pairs of one value (a part and a value fix the other part).
struct pair_tables {
  std::vector<pair_entry> in_series;
  std::vector<pair_entry> in_parallel;
};

// As many of a part as any combination may use.
inline constexpr std::uint8_t any_number = 4;

class drawer_contents {
 public:
  // The values of `series` within `span`, which lies within 1 Ω to 10 MΩ
  // (or is empty, min above max), ascending, each at `tol`.
  drawer_contents(const e_series& series, const value_span& span, const tolerance& tol);
  // The values of a stock within `span`.
  drawer_contents(const stock& s, const value_span& span);

  std::span<const part> parts() const { return parts_; }
  const tolerance& tol_of(std::size_t i) const { return tolerances_[i]; }
  // How many of part i a combination may use, up to any_number.
  std::uint8_t limit_of(std::size_t i) const { return limits_.empty() ? any_number : limits_[i]; }
  // Each part's limit, or none when every part may be used any number of times.
  std::span<const std::uint8_t> limits() const { return limits_; }

  // The tables of pairs, made on the first call and kept: a drawer of E192
  // parts over seven decades has 905,185 pairs.
  const pair_tables& pairs();
  bool has_pairs() const { return pairs_.has_value(); }

  // How many searches of three or more parts the drawer has answered.
  int searches = 0;

  // The value of a pair of the parallel table, ab / (a + b).
  rational parallel_value(const pair_entry& p) const {
    return {uwide{parts_[p.larger]} * parts_[p.smaller], p.sum};
  }

 private:
  std::vector<part> parts_;
  std::vector<tolerance> tolerances_;
  std::vector<std::uint8_t> limits_;  // empty: no limits
  std::optional<pair_tables> pairs_;
};

drawer_contents& contents_of(drawer& d);
const drawer_contents& contents_of(const drawer& d);

// Both tables for parts in ascending order (at most 65,536 of them, none
// below 100), with each part's limit (empty: none).
pair_tables tables_of(std::span<const part> parts, std::span<const std::uint8_t> limits);

}  // namespace codes
