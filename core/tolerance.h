#pragma once
// The tolerance class: one key chooses 5 %, 10 % or 20 %.

#include <cstdint>
#include <optional>

#include "console/constream.h"
#include "core/entry.h"

namespace core {

// The colour of the band that marks a tolerance class on a resistor; ohms
// paints it and names it. The 20 % class has none, and says so.
enum class tolerance_band { GOLD, SILVER, NONE };

struct tolerance_choice {
  std::uint8_t tolerance;  // the key as read: a A b B c C or Enter
  float tol;               // the fraction, single precision
  const char* t;           // the label after "Tolerance Range "
  tolerance_band band4;    // the colour of the tolerance band
};

// The choice that `key` makes, from the one table of choices; empty for a key
// that chooses nothing.
std::optional<tolerance_choice> look_up_tolerance(std::uint8_t key);

// The choice of a key that read_tolerance accepted (any other key is taken
// for Enter, the first row of the table).
tolerance_choice choice_for(std::uint8_t accepted_key);

// Blanks columns 18 to 66 of `entry_row`, writes the tolerance prompt at
// column 20 and reads one key with echo, through `entry_stream`. A key that
// chooses a class is kept in `tolerance` and gives accepted; q or Q gives quit;
// any other key is refused and the prompt drawn again.
entry_result read_tolerance(int entry_row, console::constream& entry_stream, std::uint8_t& tolerance);

}  // namespace core
