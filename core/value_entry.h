#pragma once
// The value entry: a resistance keyed one character at a time, each judged the
// moment it is typed.

#include "console/constream.h"
#include "core/entry.h"

namespace core {

// Blanks columns 18 to 66 of `entry_row`, writes the prompt at column 28 and
// reads keys from column 58 on, all through `entry_stream`. Returns accepted
// once a whole form stands in `size`, or quit on q or Q. A key that does not
// fit at its position is wiped and the position reads again.
entry_result read_value(int entry_row, console::constream& entry_stream, entry_text& size);

}  // namespace core
