#include "words/answers.h"

#include <string_view>

#include "codes/rkm.h"
#include "markings.h"
#include "parts.h"
#include "text_layout.h"
#include "words/numbers.h"

namespace words {

namespace {

constexpr std::size_t label_width = 9;
constexpr std::size_t colour_width = 9;
constexpr std::size_t value_column_width = 10;
constexpr int values_per_row = 6;

void label(std::string& out, std::string_view name) { pad(out, name, label_width); }

void append_series(std::string& out, codes::series_set set) {
  if (set.empty()) {
    out += "none";
    return;
  }
  bool first = true;
  for (const codes::e_series& s : codes::all_series()) {
    if (!set.contains(s.id)) continue;
    if (!first) out += ' ';
    out += s.name;
    first = false;
  }
}

// "4.7 kΩ ±5 %", with the coefficient of six bands.
void append_value(std::string& out, const codes::reading& r, const glyphs& g) {
  append_ohms(out, r.ohms, g);
  if (r.tol) {
    out += ' ';
    append_tolerance(out, *r.tol, g);
  }
  if (r.tcr) {
    out += ", ";
    append_tcr(out, *r.tcr);
  }
}

// What a band says: "digit 4", "×100", "±5 %", "50 ppm/K", "zero-ohm link".
void append_meaning(std::string& out, const codes::band& b, const glyphs& g) {
  const codes::colour_row& row = codes::row_of(b.hue);
  switch (b.role) {
    case codes::band_role::digit: out += "digit " + std::to_string(row.digit); break;
    case codes::band_role::multiplier: append_multiplier(out, row.multiplier, g); break;
    case codes::band_role::tolerance: append_tolerance(out, codes::tolerance{row.tolerance, 0}, g); break;
    case codes::band_role::tcr: append_tcr(out, row.tcr); break;
    case codes::band_role::zero: out += "zero-ohm link"; break;
  }
}

void lines_of(const codes::reading& r, const style& s, std::string& out) {
  const glyphs& g = *s.symbols;
  label(out, "value");
  append_value(out, r, g);
  out += " (" + codes::rkm_code(r.ohms, r.tol) + ")";
  if (!r.tol) out += ", a zero-ohm link";
  out += '\n';

  const std::string picture = s.picture ? s.picture(r.bands) : "";
  if (!picture.empty()) {
    label(out, "");
    out += picture + '\n';
  }

  bool first = true;
  for (const codes::band& b : r.bands) {
    label(out, first ? "bands" : "");
    pad(out, codes::row_of(b.hue).name, colour_width);
    append_meaning(out, b, g);
    out += '\n';
    first = false;
  }
  if (r.bands.size() == 3) {
    label(out, "");
    pad(out, "none", colour_width);
    append_tolerance(out, *r.tol, g);
    out += '\n';
  }

  label(out, "range");
  append_ohms_span(out, r.min_ohms, r.max_ohms, g);
  out += '\n';
  label(out, "series");
  append_series(out, r.series);
  out += '\n';
}

// "120 Ω ±1 % is not an E96 value"
void append_series_note(std::string& out, const codes::reading& r, const glyphs& g) {
  append_value(out, r, g);
  out += r.in_implied_series ? " is an " : " is not an ";
  out += codes::implied_series(*r.tol).name;
  out += " value";
}

void lines_of(const codes::readings& rs, const style& s, std::string& out) {
  const codes::reading& first = rs.all[0];
  const auto direction = [](const codes::reading& r) {
    return r.reversed ? "Read from the other end" : "Read in the order given";
  };
  if (rs.count == 1) {
    if (first.reversed) out += "Read from the other end:\n";
    lines_of(first, s, out);
    return;
  }
  const codes::reading& second = rs.all[1];
  out += direction(first);
  out += ":\n";
  lines_of(first, s, out);
  out += '\n';
  out += direction(second);
  if (rs.ordered_by_series) {
    out += ", less likely (";
    append_series_note(out, second, *s.symbols);
    out += "):\n";
  } else {
    out += first.in_implied_series ? " (both values are in their series):\n"
                                   : " (neither value is in its series):\n";
  }
  lines_of(second, s, out);
}

void lines_of(const codes::nearest_answer& n, const style& s, std::string& out) {
  const glyphs& g = *s.symbols;
  label(out, "value");
  append_ohms(out, n.value, g);
  if (n.in_series.empty()) {
    out += ", in no series\n";
  } else {
    out += ", in ";
    append_series(out, n.in_series);
    out += '\n';
  }
  label(out, "nearest");
  append_ohms(out, n.nearest, g);
  out += " in ";
  out += n.series->name;
  out += " (";
  append_deviation(out, n.deviation_percent.value);
  out += ")\n";
  label(out, "below");
  append_ohms(out, n.below, g);
  out += '\n';
  label(out, "above");
  append_ohms(out, n.above, g);
  out += '\n';
}

void lines_of(const codes::decade_answer& d, const style& s, std::string& out) {
  const glyphs& g = *s.symbols;
  out += d.series->name;
  out += " from ";
  append_ohms_span(out, d.values.front(), d.values.back(), g);
  out += ", " + std::to_string(d.values.size()) + " values:\n";
  int column = 0;
  for (const codes::decimal& v : d.values) {
    const std::string text = ohms_text(v, g);
    if (++column == values_per_row) {
      out += text + '\n';
      column = 0;
    } else {
      pad(out, text, value_column_width);
    }
  }
  if (column != 0) {
    while (out.back() == ' ') out.pop_back();
    out += '\n';
  }
}

// ---------------------------------------------------------------- one line

void line_of(const codes::reading& r, const glyphs& g, std::string& out) {
  append_value(out, r, g);
  out += ' ' + codes::rkm_code(r.ohms, r.tol);
  if (r.reversed) out += ", read from the other end";
  out += ':';
  for (const codes::band& b : r.bands) {
    out += ' ';
    out += codes::row_of(b.hue).name;
  }
  out += "; ";
  append_ohms_span(out, r.min_ohms, r.max_ohms, g);
  out += "; ";
  if (r.series.empty())
    out += "in no series";
  else
    append_series(out, r.series);
}

void line_of(const codes::readings& rs, const glyphs& g, std::string& out) {
  line_of(rs.all[0], g, out);
  if (rs.count == 2) {
    out += " | ";
    line_of(rs.all[1], g, out);
  }
}

void line_of(const codes::nearest_answer& n, const glyphs& g, std::string& out) {
  append_ohms(out, n.value, g);
  out += ": nearest in ";
  out += n.series->name;
  out += ' ';
  append_ohms(out, n.nearest, g);
  out += " (";
  append_deviation(out, n.deviation_percent.value);
  out += "), below ";
  append_ohms(out, n.below, g);
  out += ", above ";
  append_ohms(out, n.above, g);
  out += "; ";
  if (n.in_series.empty())
    out += "in no series";
  else
    append_series(out, n.in_series);
}

void line_of(const codes::decade_answer& d, const glyphs& g, std::string& out) {
  out += d.series->name;
  out += " from ";
  append_ohms(out, d.first, g);
  out += ':';
  bool first = true;
  for (const codes::decimal& v : d.values) {
    out += first ? " " : ", ";
    append_ohms(out, v, g);
    first = false;
  }
}

}  // namespace

// Each kind of answer has its lines_of() and line_of(): a kind without them
// does not compile.
void append_lines(std::string& out, const answer& a, const style& s) {
  std::visit([&](const auto& each) { lines_of(each, s, out); }, a);
}

void append_line(std::string& out, const answer& a, const glyphs& g) {
  std::visit([&](const auto& each) { line_of(each, g, out); }, a);
  out += '\n';
}

}  // namespace words
