/*
 * Words two answers, what a marking says and how a value is marked, each as labelled sections, as
 * a sentence and as one line. Private helpers word a single reading; the public functions call
 * them for r.all[0], and again for r.all[1] when r.count is 2. System names come from one table,
 * so the three shapes agree on them. Text is added to strings the caller owns, with the symbols of
 * the glyphs passed in.
 */
#include "markings.h"

#include "codes/rkm.h"
#include "words/numbers.h"

namespace words {

namespace {

// The longest labels here, "marking" and "3-digit", have seven characters; two more part them from
// the text.
constexpr std::size_t label_width = 9;

// What each system shows, for the line of a value it cannot show.
struct system_row {
  codes::smd_system system;
  std::string_view name;
  std::string_view shows;
};
// The first row is also what system_row_of falls back on, so the table must not be empty.
constexpr system_row systems[] = {
    {codes::smd_system::three_digit, "3-digit", "two significant digits, R01 to 999"},
    {codes::smd_system::four_digit, "4-digit", "three significant digits, R001 to 9999"},
    {codes::smd_system::eia_96, "EIA-96", "the values of E96, 01Z to 96F"},
    {codes::smd_system::jumper, "jumper", "zero ohms"},
};

const system_row& system_row_of(codes::smd_system s) {
  for (const system_row& r : systems)
    if (r.system == s) return r;
  // A system without a row is worded as 3-digit, so a new system needs its row in the table.
  return systems[0];
}

// The names follow the order of codes::all_series, not that of the set. An empty set gives `none`,
// so the caller's phrase never ends in nothing.
void append_series(std::string& out, codes::series_set set, std::string_view none) {
  if (set.empty()) {
    out += none;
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

// "4.7 kΩ (4K7)", "10 kΩ ±1 % (10KF)": the value as the bands of one show it.
void append_value(std::string& out, const codes::smd_reading& r, const glyphs& g, bool code_in_brackets) {
  append_ohms(out, r.ohms, g);
  if (r.tol) {
    out += ' ';
    append_tolerance(out, *r.tol, g);
  }
  // The same optional tolerance goes into the text and into the code, so the two agree on whether
  // there is one.
  const std::string code = codes::rkm_code(r.ohms, r.tol);
  out += code_in_brackets ? " (" + code + ")" : " " + code;
}

section section_of(const codes::smd_reading& r, const glyphs& g) {
  section s;
  s.label_width = label_width;
  std::string value;
  append_value(value, r, g, true);
  if (r.system == codes::smd_system::jumper) value += ", a zero-ohm jumper";
  s.lines.push_back(labelled("value", {value}));
  s.lines.push_back(labelled("marking", {r.marking + " (" + std::string(system_name(r.system)) + ")"}));
  std::string series;
  append_series(series, r.series, "none");
  s.lines.push_back(labelled("series", {series}));
  return s;
}

// "4.7 kΩ (4K7) as the 3-digit marking 472".
std::string sentence_of(const codes::smd_reading& r, const glyphs& g) {
  std::string out;
  append_value(out, r, g, true);
  if (r.system == codes::smd_system::jumper) out += ", a zero-ohm jumper";
  return out + " as the " + std::string(system_name(r.system)) + " marking " + r.marking;
}

// Unlike section_of it drops the brackets, as a colon follows: 472 begins "4.7 kΩ 4K7: 3-digit
// 472; " and the series come after.
void line_of(const codes::smd_reading& r, const glyphs& g, std::string& out) {
  append_value(out, r, g, false);
  out += ": ";
  out += system_name(r.system);
  out += ' ' + r.marking + "; ";
  append_series(out, r.series, "in no series");
}

}  // namespace

std::string_view system_name(codes::smd_system system) { return system_row_of(system).name; }

void sections(const codes::smd_readings& r, const glyphs& g, std::vector<section>& out) {
  // The first reading is worded whatever r.count says, so all[0] must be filled in.
  out.push_back(section_of(r.all[0], g));
  if (r.count == 2) {
    section also = section_of(r.all[1], g);
    also.gap_before = true;
    also.heading = "Also read as " + std::string(system_name(r.all[1].system)) + ":";
    out.push_back(std::move(also));
  }
}

void sections(const codes::smd_markings& m, const glyphs& g, std::vector<section>& out) {
  section s;
  s.label_width = label_width;
  s.lines.push_back(
      labelled("value", {ohms_text(m.ohms, g) + " (" + codes::rkm_code(m.ohms, std::nullopt) + ")"}));
  // Pointers, so that the optional strings are not copied into the list; they point into `m`,
  // which outlives the loop.
  const std::pair<codes::smd_system, const std::optional<std::string>*> shown[] = {
      {codes::smd_system::three_digit, &m.three_digit},
      {codes::smd_system::four_digit, &m.four_digit},
      {codes::smd_system::eia_96, &m.eia_96}};
  for (const auto& [system, marking] : shown) {
    s.lines.push_back(
        labelled(std::string(system_name(system)),
                 {*marking ? **marking : "none: it shows " + std::string(system_row_of(system).shows)}));
  }
  out.push_back(std::move(s));
}

std::string sentence_of(const codes::smd_readings& r, const glyphs& g) {
  std::string out = sentence_of(r.all[0], g);
  if (r.count == 2) out += "; or " + sentence_of(r.all[1], g);
  return out;
}

// "4.7 kΩ: 3-digit 472, 4-digit 4701, EIA-96 none".
std::string sentence_of(const codes::smd_markings& m, const glyphs& g) {
  // The one-line form already reads as a sentence, so both share it and cannot drift apart.
  std::string out;
  line_of(m, g, out);
  return out;
}

void line_of(const codes::smd_readings& r, const glyphs& g, std::string& out) {
  line_of(r.all[0], g, out);
  if (r.count == 2) {
    out += " | ";
    line_of(r.all[1], g, out);
  }
}

void line_of(const codes::smd_markings& m, const glyphs& g, std::string& out) {
  append_ohms(out, m.ohms, g);
  out += ':';
  const std::pair<codes::smd_system, const std::optional<std::string>*> shown[] = {
      {codes::smd_system::three_digit, &m.three_digit},
      {codes::smd_system::four_digit, &m.four_digit},
      {codes::smd_system::eia_96, &m.eia_96}};
  bool first = true;
  for (const auto& [system, marking] : shown) {
    // The first space follows the colon, and commas part the rest; a system that cannot show the
    // value still gets its place, with "none".
    out += first ? " " : ", ";
    out += system_name(system);
    out += ' ';
    out += marking->value_or("none");
    first = false;
  }
}

std::string marking_note(const codes::smd_reading& r, const glyphs& g, std::string_view asked) {
  std::string note = "as an SMD marking, " + r.marking + " is ";
  if (r.system == codes::smd_system::jumper)
    note += "a zero-ohm jumper";
  else
    append_ohms(note, r.ohms, g);
  // `asked` is the caller's own wording and goes in as it stands; when it is empty the brackets go
  // too.
  if (!asked.empty()) note += " (" + std::string(asked) + ")";
  return note;
}

}  // namespace words
