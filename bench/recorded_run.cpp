/*
 * Plays keys to a program on an in-memory host and counts the rows that change between the screens
 * recorded there.
 */
#include "bench/recorded_run.h"

#include <cstring>

#include "console/console.h"
#include "console/testing/memory_host.h"
#include "minmax/minmax.h"
#include "ohms/ohms.h"

namespace bench {

std::vector<console::screen> recorded_updates(program which, std::string_view keys) {
  console::testing::memory_host host;
  host.record_shows(true);
  host.send_terminal_bytes(keys);
  {
    console::host_binding bound(host);
    if (which == program::ohms)
      ohms::run();
    else
      minmax::run();
  }
  return host.history();
}

int changed_rows(std::span<const console::screen> updates) {
  if (updates.empty()) return 0;
  // The first screen counts in full: with 25 rows and two later screens differing in 1 and 3 rows,
  // the result is 29.
  int changed = console::rows;
  for (std::size_t i = 1; i < updates.size(); ++i)
    for (int y = 1; y <= console::rows; ++y)
      if (std::memcmp(&updates[i].at(1, y), &updates[i - 1].at(1, y),
                      console::columns * sizeof(console::cell)) != 0)
        ++changed;
  return changed;
}

}  // namespace bench
