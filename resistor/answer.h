#pragma once
// The answer to a query, from the codes library: the program's one place
// that turns typed words into questions and questions into answers.

#include <variant>

#include "codes/colour_code.h"
#include "codes/series.h"
#include "resistor/glyphs.h"
#include "resistor/query.h"

namespace resistor {

// What each command answers: a reading of the bands of a value (bands), the
// readings of bands (value), a value held against a series (nearest), and a
// decade of a series (series).
using answer = std::variant<codes::reading, codes::readings, codes::nearest_answer, codes::decade_answer>;

using response = std::variant<answer, failure>;

// The answer to `q`, or why there is none (worded with `g`). A query of the
// batch command has no answer of its own.
response respond(const query& q, const glyphs& g);

}  // namespace resistor
