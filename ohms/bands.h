#pragma once
// The four-band colour code of a keyed value, decided from its characters.

#include <optional>
#include <string_view>

#include "console/constream.h"
#include "core/entry.h"
#include "core/readout.h"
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

// The colour of a digit "0" to "9" in a digit band; the colour of n zeros as
// a multiplier (BLACK to BLUE for 0 to 6).
band_colour digit_colour(std::uint8_t digit_character);
band_colour multiplier_colour(int zeros);

// The colour named "GOLD", "SILVER" or "NONE" (a tolerance band's name).
std::optional<band_colour> band_colour_named(std::string_view name);

struct band_set {
  core::entry_pattern pattern;
  band_colour band1;  // first digit
  band_colour band2;  // second digit
  band_colour band3;  // multiplier: BLACK to BLUE, GOLD (x0.1) or SILVER (x0.01)
  core::readout pieces;
};

// The bands and readout pieces of `size`; empty when it fits no entry form.
// A single digit N is coded N, BLACK, GOLD: N0 times 0.1.
std::optional<band_set> derive_bands(const core::entry_text& size);

}  // namespace ohms
