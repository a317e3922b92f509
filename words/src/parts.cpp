#include "parts.h"

#include <array>
#include <vector>

#include "text_layout.h"
#include "words/numbers.h"

namespace words {

namespace {

constexpr std::size_t arrangement_width = 17;  // "series-parallel" and two
constexpr std::size_t part_width = 10;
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

// "10 kΩ ∥ 10 kΩ", "(4.7 kΩ + 330 Ω) ∥ 1 MΩ", "(22 kΩ ∥ 22 kΩ) + 1 kΩ".
void append_formula(std::string& out, const codes::combine_choice& c, const glyphs& g) {
  std::string in_parallel = " ";
  in_parallel += g.parallel;
  in_parallel += ' ';
  const auto part = [&](std::size_t i) { append_ohms(out, c.parts[i].ohms, g); };
  const auto joined = [&](std::string_view join) {
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
      if (i > 0) out += join;
      part(i);
    }
  };
  switch (c.how) {
    case codes::arrangement::single: part(0); break;
    case codes::arrangement::series: joined(" + "); break;
    case codes::arrangement::parallel: joined(in_parallel); break;
    case codes::arrangement::series_parallel:
      out += '(';
      part(0);
      out += " + ";
      part(1);
      out += ')' + in_parallel;
      part(2);
      break;
    case codes::arrangement::parallel_series:
      out += '(';
      part(0);
      out += in_parallel;
      part(1);
      out += ") + ";
      part(2);
      break;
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

constexpr std::array<const char*, 4> how_many = {"no", "one", "at most two", "at most three"};

void append_vout(std::string& out, const codes::quotient_result& v) {
  codes::append_plain_text(out, v.value);
  out += " V";
}

}  // namespace

std::string_view arrangement_name(codes::arrangement how) {
  switch (how) {
    case codes::arrangement::single: return "single";
    case codes::arrangement::series: return "series";
    case codes::arrangement::parallel: return "parallel";
    case codes::arrangement::series_parallel: return "series-parallel";
    case codes::arrangement::parallel_series: return "parallel-series";
  }
  return "";
}

void lines_of(const codes::combine_answer& a, const style& s, std::string& out) {
  const glyphs& g = *s.symbols;
  append_ohms(out, a.value, g);
  out += " from ";
  out += how_many[static_cast<std::size_t>(a.most_parts)];
  out += ' ';
  out += a.series->name;
  out += a.most_parts == 1 ? " part (" : " parts (";
  append_tolerance(out, a.series->usual_tolerance, g);
  out += ") of ";
  append_ohms_span(out, a.parts_span.min, a.parts_span.max, g);
  out += ", best first:\n";
  for (const codes::combine_choice& c : a.results) {
    pad(out, arrangement_name(c.how), arrangement_width);
    append_choice(out, c, g);
    out += '\n';
    pad(out, "", arrangement_width);
    out += "range ";
    append_ohms_span(out, c.min_ohms.value, c.max_ohms.value, g);
    out += '\n';
    for (const codes::made_part& p : c.parts) {
      pad(out, "", arrangement_width);
      pad(out, ohms_text(p.ohms, g), part_width);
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
  out += a.series->name;
  out += " parts (";
  append_tolerance(out, a.series->usual_tolerance, g);
  out += "), ";
  append_ohms_span(out, a.total.min, a.total.max, g);
  out += " in all, best first:\n";

  // The table's cells, then each column as wide as its widest cell.
  std::vector<std::vector<std::string>> rows = {{"R1", "R2", "ratio", "deviation", "total"}};
  if (a.vin) rows.front().emplace_back("vout");
  for (const codes::divider_choice& c : a.results) {
    std::vector<std::string> row = {ohms_text(c.r1_ohms, g), ohms_text(c.r2_ohms, g),
                                    codes::plain_text(c.ratio.value), "", ohms_text(c.total_ohms, g)};
    append_deviation(row[3], c.deviation_percent.value);
    if (c.vout) append_vout(row.emplace_back(), *c.vout);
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
                             const codes::band_list& bands) {
    pad(out, label, best_width);
    pad(out, std::string(name) + " " + ohms_text(ohms, g), part_width + 3);
    append_picture(out, bands, s);
    append_colours(out, bands);
    out += '\n';
  };
  part_line("best", "R1", best.r1_ohms, best.r1_bands);
  part_line("", "R2", best.r2_ohms, best.r2_bands);
}

void line_of(const codes::combine_answer& a, const glyphs& g, std::string& out) {
  append_ohms(out, a.value, g);
  out += " from ";
  out += a.series->name;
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
  out += a.series->name;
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
    first = false;
  }
}

}  // namespace words
