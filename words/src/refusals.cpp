/*
 * Turns a refusal, a variant of the reasons for turning an input down, into one line of English.
 * refusal_text bundles the symbols and the setting names into a wording and visits the variant,
 * and overloading picks the `refused` for the reason held, so a new reason needs an overload here.
 * Typed words pass through quoted_word, which shortens and escapes them. Settings are named by the
 * caller's function, so one sentence can serve front ends that call them differently.
 */
#include "words/refusals.h"

#include <array>

#include "codes/colour_code.h"
#include "codes/drawer.h"
#include "codes/quantity_reader.h"
#include "codes/series.h"
#include "codes/stock.h"
#include "codes/units.h"
#include "codes/value_limits.h"
#include "words/numbers.h"

namespace words {

// The word is cut before it is escaped, so the limit counts typed bytes: a control character is
// one byte of the 60 but takes four characters in the result, as in \x07.
std::string quoted_word(std::string_view word) {
  // A refusal stays one readable line whatever was typed.
  constexpr std::size_t longest = 60;
  const bool cut = word.size() > longest;
  if (cut) {
    // word[60] is the first byte left out, and it exists because the word is longer than that.
    // While it is a continuation byte the cut moves back: with a three-byte character at 59 to 61
    // it stops at 59, and the character is dropped whole. If every byte back to the start is a
    // continuation byte, only the dots are left.
    std::size_t end = longest;  // not inside a UTF-8 character
    while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;
    word = word.substr(0, end);
  }
  return "'" + escaped(word) + (cut ? "...'" : "'");
}

namespace {

std::string count_word(int n) {
  static constexpr std::array<const char*, 11> words = {"no",  "one",   "two",   "three", "four", "five",
                                                        "six", "seven", "eight", "nine",  "ten"};
  // The range is tested before the cast, so a negative count, like one above ten, is written in
  // digits and never used as an index.
  return n >= 0 && n < static_cast<int>(words.size()) ? words[static_cast<std::size_t>(n)]
                                                      : std::to_string(n);
}

// Refusals carry tolerances as hundredths of a percent, so 2000 reads ±20 %.
std::string tolerance_text(int hundredths, const glyphs& g) {
  std::string t;
  append_tolerance(t, codes::tolerance{hundredths, 0}, g);
  return t;
}

std::string colour_name(codes::colour c) { return std::string(codes::row_of(c).name); }

// What a refusal is worded with: the symbols, and the front end's names of
// its settings.
struct wording {
  // A reference, so a wording must not outlive the glyphs it was made with.
  const glyphs& g;
  // Called with a setting and a value to name the two together, or with std::nullopt for the
  // setting alone.
  setting_names names;
};

// The tail of a sentence, with its own punctuation in front, so callers append it without a space.
// An empty count means that no number of bands would help.
std::string fitting(std::optional<int> band_count, const wording& w) {
  return band_count ? ": " + w.names(setting::band_count, band_count) + " shows it"
                    : "; no colour code shows it";
}

std::string refused(const codes::not_a_value& r, const wording&) {
  // When nothing of the word was understood, part and word are the same, and naming the part would
  // repeat the word. This test comes first, so a word that is wrong from its leading comma gets
  // the short form.
  if (r.part == r.word) return quoted_word(r.word) + " is not a value";
  if (r.part.starts_with(','))
    return quoted_word(r.word) + " is not a value: the decimal point is written '.', as in 4.7k";
  return quoted_word(r.word) + " is not a value: " + quoted_word(r.part) + " is not understood";
}

std::string refused(const codes::negative_value& r, const wording&) {
  return quoted_word(r.word) + " is not a value: a resistance is not negative";
}

std::string refused(const codes::too_precise_value& r, const wording&) {
  const std::string has = quoted_word(r.word) + " has " + std::to_string(r.digits) + " significant digits; ";
  // The limits on values to make and on range ends are the same number and differ only in wording.
  switch (r.limit) {
    case codes::digits_limit::made:
      return has + "combine makes values of at most " + std::to_string(codes::most_made_digits);
    case codes::digits_limit::span_end:
      return has + "the ends of a range have at most " + std::to_string(codes::most_made_digits);
    // Leaves the switch for the return after it, so each path returns something without a default
    // case. Other refusals below end their switches in the same way.
    case codes::digits_limit::value: break;
  }
  return has + "a value has at most " + std::to_string(codes::most_value_digits);
}

std::string refused(const codes::value_out_of_range& r, const wording& w) {
  if (r.too_small)
    return quoted_word(r.word) + " is too small: values are read from " +
           ohms_text(codes::smallest_value, w.g);
  return quoted_word(r.word) + " is too large: values are read up to " + ohms_text(codes::largest_value, w.g);
}

std::string refused(const codes::not_a_colour& r, const wording&) {
  std::string m = quoted_word(r.word) + " is not a band colour";
  if (r.suggestion) m += "; did you mean " + quoted_word(*r.suggestion) + "?";
  // The separator goes before each name: three names read "it begins X, Y and Z". The first place
  // is tested before the last, so a single name gets "it begins" and not "and"; with no names
  // nothing is added.
  for (std::size_t i = 0; i < r.names_begun.size(); ++i) {
    m += i == 0 ? ": it begins " : i + 1 == r.names_begun.size() ? " and " : ", ";
    m += r.names_begun[i];
  }
  return m;
}

std::string refused(const codes::not_a_tolerance& r, const wording& w) {
  std::string m = quoted_word(r.word) + " is not a tolerance";
  // Both neighbours must be tested first, as the later branches read one alone as an end of the
  // scale: only a wider one means the word is below the tightest, only a tighter one that it is
  // above the widest. With neither there was no number to compare, so the message says what to
  // type.
  if (r.below_hundredths && r.above_hundredths)
    m += " of the colour code; the nearest are " + tolerance_text(*r.below_hundredths, w.g) + " and " +
         tolerance_text(*r.above_hundredths, w.g);
  else if (r.above_hundredths)
    m += " of the colour code; the tightest is " + tolerance_text(*r.above_hundredths, w.g);
  else if (r.below_hundredths)
    m += " of the colour code; the widest is " + tolerance_text(*r.below_hundredths, w.g);
  else
    m += ": give a percentage such as 5 or a letter such as J";
  return m;
}

std::string refused(const codes::not_a_tcr& r, const wording&) {
  std::string m = quoted_word(r.word) + " is not a temperature coefficient";
  // The same four cases as for a tolerance, in whole ppm/K.
  if (r.below && r.above)
    m += " of the colour code; the nearest are " + std::to_string(*r.below) + " and " +
         std::to_string(*r.above) + " ppm/K";
  else if (r.above)
    m += " of the colour code; the smallest is " + std::to_string(*r.above) + " ppm/K";
  else if (r.below)
    m += " of the colour code; the largest is " + std::to_string(*r.below) + " ppm/K";
  else
    m += ": give it in ppm/K, such as 50";
  return m;
}

std::string refused(const codes::not_a_series& r, const wording&) {
  if (r.suggestion)
    return quoted_word(r.word) + " is not a series; did you mean " + quoted_word(*r.suggestion) + "?";
  return quoted_word(r.word) + " is not a series: give E3, E6, E12, E24, E48, E96 or E192";
}

std::string refused(const codes::not_a_decade& r, const wording&) {
  // The suggestion has two uses: past the end it is the start of the last decade, and otherwise it
  // is the power of ten that may have been meant. typed_value writes it in the form a user types,
  // without a space or an ohm sign.
  if (r.past_last)
    return quoted_word(r.word) + " starts no decade listed: the last starts at " +
           quoted_word(typed_value(r.suggestion)) + ", whose values are all read";
  return quoted_word(r.word) + " does not start a decade: give a power of ten; did you mean " +
         quoted_word(typed_value(r.suggestion)) + "?";
}

std::string refused(const codes::zero_is_one_band& r, const wording& w) {
  // One setting is named even if several were given: the band count goes first, then the
  // tolerance, and the coefficient is what remains.
  const setting what = r.band_count_given  ? setting::band_count
                       : r.tolerance_given ? setting::tolerance
                                           : setting::tcr;
  return "0 " + std::string(w.g.ohm) + " is the single black band of a zero-ohm link: leave out " +
         w.names(what, std::nullopt);
}

std::string refused(const codes::too_many_digits_for_bands& r, const wording& w) {
  // Five and six bands have three digit bands, fewer have two: 4.75 kΩ has three significant
  // digits, so four bands cannot show it and five can.
  const int shown = r.band_count >= 5 ? 3 : 2;
  return ohms_text(r.value, w.g) + " has " + count_word(r.value.digits()) + " significant digits; " +
         count_word(r.band_count) + " bands show " + count_word(shown) + fitting(r.fitting_band_count, w);
}

std::string refused(const codes::beyond_bands& r, const wording& w) {
  // too_small picks both "below" and "least", so r.limit must be the lower end when it is set and
  // the upper end when it is not.
  return ohms_text(r.value, w.g) + " is " + (r.too_small ? "below" : "above") + " the " +
         ohms_text(r.limit, w.g) + " that " + count_word(r.band_count) + " bands show at the " +
         (r.too_small ? "least" : "most") + fitting(r.fitting_band_count, w);
}

std::string refused(const codes::tolerance_beyond_bands& r, const wording& w) {
  // Three bands leave the tolerance out, which stands for ±20 %, so a different one needs more
  // bands. With another count it is the other way round: the tolerance asked for is one that no
  // band shows, and it takes three bands.
  if (r.band_count == 3)
    return "three bands show only " + tolerance_text(2000, w.g) + "; " + tolerance_text(r.hundredths, w.g) +
           " takes " + w.names(setting::band_count, r.fitting_band_count);
  return tolerance_text(r.hundredths, w.g) +
         " has no tolerance band; it takes three bands: " + w.names(setting::band_count, 3);
}

std::string refused(const codes::tcr_needs_six_bands& r, const wording& w) {
  return w.names(setting::tcr, std::nullopt) + " needs six bands; " +
         w.names(setting::band_count, r.band_count) + " has no temperature coefficient band";
}

std::string refused(const codes::six_bands_need_tcr&, const wording& w) {
  // The 50 is an example, there to show how the setting is written with a value.
  return "six bands carry a temperature coefficient: give it with " + w.names(setting::tcr, std::nullopt) +
         ", such as " + w.names(setting::tcr, 50);
}

std::string refused(const codes::no_such_band_count& r, const wording&) {
  return count_word(r.count) +
         " bands make no resistor: a code has one band (a zero-ohm link) or three to six";
}

std::string refused(const codes::single_band_not_black& r, const wording&) {
  return "a single " + colour_name(r.band) + " band makes no resistor: only a single black band does";
}

std::string refused(const codes::misplaced_band& r, const wording&) {
  std::string m = "band " + std::to_string(r.position) + " of " + std::to_string(r.count) + " is " +
                  colour_name(r.band) + ", which ";
  switch (r.role) {
    // A band in first place gets its own words, which also fit black: it is the digit 0 elsewhere,
    // so "is no digit" would be untrue of it.
    case codes::band_role::digit: m += r.first_digit ? "cannot be the first digit" : "is no digit"; break;
    case codes::band_role::tolerance: m += "has no tolerance"; break;
    case codes::band_role::tcr: m += "has no temperature coefficient"; break;
    case codes::band_role::multiplier:
    // The multiplier and the zero-ohm band have no wording of their own and share this one.
    case codes::band_role::zero: m += "cannot stand there"; break;
  }
  return m;
}

std::string refused(const codes::nearest_of_zero&, const wording& w) {
  return "0 " + std::string(w.g.ohm) + " has no nearest series value: series values are above zero";
}

std::string refused(const codes::not_positive& r, const wording&) {
  return quoted_word(r.word) + " cannot be made from parts: the value must be positive";
}

std::string refused(const codes::not_a_range& r, const wording&) {
  return quoted_word(r.word) + " is not a range: give MIN-MAX, such as 100-10k";
}

std::string refused(const codes::range_reversed& r, const wording&) {
  // The order shown is right only if r.min holds the end typed first: 10k-100 has min 10k and max
  // 100, and is answered with 100-10k.
  return quoted_word(r.word) + " is the wrong way round: the smaller value comes first, as in " +
         typed_value(r.max) + "-" + typed_value(r.min);
}

std::string refused(const codes::no_parts_in_span& r, const wording& w) {
  const std::string of =
      r.series.empty() ? "no value of the stock" : "no " + std::string(r.series) + " value";
  std::string m = of + " lies in " + ohms_text(r.min, w.g) + " to " + ohms_text(r.max, w.g);
  // The limits on parts are told only when the range lies outside them; otherwise the range is
  // simply empty, and they would explain nothing.
  if (r.outside)
    m += ": parts come from " + ohms_text(codes::smallest_part, w.g) + " to " +
         ohms_text(codes::largest_part, w.g);
  return m;
}

std::string refused(const codes::not_a_ratio& r, const wording&) {
  // Quoted once here, as each of the sentences below begins with it.
  const std::string word = quoted_word(r.word);
  switch (r.fault) {
    case codes::ratio_fault::unreadable:
      return word + " is not a ratio: give a number between 0 and 1, such as 0.275";
    case codes::ratio_fault::outside:
      return word + " lies outside (0, 1): a divider's output is above zero and below its input";
    case codes::ratio_fault::too_precise:
      return word + " has " + std::to_string(r.digits) + " significant digits; a ratio has at most " +
             std::to_string(codes::most_ratio_digits);
    case codes::ratio_fault::too_small: break;
  }
  return word + " is too small: ratios are read from " + codes::plain_text(codes::smallest_ratio);
}

std::string refused(const codes::not_a_voltage& r, const wording&) {
  const std::string word = quoted_word(r.word);
  switch (r.fault) {
    case codes::voltage_fault::unreadable:
      // As with values, the part is named only when it is less than the whole word.
      if (r.part == r.word) return word + " is not a voltage";
      return word + " is not a voltage: " + quoted_word(r.part) + " is not understood";
    case codes::voltage_fault::not_positive:
      return word + " is not a voltage for a divider: it must be positive";
    case codes::voltage_fault::too_precise:
      return word + " has " + std::to_string(r.digits) + " significant digits; a voltage has at most " +
             std::to_string(codes::most_voltage_digits);
    case codes::voltage_fault::too_small: return word + " is too small: voltages are read from 0.000001 V";
    case codes::voltage_fault::too_large: break;
  }
  return word + " is too large: voltages are read below 1 MV";
}

std::string refused(const codes::output_not_below_input& r, const wording& w) {
  // A voltage need not be a whole number, so it is written here after the bare name of its
  // setting.
  return w.names(setting::vout, std::nullopt) + " " + codes::plain_text(r.vout) + " V is not below " +
         w.names(setting::vin, std::nullopt) + " " + codes::plain_text(r.vin) +
         " V: a divider's ratio lies in (0, 1)";
}

std::string refused(const codes::no_divider_in_total& r, const wording& w) {
  // The span of part values is told for a series only.
  const std::string parts = r.series.empty() ? "no two parts of the stock"
                                             : "no two " + std::string(r.series) + " values of " +
                                                   ohms_text(codes::smallest_part, w.g) + " to " +
                                                   ohms_text(codes::largest_part, w.g);
  return parts + " add up to " + ohms_text(r.min, w.g) + " to " + ohms_text(r.max, w.g);
}

std::string refused(const codes::not_a_part& r, const wording& w) {
  switch (r.fault) {
    case codes::part_fault::too_small:
      return ohms_text(r.value, w.g) + " is below the " + ohms_text(codes::smallest_part, w.g) +
             " that parts come from";
    case codes::part_fault::too_large:
      return ohms_text(r.value, w.g) + " is above the " + ohms_text(codes::largest_part, w.g) +
             " that parts come from";
    case codes::part_fault::too_fine: break;
  }
  // 0.125 Ω is 12.5 hundredths of an ohm, so it ends here although it may lie between the two
  // limits.
  return ohms_text(r.value, w.g) +
         " is finer than parts are made: a part is a whole number of hundredths of an ohm";
}

std::string refused(const codes::not_a_count& r, const wording&) {
  return quoted_word(r.word) + " is not a count of parts: give one from 1 to " +
         std::to_string(codes::largest_stock_count) + ", as in 2x 10k or 10k *2";
}

std::string refused(const codes::two_tolerances& r, const wording& w) {
  return quoted_word(r.word) + " gives two tolerances, " + tolerance_text(r.first_hundredths, w.g) + " and " +
         tolerance_text(r.second_hundredths, w.g) + ": give one";
}

std::string refused(const codes::empty_stock&, const wording&) {
  return "the stock lists no parts: give one value a line, or several joined by commas";
}

std::string refused(const codes::too_many_for_four& r, const wording&) {
  // The limit comes with the refusal rather than from a constant here, so the sentence shows the
  // number that was applied.
  return "four parts are searched among at most " + std::to_string(r.most) +
         " values, and these parts have " + std::to_string(r.values);
}

std::string refused(const codes::not_a_goal_span& r, const wording& w) {
  switch (r.fault) {
    case codes::margin_fault::unreadable:
      return quoted_word(r.word) +
             " is not a margin: give a percentage above 0 and below 100 with at most four digits, such as "
             "1%, "
             "or a voltage, such as 50mV";
    case codes::margin_fault::needs_vin:
      // Volts become a share of the ratio only through the input voltage: 50 mV is 0.01 of 5 V,
      // and without the 5 V it is no share at all.
      return "a margin in volts needs the input voltage, " + w.names(setting::vin, std::nullopt);
    case codes::margin_fault::too_fine: break;
  }
  return "the margin is too fine to hold this ratio against exactly";
}

std::string refused(const codes::no_divider_within& r, const wording& w) {
  // The goal and the nearest pair's range go through the same function, so all four ends are in
  // volts or all four are ratios. Nothing is converted: r.volts only says what the numbers already
  // are.
  const auto shown = [&](const codes::decimal& v) { return codes::plain_text(v) + (r.volts ? " V" : ""); };
  return "no pair stays within " + shown(r.low) + " to " + shown(r.high) + " at worst; the nearest, R1 " +
         ohms_text(r.r1_ohms, w.g) + " and R2 " + ohms_text(r.r2_ohms, w.g) + ", gives " +
         shown(r.nearest_low) + " to " + shown(r.nearest_high);
}

std::string refused(const codes::not_a_marking& r, const wording&) {
  const std::string word = quoted_word(r.word);
  switch (r.fault) {
    case codes::marking_fault::leading_zero:
      return word + " is not an SMD marking: a marking of digits alone starts with 1 to 9";
    case codes::marking_fault::number_outside:
      // Here the part is the number in front, as the 97 of 97C.
      return word + " is not an SMD marking: EIA-96 numbers its values 01 to 96, not " + quoted_word(r.part);
    case codes::marking_fault::no_multiplier:
      // Here the part is what stands in the multiplier's place after a two-digit number.
      return word + " is not an SMD marking: " + quoted_word(r.part) +
             " is no EIA-96 multiplier (Z, Y or R, X or S, A, B or H, C, D, E, F)";
    case codes::marking_fault::shows_zero:
      return word + " is not an SMD marking: a zero-ohm jumper is marked 0, 00, 000 or 0000";
    case codes::marking_fault::no_system: break;
  }
  // Speaks of values too, as the word could have been either, and gives one example for each way
  // of marking.
  return word + " is not an SMD marking (472, 4701, 4R7, 01C) or a value";
}

// Last, as it words the refusal it holds with all the others.
std::string refused(const codes::not_a_stock_line& r, const wording& w) {
  // A variant cannot hold itself by value, so the inner refusal is behind a pointer, which must
  // not be null. Its sentence follows the line number as it would read alone, with the same
  // symbols and setting names.
  return "line " + std::to_string(r.line) +
         " of the stock: " + std::visit([&](const auto& why) { return refused(why, w); }, r.why->why);
}

}  // namespace

std::string tolerance_twice_text(std::string_view word, const codes::tolerance& in_word,
                                 const codes::tolerance& asked, const glyphs& g, std::string_view asked_by) {
  std::string m = quoted_word(word) + " says ";
  append_tolerance(m, in_word, g);
  m += " and ";
  // asked_by is the caller's own wording for where the second tolerance came from, so it is
  // neither quoted nor cut, unlike the word.
  m += asked_by;
  m += " says ";
  append_tolerance(m, asked, g);
  return m + ": give the tolerance once";
}

std::string margin_in_volts_text(std::string_view word, std::string_view ratio_margin,
                                 std::string_view vout_margin) {
  // Both margins are the caller's names for settings and go in as they are; only the typed word is
  // quoted.
  return quoted_word(word) + " is a margin in volts: " + std::string(ratio_margin) + " takes a percentage, " +
         std::string(vout_margin) + " takes volts too";
}

std::string refusal_text(const codes::refusal& why, const glyphs& g, setting_names names) {
  const wording w{g, names};
  // The generic lambda is compiled once for each alternative of the variant, so an alternative
  // that no `refused` accepts stops the build instead of failing at run time.
  return std::visit([&](const auto& r) { return refused(r, w); }, why);
}

}  // namespace words
