#pragma once
// The text of the answers that pick parts: combine's ways to make a value
// and divider's pairs, as labelled lines for people and as one line each.

#include <string>

#include "codes/combine.h"
#include "codes/divider.h"
#include "resistor/glyphs.h"
#include "resistor/printers.h"

namespace resistor {

// The ways to make a value, best first: for each, the arrangement, the parts
// joined as a formula with the value they give and its deviation, the range
// from the parts' tolerance, and every part with its bands (and a preview of
// them on a terminal).
void print_combine(const codes::combine_answer& a, const text_style& style, std::string& out);

// The pairs of a divider as a table, best first, then the best pair's bands.
void print_divider(const codes::divider_answer& a, const text_style& style, std::string& out);

// The same, each on one line without its line end.
void line_combine(const codes::combine_answer& a, const glyphs& g, std::string& out);
void line_divider(const codes::divider_answer& a, const glyphs& g, std::string& out);

}  // namespace resistor
