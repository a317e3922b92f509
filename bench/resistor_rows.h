#pragma once
// The rows of the benchmark table that measure resistor: its batch mode's
// throughput against a quick reference, and its start-up against a bare C
// program printing one line.

#include "bench/table.h"

namespace bench {

// Measures resistor; `short_run` takes fewer queries and start-ups, as CI
// does. The section is not ok when a program gave no answer it should have.
section resistor_rows(bool short_run);

}  // namespace bench
