#pragma once
// The best ways to make a value from the parts of a drawer: for each
// series-parallel network of one to four parts, the best choice of parts,
// with each part's bands, the value they give, its deviation and its
// worst-case range.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "codes/colour_code.h"
#include "codes/decimal.h"
#include "codes/drawer.h"
#include "codes/outcome.h"
#include "codes/series.h"
#include "codes/tolerance.h"
#include "codes/value_span.h"

namespace codes {

// How the parts are joined; with the count of parts, one network (below).
enum class arrangement : std::uint8_t {
  single,
  series,                    // every part in series
  parallel,                  // every part in parallel
  series_parallel,           // all but the last in series, in parallel with the last
  parallel_series,           // all but the last in parallel, in series with the last
  series_pairs_parallel,     // two pairs in series, in parallel
  parallel_pairs_series,     // two pairs in parallel, in series
  series_parallel_series,    // a pair in series, in parallel with one, in series with one
  parallel_series_parallel,  // a pair in parallel, in series with one, in parallel with one
  series_pair_parallel,      // a pair in series, in parallel with two more
  parallel_pair_series,      // a pair in parallel, in series with two more
};

// Every series-parallel network of up to four parts: its arrangement, its
// count of parts and its formula over the parts in the order a result lists
// them, R1 first: "+" joins in series, "||" in parallel, and parentheses
// group what is joined first.
struct network {
  arrangement how;
  int count;
  std::string_view formula;
};

inline constexpr std::array<network, 17> networks = {{
    {arrangement::single, 1, "R1"},
    {arrangement::series, 2, "R1+R2"},
    {arrangement::parallel, 2, "R1||R2"},
    {arrangement::series, 3, "R1+R2+R3"},
    {arrangement::parallel, 3, "R1||R2||R3"},
    {arrangement::series_parallel, 3, "(R1+R2)||R3"},
    {arrangement::parallel_series, 3, "(R1||R2)+R3"},
    {arrangement::series, 4, "R1+R2+R3+R4"},
    {arrangement::parallel, 4, "R1||R2||R3||R4"},
    {arrangement::series_parallel, 4, "(R1+R2+R3)||R4"},
    {arrangement::parallel_series, 4, "(R1||R2||R3)+R4"},
    {arrangement::series_pairs_parallel, 4, "(R1+R2)||(R3+R4)"},
    {arrangement::parallel_pairs_series, 4, "(R1||R2)+(R3||R4)"},
    {arrangement::series_parallel_series, 4, "((R1+R2)||R3)+R4"},
    {arrangement::parallel_series_parallel, 4, "((R1||R2)+R3)||R4"},
    {arrangement::series_pair_parallel, 4, "(R1+R2)||R3||R4"},
    {arrangement::parallel_pair_series, 4, "(R1||R2)+R3+R4"},
}};

// The formula of an arrangement of `count` parts; empty for a pair that is
// no network (three parts in series_pairs_parallel).
constexpr std::string_view network_formula(arrangement how, int count) {
  for (const network& n : networks)
    if (n.how == how && n.count == count) return n.formula;
  return {};
}

// The most parts combine() joins.
inline constexpr int most_combined_parts = 4;

// A part with its tolerance and its bands at that tolerance.
struct made_part {
  decimal ohms;
  tolerance tol;
  band_list bands;
};

struct combine_choice {
  arrangement how = arrangement::single;
  // In the order of the network's formula: in series and in parallel the
  // largest first; within every pair and every group joined alike the larger
  // first; of two pairs joined alike the one of the larger value first (of
  // equal values, the one with the larger part).
  std::vector<made_part> parts;
  // The value the parts give, (that − value) / value × 100, and the least and
  // the most the network gives with each part anywhere within its own
  // tolerance (which is the network of every part at its lowest, and at its
  // highest: the value rises with every part); each rounded to six
  // significant digits where it does not end.
  quotient_result result_ohms;
  quotient_result deviation_percent;
  quotient_result min_ohms;
  quotient_result max_ohms;
};

struct combine_answer {
  decimal value;
  const e_series* series = nullptr;  // none for parts from a stock
  std::optional<tolerance> tol;      // the tolerance of every part, when they share one
  std::size_t values = 0;            // how many values the parts come from
  value_span parts_span;             // where the parts come from
  int most_parts = 3;
  std::vector<combine_choice> results;  // best first
  // What the parts can give: from the smallest parts, most_parts of them in
  // parallel, to the largest, most_parts in series (as many as the stock
  // holds of each), each rounded to six significant digits where it does
  // not end; and whether the value lies within it, compared exactly. Outside
  // it the results are the closest the parts come.
  quotient_result min_reachable_ohms;
  quotient_result max_reachable_ohms;
  bool reachable = true;
};

// The best choice of each network of up to `most_parts` (1 to 4) parts of the
// drawer, for `value`: for three parts seven choices, for four seventeen;
// with a stock that holds a value fewer times than a network would use it,
// no choice uses it more often. One order picks the best of each network
// and ranks them, best first: the smaller |result − value|, compared
// exactly; of equal ones, fewer parts; then the smaller sum of the parts;
// then the parts compared one by one in the order listed, the smaller first
// (so that 2.2 k + 1.8 k + 1 k comes before 2.7 k + 2.2 k + 100); then the
// arrangement in the order of the enum. A network that no choice of the
// stock can make is left out. Refused: zero or a negative value, one the
// value reader would not take, and one of more significant digits than
// combine makes (value_limits.h).
//
// The first searches of a drawer walk its parts; from the fourth on, and for
// four parts, they look pairs up in tables of what two parts give, which the
// drawer makes then and keeps.
outcome<combine_answer> combine(drawer& parts, const decimal& value, int most_parts);

}  // namespace codes
