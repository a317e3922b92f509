#pragma once
// The rows of the benchmark table that measure the calculator page: what it
// loads before its first answer, as sent and compressed, and how soon that
// answer shows, against a page that only draws the same part (the floor).

#include "bench/table.h"

namespace bench {

// Measures the page built in PAGE_FOLDER with page_rows.mjs in headless
// Chromium; `short_run` takes fewer loads, as CI does. The section is not
// ok when the page could not be measured or its compressed bytes miss
// their goal; the time to the first answer is reported, never failed.
section page_rows(bool short_run);

}  // namespace bench
