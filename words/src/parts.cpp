#include "parts.h"

#include <array>
#include <vector>

#include "text_layout.h"
#include "words/numbers.h"

namespace words {

namespace {

constexpr std::size_t least_arrangement_width = 17;  // "series-parallel" and two
constexpr std::size_t part_width = 10;
constexpr std::size_t tolerance_width = 8;
constexpr std::size_t best_width = 9;
constexpr std::size_t column_gap = 3;

void append_colours(std::string& out, const codes::band_list& bands) {
  bool first = true;
  for (const codes::band& b : bands) {
    if (!first) out += ' ';
    out += codes::row_of(b.hue).name;
    first = false;
  }
}

// The network's formula with each part's value in its place: "10 kΩ ∥ 10 kΩ",
// "(4.7 kΩ + 330 Ω) ∥ 1 MΩ", "((1 kΩ ∥ 1 kΩ) + 220 Ω) ∥ 4.7 kΩ".
void append_formula(std::string& out, const codes::combine_choice& c, const glyphs& g) {
  const std::string_view formula = codes::network_formula(c.how, static_cast<int>(c.parts.size()));
  for (std::size_t i = 0; i < formula.size(); ++i) {
    switch (formula[i]) {
      case 'R':
        append_ohms(out, c.parts[static_cast<std::size_t>(formula[i + 1] - '1')].ohms, g);
        ++i;
        break;
      case '+': out += " + "; break;
      case '|':
        out += ' ';
        out += g.parallel;
        out += ' ';
        ++i;
        break;
      default: out += formula[i]; break;
    }
  }
}

// The formula, the value it gives and the deviation: "10 kΩ ∥ 10 kΩ = 5 kΩ
// (0 %)"; a rounded value shows that it is: "11 kΩ ∥ 8.2 kΩ ≈ 4.69792 kΩ".
void append_choice(std::string& out, const codes::combine_choice& c, const glyphs& g) {
  append_formula(out, c, g);
  if (c.how != codes::arrangement::single) {
    out += ' ';
    out += c.result_ohms.exact ? std::string_view("=") : g.about;
    out += ' ';
    append_ohms(out, c.result_ohms.value, g);
  }
  out += " (";
  append_deviation(out, c.deviation_percent.value);
  out += ')';
}

// The style's picture of the bands and a space, where it gives one.
void append_picture(std::string& out, const codes::band_list& bands, const style& s) {
  if (!s.picture) return;
  const std::string picture = s.picture(bands);
  if (!picture.empty()) out += picture + ' ';
}

constexpr std::array<const char*, 5> how_many = {"no", "one", "at most two", "at most three", "at most four"};

// Where the parts come from: "E12 parts (±10 %) of 1 Ω to 10 MΩ", "two E24
// parts (±5 %)", "the 12 values in stock (±5 %)", "the 40 values in stock,
// each at its own tolerance".
void append_source(std::string& out, const codes::e_series* series,
                   const std::optional<codes::tolerance>& tol, std::size_t values,
                   std::string_view parts_word, const glyphs& g) {
  if (series) {
    out += series->name;
    out += ' ';
    out += parts_word;
  } else {
    out += "the " + std::to_string(values) + (values == 1 ? " value in stock" : " values in stock");
  }
  if (tol) {
    out += " (";
    append_tolerance(out, *tol, g);
    out += ')';
  } else {
    out += ", each at its own tolerance";
  }
}

// What the parts can give: "at most three E24 parts of 1 Ω to 10 MΩ give
// ≈333.333 mΩ to 30 MΩ", "at most two of the 3 values in stock give 500 Ω to
// 20 kΩ".
void append_reach(std::string& out, const codes::combine_answer& a, const glyphs& g) {
  out += how_many[static_cast<std::size_t>(a.most_parts)];
  out += ' ';
  if (a.series) {
    out += a.series->name;
    out += a.most_parts == 1 ? " part of " : " parts of ";
    append_ohms_span(out, a.parts_span.min, a.parts_span.max, g);
  } else {
    out += "of the " + std::to_string(a.values) + (a.values == 1 ? " value in stock" : " values in stock");
  }
  out += a.most_parts == 1 ? " gives " : " give ";
  if (!a.min_reachable_ohms.exact) out += g.about;
  append_ohms(out, a.min_reachable_ohms.value, g);
  out += " to ";
  append_ohms(out, a.max_reachable_ohms.value, g);
}

void append_vout(std::string& out, const codes::quotient_result& v) {
  codes::append_plain_text(out, v.value);
  out += " V";
}

// A worst case as a ratio, or with the input voltage as an output voltage:
// "0.261398 to 0.288739", "3.13678 V to 3.46487 V".
void append_worst_case(std::string& out, const codes::quotient_result& low,
                       const codes::quotient_result& high,
                       const std::optional<codes::quotient_result>& low_volts,
                       const std::optional<codes::quotient_result>& high_volts) {
  if (low_volts && high_volts) {
    append_vout(out, *low_volts);
    out += " to ";
    append_vout(out, *high_volts);
    return;
  }
  codes::append_plain_text(out, low.value);
  out += " to ";
  codes::append_plain_text(out, high.value);
}

// A part's value, with its tolerance where the parts have no one tolerance.
std::string part_text(const codes::decimal& ohms, const codes::tolerance& tol, bool shared, const glyphs& g) {
  std::string text = ohms_text(ohms, g);
  if (!shared) {
    text += ' ';
    append_tolerance(text, tol, g);
  }
  return text;
}

}  // namespace

std::string_view arrangement_name(codes::arrangement how) {
  switch (how) {
    case codes::arrangement::single: return "single";
    case codes::arrangement::series: return "series";
    case codes::arrangement::parallel: return "parallel";
    case codes::arrangement::series_parallel: return "series-parallel";
    case codes::arrangement::parallel_series: return "parallel-series";
    case codes::arrangement::series_pairs_parallel: return "series-pairs-parallel";
    case codes::arrangement::parallel_pairs_series: return "parallel-pairs-series";
    case codes::arrangement::series_parallel_series: return "series-parallel-series";
    case codes::arrangement::parallel_series_parallel: return "parallel-series-parallel";
    case codes::arrangement::series_pair_parallel: return "series-pair-parallel";
    case codes::arrangement::parallel_pair_series: return "parallel-pair-series";
  }
  return "";
}

void lines_of(const codes::combine_answer& a, const style& s, std::string& out) {
  const glyphs& g = *s.symbols;
  if (!a.reachable) {
    append_ohms(out, a.value, g);
    out += " is out of reach: ";
    append_reach(out, a, g);
    out += "; the closest follow\n";
  }
  append_ohms(out, a.value, g);
  out += " from ";
  out += how_many[static_cast<std::size_t>(a.most_parts)];
  out += ' ';
  if (!a.series) out += "of ";
  append_source(out, a.series, a.tol, a.values, a.most_parts == 1 ? "part" : "parts", g);
  if (a.series) {
    out += " of ";
    append_ohms_span(out, a.parts_span.min, a.parts_span.max, g);
  }
  out += ", best first:\n";
  // The names in one column, as wide as the longest needs.
  std::size_t width = least_arrangement_width;
  for (const codes::combine_choice& c : a.results)
    width = std::max(width, arrangement_name(c.how).size() + 2);
  for (const codes::combine_choice& c : a.results) {
    pad(out, arrangement_name(c.how), width);
    append_choice(out, c, g);
    out += '\n';
    pad(out, "", width);
    out += "range ";
    append_ohms_span(out, c.min_ohms.value, c.max_ohms.value, g);
    out += '\n';
    for (const codes::made_part& p : c.parts) {
      pad(out, "", width);
      if (a.tol)
        pad(out, ohms_text(p.ohms, g), part_width);
      else
        pad(out, part_text(p.ohms, p.tol, false, g), part_width + tolerance_width);
      append_picture(out, p.bands, s);
      append_colours(out, p.bands);
      out += '\n';
    }
  }
}

void lines_of(const codes::divider_answer& a, const style& s, std::string& out) {
  const glyphs& g = *s.symbols;
  codes::append_plain_text(out, a.ratio.value);
  if (a.vin) {
    out += " of ";
    codes::append_plain_text(out, *a.vin);
    out += " V";
  }
  out += " from two ";
  if (!a.series) out += "of ";
  append_source(out, a.series, a.tol, a.values, "parts", g);
  out += ", ";
  append_ohms_span(out, a.total.min, a.total.max, g);
  out += " in all";
  if (a.within) {
    out += ", each within ";
    append_worst_case(out, a.within->min_ratio, a.within->max_ratio, a.within->min_vout, a.within->max_vout);
    out += " at worst";
  }
  out += ", best first:\n";

  // The table's cells, then each column as wide as its widest cell.
  const bool shared = a.tol.has_value();
  std::vector<std::vector<std::string>> rows = {{"R1", "R2", "ratio", "deviation", "total"}};
  if (a.vin) rows.front().emplace_back("vout");
  rows.front().emplace_back("worst case");
  for (const codes::divider_choice& c : a.results) {
    std::vector<std::string> row = {part_text(c.r1_ohms, c.r1_tol, shared, g),
                                    part_text(c.r2_ohms, c.r2_tol, shared, g),
                                    codes::plain_text(c.ratio.value), "", ohms_text(c.total_ohms, g)};
    append_deviation(row[3], c.deviation_percent.value);
    if (c.vout) append_vout(row.emplace_back(), *c.vout);
    append_worst_case(row.emplace_back(), c.min_ratio, c.max_ratio, c.min_vout, c.max_vout);
    rows.push_back(row);
  }
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], cells(row[i]));
  for (const auto& row : rows) {
    for (std::size_t i = 0; i + 1 < row.size(); ++i) pad(out, row[i], widths[i] + column_gap);
    out += row.back() + '\n';
  }

  const codes::divider_choice& best = a.results.front();
  const auto part_line = [&](std::string_view label, std::string_view name, const codes::decimal& ohms,
                             const codes::tolerance& tol, const codes::band_list& bands) {
    pad(out, label, best_width);
    const std::string text = std::string(name) + " " + part_text(ohms, tol, shared, g);
    pad(out, text, shared ? part_width + 3 : part_width + 3 + tolerance_width);
    append_picture(out, bands, s);
    append_colours(out, bands);
    out += '\n';
  };
  part_line("best", "R1", best.r1_ohms, best.r1_tol, best.r1_bands);
  part_line("", "R2", best.r2_ohms, best.r2_tol, best.r2_bands);
}

void line_of(const codes::combine_answer& a, const glyphs& g, std::string& out) {
  append_ohms(out, a.value, g);
  out += " from ";
  out += a.series ? a.series->name : "stock";
  if (!a.reachable) {
    out += ", out of reach (";
    append_reach(out, a, g);
    out += ')';
  }
  out += ':';
  bool first = true;
  for (const codes::combine_choice& c : a.results) {
    out += first ? " " : " | ";
    append_choice(out, c, g);
    first = false;
  }
}

void line_of(const codes::divider_answer& a, const glyphs& g, std::string& out) {
  codes::append_plain_text(out, a.ratio.value);
  out += " from ";
  out += a.series ? a.series->name : "stock";
  out += ':';
  bool first = true;
  for (const codes::divider_choice& c : a.results) {
    out += first ? " R1 " : " | R1 ";
    append_ohms(out, c.r1_ohms, g);
    out += ", R2 ";
    append_ohms(out, c.r2_ohms, g);
    out += ": ";
    codes::append_plain_text(out, c.ratio.value);
    out += " (";
    append_deviation(out, c.deviation_percent.value);
    out += "), ";
    append_ohms(out, c.total_ohms, g);
    out += " in all";
    if (c.vout) {
      out += ", ";
      append_vout(out, *c.vout);
    }
    out += ", at worst ";
    append_worst_case(out, c.min_ratio, c.max_ratio, c.min_vout, c.max_vout);
    first = false;
  }
}

}  // namespace words
