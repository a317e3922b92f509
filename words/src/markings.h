#pragma once
// The text of the answers about SMD markings: what a marking says, and the
// markings of a value, as labelled lines for people and as one line each.

#include <string>

#include "codes/smd.h"
#include "words/answers.h"
#include "words/lines.h"

namespace words {

// Each reading of a marking as the bands of a value show theirs: the value
// with its letter-and-digit code, the marking and its system, and the
// series that hold the value; the second reading of two digits and R after
// it, under "Also read as EIA-96".
void sections(const codes::smd_readings& r, const glyphs& g, std::vector<section>& out);

// A value and its marking in each system, one line each; a system that
// cannot show it says so and what it shows.
void sections(const codes::smd_markings& m, const glyphs& g, std::vector<section>& out);

// Each in one sentence: "4.7 kΩ (4K7) as the 3-digit marking 472".
std::string sentence_of(const codes::smd_readings& r, const glyphs& g);
std::string sentence_of(const codes::smd_markings& m, const glyphs& g);

// The same, each on one line without its line end.
void line_of(const codes::smd_readings& r, const glyphs& g, std::string& out);
void line_of(const codes::smd_markings& m, const glyphs& g, std::string& out);

}  // namespace words
