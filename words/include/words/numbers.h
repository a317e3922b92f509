#pragma once
// Every number in the words for people, formatted here and only here: SI
// prefixes, units and signs around the exact decimal's own digits.

#include <string>

#include "codes/decimal.h"
#include "codes/tolerance.h"
#include "words/glyphs.h"

namespace words {

// A resistance with the SI prefix of its unit (codes/units.h): "4.7 kΩ",
// "0.47 Ω", "47 mΩ", "99 GΩ", "0 Ω".
void append_ohms(std::string& out, const codes::decimal& ohms, const glyphs& g);
std::string ohms_text(const codes::decimal& ohms, const glyphs& g);

// Two resistances as a span: "4.465 kΩ to 4.935 kΩ".
void append_ohms_span(std::string& out, const codes::decimal& low, const codes::decimal& high,
                      const glyphs& g);

// A tolerance: "±5 %", "±0.05 %".
void append_tolerance(std::string& out, const codes::tolerance& t, const glyphs& g);

// A signed deviation: "+4.44444 %", "-6 %", "0 %".
void append_deviation(std::string& out, const codes::decimal& percent);

// A multiplier band's factor: "×1", "×100", "×1 k", "×10 M", "×0.1", "×0.001".
void append_multiplier(std::string& out, int power, const glyphs& g);

// A temperature coefficient: "50 ppm/K".
void append_tcr(std::string& out, int ppm);

// A value as it would be typed, with its SI prefix and no unit: "1k", "100",
// "0.1", "10m".
std::string typed_value(const codes::decimal& value);

}  // namespace words
