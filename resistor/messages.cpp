/*
 * Turns each kind of refusal into one message and one exit status. failure_for visits the variant,
 * and overload resolution picks the refused() that fits the alternative held; one that fits none
 * does not compile. Most overloads take their wording from the words library, and those that wrap
 * a codes::refusal hand it setting_name as a callback, so that its text can name this program's
 * options.
 */
#include "resistor/messages.h"

#include "resistor/commands.h"
#include "words/numbers.h"

namespace resistor {

namespace {

// A goal span counts as malformed only when its fault is needs_vin. The std::get stands behind the
// holds_alternative test, so it cannot throw for another alternative.
bool malformed(const codes::refusal& why) {
  return std::holds_alternative<codes::not_a_series>(why) ||
         std::holds_alternative<codes::tcr_needs_six_bands>(why) ||
         std::holds_alternative<codes::six_bands_need_tcr>(why) ||
         (std::holds_alternative<codes::not_a_goal_span>(why) &&
          std::get<codes::not_a_goal_span>(why).fault == codes::margin_fault::needs_vin);
}

failure refused(const codes::refusal& why, const glyphs& g) {
  return {words::refusal_text(why, g, setting_name), malformed(why) ? 2 : 1};
}

failure refused(const tolerance_twice& r, const glyphs& g) {
  return {words::tolerance_twice_text(r.word, r.in_word, r.asked, g, shown_name(option::tolerance)), 2};
}

failure refused(const not_a_question&, const glyphs&) {
  return {"'-' reads its queries from standard input", 2};
}

failure refused(const unreadable_file& r, const glyphs&) {
  return {"cannot read the stock " + quoted_word(r.path) + ": " + r.reason, 1};
}

// A line of a file of parts is named by the file and its number; an entry
// of the values given with the option by the option.
failure refused(const stock_file_line& r, const glyphs& g) {
  const std::string where = r.path.empty() ? std::string(shown_name(option::stock))
                                           : quoted_word(r.path) + " line " + std::to_string(r.line.line);
  // The status is 1 even for a reason that malformed() would give 2, since the fault lies in the
  // stock's contents. The line's `why` must be set here.
  return {where + ": " + words::refusal_text(r.line.why->why, g, setting_name), 1};
}

failure refused(const ratio_margin_in_volts& r, const glyphs&) {
  return {
      words::margin_in_volts_text(r.word, shown_name(option::ratio_within), shown_name(option::vout_within)),
      2};
}

}  // namespace

failure failure_for(const refusal& why, const glyphs& g) {
  return std::visit([&](const auto& r) { return refused(r, g); }, why);
}

std::string setting_name(words::setting what, std::optional<int> value) {
  const auto named = [value](option o) {
    std::string name(shown_name(o));
    return value ? name + " " + std::to_string(*value) : name;
  };
  switch (what) {
    case words::setting::band_count: return named(option::band_count);
    case words::setting::tolerance: return value ? named(option::tolerance) : "the tolerance";
    case words::setting::tcr: return named(option::tcr);
    case words::setting::vin: return named(option::vin);
    case words::setting::vout: return named(option::vout);
  }
  // Reached only by a setting that none of the cases names.
  return "";
}

}  // namespace resistor
