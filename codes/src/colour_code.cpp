#include "codes/colour_code.h"

#include <algorithm>
#include <array>

#include "codes/spelling.h"
#include "text.h"
#include "wide.h"

namespace codes {

namespace {

// The other spellings people write; the standard's are in the table.
struct spelling {
  std::string_view word;
  colour hue;
};
constexpr spelling other_spellings[] = {{"purple", colour::violet}, {"gray", colour::grey}};

// The three-letter abbreviations of colour names in common use (parts lists,
// schematics), each one colour's alone.
constexpr spelling abbreviations[] = {
    {"blk", colour::black},  {"brn", colour::brown}, {"org", colour::orange}, {"grn", colour::green},
    {"blu", colour::blue},   {"gry", colour::grey},  {"wht", colour::white},  {"gld", colour::gold},
    {"slv", colour::silver}, {"pnk", colour::pink},  {"ylw", colour::yellow}, {"vlt", colour::violet},
};

// The shortest beginning of a name read as the name: three letters, so that
// no two-letter code is taken for the start of a name.
constexpr std::size_t shortest_prefix = 3;

// Every name a colour is read by, for suggestions and beginnings: the
// standard's names first, so that they win a tie.
constexpr auto named_colours = [] {
  std::array<spelling, colour_count + std::size(other_spellings)> names{};
  std::size_t i = 0;
  for (const colour_row& r : colour_code) names[i++] = {r.name, r.band};
  for (const spelling& s : other_spellings) names[i++] = s;
  return names;
}();
constexpr auto all_names = [] {
  std::array<std::string_view, named_colours.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = named_colours[i].word;
  return names;
}();

constexpr int digit_count_of(int band_count) { return band_count >= 5 ? 3 : 2; }

// The colour with a given digit, multiplier, tolerance or coefficient.
template <class Member>
std::optional<colour> colour_with(Member member, int wanted) {
  for (const colour_row& r : colour_code)
    if (r.*member == wanted) return r.band;
  return std::nullopt;
}

// The range of a value at a tolerance, exactly: value × (1 ∓ t / 100).
void set_range(reading& r) {
  if (!r.tol) {
    r.min_ohms = r.ohms;
    r.max_ohms = r.ohms;
    return;
  }
  // Both fit: a value of at most three digits times a tolerance of at most four.
  const decimal spread = *product(r.ohms, r.tol->percent().scaled(-2));
  r.min_ohms = *difference(r.ohms, spread);
  r.max_ohms = *sum(r.ohms, spread);
}

void set_series(reading& r) {
  r.series = series_containing(r.ohms);
  r.in_implied_series = r.tol && contains(implied_series(*r.tol), r.ohms);
}

reading zero_link(bool reversed) {
  reading r;
  r.bands.push_back({colour::black, band_role::zero});
  r.reversed = reversed;
  set_range(r);
  set_series(r);
  return r;
}

// Whether `count` bands show a value at a tolerance: its digits, its range,
// and the tolerance's colour (±20 % only in three bands, which show nothing else).
bool shows(const decimal& value, int count, const tolerance& tol) {
  if ((count == 3) != (tol == twenty_percent)) return false;
  const int d = digit_count_of(count);
  if (value.digits() > d) return false;
  const int multiplier = value.exponent() - (d - value.digits());
  return multiplier >= row_of(colour::pink).multiplier && multiplier <= row_of(colour::white).multiplier;
}

tolerance default_tolerance(int count) {
  if (count == 3) return twenty_percent;
  return count == 4 ? five_percent : one_percent;
}

// A band count other than `count` that shows the value with the tolerance
// asked for (or its own default); six bands only when a coefficient is asked for.
std::optional<int> fitting_band_count(const decimal& value, int count, const code_request& request) {
  for (const int candidate : {5, 4, 6, 3}) {
    if (candidate == count || (candidate == 6) != request.tcr.has_value()) continue;
    if (shows(value, candidate, request.tol.value_or(default_tolerance(candidate)))) return candidate;
  }
  return std::nullopt;
}

}  // namespace

outcome<colour> read_colour(std::string_view word) {
  const std::string_view w = trim(word);
  for (const colour_row& r : colour_code)
    if (same_ignoring_case(w, r.name) || same_ignoring_case(w, r.code)) return r.band;
  for (const auto& table :
       {std::span<const spelling>(other_spellings), std::span<const spelling>(abbreviations)})
    for (const spelling& s : table)
      if (same_ignoring_case(w, s.word)) return s.hue;

  // The beginning of names: taken when the names it begins are one colour's.
  not_a_colour refused{std::string(word), std::nullopt, {}};
  if (w.size() >= shortest_prefix) {
    std::array<bool, colour_count> seen{};
    std::optional<colour> begun;
    for (const spelling& s : named_colours) {
      if (s.word.size() <= w.size() || !same_ignoring_case(s.word.substr(0, w.size()), w)) continue;
      if (seen[static_cast<std::size_t>(s.hue)]) continue;
      seen[static_cast<std::size_t>(s.hue)] = true;
      refused.names_begun.push_back(s.word);
      begun = s.hue;
    }
    if (refused.names_begun.size() == 1) return *begun;
    if (!refused.names_begun.empty()) return refused;
  }
  refused.suggestion = nearest_word(w, all_names);
  return refused;
}

outcome<int> read_tcr(std::string_view word) {
  static constexpr std::array<std::string_view, 2> tcr_units = {"ppm/K", "ppm"};
  const std::string_view w = without_unit(trim(word), tcr_units);
  int ppm = 0;
  bool any = false;
  for (const char c : w) {
    if (c < '0' || c > '9' || ppm > 100000) return not_a_tcr{std::string(word), {}, {}};
    ppm = ppm * 10 + (c - '0');
    any = true;
  }
  if (!any) return not_a_tcr{std::string(word), {}, {}};
  if (ppm != no_tcr && colour_with(&colour_row::tcr, ppm)) return ppm;

  // The coefficients on either side, from the table in any order.
  not_a_tcr refused{std::string(word), {}, {}};
  for (const colour_row& r : colour_code) {
    if (r.tcr == no_tcr) continue;
    if (r.tcr < ppm && (!refused.below || r.tcr > *refused.below)) refused.below = r.tcr;
    if (r.tcr > ppm && (!refused.above || r.tcr < *refused.above)) refused.above = r.tcr;
  }
  return refused;
}

outcome<reading> bands_of(const decimal& value, const code_request& request) {
  if (value.is_zero()) {
    if (request.band_count || request.tol || request.tcr)
      return zero_is_one_band{request.band_count.has_value(), request.tol.has_value(),
                              request.tcr.has_value()};
    return zero_link(false);
  }
  if (value.is_negative()) return negative_value{plain_text(value)};

  int count = 4;
  if (request.band_count) {
    count = *request.band_count;
    if (count < 3 || count > 6) return no_such_band_count{count};
  } else if (request.tcr) {
    count = 6;
  } else if (request.tol) {
    if (*request.tol == twenty_percent)
      count = 3;
    else if (request.tol->hundredths <= 200)
      count = 5;
  }
  if (request.tcr && count != 6) return tcr_needs_six_bands{count};
  if (count == 6 && !request.tcr) return six_bands_need_tcr{};

  const tolerance tol = request.tol.value_or(default_tolerance(count));
  if ((count == 3) != (tol == twenty_percent)) {
    const int fitting = count == 3 ? (tol.hundredths <= 200 ? 5 : 4) : 3;
    return tolerance_beyond_bands{tol.hundredths, count, fitting};
  }

  std::optional<colour> tcr_colour;
  if (request.tcr) {
    if (*request.tcr != no_tcr) tcr_colour = colour_with(&colour_row::tcr, *request.tcr);
    if (!tcr_colour) return not_a_tcr{std::to_string(*request.tcr), {}, {}};
  }

  const int d = digit_count_of(count);
  if (value.digits() > d)
    return too_many_digits_for_bands{value, count, fitting_band_count(value, count, request)};
  const int multiplier = value.exponent() - (d - value.digits());
  const bool too_small = multiplier < row_of(colour::pink).multiplier;
  if (too_small || multiplier > row_of(colour::white).multiplier) {
    wide nines = 0;
    for (int i = 0; i < d; ++i) nines = nines * 10 + 9;
    const decimal limit = too_small ? decimal(1, d - 1 + row_of(colour::pink).multiplier)
                                    : make_decimal(nines, row_of(colour::white).multiplier);
    return beyond_bands{value, count, too_small, limit, fitting_band_count(value, count, request)};
  }

  // The digits, padded to the band count's digits: 4.7 k is 4, 7 and ×100.
  std::array<colour, 6> bands{};
  wide digits = significand_of(value);
  for (int i = value.digits(); i < d; ++i) digits *= 10;
  for (int i = d - 1; i >= 0; --i) {
    bands[static_cast<std::size_t>(i)] = *colour_with(&colour_row::digit, static_cast<int>(digits % 10));
    digits /= 10;
  }
  const auto at_multiplier = static_cast<std::size_t>(d);
  bands[at_multiplier] = *colour_with(&colour_row::multiplier, multiplier);
  if (count >= 4) bands[at_multiplier + 1] = *colour_with(&colour_row::tolerance, tol.hundredths);
  if (count == 6) bands[5] = *tcr_colour;
  return read_in_order(std::span(bands.data(), static_cast<std::size_t>(count)), false);
}

outcome<reading> read_in_order(std::span<const colour> bands, bool reversed) {
  const int count = static_cast<int>(bands.size());
  if (count == 1) {
    if (bands[0] != colour::black) return single_band_not_black{bands[0]};
    return zero_link(reversed);
  }
  if (count < 3 || count > 6) return no_such_band_count{count};

  // Each band as it stands in reading order.
  std::array<colour, 6> in_order{};
  for (int i = 0; i < count; ++i)
    in_order[static_cast<std::size_t>(i)] = bands[static_cast<std::size_t>(reversed ? count - 1 - i : i)];

  reading r;
  r.reversed = reversed;
  const int d = digit_count_of(count);
  wide digits = 0;
  for (int i = 0; i < d; ++i) {
    const colour_row& row = row_of(in_order[static_cast<std::size_t>(i)]);
    if (row.digit == no_digit || (i == 0 && row.digit == 0))
      return misplaced_band{i + 1, count, row.band, band_role::digit, i == 0 && row.digit == 0};
    digits = digits * 10 + row.digit;
    r.bands.push_back({row.band, band_role::digit});
  }
  const colour_row& multiplier = row_of(in_order[static_cast<std::size_t>(d)]);
  r.bands.push_back({multiplier.band, band_role::multiplier});
  r.ohms = make_decimal(digits, multiplier.multiplier);

  r.tol = twenty_percent;
  if (count >= 4) {
    const colour_row& t = row_of(in_order[static_cast<std::size_t>(d) + 1]);
    if (t.tolerance == no_tolerance) return misplaced_band{d + 2, count, t.band, band_role::tolerance, false};
    r.tol = tolerance_of_percent(decimal(t.tolerance, -2));
    r.bands.push_back({t.band, band_role::tolerance});
  }
  if (count == 6) {
    const colour_row& t = row_of(in_order[5]);
    if (t.tcr == no_tcr) return misplaced_band{6, count, t.band, band_role::tcr, false};
    r.tcr = t.tcr;
    r.bands.push_back({t.band, band_role::tcr});
  }
  set_range(r);
  set_series(r);
  return r;
}

outcome<readings> read_bands(std::span<const colour> bands) {
  const auto given = read_in_order(bands, false);
  const bool symmetric = std::equal(bands.begin(), bands.end(), bands.rbegin());
  const auto other = bands.size() >= 3 && !symmetric ? read_in_order(bands, true) : outcome<reading>(given);
  if (!given && !other) return given.refused();

  readings r;
  if (!given || !other || symmetric) {
    r.all[0] = given ? *given : *other;
    r.count = 1;
    return r;
  }
  r.count = 2;
  r.ordered_by_series = given->in_implied_series != other->in_implied_series;
  const bool other_first = other->in_implied_series && !given->in_implied_series;
  r.all[0] = other_first ? *other : *given;
  r.all[1] = other_first ? *given : *other;
  return r;
}

}  // namespace codes
