/*
 * Turns each kind of answer into words in three shapes: sections of labelled lines, one long line,
 * and one sentence. The public functions visit the variant and pick an overload by kind (sections,
 * line_of or sentence_of), and these share helpers for values, series and colours. The labelled
 * form takes two steps: sections_of() builds plain data, then append_sections() alone decides
 * padding, line feeds and where pictures go, so another front end can lay out the same data its
 * own way. No state is kept between calls; text is appended to the caller's string or returned.
 */
#include "words/answers.h"

#include <algorithm>
#include <string_view>

#include "codes/rkm.h"
#include "markings.h"
#include "parts.h"
#include "text_layout.h"
#include "words/lines.h"
#include "words/numbers.h"

namespace words {

namespace {

// Widths count terminal cells and include the gap after the text: "nearest" has 7 letters, so two
// spaces follow it.
constexpr std::size_t label_width = 9;
constexpr std::size_t colour_width = 9;
constexpr std::size_t value_column_width = 10;
constexpr std::size_t values_per_row = 6;

// Between the columns of a table that are as wide as their widest cell.
constexpr std::size_t fitted_gap = 3;

// Names come in the order of codes::all_series(), separated by single spaces. An empty set gives
// "none", so callers that want "in no series" test for emptiness before calling.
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

// A reading without a tolerance is taken as a zero-ohm link here and in the sentences. With one,
// the text is like "4.7 kΩ ±5 % (4K7J)".
std::string value_text(const codes::reading& r, const glyphs& g) {
  std::string out;
  append_value(out, r, g);
  out += " (" + codes::rkm_code(r.ohms, r.tol) + ")";
  if (!r.tol) out += ", a zero-ohm link";
  return out;
}

std::string series_text(codes::series_set set) {
  std::string out;
  append_series(out, set);
  return out;
}

// A reading: its value, each band with what it says (and the tolerance a
// three-band code shows by having no band), its range and its series.
section section_of(const codes::reading& r, const glyphs& g) {
  section s;
  s.label_width = label_width;
  s.widths = {colour_width};
  line value = labelled("value", {value_text(r, g)});
  value.bands = r.bands;
  // Sends the picture to a line of its own under the value, above the band names that follow.
  value.picture_below = true;
  s.lines.push_back(std::move(value));
  bool first = true;
  for (const codes::band& b : r.bands) {
    // Only the first band carries the label; the empty label on the others marks them as going on
    // from it.
    line band = labelled(first ? "bands" : "", {std::string(codes::row_of(b.hue).name), band_meaning(b, g)});
    band.colour = b.hue;
    s.lines.push_back(std::move(band));
    first = false;
  }
  // Three bands leave no band to name for the tolerance, so a line with "none" in the colour
  // column states it. The dereference relies on a three-band reading always having a tolerance.
  if (r.bands.size() == 3) {
    std::string tol;
    append_tolerance(tol, *r.tol, g);
    s.lines.push_back(labelled("", {"none", tol}));
  }
  std::string span;
  append_ohms_span(span, r.min_ohms, r.max_ohms, g);
  s.lines.push_back(labelled("range", {span}));
  s.lines.push_back(labelled("series", {series_text(r.series)}));
  return s;
}

void sections(const codes::reading& r, const glyphs& g, std::vector<section>& out) {
  out.push_back(section_of(r, g));
}

// "120 Ω ±1 % is not an E96 value"
void append_series_note(std::string& out, const codes::reading& r, const glyphs& g) {
  append_value(out, r, g);
  out += r.in_implied_series ? " is an " : " is not an ";
  out += codes::implied_series(*r.tol).name;
  out += " value";
}

// Both readings of bands that read from either end, the likelier first,
// each under the direction it is read in.
void sections(const codes::readings& rs, const glyphs& g, std::vector<section>& out) {
  // There must be at least one reading; the second is touched only when the count is not 1.
  const codes::reading& first = rs.all[0];
  const auto direction = [](const codes::reading& r) {
    return std::string(r.reversed ? "Read from the other end" : "Read in the order given");
  };
  section given = section_of(first, g);
  if (rs.count == 1) {
    // A lone reading in the order given needs no heading; only the unexpected direction is pointed
    // out.
    if (first.reversed) given.heading = "Read from the other end:";
    out.push_back(std::move(given));
    return;
  }
  const codes::reading& second = rs.all[1];
  given.heading = direction(first) + ":";
  out.push_back(std::move(given));
  section other = section_of(second, g);
  other.gap_before = true;
  other.heading = direction(second);
  // When the series decided the order, the heading gives the reason, as in "Read from the other
  // end, less likely (120 Ω ±1 % is not an E96 value):".
  if (rs.ordered_by_series) {
    other.heading += ", less likely (";
    append_series_note(other.heading, second, g);
    other.heading += "):";
  } else {
    // Without that ordering neither reading is favoured, and the first one's flag speaks for both.
    // This holds only while both flags are equal in this case.
    other.heading += first.in_implied_series ? " (both values are in their series):"
                                             : " (neither value is in its series):";
  }
  out.push_back(std::move(other));
}

void sections(const codes::nearest_answer& n, const glyphs& g, std::vector<section>& out) {
  section s;
  s.label_width = label_width;
  std::string value = ohms_text(n.value, g);
  value += n.in_series.empty() ? ", in no series" : ", in " + series_text(n.in_series);
  s.lines.push_back(labelled("value", {value}));
  std::string nearest = ohms_text(n.nearest, g);
  nearest += " in ";
  nearest += n.series->name;
  nearest += " (";
  append_deviation(nearest, n.deviation_percent.value);
  nearest += ")";
  s.lines.push_back(labelled("nearest", {nearest}));
  s.lines.push_back(labelled("below", {ohms_text(n.below, g)}));
  s.lines.push_back(labelled("above", {ohms_text(n.above, g)}));
  out.push_back(std::move(s));
}

void sections(const codes::decade_answer& d, const glyphs& g, std::vector<section>& out) {
  section s;
  s.heading = d.series->name;
  s.heading += " from ";
  // front() and back() need at least one value in the decade. The label width stays 0, so the
  // table starts at the left edge.
  append_ohms_span(s.heading, d.values.front(), d.values.back(), g);
  s.heading += ", " + std::to_string(d.values.size()) + " values:";
  // One width fewer than the cells in a row, because the last cell is not padded.
  s.widths.assign(values_per_row - 1, value_column_width);
  for (const codes::decimal& v : d.values) {
    // Starts a row for the first value and whenever the current one is full: 13 values give rows
    // of 6, 6 and 1. The emptiness test must come first, as back() on no lines is undefined.
    if (s.lines.empty() || s.lines.back().cells.size() == values_per_row) s.lines.emplace_back();
    s.lines.back().cells.push_back(ohms_text(v, g));
  }
  out.push_back(std::move(s));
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

// Both readings stay on one line, parted by " | ", which works because line_of() leaves the line
// feed to append_line().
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

// ---------------------------------------------------------------- one sentence

std::string colour_list(const codes::band_list& bands) {
  std::string out;
  for (const codes::band& b : bands) {
    if (!out.empty()) out += ", ";
    out += codes::row_of(b.hue).name;
  }
  return out;
}

// "4.7 kΩ ±5 %: yellow, violet, red, gold", "0 Ω, a zero-ohm link: black".
std::string sentence_of(const codes::reading& r, const glyphs& g) {
  std::string out;
  append_value(out, r, g);
  if (!r.tol) out += ", a zero-ohm link";
  return out + ": " + colour_list(r.bands);
}

// The colours are listed once, for the first reading, since the second is the same bands from the
// other end. The second always names its direction, to set it apart from the first.
std::string sentence_of(const codes::readings& rs, const glyphs& g) {
  const codes::reading& first = rs.all[0];
  std::string out;
  append_value(out, first, g);
  if (!first.tol) out += ", a zero-ohm link";
  if (first.reversed) out += ", read from the other end";
  out += ": " + colour_list(first.bands);
  if (rs.count == 1) return out;
  const codes::reading& second = rs.all[1];
  out += rs.ordered_by_series ? "; or, less likely, " : "; or ";
  append_value(out, second, g);
  out += second.reversed ? ", read from the other end" : ", read in the order given";
  return out;
}

std::string sentence_of(const codes::nearest_answer& n, const glyphs& g) {
  std::string out = "nearest to ";
  append_ohms(out, n.value, g);
  out += " in ";
  out += n.series->name;
  out += ": ";
  append_ohms(out, n.nearest, g);
  out += " (";
  append_deviation(out, n.deviation_percent.value);
  out += "); below ";
  append_ohms(out, n.below, g);
  out += ", above ";
  append_ohms(out, n.above, g);
  return out;
}

std::string sentence_of(const codes::decade_answer& d, const glyphs& g) {
  std::string out(d.series->name);
  out += " from ";
  append_ohms_span(out, d.values.front(), d.values.back(), g);
  return out + ", " + std::to_string(d.values.size()) + " values";
}

}  // namespace

std::string sentence(const answer& a, const glyphs& g) {
  return std::visit([&](const auto& each) { return sentence_of(each, g); }, a);
}

// The role decides which column of the colour's row is read, so one colour has several meanings:
// red is "digit 2", "×100", "±2 %" or "50 ppm/K".
std::string band_meaning(const codes::band& b, const glyphs& g) {
  const codes::colour_row& row = codes::row_of(b.hue);
  std::string out;
  switch (b.role) {
    case codes::band_role::digit: out += "digit " + std::to_string(row.digit); break;
    case codes::band_role::multiplier: append_multiplier(out, row.multiplier, g); break;
    case codes::band_role::tolerance: append_tolerance(out, codes::tolerance{row.tolerance, 0}, g); break;
    case codes::band_role::tcr: append_tcr(out, row.tcr); break;
    case codes::band_role::zero: out += "zero-ohm link"; break;
  }
  return out;
}

// Each kind of answer has its sections() and line_of(): a kind without them
// does not compile.
std::vector<section> sections_of(const answer& a, const glyphs& g) {
  std::vector<section> out;
  std::visit([&](const auto& each) { sections(each, g, out); }, a);
  return out;
}

void append_sections(std::string& out, const std::vector<section>& sections, const style& s) {
  for (const section& each : sections) {
    if (each.gap_before) out += '\n';
    if (!each.heading.empty()) out += each.heading + '\n';
    // A copy, because fitting may widen it; the section's own widths then act as minimums.
    std::vector<std::size_t> widths = each.widths;
    if (each.fitted) {
      for (const line& l : each.lines) {
        // Adding 1 on the left, rather than subtracting on the right, keeps a line without cells
        // from wrapping the unsigned size around. Columns not seen before start at 0. With cells 5
        // and 8 wide in a column, its width becomes 8 + 3 = 11.
        if (widths.size() + 1 < l.cells.size()) widths.resize(l.cells.size() - 1, 0);
        for (std::size_t i = 0; i + 1 < l.cells.size(); ++i)
          widths[i] = std::max(widths[i], cells(l.cells[i]) + fitted_gap);
      }
    }
    for (const line& l : each.lines) {
      if (each.label_width > 0) pad(out, l.label, each.label_width);
      for (std::size_t i = 0; i < l.cells.size(); ++i) {
        if (i + 1 < l.cells.size()) {
          // A column without a given width is padded to 0. The last cell skips padding altogether,
          // so lines get no trailing spaces from it.
          pad(out, l.cells[i], i < widths.size() ? widths[i] : 0);
          continue;
        }
        // A picture of a part's bands goes before their names, with a space.
        if (l.bands && !l.picture_below && s.picture) {
          const std::string picture = s.picture(*l.bands);
          if (!picture.empty()) out += picture + ' ';
        }
        out += l.cells[i];
      }
      out += '\n';
      // Calling an empty std::function throws, so the style's picture is tested before use. The
      // blank label lines the picture up with the cells above it.
      if (l.bands && l.picture_below && s.picture) {
        const std::string picture = s.picture(*l.bands);
        if (!picture.empty()) {
          pad(out, "", each.label_width);
          out += picture + '\n';
        }
      }
    }
  }
}

// The symbols pointer is dereferenced unchecked, so a style must always point to a set of glyphs.
void append_lines(std::string& out, const answer& a, const style& s) {
  append_sections(out, sections_of(a, *s.symbols), s);
}

void append_line(std::string& out, const answer& a, const glyphs& g) {
  std::visit([&](const auto& each) { line_of(each, g, out); }, a);
  out += '\n';
}

}  // namespace words
