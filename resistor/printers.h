#pragma once
// The two printers of an answer: text for people (the words library's
// labelled lines, with a coloured preview of the resistor on a terminal, or
// its one line in batch mode) and JSON for scripts (one object on one line).

#include <string>
#include <string_view>

#include "resistor/answer.h"
#include "resistor/glyphs.h"
#include "resistor/json_printer.h"
#include "resistor/terminal_colour.h"

namespace resistor {

struct text_style {
  const glyphs* symbols = &utf8_glyphs;
  colour_mode colours = colour_mode::none;
};

// The answer as labelled lines, each ending in a line feed, each band list
// after its preview where the colours give one.
void print_text(const answer& a, const text_style& style, std::string& out);

// The answer on one line, ending in a line feed; never coloured.
void print_line(const answer& a, const glyphs& g, std::string& out);

}  // namespace resistor
