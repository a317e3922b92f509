#pragma once
// The text of the answers that pick parts: combine's ways to make a value
// and divider's pairs, as labelled lines for people and as one line each.

#include <string>

#include "codes/combine.h"
#include "codes/divider.h"
#include "words/answers.h"
#include "words/lines.h"

namespace words {

// The ways to make a value, best first: a heading, then for each way a
// section of the arrangement, the parts joined as a formula with the value
// they give and its deviation, the range from the parts' tolerance, and
// every part with its bands.
void sections(const codes::combine_answer& a, const glyphs& g, std::vector<section>& out);

// The pairs of a divider as a table, best first, then the best pair's bands.
void sections(const codes::divider_answer& a, const glyphs& g, std::vector<section>& out);

// The best way, or the best pair, in one sentence.
std::string sentence_of(const codes::combine_answer& a, const glyphs& g);
std::string sentence_of(const codes::divider_answer& a, const glyphs& g);

// The same, each on one line without its line end.
void line_of(const codes::combine_answer& a, const glyphs& g, std::string& out);
void line_of(const codes::divider_answer& a, const glyphs& g, std::string& out);

}  // namespace words
