#pragma once
// The one line that says why a question has no answer, and what would be
// right where something would be.

#include <string>

#include "codes/refusal.h"
#include "resistor/glyphs.h"
#include "resistor/query.h"

namespace resistor {

// The message and exit status of a refusal: 2 for what is a malformed command
// line (an unknown series, a coefficient with other than six bands, six bands
// without one), 1 for the rest.
failure failure_for(const codes::refusal& why, const glyphs& g);

// A word of the command line in quotes, as messages name it: 'yelow'.
// Control characters, which would act on a terminal, show as \xHH; a word
// of more than 60 bytes is cut there and ends in "...".
std::string quoted_word(std::string_view word);

// A value as it would be typed: "1k", "100", "0.1", "10m".
std::string typed_value(const codes::decimal& value);

}  // namespace resistor
