#pragma once
// The parts in stock: the values someone has in their drawers, read from a
// list of them, for combine and divider to choose from in place of a series.

#include <optional>
#include <string_view>
#include <vector>

#include "codes/decimal.h"
#include "codes/outcome.h"
#include "codes/tolerance.h"

namespace codes {

struct stock_entry {
  decimal ohms;
  tolerance tol;
  std::optional<int> count;  // how many the stock holds; none: as many as needed
};

struct stock {
  std::vector<stock_entry> entries;  // ascending, each value once
};

// The most a count may be.
inline constexpr int largest_stock_count = 999'999'999;

// Reads a list of parts, one entry a line or several joined by commas
// (1k,2.2k,4.7k), with blank lines and comments from "#" to the end of the
// line:
//
//   entry     = [count multiply] value [blanks tolerance] [times count]
//   multiply  = blanks? ("x" blanks | "×" blanks?)
//   times     = blanks? "*" blanks?
//   count     = digits, 1 to largest_stock_count
//   value     = what read_value() takes: 10k, 4K7F (its letter the
//               tolerance), 4.7 kΩ
//   tolerance = what read_tolerance() takes: 1%, ±1 %, F
//
// so that "2x 10k", "10k *2", "4K7F" and "10k 1%" are entries (and "4x7k"
// is none: an "x" takes a blank after it). A part's
// tolerance is the one its entry gives, else `default_tol` (-t), else ±5 %.
// A value listed more than once is one part: its counts add up (an entry
// without a count adds none where another gives one), and of different
// tolerances the widest is kept, which holds whichever part is picked.
// Without any count, the stock holds as many of a value as a network uses.
//
// Each value must be a part the searches take: from 1 Ω to 10 MΩ in whole
// hundredths of an ohm. Refused, as not_a_stock_line with the line's number
// (from 1) and the entry, with nothing of the rest read: an entry that is
// not of this form, a value refused by the reader, a tolerance of no class,
// two different tolerances on one entry, a count of zero or above the
// largest; and a text without any entry (empty_stock).
outcome<stock> read_stock(std::string_view text, const std::optional<tolerance>& default_tol);

}  // namespace codes
