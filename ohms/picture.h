#pragma once
// The upright resistor on the left of the screen and its four bands.

#include "ohms/bands.h"
#include "ohms/streams.h"

namespace ohms {

// The bare resistor, columns 15 to 26 of rows 3 to 17, through out4: a lead
// in column 21 above and below, a half-block top edge, ten rows of body.
void draw_resistor(ohms_streams& s);

// Twelve full blocks across the body at `row` through the colour's painting
// stream, then the colour's name at column 5 through out5.
void draw_band(ohms_streams& s, int row, band_colour colour);

// Paints the value bands on rows 6, 8 and 10 in the order the entry's form
// gives, then the tolerance band on row 12.
void show_bands(ohms_streams& s, const band_set& bands, band_colour tolerance_colour);

}  // namespace ohms
