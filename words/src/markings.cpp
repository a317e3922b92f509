#include "markings.h"

#include "codes/rkm.h"
#include "text_layout.h"
#include "words/numbers.h"

namespace words {

namespace {

constexpr std::size_t label_width = 9;

// What each system shows, for the line of a value it cannot show.
struct system_row {
  codes::smd_system system;
  std::string_view name;
  std::string_view shows;
};
constexpr system_row systems[] = {
    {codes::smd_system::three_digit, "3-digit", "two significant digits, R01 to 999"},
    {codes::smd_system::four_digit, "4-digit", "three significant digits, R001 to 9999"},
    {codes::smd_system::eia_96, "EIA-96", "the values of E96, 01Z to 96F"},
    {codes::smd_system::jumper, "jumper", "zero ohms"},
};

const system_row& system_row_of(codes::smd_system s) {
  for (const system_row& r : systems)
    if (r.system == s) return r;
  return systems[0];
}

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
  const std::string code = codes::rkm_code(r.ohms, r.tol);
  out += code_in_brackets ? " (" + code + ")" : " " + code;
}

void lines_of(const codes::smd_reading& r, const glyphs& g, std::string& out) {
  pad(out, "value", label_width);
  append_value(out, r, g, true);
  if (r.system == codes::smd_system::jumper) out += ", a zero-ohm jumper";
  out += '\n';
  pad(out, "marking", label_width);
  out += r.marking + " (" + std::string(system_name(r.system)) + ")\n";
  pad(out, "series", label_width);
  append_series(out, r.series, "none");
  out += '\n';
}

void line_of(const codes::smd_reading& r, const glyphs& g, std::string& out) {
  append_value(out, r, g, false);
  out += ": ";
  out += system_name(r.system);
  out += ' ' + r.marking + "; ";
  append_series(out, r.series, "in no series");
}

}  // namespace

std::string_view system_name(codes::smd_system system) { return system_row_of(system).name; }

void lines_of(const codes::smd_readings& r, const style& s, std::string& out) {
  lines_of(r.all[0], *s.symbols, out);
  if (r.count == 2) {
    out += "\nAlso read as " + std::string(system_name(r.all[1].system)) + ":\n";
    lines_of(r.all[1], *s.symbols, out);
  }
}

void lines_of(const codes::smd_markings& m, const style& s, std::string& out) {
  const glyphs& g = *s.symbols;
  pad(out, "value", label_width);
  append_ohms(out, m.ohms, g);
  out += " (" + codes::rkm_code(m.ohms, std::nullopt) + ")\n";
  const std::pair<codes::smd_system, const std::optional<std::string>*> shown[] = {
      {codes::smd_system::three_digit, &m.three_digit},
      {codes::smd_system::four_digit, &m.four_digit},
      {codes::smd_system::eia_96, &m.eia_96}};
  for (const auto& [system, marking] : shown) {
    pad(out, system_name(system), label_width);
    out += *marking ? **marking : "none: it shows " + std::string(system_row_of(system).shows);
    out += '\n';
  }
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
  if (!asked.empty()) note += " (" + std::string(asked) + ")";
  return note;
}

}  // namespace words
