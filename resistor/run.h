#pragma once
// The program from its words to its exit status.

#include <string>
#include <vector>

#include "resistor/glyphs.h"
#include "resistor/terminal_colour.h"

namespace resistor {

// What the program takes from its surroundings.
struct surroundings {
  const glyphs* symbols = &ascii_glyphs;  // from the locale
  colour_setting colour;                  // without the --no-color option, which comes from the words
  int in = 0, out = 1, err = 2;           // standard input, output and error
};

// Answers the command line `words` (the program's name left out): the answer
// on `out`, a refusal as one line on `err`. Returns the exit status: 0 when
// every query was answered, 1 when one had no answer, 2 when one was
// malformed (the highest of them in batch mode).
int run(const std::vector<std::string>& words, const surroundings& where);

}  // namespace resistor
