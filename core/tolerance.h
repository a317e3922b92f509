#pragma once
// The tolerance class: one key chooses 5 %, 10 % or 20 %.

#include <cstdint>
#include <optional>

#include "console/constream.h"
#include "core/entry.h"

namespace core {

struct tolerance_choice {
  std::uint8_t tolerance;  // the key as read: a A b B c C or Enter
  float tol;               // the fraction, single precision
  const char* t;           // the label after "Tolerance Range "
  const char* band4;       // the colour name of the tolerance band
};

// The choice that `key` makes, from the one table of choices; empty for a key
// that chooses nothing.
std::optional<tolerance_choice> look_up_tolerance(std::uint8_t key);

// Blanks columns 18 to 66 of `entry_row`, writes the tolerance prompt at
// column 20 and reads one key with echo, through `entry_stream`. A key that
// chooses a class is kept in `tolerance` and gives accepted; q or Q gives quit;
// any other key is refused and the prompt drawn again.
entry_result read_tolerance(int entry_row, console::constream& entry_stream, std::uint8_t& tolerance);

}  // namespace core
