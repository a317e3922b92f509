// What must hold of the readers of codes/, whatever the text:
//
// - The value reader. A value it accepts is zero or within the limits
//   (value_limits.h) with at most 40 significant digits; its positional text
//   and its letter-and-digit code (with the tolerance letter it was read
//   with) read back as the same value and tolerance; the bands of every band
//   count that shows it read back, in the order given, as the same value and
//   tolerance with a range around the value; the nearest value of every
//   series lies between its neighbours around the value, and all three read
//   back. A value it refuses is refused with one of the value refusals,
//   naming the text as given.
// - The SMD markings. A marking read gives one or two readings of values
//   within the limits, the first of the system its form says; each value's
//   marking in the system it was read in reads back as the value. The
//   markings of any value read read back as it. A word asked about through
//   read_smd is refused, if at all, naming the text as given.
// - The band reader, on the words of the input. A word read as a colour reads
//   the same by the colour's standard name; a word refused as a colour has a
//   suggestion, if any, that reads as a colour. Bands it reads give one or two
//   readings; each reading's value has bands_of() give the same bands in that
//   reading's order, its range lies around its value, and two readings are
//   each other's reverse. Bands it refuses read in neither order.
// - The stock reader, on the whole text. A stock it reads holds parts in
//   ascending order, each value once, from 1 Ω to 10 MΩ in whole hundredths,
//   with a tolerance of the colour code and a count of at least one, and its
//   entries written back one a line read as the same stock. A stock it
//   refuses is refused as empty, or with a line of the text and an entry
//   that stands in that line.

#include <algorithm>
#include <string_view>
#include <variant>
#include <vector>

#include "codes/colour_code.h"
#include "codes/rkm.h"
#include "codes/series.h"
#include "codes/smd.h"
#include "codes/stock.h"
#include "codes/value_limits.h"
#include "codes/value_reader.h"
#include "fuzz/codes_checks.h"

namespace fuzz {

namespace {

std::string check_value(std::string_view text) {
  const auto read = codes::read_value(text);
  if (!read) {
    const codes::refusal& why = read.refused();
    const std::string* word = nullptr;
    if (const auto* r = std::get_if<codes::not_a_value>(&why)) word = &r->word;
    if (const auto* r = std::get_if<codes::negative_value>(&why)) word = &r->word;
    if (const auto* r = std::get_if<codes::too_precise_value>(&why)) word = &r->word;
    if (const auto* r = std::get_if<codes::value_out_of_range>(&why)) word = &r->word;
    if (word == nullptr) return "a value refused with a refusal of another kind";
    if (*word != text) return "a value refusal that names another text";
    return {};
  }
  const codes::decimal v = read->ohms;
  if (v.is_negative()) return "a negative value accepted";
  if (!v.is_zero() && (v < codes::smallest_value || v > codes::largest_value))
    return "a value outside the limits";
  if (v.digits() > codes::most_value_digits) return "a value with too many digits";

  const auto plain = codes::read_value(codes::plain_text(v));
  if (!plain || plain->ohms != v || plain->tol) return "the positional text of a value reads back otherwise";
  const std::string code = codes::rkm_code(v, read->tol);
  const auto rkm = codes::read_value(code);
  if (!rkm || rkm->ohms != v || rkm->tol != read->tol) return "the code " + code + " reads back otherwise";

  if (!v.is_zero()) {
    for (const codes::e_series& series : codes::all_series()) {
      const auto n = codes::nearest_in(series, v);
      if (!n) return "a value the reader takes with no nearest value in " + std::string(series.name);
      if (!(n->below <= v && v <= n->above) || (n->nearest != n->below && n->nearest != n->above))
        return "a nearest value that is not a neighbour around the value";
      for (const codes::decimal& answer : {n->nearest, n->below, n->above}) {
        const auto back = codes::read_value(codes::plain_text(answer));
        if (!back || back->ohms != answer) return "a nearest value the reader does not take back";
      }
    }
  }
  const auto markings = codes::markings_of(v);
  if (!markings) return "a value read with no markings";
  for (const auto& m : {markings->three_digit, markings->four_digit, markings->eia_96}) {
    if (!m) continue;
    const auto back = codes::read_marking(*m);
    if (!back || back->count != 1 || back->all[0].ohms != v)
      return "the marking " + *m + " reads back otherwise";
  }

  for (int count = 3; count <= 6; ++count) {
    codes::code_request request{count, read->tol, std::nullopt};
    if (count == 6) request.tcr = 50;
    if (count == 3) request.tol = std::nullopt;
    const auto bands = codes::bands_of(v, request);
    if (!bands) continue;
    std::vector<codes::colour> hues;
    for (const codes::band& b : bands->bands) hues.push_back(b.hue);
    const auto given = codes::read_in_order(hues, false);
    if (!given || given->ohms != v || given->bands != bands->bands)
      return "bands of a value read back otherwise";
    if (request.tol && given->tol != request.tol) return "bands of a value read back another tolerance";
    if (!(given->min_ohms <= v && v <= given->max_ohms)) return "a range that does not hold its value";
  }
  return {};
}

std::string check_reading(const codes::reading& r) {
  if (!(r.min_ohms <= r.ohms && r.ohms <= r.max_ohms)) return "a reading whose range does not hold its value";
  codes::code_request request;
  if (r.bands.size() > 1) request = {static_cast<int>(r.bands.size()), r.tol, r.tcr};
  const auto again = codes::bands_of(r.ohms, request);
  if (!again) return "a reading whose value has no bands of its count";
  if (again->bands != r.bands) return "a reading whose value gives other bands";
  return {};
}

std::string check_bands(std::string_view text) {
  std::vector<codes::colour> hues;
  bool all_colours = true;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \t\n", start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const auto c = codes::read_colour(word);
    if (c) {
      const auto by_name = codes::read_colour(codes::row_of(*c).name);
      if (!by_name || *by_name != *c) return "a colour's name reads otherwise";
      hues.push_back(*c);
    } else {
      all_colours = false;
      const auto& refused = std::get<codes::not_a_colour>(c.refused());
      if (refused.suggestion && !codes::read_colour(*refused.suggestion))
        return "a suggestion that is no colour";
    }
  }
  if (!all_colours) return {};

  const auto read = codes::read_bands(hues);
  if (!read) {
    if (codes::read_in_order(hues, false) || codes::read_in_order(hues, true))
      return "bands refused that read in one order";
    return {};
  }
  if (read->count < 1 || read->count > 2) return "a reading count other than one or two";
  for (std::size_t i = 0; i < read->count; ++i) {
    const codes::reading& r = read->all[i];
    if (std::string failure = check_reading(r); !failure.empty()) return failure;
    std::vector<codes::colour> in_order(hues);
    if (r.reversed) std::reverse(in_order.begin(), in_order.end());
    for (std::size_t b = 0; b < in_order.size(); ++b)
      if (r.bands[b].hue != in_order[b]) return "a reading whose bands are not the bands read";
  }
  if (read->count == 2 && read->all[0].reversed == read->all[1].reversed) return "two readings from one end";
  return {};
}

std::string check_stock(std::string_view text) {
  const auto read = codes::read_stock(text, std::nullopt);
  if (!read) {
    const codes::refusal& why = read.refused();
    if (std::holds_alternative<codes::empty_stock>(why)) return {};
    const auto* line = std::get_if<codes::not_a_stock_line>(&why);
    if (line == nullptr) return "a stock refused with a refusal of another kind";
    if (line->line < 1) return "a refused line the text does not have";
    std::size_t start = 0;
    for (int n = 1; n < line->line && start != std::string_view::npos; ++n) {
      start = text.find('\n', start);
      if (start != std::string_view::npos) ++start;
    }
    if (start == std::string_view::npos) return "a refused line the text does not have";
    const std::string_view at = text.substr(start, text.find('\n', start) - start);
    if (line->entry.empty() || at.find(line->entry) == std::string_view::npos)
      return "a refused entry that is not in its line";
    return {};
  }
  std::string again;
  for (std::size_t i = 0; i < read->entries.size(); ++i) {
    const codes::stock_entry& e = read->entries[i];
    if (i > 0 && !(read->entries[i - 1].ohms < e.ohms)) return "a stock out of order or with a value twice";
    if (e.ohms < codes::decimal(1, 0) || e.ohms > codes::decimal(1, 7) || e.ohms.exponent() < -2)
      return "a stock part outside 1 ohm to 10 Mohm or finer than a hundredth";
    if (!codes::tolerance_of_percent(e.tol.percent())) return "a stock part of no tolerance class";
    if (e.count && *e.count < 1) return "a stock count below one";
    if (e.count) again += std::to_string(*e.count) + "x ";
    again += codes::plain_text(e.ohms) + " " + codes::plain_text(e.tol.percent()) + "%\n";
  }
  const auto back = codes::read_stock(again, std::nullopt);
  if (!back || back->entries.size() != read->entries.size()) return "a stock written back reads otherwise";
  for (std::size_t i = 0; i < back->entries.size(); ++i) {
    const codes::stock_entry& a = read->entries[i];
    const codes::stock_entry& b = back->entries[i];
    if (a.ohms != b.ohms || a.tol != b.tol || a.count != b.count)
      return "a stock written back reads otherwise";
  }
  return {};
}

std::string check_marking(std::string_view text) {
  const auto read = codes::read_marking(text);
  if (read) {
    if (read->count < 1 || read->count > 2) return "a reading count other than one or two";
    for (std::size_t i = 0; i < read->count; ++i) {
      const codes::smd_reading& r = read->all[i];
      if (r.ohms.is_negative() ||
          (!r.ohms.is_zero() && (r.ohms < codes::smallest_value || r.ohms > codes::largest_value)))
        return "a marking read as a value outside the limits";
      if ((r.system == codes::smd_system::eia_96) != r.tol.has_value())
        return "a tolerance on the wrong system";
      const auto written = codes::markings_of(r.ohms);
      if (!written) return "a marking's value with no markings";
      const std::optional<std::string>* same =
          r.system == codes::smd_system::three_digit  ? &written->three_digit
          : r.system == codes::smd_system::four_digit ? &written->four_digit
          : r.system == codes::smd_system::eia_96     ? &written->eia_96
                                                      : nullptr;
      if (same == nullptr) continue;
      if (!*same) return "a marking's value that its own system does not show";
      const auto again = codes::read_marking(**same);
      if (!again || again->count != 1 || again->all[0].ohms != r.ohms)
        return "the marking " + **same + " of a marking's value reads back otherwise";
    }
  } else if (!std::holds_alternative<codes::not_a_marking>(read.refused()) ||
             std::get<codes::not_a_marking>(read.refused()).word != text) {
    return "a marking refused with another refusal or naming another text";
  }
  const auto smd = codes::read_smd(text);
  if (!smd) {
    const codes::refusal& why = smd.refused();
    const std::string* word = nullptr;
    if (const auto* r = std::get_if<codes::not_a_marking>(&why)) word = &r->word;
    if (const auto* r = std::get_if<codes::not_a_value>(&why)) word = &r->word;
    if (const auto* r = std::get_if<codes::negative_value>(&why)) word = &r->word;
    if (const auto* r = std::get_if<codes::too_precise_value>(&why)) word = &r->word;
    if (const auto* r = std::get_if<codes::value_out_of_range>(&why)) word = &r->word;
    if (word == nullptr || *word != text) return "an smd word refused naming another text";
  }
  if (codes::only_a_marking(text) && codes::read_value(text))
    return "a word that is only a marking read as a value";
  return {};
}

}  // namespace

std::string check_codes_readers(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::string failure = check_value(text); !failure.empty()) return "value reader: " + failure;
  if (std::string failure = check_bands(text); !failure.empty()) return "band reader: " + failure;
  if (std::string failure = check_stock(text); !failure.empty()) return "stock reader: " + failure;
  if (std::string failure = check_marking(text); !failure.empty()) return "marking reader: " + failure;
  return {};
}

}  // namespace fuzz
