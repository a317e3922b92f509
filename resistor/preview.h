#pragma once
// The resistor drawn on one terminal row: its wires, its body, and each band
// painted in its colour.

#include <string>

#include "codes/colour_code.h"
#include "resistor/glyphs.h"
#include "resistor/terminal_colour.h"

namespace resistor {

// The preview of `bands` in `mode`, without a line end; empty for
// colour_mode::none, where a picture of colours would show nothing. Each band
// is two cells wide; a wider gap stands before the tolerance band, as on a
// resistor, so that the reading end shows.
std::string preview(const codes::band_list& bands, colour_mode mode, const glyphs& g);

}  // namespace resistor
