#pragma once
// The rows of the benchmark table that measure resistor's combine: the
// exhaustive search for three parts of E96 and of E192 over seven decades,
// against trying every combination one by one, and the same search in batch
// mode, where the tables of pairs are made once.

#include "bench/table.h"

namespace bench {

// Appends combine's rows (and notes) to `report`; `short_run` takes fewer
// values and runs, as CI does. A query left unanswered clears report.ok.
void append_combine_rows(bool short_run, section& report);

}  // namespace bench
