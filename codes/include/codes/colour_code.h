#pragma once
// The colour code of IEC 60062: the table of band colours, reading colour
// names, the bands of a value, and the value of bands read from either end.

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "codes/colour.h"
#include "codes/decimal.h"
#include "codes/outcome.h"
#include "codes/series.h"
#include "codes/tolerance.h"

namespace codes {

inline constexpr int no_digit = -1;
inline constexpr int no_tolerance = 0;
inline constexpr int no_tcr = 0;

struct colour_row {
  colour band;
  std::string_view name;  // the standard's name
  std::string_view code;  // the two-letter code of IEC 60757
  int digit;              // or no_digit
  int multiplier;         // the power of ten
  int tolerance;          // ±hundredths of a percent, or no_tolerance
  int tcr;                // temperature coefficient in ppm/K, or no_tcr
};

// IEC 60062:2016, the colour code for resistors. Grey's tolerance was ±0.05 %
// before that edition; it is read as ±0.01 % (L). A band of no colour means
// ±20 % (M), the tolerance of a three-band code.
//                  colour          name      code  digit     ×10^  ±1/100 %      ppm/K
inline constexpr std::array<colour_row, colour_count> colour_code = {{
    {colour::pink, "pink", "PK", no_digit, -3, no_tolerance, no_tcr},
    {colour::silver, "silver", "SR", no_digit, -2, 1000, no_tcr},
    {colour::gold, "gold", "GD", no_digit, -1, 500, no_tcr},
    {colour::black, "black", "BK", 0, 0, no_tolerance, 250},
    {colour::brown, "brown", "BN", 1, 1, 100, 100},
    {colour::red, "red", "RD", 2, 2, 200, 50},
    {colour::orange, "orange", "OG", 3, 3, 5, 15},
    {colour::yellow, "yellow", "YE", 4, 4, 2, 25},
    {colour::green, "green", "GN", 5, 5, 50, 20},
    {colour::blue, "blue", "BU", 6, 6, 25, 10},
    {colour::violet, "violet", "VT", 7, 7, 10, 5},
    {colour::grey, "grey", "GY", 8, 8, 1, 1},
    {colour::white, "white", "WH", 9, 9, no_tolerance, no_tcr},
}};

constexpr const colour_row& row_of(colour c) { return colour_code[static_cast<std::size_t>(c)]; }

// Reads a band colour, in any case: its name, another common spelling of it
// (purple for violet, gray for grey), its two-letter code, a common
// three-letter abbreviation (blk, brn, org, grn, blu, gry, wht, gld, slv, pnk,
// ylw, vlt), or the first three or more letters of its names when they begin
// no other colour's (yel, vio, gol; gre begins green and grey). A word of no
// colour is refused with the nearest name, or the names it begins.
outcome<colour> read_colour(std::string_view word);

// Reads a temperature coefficient in ppm/K: a whole number, "ppm" or "ppm/K"
// after it allowed. One that no band shows is refused with those on either side.
outcome<int> read_tcr(std::string_view word);

struct band {
  colour hue;
  band_role role;
  friend constexpr bool operator==(const band&, const band&) = default;
};

// The bands of a code in reading order: one to six of them.
class band_list {
 public:
  constexpr void push_back(band b) { bands_[size_++] = b; }
  constexpr std::size_t size() const { return size_; }
  constexpr const band& operator[](std::size_t i) const { return bands_[i]; }
  constexpr const band* begin() const { return bands_.data(); }
  constexpr const band* end() const { return bands_.data() + size_; }
  friend constexpr bool operator==(const band_list& a, const band_list& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::array<band, 6> bands_{};
  std::size_t size_ = 0;
};

// What a code says.
struct reading {
  decimal ohms;
  std::optional<tolerance> tol;  // none for a zero-ohm link
  decimal min_ohms;              // ohms less the tolerance, exactly
  decimal max_ohms;              // ohms plus the tolerance, exactly
  std::optional<int> tcr;        // ppm/K, six bands only
  band_list bands;
  bool reversed = false;  // read from the end opposite to the one given
  series_set series;      // the series that hold the value
  // Whether the value is in the series its tolerance implies (series.h);
  // false for a zero-ohm link.
  bool in_implied_series = false;
};

// The code asked for: each part left out takes its default.
struct code_request {
  std::optional<int> band_count;  // 3 to 6
  std::optional<tolerance> tol;
  std::optional<int> tcr;  // ppm/K
};

// The bands that show a value. Defaults: four bands at ±5 %; a tolerance of
// ±2 % or tighter chooses five bands and ±20 % three; five and six bands
// are ±1 %; a temperature coefficient chooses six bands. Zero gives the
// single black band. A value the bands cannot show exactly (too many digits,
// too small or too large), a tolerance or coefficient they have no colour for,
// is refused, naming a band count that would show it where one does.
outcome<reading> bands_of(const decimal& value, const code_request& request);

// The reading of bands in the order given (`reversed` false) or from the
// other end (true): 1 band (black, a zero-ohm link) or 3 to 6.
outcome<reading> read_in_order(std::span<const colour> bands, bool reversed);

// Every valid reading of bands, at most two, the likelier first: a reading
// whose value is in the series its tolerance implies comes before one whose
// value is not; otherwise the order as given comes first. When neither
// direction reads, the refusal is that of the order as given.
struct readings {
  std::array<reading, 2> all;
  std::size_t count = 0;
  bool ordered_by_series = false;  // the series decided which comes first
};
outcome<readings> read_bands(std::span<const colour> bands);

}  // namespace codes
