#include "web/calculator/page_answer.h"

#include "codes/colour_code.h"
#include "codes/rkm.h"
#include "codes/smd.h"
#include "resistor/commands.h"
#include "resistor/json_printer.h"
#include "resistor/json_writer.h"
#include "web/calculator/band_choices.h"
#include "web/calculator/page_question.h"
#include "words/lines.h"
#include "words/numbers.h"
#include "words/refusals.h"

namespace calculator {

namespace {

using resistor::json_writer;
const words::glyphs& g = words::utf8_glyphs;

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

std::string_view colour_name(codes::colour c) { return codes::row_of(c).name; }

void bands_array(json_writer& w, const codes::band_list& bands) {
  w.begin_array();
  for (const codes::band& b : bands) {
    w.begin_object();
    w.key("colour");
    w.string(colour_name(b.hue));
    w.key("role");
    w.string(role_name(b.role));
    w.end_object();
  }
  w.end_array();
}

// The page's names of the settings a refusal points to: its controls, as
// they are labelled, and the choice of bands as the code it makes.
std::string page_setting(words::setting what, std::optional<int> value) {
  switch (what) {
    case words::setting::band_count:
      return value ? "the " + std::to_string(*value) + "-band code" : "the band count";
    case words::setting::tolerance: return "the tolerance";
    case words::setting::tcr:
      return value ? std::to_string(*value) + " ppm/K" : "the temperature coefficient";
    case words::setting::vin: return "the input";
    case words::setting::vout: return "the output";
  }
  return "";
}

// The band count a refusal says would show the value, if it says one.
std::optional<int> fitting_band_count(const codes::refusal& why) {
  if (const auto* r = std::get_if<codes::too_many_digits_for_bands>(&why)) return r->fitting_band_count;
  if (const auto* r = std::get_if<codes::beyond_bands>(&why)) return r->fitting_band_count;
  if (const auto* r = std::get_if<codes::tolerance_beyond_bands>(&why)) return r->fitting_band_count;
  return std::nullopt;
}

// Each refusal in the words resistor says it in, the page's controls named
// where resistor names its options. The page names no file of parts, so
// that one of them that cannot be read is the stock box's text alone.
std::string refusal_text(const resistor::refusal& why) {
  if (const auto* r = std::get_if<codes::refusal>(&why)) return words::refusal_text(*r, g, page_setting);
  if (const auto* r = std::get_if<resistor::tolerance_twice>(&why))
    return words::tolerance_twice_text(r->word, r->in_word, r->asked, g, "the Tolerance list");
  if (const auto* r = std::get_if<resistor::stock_file_line>(&why))
    return "the parts in stock: " + words::refusal_text(r->line.why->why, g, page_setting);
  if (const auto* r = std::get_if<resistor::ratio_margin_in_volts>(&why))
    return words::margin_in_volts_text(r->word, "the worst case of a ratio", "that of the voltages");
  if (const auto* r = std::get_if<resistor::unreadable_file>(&why))
    return "the parts in stock cannot be read: " + r->reason;
  return "the page asked resistor no question";
}

void refusal_members(json_writer& w, const resistor::refusal& why) {
  const std::string text = refusal_text(why);
  w.key("sentence");
  w.string(text);
  w.key("refusal");
  w.begin_object();
  w.key("text");
  w.string(text);
  const auto* codes_refusal = std::get_if<codes::refusal>(&why);
  if (const auto count = codes_refusal ? fitting_band_count(*codes_refusal) : std::nullopt) {
    w.key("way_out");
    w.begin_object();
    w.key("bands");
    w.number(static_cast<long>(*count));
    w.key("label");
    w.string("Shown with " + std::to_string(*count) + " bands");
    w.end_object();
  }
  w.end_object();
}

void line_object(json_writer& w, const words::line& l) {
  w.begin_object();
  w.key("label");
  w.string(l.label);
  w.key("cells");
  w.begin_array();
  for (const std::string& cell : l.cells) w.string(cell);
  w.end_array();
  if (l.head) {
    w.key("head");
    w.boolean(true);
  }
  if (l.colour) {
    w.key("colour");
    w.string(colour_name(*l.colour));
  }
  // A part's bands are drawn beside its line; a reading's bands are the
  // drawing of the part itself.
  if (l.bands && !l.picture_below) {
    w.key("bands");
    bands_array(w, *l.bands);
  }
  w.end_object();
}

void sections_array(json_writer& w, const resistor::answer& a) {
  w.begin_array();
  for (const words::section& s : words::sections_of(a, g)) {
    w.begin_object();
    w.key("heading");
    w.string(s.heading);
    w.key("gap_before");
    w.boolean(s.gap_before);
    w.key("lines");
    w.begin_array();
    for (const words::line& l : s.lines) line_object(w, l);
    w.end_array();
    w.end_object();
  }
  w.end_array();
}

// The value of a nearest answer in its decade's table: the nearest value
// and its neighbours, by the names of their lines.
void nearest_members(json_writer& w, const codes::nearest_answer& n) {
  w.key("decade");
  w.string(words::typed_value(codes::decimal(1, n.nearest.magnitude())));
  w.key("marks");
  w.begin_array();
  const std::pair<std::string_view, const codes::decimal*> marks[] = {
      {"nearest", &n.nearest}, {"below", &n.below}, {"above", &n.above}};
  for (const auto& [as, value] : marks) {
    w.begin_object();
    w.key("value");
    w.string(words::ohms_text(*value, g));
    w.key("as");
    w.string(as);
    w.end_object();
  }
  w.end_array();
}

// The chips that show an SMD answer: the marking read, or each marking of
// the value, with the name of its system.
void chips_member(json_writer& w, const resistor::answer& a) {
  std::vector<std::pair<std::string, codes::smd_system>> chips;
  if (const auto* r = std::get_if<codes::smd_readings>(&a))
    chips.emplace_back(r->all[0].marking, r->all[0].system);
  if (const auto* m = std::get_if<codes::smd_markings>(&a)) {
    if (m->three_digit) chips.emplace_back(*m->three_digit, codes::smd_system::three_digit);
    if (m->four_digit) chips.emplace_back(*m->four_digit, codes::smd_system::four_digit);
    if (m->eia_96) chips.emplace_back(*m->eia_96, codes::smd_system::eia_96);
  }
  if (chips.empty() && !std::holds_alternative<codes::smd_markings>(a)) return;
  w.key("chips");
  w.begin_array();
  for (const auto& [marking, system] : chips) {
    w.begin_object();
    w.key("marking");
    w.string(marking);
    w.key("system");
    w.string(words::system_name(system));
    w.end_object();
  }
  w.end_array();
}

void answer_members(json_writer& w, const resistor::answer& a) {
  w.key("sentence");
  w.string(words::sentence(a, g));
  w.key("sections");
  sections_array(w, a);
  if (const auto* r = std::get_if<codes::reading>(&a)) {
    w.key("bands");
    bands_array(w, r->bands);
  }
  if (const auto* n = std::get_if<codes::nearest_answer>(&a)) nearest_members(w, *n);
  chips_member(w, a);
  std::string text;
  words::append_lines(text, a, {&g, {}});
  w.key("text");
  w.string(text);
  std::string json;
  resistor::print_json(a, json);
  if (!json.empty() && json.back() == '\n') json.pop_back();
  w.key("json");
  w.string(json);
}

std::string_view command_name(resistor::command c) {
  switch (c) {
    case resistor::command::bands: return "bands";
    case resistor::command::value: return "value";
    case resistor::command::nearest: return "nearest";
    case resistor::command::series: return "series";
    case resistor::command::combine: return "combine";
    case resistor::command::divider: return "divider";
    case resistor::command::smd: return "smd";
    case resistor::command::batch: break;
  }
  return "";
}

void choices_members(json_writer& w, int count) {
  w.key("places");
  w.begin_array();
  for (const band_place& place : places_of(count)) {
    w.begin_object();
    w.key("role");
    w.string(role_name(place.role));
    w.key("digit");
    w.number(static_cast<long>(place.digit));
    w.key("colours");
    w.begin_array();
    for (const codes::colour c : place.colours) {
      w.begin_object();
      w.key("colour");
      w.string(colour_name(c));
      w.key("meaning");
      w.string(words::band_meaning({c, place.role}, g));
      w.end_object();
    }
    w.end_array();
    w.end_object();
  }
  w.end_array();
}

void recount_members(json_writer& w, const question& asked) {
  std::vector<codes::colour> bands;
  for (const std::string& word : asked.colours) {
    const auto c = codes::read_colour(word);
    if (c) bands.push_back(*c);
  }
  w.key("colours");
  w.begin_array();
  if (bands.size() == asked.colours.size()) {
    for (const codes::colour c : recounted(bands, asked.count)) w.string(colour_name(c));
  } else {
    for (const std::string& word : asked.colours) w.string(word);
  }
  w.end_array();
}

// Each word as the colour code names its colour; a word of no colour as it is.
void names_members(json_writer& w, const question& asked) {
  w.key("colours");
  w.begin_array();
  for (const std::string& word : asked.colours) {
    const auto c = codes::read_colour(word);
    w.string(c ? colour_name(*c) : std::string_view(word));
  }
  w.end_array();
}

// A value box takes SMD markings as resistor takes them without a command:
// a word that can only be a marking (01C) asks for the bands of the value
// it reads as, and a number of three or four digits (472) is asked as a
// value; both say what the word is as a marking.
struct marking_seen {
  std::string note;
  std::string marking;
};

std::optional<marking_seen> value_as_marking(resistor::query& q) {
  if (q.what != resistor::command::bands || q.words.size() != 1) return std::nullopt;
  if (codes::only_a_marking(q.words.front())) {
    const auto read = codes::read_marking(q.words.front());
    if (!read) return std::nullopt;
    const codes::smd_reading& r = read->all[0];
    q.words = {codes::rkm_code(r.ohms, r.tol)};
    return marking_seen{words::marking_note(r, g, ""), r.marking};
  }
  resistor::query bare = q;
  bare.what = resistor::program().bare_value;
  bare.bare = true;
  if (const auto r = resistor::marking_too(bare))
    return marking_seen{words::marking_note(*r, g, ""), r->marking};
  return std::nullopt;
}

void note_member(json_writer& w, const marking_seen& seen) {
  w.key("note");
  w.begin_object();
  w.key("text");
  w.string(seen.note);
  w.key("marking");
  w.string(seen.marking);
  w.end_object();
}

}  // namespace

std::string page_answer(std::string_view query, resistor::answer_cache& cache, responder respond) {
  const std::vector<field> fields = fields_of(query);
  const question asked = question_of(fields);
  std::string out;
  json_writer w(out);
  w.begin_object();
  w.key("asked");
  switch (asked.what) {
    case asking::nothing: w.string("nothing"); break;
    case asking::choices:
      w.string("choices");
      choices_members(w, asked.count);
      break;
    case asking::recount:
      w.string("recount");
      recount_members(w, asked);
      break;
    case asking::names:
      w.string("names");
      names_members(w, asked);
      break;
    case asking::answer: {
      w.string("answer");
      resistor::query q = asked.query;
      const auto marking = value_as_marking(q);
      w.key("command");
      w.string(command_name(q.what));
      w.key("command_line");
      w.string(command_line(q));
      if (marking) note_member(w, *marking);
      const resistor::response r = respond(q, cache);
      if (const auto* a = std::get_if<resistor::answer>(&r))
        answer_members(w, *a);
      else
        refusal_members(w, std::get<resistor::refusal>(r));
      break;
    }
  }
  w.end_object();
  return out;
}

}  // namespace calculator
