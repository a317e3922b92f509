#pragma once
// Why a question has no answer, in one line that says what was wrong and
// what would be right: "'yelow' is not a band colour; did you mean
// 'yellow'?". The words are about resistors; where a refusal points to a
// setting the user makes (the band count, the temperature coefficient), the
// front end names it, as it names its own controls.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codes/refusal.h"
#include "codes/tolerance.h"
#include "words/glyphs.h"

namespace words {

// The settings a refusal may point to.
enum class setting : std::uint8_t { band_count, tolerance, tcr, vin, vout };

// How a front end names a setting, as a noun in the singular: without a
// value the setting itself ("-b", "the tolerance" on the command line), with
// one the setting made ("-b 5", "--tcr 50").
using setting_names = std::string (*)(setting what, std::optional<int> value);

// The refusal in one line, without its line end. Each refusal of
// codes/refusal.h has its wording in src/refusals.cpp; a new one needs one.
std::string refusal_text(const codes::refusal& why, const glyphs& g, setting_names names);

// A value that carries a tolerance (4K7J) asked with another one beside it,
// which `asked_by` names as the front end names where it was asked: "'4K7J'
// says ±5 % and -t says ±1 %: give the tolerance once".
std::string tolerance_twice_text(std::string_view word, const codes::tolerance& in_word,
                                 const codes::tolerance& asked, const glyphs& g, std::string_view asked_by);

// A margin in volts asked of a divider asked by its ratio: "'50mV' is a
// margin in volts: --ratio-within takes a percentage, --vout-within takes
// volts too", the front end naming where each margin is asked.
std::string margin_in_volts_text(std::string_view word, std::string_view ratio_margin,
                                 std::string_view vout_margin);

// A word of the question in quotes, as refusals name it: 'yelow', escaped as
// escaped() does; a word of more than 60 bytes is cut there (not inside a
// character) and ends in "...".
std::string quoted_word(std::string_view word);

// Text as it may go to a terminal, whatever bytes it holds: what would act
// on a terminal or hide in a line shows as an escape. The C0 and C1 controls
// and DEL as \xHH of the character (ESC as \x1b, CSI U+009B as \x9b), a
// byte that is no part of a UTF-8 character as \xHH of the byte (\xff), and
// the invisible marks that turn or break a line (the bidirectional controls,
// the line and paragraph separators, the byte-order mark) as \uHHHH.
std::string escaped(std::string_view text);

}  // namespace words
