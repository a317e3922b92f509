#pragma once
// Instructions per calculation, counted by callgrind while the real program
// runs on a pseudo-terminal: everything inside its run(), the renderer
// included, and the renderer's own share.

#include "bench/table.h"

namespace bench {

// `calculations` calculations of each program; reported, without a goal.
section instruction_rows(int calculations);

}  // namespace bench
