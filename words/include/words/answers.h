#pragma once
// The answers in words for people, as resistor prints them and a page shows
// them: a block of labelled lines (as data in lines.h), the same on one
// line, or one sentence. A new kind of answer is a type in `answer` and its
// wording functions in src/.

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "codes/colour_code.h"
#include "codes/combine.h"
#include "codes/divider.h"
#include "codes/series.h"
#include "codes/smd.h"
#include "words/glyphs.h"

namespace words {

// Every kind of answer there are words for: the bands of a value (a
// reading), the readings of bands from either end, a value held against a
// series, a decade of a series, the ways to make a value from parts, the
// pairs of parts for a divider, the readings of an SMD marking and the
// markings of a value.
using answer =
    std::variant<codes::reading, codes::readings, codes::nearest_answer, codes::decade_answer,
                 codes::combine_answer, codes::divider_answer, codes::smd_readings, codes::smd_markings>;

struct style {
  const glyphs* symbols = &utf8_glyphs;
  // A picture of a resistor's bands, put before their names wherever it
  // gives one (the program's coloured preview on a terminal); none when it is
  // empty or gives nothing.
  std::function<std::string(const codes::band_list&)> picture;
};

// The answer as labelled lines, each ending in a line feed:
//   value    4.7 kΩ ±5 % (4K7J)
//   bands    yellow   digit 4
//   ...
void append_lines(std::string& out, const answer& a, const style& s);

// The answer on one line, ending in a line feed:
// "4.7 kΩ ±5 % 4K7J: yellow violet red gold; 4.465 kΩ to 4.935 kΩ; E3 E6 E12 E24 E192".
void append_line(std::string& out, const answer& a, const glyphs& g);

// The answer as one sentence, for a status line or a screen reader:
// "4.7 kΩ ±5 %: yellow, violet, red, gold".
std::string sentence(const answer& a, const glyphs& g);

// What a band says in its place: "digit 4", "×100", "±5 %", "50 ppm/K",
// "zero-ohm link".
std::string band_meaning(const codes::band& b, const glyphs& g);

// An arrangement of parts by its name: "single", "series", "parallel",
// "series-parallel", "parallel-series".
std::string_view arrangement_name(codes::arrangement how);

// A system of SMD markings by its name: "3-digit", "4-digit", "EIA-96",
// "jumper".
std::string_view system_name(codes::smd_system system);

// What a number read as a value says as an SMD marking, as one line's words
// without its line end: "as an SMD marking, 472 is 4.7 kΩ", and `asked`, the
// question that reads it as one, in brackets after it where it is not empty:
// "(resistor smd 472)".
std::string marking_note(const codes::smd_reading& r, const glyphs& g, std::string_view asked);

}  // namespace words
