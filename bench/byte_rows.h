#pragma once
// The bytes both programs send against ncurses drawing the same screens, on
// every terminal type of benchmarked_terminals() that has a terminfo entry.

#include "bench/table.h"

namespace bench {

// The byte rows: for each terminal type the first screen and the ohms road
// against their goal (half of ncurses' bytes where the entry lists rep, three
// quarters where not), and the minmax road against ncurses. Not ok when a goal
// is missed, the program's bytes differ from the renderer's for the same
// screens, or a stream does not show every screen.
section byte_rows();

}  // namespace bench
