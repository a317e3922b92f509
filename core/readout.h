#pragma once
// The value readout: the value exactly as keyed, in three pieces.

#include <string_view>

#include "console/constream.h"
#include "console/screen.h"
#include "core/entry.h"

namespace core {

// Printed one after the other the pieces spell the keyed characters without
// the Enter: 4, 47, 4700, 4.7, .47. Each may be empty; each points into
// constant texts of the program.
struct readout {
  std::string_view ohms1, ohms2, ohms3;
};

// A keyed character as a one-character text: "0" to "9" or "."; `c` must be
// one of those.
std::string_view character_piece(std::uint8_t c);

// "0" to "000000" for one to six zeros, empty for none; `count` is 0 to 6.
std::string_view zeros_piece(int count);

// The pieces for an entry that read_value accepted.
readout derive_readout(const entry_text& size);

// Writes the pieces one after the other (an empty one writes nothing) and
// " ohms" at `at` through `out5`.
void show_value(console::position at, const readout& pieces, console::constream& out5);

}  // namespace core
