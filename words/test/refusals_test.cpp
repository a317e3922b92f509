// Refusals in words: one line each, saying what was wrong and what would be
// right, with the front end's own names for its settings.

#include "words/refusals.h"

#include <gtest/gtest.h>

#include "codes/colour_code.h"
#include "codes/quantity_reader.h"
#include "codes/series.h"
#include "codes/value_reader.h"
#include "words/said.h"

namespace words {
namespace {

// Names as a page might give its controls, unlike the command line's.
std::string page_names(setting what, std::optional<int> value) {
  // The optional value selects between a particular choice and the setting in general: band_count
  // with 4 gives "the 4-band code", as in "takes the 4-band code", and without a value "the band
  // count", as in "leave out the band count". The voltages and the tolerance ignore it.
  switch (what) {
    case setting::band_count:
      return value ? "the " + std::to_string(*value) + "-band code" : "the band count";
    case setting::tolerance: return "the tolerance";
    case setting::tcr: return value ? std::to_string(*value) + " ppm/K" : "the temperature coefficient";
    case setting::vin: return "the input";
    case setting::vout: return "the output";
  }
  // Reached only when `what` matches no case; without it the function could run off its end with
  // no return value, which is undefined behaviour.
  return "";
}

// Takes values with prefixes, such as "4.7k" or "100G". The result is dereferenced unchecked, so
// the text must be a readable value; texts meant to be refused go to read_value directly.
codes::decimal ohms(std::string_view value) { return codes::read_value(value)->ohms; }

// Takes the refusal out of an outcome that is expected to have failed. EXPECT_FALSE records a
// failure but lets the function go on, so an unexpected success must still return something: it
// yields nearest_of_zero, whose text then also fails to match in rows about other refusals.
template <class T>
codes::refusal refusal_of(const codes::outcome<T>& o) {
  EXPECT_FALSE(o);
  return o ? codes::refusal(codes::nearest_of_zero{}) : o.refused();
}

TEST(RefusalWords, SayWhatWasWrongAndNameTheSettingThatWouldBeRight) {
  // Asks for the bands of a value and returns the refusal. An empty count leaves the number of
  // bands unstated; the refusals for 4.75k and 100G then speak of four bands.
  const auto bands = [](std::string_view value, std::optional<int> count, std::optional<int> percent = {},
                        std::optional<int> tcr = {}) {
    codes::code_request r{count, std::nullopt, tcr};
    // Percentages are whole numbers here, made into decimals with a power of ten of 0, so 5 means
    // 5 %. Without one the request's tolerance stays empty, which matters for zero ohms: the
    // refusal names the setting that was given and has to be left out.
    if (percent) r.tol = codes::tolerance_of_percent(codes::decimal(*percent, 0));
    return refusal_of(codes::bands_of(ohms(value), r));
  };
  struct row {
    codes::refusal why;
    const char* text;
  } rows[] = {
      {bands("4.75k", {}),
       "4.75 k\u03a9 has three significant digits; four bands show two: the 5-band code shows it"},
      {bands("4.753k", 5),
       "4.753 k\u03a9 has four significant digits; five bands show three; no colour code shows it"},
      {bands("100G", {}),
       "100 G\u03a9 is above the 99 G\u03a9 that four bands show at the most: the 5-band code shows it"},
      {bands("4k7", 3, 5), "three bands show only \u00b120 %; \u00b15 % takes the 4-band code"},
      {bands("4k7", 4, 20), "\u00b120 % has no tolerance band; it takes three bands: the 3-band code"},
      {bands("4k7", 4, {}, 50),
       "the temperature coefficient needs six bands; the 4-band code has no temperature coefficient band"},
      {bands("4k7", 6),
       "six bands carry a temperature coefficient: give it with the temperature coefficient, such as "
       "50 ppm/K"},
      {bands("0", 4), "0 \u03a9 is the single black band of a zero-ohm link: leave out the band count"},
      {bands("0", {}, 5), "0 \u03a9 is the single black band of a zero-ohm link: leave out the tolerance"},
      {refusal_of(codes::ratio_of_voltages(ohms("3.3"), ohms("12"))),
       "the output 12 V is not below the input 3.3 V: a divider's ratio lies in (0, 1)"},
      {refusal_of(codes::read_colour("yelow")), "'yelow' is not a band colour; did you mean 'yellow'?"},
      {refusal_of(codes::read_value("4x7")), "'4x7' is not a value: 'x7' is not understood"},
      {refusal_of(codes::decade_of(codes::series_of(codes::series_id::e12), "4k7")),
       "'4k7' does not start a decade: give a power of ten; did you mean '1k'?"},
      {refusal_of(codes::read_span("100k-10k")),
       "'100k-10k' is the wrong way round: the smaller value comes first, as in 10k-100k"},
      {refusal_of(codes::nearest_in(codes::series_of(codes::series_id::e24), ohms("0"))),
       "0 \u03a9 has no nearest series value: series values are above zero"},
  };
  // The refusals were already made while the table was built, so a failure inside refusal_of
  // appears without this trace; only the comparison of the texts carries it.
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(refusal_text(r.why, utf8_glyphs, page_names), r.text);
  }
  // A margin in volts for a ratio, each margin named where the front end asks for it.
  EXPECT_EQ(margin_in_volts_text("50mV", "the ratio's margin", "the output's margin"),
            "'50mV' is a margin in volts: the ratio's margin takes a percentage, the output's margin takes "
            "volts too");
  // The tolerance twice: in the value's code and where the front end asked for another.
  EXPECT_EQ(tolerance_twice_text("4K7J", codes::five_percent, codes::one_percent, utf8_glyphs,
                                 "the Tolerance list"),
            "'4K7J' says \u00b15 % and the Tolerance list says \u00b11 %: give the tolerance once");
}

// Both the ohm sign and the plus-minus sign must give way to ASCII. The second refusal is built
// directly from its flags, and with only the first one set the advice names the band count alone.
TEST(RefusalWords, SpeakAsciiWithAsciiGlyphs) {
  EXPECT_EQ(refusal_text(codes::read_tolerance("3").refused(), ascii_glyphs, page_names),
            "'3' is not a tolerance of the colour code; the nearest are +/-2 % and +/-5 %");
  EXPECT_EQ(refusal_text(codes::zero_is_one_band{true, false, false}, ascii_glyphs, page_names),
            "0 ohm is the single black band of a zero-ohm link: leave out the band count");
}

// A quoted word is escaped, and one of more than 60 bytes is cut, with the dots inside the closing
// quote. 70 letters therefore show as 60 and the dots.
TEST(RefusalWords, QuoteWordsSafelyAndShortly) {
  EXPECT_EQ(quoted_word("yelow"), "'yelow'");
  EXPECT_EQ(quoted_word("\x1b[31mred"), "'\\x1b[31mred'");
  EXPECT_EQ(quoted_word(std::string(70, 'x')), "'" + std::string(60, 'x') + "...'");
  // Not cut inside a character: the Ω at bytes 59 and 60 goes whole.
  EXPECT_EQ(quoted_word(std::string(59, 'x') + "\u03a9yz"), "'" + std::string(59, 'x') + "...'");
}

TEST(Escaped, ShowsWhatWouldActOnATerminalOrHideInALine) {
  struct row {
    std::string text;
    const char* shown;
  } rows[] = {
      {"4k7 \u03a9 \u00b15 %", "4k7 \u03a9 \u00b15 %"},  // UTF-8 as it is
      {"\x1b[31m", "\\x1b[31m"},                         // C0: ESC
      {"a\tb\nc\rd", "a\\x09b\\x0ac\\x0dd"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x7f", "\\x7f"},          // DEL
      {"\u009b31m", "\\x9b31m"},  // C1: CSI as a character
      {"\u0085\u0080\u009f", "\\x85\\x80\\x9f"},
      {"\x9b"
       "31m",
       "\\x9b31m"},  // CSI as a lone byte, no UTF-8
      {"\xff\xfe", "\\xff\\xfe"},
      {"\xc3", "\\xc3"},  // cut short
      {"\xc3(", "\\xc3("},
      {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong form of '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\U0010ffff\U0001f600", "\U0010ffff\U0001f600"},
      {"abc\u202edcba", "abc\\u202edcba"},  // a right-to-left override
      {"\ufeff4k7", "\\ufeff4k7"},          // a byte-order mark
      {"a\u2028b", "a\\u2028b"},
  };
  for (const row& r : rows) {
    // Traces with the escaped form, so the label itself puts no control bytes on the terminal.
    SCOPED_TRACE(r.shown);
    EXPECT_EQ(escaped(r.text), r.shown);
  }
  EXPECT_EQ(quoted_word("\u009b2J"), "'\\x9b2J'");
  // The limit counts bytes of the input, not of the escaped text: the first \xff is byte 60 and is
  // kept, though it takes four characters to show, and the second is cut.
  EXPECT_EQ(quoted_word(std::string(59, 'x') + "\xff\xff"), "'" + std::string(59, 'x') + "\\xff...'");
}

TEST(Said, TheAnswersLinesOrTheRefusalsLine) {
  // Taking the address compiles only because series_of returns a reference, so both calls below
  // use the same series object.
  const auto e12 = &codes::series_of(codes::series_id::e12);
  // 4.7k is itself an E12 value, so nearest, below and above agree and the deviation is an
  // unsigned 0 %. The labels are padded to nine cells, two more than the longest, "nearest".
  EXPECT_EQ(said(codes::nearest_in(*e12, ohms("4.7k")), {}, page_names),
            "value    4.7 k\u03a9, in E3 E6 E12 E24 E192\n"
            "nearest  4.7 k\u03a9 in E12 (0 %)\n"
            "below    4.7 k\u03a9\n"
            "above    4.7 k\u03a9\n");
  // A refusal goes through the same call as an answer and gains a line end here, which
  // refusal_text leaves off.
  EXPECT_EQ(said(codes::decade_of(*e12, "4k7"), {}, page_names),
            "'4k7' does not start a decade: give a power of ten; did you mean '1k'?\n");
}

}  // namespace
}  // namespace words
