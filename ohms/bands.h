#pragma once
// The four-band colour code of a keyed value, decided from its characters.

#include "console/constream.h"
#include "core/entry.h"
#include "core/readout.h"
#include "core/tolerance.h"
#include "ohms/streams.h"

namespace ohms {

enum class band_colour {
  BLACK,
  BROWN,
  RED,
  ORANGE,
  YELLOW,
  GREEN,
  BLUE,
  PURPLE,
  GRAY,
  WHITE,
  GOLD,
  SILVER,
  NONE
};

struct band_colour_entry {
  band_colour colour;
  const char* name;                           // as shown beside the band
  int digit;                                  // in a digit band; -1 for none
  console::constream ohms_streams::*painter;  // the stream that paints its blocks
};

// The thirteen band colours. A SILVER band is painted dark gray through GRAY;
// a NONE band light gray through SILVER, the body's colour, so it does not stand out.
const band_colour_entry& band_colour_info(band_colour colour);

// The colour of a digit band; `digit_character` is "0" to "9".
band_colour digit_colour(std::uint8_t digit_character);

// The colour of a multiplier band of `zeros` zeros, 0 to 6: BLACK to BLUE.
band_colour multiplier_colour(int zeros);

// The colour a tolerance class is painted in: GOLD, SILVER or NONE.
band_colour band_colour_of(core::tolerance_band band);

struct band_set {
  core::entry_pattern pattern;
  band_colour band1;  // first digit
  band_colour band2;  // second digit
  band_colour band3;  // multiplier: BLACK to BLUE, GOLD (x0.1) or SILVER (x0.01)
  core::readout pieces;
};

// The bands and readout pieces of an entry that read_value accepted. A single
// digit N is coded N, BLACK, GOLD: N0 times 0.1.
band_set derive_bands(const core::entry_text& size);

}  // namespace ohms
