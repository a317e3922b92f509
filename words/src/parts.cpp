/*
 * Words the answers that pick parts, as sections, as a sentence or as a line. Small append helpers
 * each add one phrase, so headings, table cells and one-line forms share their wording. Two
 * optional fields steer it: a null series means the parts come from stock, and an empty tolerance
 * means each part brings its own. The sections and lines go through all the results, while the
 * sentences and the divider's band lines take results.front(), so these need at least one result.
 */
#include "parts.h"

#include <array>
#include <vector>

#include "words/numbers.h"

namespace words {

namespace {

constexpr std::size_t least_arrangement_width = 17;  // "series-parallel" and two
constexpr std::size_t part_width = 10;
// Added to part_width when the parts differ in tolerance, as one cell then holds both, such as
// "4.7 kΩ ±5 %".
constexpr std::size_t tolerance_width = 8;
constexpr std::size_t best_width = 9;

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
  // R and | each come with a second character, which their cases step over with an extra ++i; the
  // other characters stand alone.
  for (std::size_t i = 0; i < formula.size(); ++i) {
    switch (formula[i]) {
      case 'R':
        // The formula counts parts from 1 and the vector from 0: for R3, '3' - '1' is 2. The digit
        // must not pass the number of parts.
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
      // Brackets are copied as they are; the spaces around the operators come from the cases
      // above.
      default: out += formula[i]; break;
    }
  }
}

// The formula, the value it gives and the deviation: "10 kΩ ∥ 10 kΩ = 5 kΩ
// (0 %)"; a rounded value shows that it is: "11 kΩ ∥ 8.2 kΩ ≈ 4.69792 kΩ".
void append_choice(std::string& out, const codes::combine_choice& c, const glyphs& g) {
  append_formula(out, c, g);
  // The formula of a single part is its value already, so "= 10 kΩ" after "10 kΩ" would only say
  // it twice.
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

// Indexed by most_parts, which must therefore lie in 0 to 4.
constexpr std::array<const char*, 5> how_many = {"no", "one", "at most two", "at most three", "at most four"};

// Where the parts come from: "E12 parts (±10 %) of 1 Ω to 10 MΩ", "two E24
// parts (±5 %)", "the 12 values in stock (±5 %)", "the 40 values in stock,
// each at its own tolerance".
void append_source(std::string& out, const codes::e_series* series,
                   const std::optional<codes::tolerance>& tol, std::size_t values,
                   std::string_view parts_word, const glyphs& g) {
  // With a series `values` is not used, and with the stock `parts_word` is not: the stock is
  // counted instead, and 1 takes the singular.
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
    // Said once here, so the callers then write the tolerance beside each part instead.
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
  // The verb goes with most_parts, not with the number of values: "one of the 3 values in stock
  // gives", "at most two of the 3 values in stock give".
  out += a.most_parts == 1 ? " gives " : " give ";
  // The low end comes from parts in parallel and may be rounded: three of 1 Ω give a third of an
  // ohm, which no decimal holds. The high end is a sum, such as 3 times 10 MΩ.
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
  // Volts are written only when both ends have them; with either one missing the line falls back
  // to the ratios, so the two ends never differ in unit.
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
  // `shared` says that one tolerance holds for all the parts; the heading has given it, and
  // repeating it in each cell would only widen the column.
  if (!shared) {
    text += ' ';
    append_tolerance(text, tol, g);
  }
  return text;
}

}  // namespace

std::string_view arrangement_name(codes::arrangement how) {
  // There is no default case, so a compiler that warns about switches can point to an arrangement
  // without a name.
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
  // Reached only by a value that is none of the names above.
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
  // The bands go along as data too, beside their names in the last cell.
  l.bands = bands;
  return l;
}

void sections(const codes::combine_answer& a, const glyphs& g, std::vector<section>& out) {
  // A value beyond what the parts can give says so before the closest ways.
  if (!a.reachable) {
    // A section of a heading alone, put before the main heading so that it is read before the list
    // of ways.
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
  // append_source begins with "the" for the stock, so "of" is needed: "at most two of the 12
  // values in stock", but "at most two E24 parts".
  if (!a.series) head.heading += "of ";
  append_source(head.heading, a.series, a.tol, a.values, a.most_parts == 1 ? "part" : "parts", g);
  if (a.series) {
    head.heading += " of ";
    append_ohms_span(head.heading, a.parts_span.min, a.parts_span.max, g);
  }
  head.heading += ", best first:";
  out.push_back(std::move(head));
  // The names in one column, as wide as the longest needs; each way a
  // section of its own: the arrangement, the range, the parts.
  std::size_t width = least_arrangement_width;
  // The width is settled over all the results before the first way is written, so the sections
  // line up with each other. A "series-parallel-series" among them has 22 characters and widens
  // the column to 24.
  for (const codes::combine_choice& c : a.results)
    width = std::max(width, arrangement_name(c.how).size() + 2);
  for (const codes::combine_choice& c : a.results) {
    section way;
    way.label_width = width;
    // The cell of a part is 10 wide when the heading has given the tolerance, and 18 when each
    // part shows its own.
    way.widths = {a.tol ? part_width : part_width + tolerance_width};
    std::string choice;
    append_choice(choice, c, g);
    way.lines.push_back(labelled(std::string(arrangement_name(c.how)), {choice}));
    std::string range = "range ";
    append_ohms_span(range, c.min_ohms.value, c.max_ohms.value, g);
    // An empty label keeps the range, and the parts after it, in the column under the formula.
    way.lines.push_back(labelled("", {range}));
    for (const codes::made_part& p : c.parts) {
      const std::string part = a.tol ? ohms_text(p.ohms, g) : part_text(p.ohms, p.tol, false, g);
      way.lines.push_back(part_line("", part, p.bands));
    }
    out.push_back(std::move(way));
  }
}

void sections(const codes::divider_answer& a, const glyphs& g, std::vector<section>& out) {
  section table;
  codes::append_plain_text(table.heading, a.ratio.value);
  // With an input voltage the heading reads as in "0.275 of 12 V"; without one it is the bare
  // ratio.
  if (a.vin) {
    table.heading += " of ";
    codes::append_plain_text(table.heading, *a.vin);
    table.heading += " V";
  }
  table.heading += " from two ";
  if (!a.series) table.heading += "of ";
  append_source(table.heading, a.series, a.tol, a.values, "parts", g);
  table.heading += ", ";
  append_ohms_span(table.heading, a.total.min, a.total.max, g);
  table.heading += " in all";
  // Only when a worst case was asked for; it is in volts if the goal carries both voltages, and in
  // ratios otherwise.
  if (a.within) {
    table.heading += ", each within ";
    append_worst_case(table.heading, a.within->min_ratio, a.within->max_ratio, a.within->min_vout,
                      a.within->max_vout);
    table.heading += " at worst";
  }
  table.heading += ", best first:";

  // The table's cells, each column as wide as its widest cell.
  const bool shared = a.tol.has_value();
  table.fitted = true;
  line names = labelled("", {"R1", "R2", "ratio", "deviation", "total"});
  names.head = true;
  // The head has this column when the answer has an input voltage, and a row has it when its
  // choice has an output voltage. The two must agree, or the cells after it stand under the wrong
  // names.
  if (a.vin) names.cells.emplace_back("vout");
  names.cells.emplace_back("worst case");
  table.lines.push_back(std::move(names));
  for (const codes::divider_choice& c : a.results) {
    line row =
        labelled("", {part_text(c.r1_ohms, c.r1_tol, shared, g), part_text(c.r2_ohms, c.r2_tol, shared, g),
                      codes::plain_text(c.ratio.value), "", ohms_text(c.total_ohms, g)});
    // Cell 3, counted from 0, was left empty above to hold the deviation's place, as
    // append_deviation writes into a string that already exists.
    append_deviation(row.cells[3], c.deviation_percent.value);
    // emplace_back returns the new empty cell, which is then filled in place. The order, output
    // voltage and then worst case, is that of the head.
    if (c.vout) append_vout(row.cells.emplace_back(), *c.vout);
    append_worst_case(row.cells.emplace_back(), c.min_ratio, c.max_ratio, c.min_vout, c.max_vout);
    table.lines.push_back(std::move(row));
  }
  out.push_back(std::move(table));

  // The results come best first, so the front is the pair to show with its bands; with no results
  // there would be no front to take.
  const codes::divider_choice& best = a.results.front();
  section parts;
  parts.label_width = best_width;
  // The three more are for "R1 " or "R2 " before the value: 13 in all, or 21 with a tolerance.
  parts.widths = {shared ? part_width + 3 : part_width + 3 + tolerance_width};
  parts.lines.push_back(
      part_line("best", "R1 " + part_text(best.r1_ohms, best.r1_tol, shared, g), best.r1_bands));
  parts.lines.push_back(
      part_line("", "R2 " + part_text(best.r2_ohms, best.r2_tol, shared, g), best.r2_bands));
  out.push_back(std::move(parts));
}

std::string sentence_of(const codes::combine_answer& a, const glyphs& g) {
  std::string out;
  append_ohms(out, a.value, g);
  out += " from ";
  out += a.series ? std::string(a.series->name) + " parts" : std::string("stock");
  out += a.reachable ? ": best " : ", out of reach: closest ";
  // Only the first way is told, though the line form lists them all.
  append_choice(out, a.results.front(), g);
  return out;
}

std::string sentence_of(const codes::divider_answer& a, const glyphs& g) {
  const codes::divider_choice& best = a.results.front();
  std::string out;
  codes::append_plain_text(out, a.ratio.value);
  out += " from two ";
  out += a.series ? std::string(a.series->name) + " parts" : std::string("parts in stock");
  out += ": best R1 ";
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
  out += ", at worst ";
  append_worst_case(out, best.min_ratio, best.max_ratio, best.min_vout, best.max_vout);
  return out;
}

void line_of(const codes::combine_answer& a, const glyphs& g, std::string& out) {
  append_ohms(out, a.value, g);
  out += " from ";
  out += a.series ? a.series->name : "stock";
  // How far the parts reach goes in brackets before the colon, so what follows the colon is still
  // just the list of ways.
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
    // The separator carries the name R1 along, so a second pair begins " | R1 ".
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
    // Tests the choice's own voltage, not a.vin, so a choice without one just leaves the phrase
    // out.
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
