#pragma once
// The one line that says why a query has no answer, with its exit status:
// the words of the words library, with the program's options named where a
// refusal points to a setting ("-b 5 shows it").

#include <string>

#include "resistor/answer.h"
#include "resistor/glyphs.h"
#include "resistor/query.h"
#include "words/refusals.h"

namespace resistor {

using words::quoted_word;

// The message and exit status of a refusal: 2 for what is a malformed command
// line (an unknown series, a coefficient with other than six bands, six bands
// without one, the tolerance given twice), 1 for the rest.
failure failure_for(const refusal& why, const glyphs& g);

// The settings a refusal points to, as the command line makes them: "-b",
// "-b 5", "--tcr 50"; the tolerance, which a value may carry too (4K7J), is
// "the tolerance".
std::string setting_name(words::setting what, std::optional<int> value);

}  // namespace resistor
