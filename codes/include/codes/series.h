#pragma once
// The E-series of preferred values of IEC 60063, as the standard lists them
// (not as a formula gives them: E24 has 2.7 and E192 9.20 where rounding
// 10^(i/n) gives 2.6 and 9.19), and the questions asked of them: which series
// hold a value, the nearest value of a series, a decade of values.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "codes/decimal.h"
#include "codes/outcome.h"
#include "codes/tolerance.h"

namespace codes {

enum class series_id : std::uint8_t { e3, e6, e12, e24, e48, e96, e192 };

inline constexpr int series_count = 7;

struct e_series {
  series_id id;
  std::string_view name;
  int digits;  // significant digits of its values: 2 up to E24, 3 from E48
  // One decade, each value as its significant digits: 10 for 1.0, 100 for 1.00.
  std::span<const std::uint16_t> values;
  tolerance usual_tolerance;  // the tolerance parts of the series are usually made in
  int usual_band_count;       // the bands that show a value at it
};

// E3, E6, E12, E24, E48, E96, E192.
std::span<const e_series> all_series();
const e_series& series_of(series_id id);

// A series by its name, in either case ("E24", "e24"), or its number alone
// ("24"). A name of none is refused with the nearest name: by its number
// when it has one (E13 and E-12 are near E12, not E3), the number nearest
// by ratio within a factor of two; otherwise by its spelling.
outcome<const e_series*> read_series(std::string_view word);

// A set of series, iterated from E3 to E192.
class series_set {
 public:
  constexpr void add(series_id id) { bits_ |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(id)); }
  constexpr bool contains(series_id id) const { return (bits_ >> static_cast<unsigned>(id)) & 1u; }
  constexpr bool empty() const { return bits_ == 0; }
  friend constexpr bool operator==(const series_set&, const series_set&) = default;

 private:
  std::uint8_t bits_ = 0;
};

// Whether the series holds the value in one of its decades. Zero and negative
// values are in no series.
bool contains(const e_series& series, const decimal& value);

// Every series that holds the value.
series_set series_containing(const decimal& value);

// The series a tolerance implies, whose steps the tolerance covers: E6 for
// ±20 %, E12 for ±10 %, E24 for ±5 %, E48 for ±2 %, E96 for ±1 %, E192 for
// anything tighter.
const e_series& implied_series(const tolerance& t);

// A value held against a series.
struct nearest_answer {
  decimal value;
  const e_series* series = nullptr;
  decimal nearest;  // nearest by ratio
  decimal below;    // the largest series value not above the value
  decimal above;    // the smallest series value not below the value
  // (nearest − value) / value × 100, rounded to six significant digits when
  // it does not end.
  quotient_result deviation_percent;
  series_set in_series;  // the series that hold the value itself
};

// The nearest value of `series` to a positive `value` by ratio: between the
// neighbours a and b, a when value² < a·b, b when it is more (and b when
// equal: a value exactly halfway by ratio goes up), compared exactly however
// many digits the value has. Zero is refused; the value is one the value
// reader takes (value_limits.h), and so are the nearest and both neighbours.
outcome<nearest_answer> nearest_in(const e_series& series, const decimal& value);

// The values of a series from `low` up to and including `high`, ascending;
// both bounds positive.
std::vector<decimal> values_between(const e_series& series, const decimal& low, const decimal& high);

// The values of a series in one decade.
struct decade_answer {
  const e_series* series = nullptr;
  decimal first;  // the decade's first value, a power of ten
  std::vector<decimal> values;
};

// The decade starting at the value `word` reads as (value_reader.h), which
// must be a power of ten up to the last decade listed (value_limits.h); any
// other value is refused with the first value of the decade that holds it,
// one past the last with the last.
outcome<decade_answer> decade_of(const e_series& series, std::string_view word);

}  // namespace codes
