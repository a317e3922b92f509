#include "parts.h"

#include <array>
#include <vector>

#include "words/numbers.h"

namespace words {

namespace {

constexpr std::size_t arrangement_width = 17;  // "series-parallel" and two
constexpr std::size_t part_width = 10;
constexpr std::size_t best_width = 9;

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

constexpr std::array<const char*, 4> how_many = {"no", "one", "at most two", "at most three"};

// What the parts can give: "at most three E24 parts of 1 Ω to 10 MΩ give
// ≈333.333 mΩ to 30 MΩ".
void append_reach(std::string& out, const codes::combine_answer& a, const glyphs& g) {
  out += how_many[static_cast<std::size_t>(a.most_parts)];
  out += ' ';
  out += a.series->name;
  out += a.most_parts == 1 ? " part of " : " parts of ";
  append_ohms_span(out, a.parts_span.min, a.parts_span.max, g);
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

std::string colours_text(const codes::band_list& bands) {
  std::string out;
  append_colours(out, bands);
  return out;
}

// The line of a part: its cells, the last naming its bands.
line part_line(std::string label, std::string part, const codes::band_list& bands) {
  line l = labelled(std::move(label), {std::move(part), colours_text(bands)});
  l.bands = bands;
  return l;
}

void sections(const codes::combine_answer& a, const glyphs& g, std::vector<section>& out) {
  // A value beyond what the parts can give says so before the closest ways.
  if (!a.reachable) {
    section beyond;
    append_ohms(beyond.heading, a.value, g);
    beyond.heading += " is out of reach: ";
    append_reach(beyond.heading, a, g);
    beyond.heading += "; the closest follow";
    out.push_back(std::move(beyond));
  }
  section head;
  append_ohms(head.heading, a.value, g);
  head.heading += " from ";
  head.heading += how_many[static_cast<std::size_t>(a.most_parts)];
  head.heading += ' ';
  head.heading += a.series->name;
  head.heading += a.most_parts == 1 ? " part (" : " parts (";
  append_tolerance(head.heading, a.series->usual_tolerance, g);
  head.heading += ") of ";
  append_ohms_span(head.heading, a.parts_span.min, a.parts_span.max, g);
  head.heading += ", best first:";
  out.push_back(std::move(head));
  // Each way a section of its own: the arrangement, the range, the parts.
  for (const codes::combine_choice& c : a.results) {
    section way;
    way.label_width = arrangement_width;
    way.widths = {part_width};
    std::string choice;
    append_choice(choice, c, g);
    way.lines.push_back(labelled(std::string(arrangement_name(c.how)), {choice}));
    std::string range = "range ";
    append_ohms_span(range, c.min_ohms.value, c.max_ohms.value, g);
    way.lines.push_back(labelled("", {range}));
    for (const codes::made_part& p : c.parts)
      way.lines.push_back(part_line("", ohms_text(p.ohms, g), p.bands));
    out.push_back(std::move(way));
  }
}

void sections(const codes::divider_answer& a, const glyphs& g, std::vector<section>& out) {
  section table;
  codes::append_plain_text(table.heading, a.ratio.value);
  if (a.vin) {
    table.heading += " of ";
    codes::append_plain_text(table.heading, *a.vin);
    table.heading += " V";
  }
  table.heading += " from two ";
  table.heading += a.series->name;
  table.heading += " parts (";
  append_tolerance(table.heading, a.series->usual_tolerance, g);
  table.heading += "), ";
  append_ohms_span(table.heading, a.total.min, a.total.max, g);
  table.heading += " in all, best first:";

  // The table's cells, each column as wide as its widest cell.
  table.fitted = true;
  line names = labelled("", {"R1", "R2", "ratio", "deviation", "total"});
  names.head = true;
  if (a.vin) names.cells.emplace_back("vout");
  table.lines.push_back(std::move(names));
  for (const codes::divider_choice& c : a.results) {
    line row = labelled("", {ohms_text(c.r1_ohms, g), ohms_text(c.r2_ohms, g),
                             codes::plain_text(c.ratio.value), "", ohms_text(c.total_ohms, g)});
    append_deviation(row.cells[3], c.deviation_percent.value);
    if (c.vout) append_vout(row.cells.emplace_back(), *c.vout);
    table.lines.push_back(std::move(row));
  }
  out.push_back(std::move(table));

  const codes::divider_choice& best = a.results.front();
  section parts;
  parts.label_width = best_width;
  parts.widths = {part_width + 3};
  parts.lines.push_back(part_line("best", "R1 " + ohms_text(best.r1_ohms, g), best.r1_bands));
  parts.lines.push_back(part_line("", "R2 " + ohms_text(best.r2_ohms, g), best.r2_bands));
  out.push_back(std::move(parts));
}

std::string sentence_of(const codes::combine_answer& a, const glyphs& g) {
  std::string out;
  append_ohms(out, a.value, g);
  out += " from ";
  out += a.series->name;
  out += " parts: best ";
  append_choice(out, a.results.front(), g);
  return out;
}

std::string sentence_of(const codes::divider_answer& a, const glyphs& g) {
  const codes::divider_choice& best = a.results.front();
  std::string out;
  codes::append_plain_text(out, a.ratio.value);
  out += " from two ";
  out += a.series->name;
  out += " parts: best R1 ";
  append_ohms(out, best.r1_ohms, g);
  out += " and R2 ";
  append_ohms(out, best.r2_ohms, g);
  out += ", ";
  codes::append_plain_text(out, best.ratio.value);
  out += " (";
  append_deviation(out, best.deviation_percent.value);
  out += ")";
  if (best.vout) {
    out += ", ";
    append_vout(out, *best.vout);
  }
  return out;
}

void line_of(const codes::combine_answer& a, const glyphs& g, std::string& out) {
  append_ohms(out, a.value, g);
  out += " from ";
  out += a.series->name;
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
