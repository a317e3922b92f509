/*
 * Turns an answer into one line of JSON appended to the caller's string. print_json lets
 * std::visit choose the write overload for the kind of answer held, and that overload drives a
 * json_writer through keys and values in a fixed order. Helpers that write members, such as
 * reading_members and worst_case, open no object themselves: the caller must have one open, which
 * lets it add keys of its own around theirs.
 */
#include "resistor/json_printer.h"
#include "codes/rkm.h"
#include "resistor/json_writer.h"
#include "words/answers.h"

namespace resistor {

namespace {

// With no default case, a compiler that warns of unhandled enumerators points at a role added
// later; the empty name is left for values outside the cases.
std::string_view role_name(codes::band_role role) {
  switch (role) {
    case codes::band_role::digit: return "digit";
    case codes::band_role::multiplier: return "multiplier";
    case codes::band_role::tolerance: return "tolerance";
    case codes::band_role::tcr: return "tcr";
    case codes::band_role::zero: return "zero";
  }
  return "";
}

// The names come in the order of all_series(), whatever order the set was filled in; an empty set
// gives [].
void series_list(json_writer& w, codes::series_set set) {
  w.begin_array();
  for (const codes::e_series& s : codes::all_series())
    if (set.contains(s.id)) w.string(s.name);
  w.end_array();
}

void bands_array(json_writer& w, const codes::band_list& bands) {
  w.begin_array();
  for (const codes::band& b : bands) {
    w.begin_object();
    w.key("colour");
    w.string(codes::row_of(b.hue).name);
    w.key("role");
    w.string(role_name(b.role));
    w.end_object();
  }
  w.end_array();
}

// The members of a reading, in the order scripts read them.
void reading_members(json_writer& w, const codes::reading& r) {
  // A missing tolerance or temperature coefficient is written as null, not left out, so each
  // reading has the same eight keys.
  w.key("ohms");
  w.number(r.ohms);
  w.key("tolerance_percent");
  if (r.tol)
    w.number(r.tol->percent());
  else
    w.null();
  w.key("min_ohms");
  w.number(r.min_ohms);
  w.key("max_ohms");
  w.number(r.max_ohms);
  w.key("tcr_ppm_per_k");
  if (r.tcr)
    w.number(static_cast<long>(*r.tcr));
  else
    w.null();
  w.key("rkm");
  w.string(codes::rkm_code(r.ohms, r.tol));
  w.key("bands");
  bands_array(w, r.bands);
  w.key("series");
  series_list(w, r.series);
}

void write(json_writer& w, const codes::reading& r) {
  w.begin_object();
  reading_members(w, r);
  w.end_object();
}

// The first reading's members go straight into the outer object, so all[0] must be filled whatever
// the count. A second one goes into "other_readings", which is there even when empty, so scripts
// can loop over it without a test.
void write(json_writer& w, const codes::readings& rs) {
  w.begin_object();
  reading_members(w, rs.all[0]);
  w.key("reversed");
  w.boolean(rs.all[0].reversed);
  w.key("other_readings");
  w.begin_array();
  if (rs.count == 2) {
    w.begin_object();
    reading_members(w, rs.all[1]);
    w.key("reversed");
    w.boolean(rs.all[1].reversed);
    w.end_object();
  }
  w.end_array();
  w.end_object();
}

// The series pointer is followed without a test, so it must be set; series_name is for the answers
// where it may be null.
void write(json_writer& w, const codes::nearest_answer& n) {
  w.begin_object();
  w.key("ohms");
  w.number(n.value);
  w.key("series");
  w.string(n.series->name);
  w.key("nearest_ohms");
  w.number(n.nearest);
  w.key("below_ohms");
  w.number(n.below);
  w.key("above_ohms");
  w.number(n.above);
  w.key("deviation_percent");
  w.number(n.deviation_percent.value);
  w.key("in_series");
  series_list(w, n.in_series);
  w.end_object();
}

void write(json_writer& w, const codes::decade_answer& d) {
  w.begin_object();
  w.key("series");
  w.string(d.series->name);
  w.key("values_ohms");
  w.begin_array();
  for (const codes::decimal& v : d.values) w.number(v);
  w.end_array();
  w.end_object();
}

// The series' name, or null for parts from a stock.
void series_name(json_writer& w, const codes::e_series* series) {
  if (series)
    w.string(series->name);
  else
    w.null();
}

void tolerance_percent(json_writer& w, const std::optional<codes::tolerance>& tol) {
  if (tol)
    w.number(tol->percent());
  else
    w.null();
}

// One object per choice, in the order of a.results, each listing its parts with their own bands.
// The formula is built from the arrangement and the number of parts. The reachable range is
// written even when `reachable` is false or no result was found.
void write(json_writer& w, const codes::combine_answer& a) {
  w.begin_object();
  w.key("ohms");
  w.number(a.value);
  w.key("series");
  series_name(w, a.series);
  w.key("tolerance_percent");
  tolerance_percent(w, a.tol);
  w.key("results");
  w.begin_array();
  for (const codes::combine_choice& c : a.results) {
    w.begin_object();
    w.key("arrangement");
    w.string(words::arrangement_name(c.how));
    w.key("network");
    w.string(codes::network_formula(c.how, static_cast<int>(c.parts.size())));
    w.key("parts");
    w.begin_array();
    for (const codes::made_part& p : c.parts) {
      w.begin_object();
      w.key("ohms");
      w.number(p.ohms);
      w.key("tolerance_percent");
      w.number(p.tol.percent());
      w.key("bands");
      bands_array(w, p.bands);
      w.end_object();
    }
    w.end_array();
    w.key("result_ohms");
    w.number(c.result_ohms.value);
    w.key("deviation_percent");
    w.number(c.deviation_percent.value);
    w.key("min_ohms");
    w.number(c.min_ohms.value);
    w.key("max_ohms");
    w.number(c.max_ohms.value);
    w.end_object();
  }
  w.end_array();
  w.key("reachable");
  w.boolean(a.reachable);
  w.key("min_reachable_ohms");
  w.number(a.min_reachable_ohms.value);
  w.key("max_reachable_ohms");
  w.number(a.max_reachable_ohms.value);
  w.end_object();
}

// A worst case as ratios, and with the input voltage as output voltages.
void worst_case(json_writer& w, const codes::quotient_result& low, const codes::quotient_result& high,
                const std::optional<codes::quotient_result>& low_volts,
                const std::optional<codes::quotient_result>& high_volts) {
  w.key("min_ratio");
  w.number(low.value);
  w.key("max_ratio");
  w.number(high.value);
  // Voltages come as a pair or not at all; without them the keys are absent, not null.
  if (low_volts && high_volts) {
    w.key("min_vout_volts");
    w.number(low_volts->value);
    w.key("max_vout_volts");
    w.number(high_volts->value);
  }
}

void write(json_writer& w, const codes::divider_answer& a) {
  w.begin_object();
  w.key("ratio");
  w.number(a.ratio.value);
  w.key("series");
  series_name(w, a.series);
  w.key("tolerance_percent");
  tolerance_percent(w, a.tol);
  // Unlike the tolerance above, which becomes null, "within" is left out altogether when there is
  // none, and so is "vout" in a result below. Both places use worst_case, so a script finds the
  // same key names in each.
  if (a.within) {
    w.key("within");
    w.begin_object();
    worst_case(w, a.within->min_ratio, a.within->max_ratio, a.within->min_vout, a.within->max_vout);
    w.end_object();
  }
  w.key("results");
  w.begin_array();
  for (const codes::divider_choice& c : a.results) {
    w.begin_object();
    w.key("r1_ohms");
    w.number(c.r1_ohms);
    w.key("r2_ohms");
    w.number(c.r2_ohms);
    w.key("ratio");
    w.number(c.ratio.value);
    w.key("deviation_percent");
    w.number(c.deviation_percent.value);
    w.key("total_ohms");
    w.number(c.total_ohms);
    if (c.vout) {
      w.key("vout");
      w.number(c.vout->value);
    }
    w.key("r1_tolerance_percent");
    w.number(c.r1_tol.percent());
    w.key("r2_tolerance_percent");
    w.number(c.r2_tol.percent());
    worst_case(w, c.min_ratio, c.max_ratio, c.min_vout, c.max_vout);
    w.end_object();
  }
  w.end_array();
  w.end_object();
}

// The systems of SMD markings as scripts match them.
std::string_view system_key(codes::smd_system s) {
  switch (s) {
    case codes::smd_system::three_digit: return "3-digit";
    case codes::smd_system::four_digit: return "4-digit";
    case codes::smd_system::eia_96: return "eia-96";
    case codes::smd_system::jumper: return "jumper";
  }
  return "";
}

void marking_members(json_writer& w, const codes::smd_reading& r) {
  w.key("marking");
  w.string(r.marking);
  w.key("system");
  w.string(system_key(r.system));
  w.key("ohms");
  w.number(r.ohms);
  w.key("tolerance_percent");
  if (r.tol)
    w.number(r.tol->percent());
  else
    w.null();
  w.key("series");
  series_list(w, r.series);
}

void write(json_writer& w, const codes::smd_readings& r) {
  w.begin_object();
  marking_members(w, r.all[0]);
  w.key("other_readings");
  w.begin_array();
  // Starts at 1 because all[0] fills the outer object: a count of 3 puts all[1] and all[2] here, a
  // count of 1 leaves the array empty. Each gets an empty "other_readings" of its own, so that it
  // has the same keys as the outer object.
  for (std::size_t i = 1; i < r.count; ++i) {
    w.begin_object();
    marking_members(w, r.all[i]);
    w.key("other_readings");
    w.begin_array();
    w.end_array();
    w.end_object();
  }
  w.end_array();
  w.end_object();
}

void write(json_writer& w, const codes::smd_markings& m) {
  w.begin_object();
  w.key("ohms");
  w.number(m.ohms);
  w.key("markings");
  w.begin_object();
  // The first pair is spelled out to give the list its element type. The markings are held by
  // pointer, so none is copied: *marking is the optional, **marking its text. A system that cannot
  // write the value shows as null under its key.
  for (const auto& [system, marking] : {std::pair{codes::smd_system::three_digit, &m.three_digit},
                                        {codes::smd_system::four_digit, &m.four_digit},
                                        {codes::smd_system::eia_96, &m.eia_96}}) {
    w.key(system_key(system));
    if (*marking)
      w.string(**marking);
    else
      w.null();
  }
  w.end_object();
  w.end_object();
}

}  // namespace

void print_json(const answer& a, std::string& out) {
  json_writer w(out);
  // Each kind of answer needs a write overload that accepts it, or this does not compile. Text
  // already in `out` is kept.
  std::visit([&](const auto& each) { write(w, each); }, a);
  out += '\n';
}

// The message goes through the writer's string, so quotes or control characters in it cannot break
// the line.
void print_json_error(long line, std::string_view message, std::string& out) {
  json_writer w(out);
  w.begin_object();
  w.key("line");
  w.number(line);
  w.key("error");
  w.string(message);
  w.end_object();
  out += '\n';
}

}  // namespace resistor
